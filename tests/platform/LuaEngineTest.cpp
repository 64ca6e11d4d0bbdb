#include <gtest/gtest.h>

#include <vector>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/lua/LuaEngine.h"
#include "support/TestEnvironment.h"

namespace {

struct Reported {
    std::string message;
    std::string traceback;
};

// Collects what reaches the exception handler; scripts live in a temporary
// directory that is also a search path of the shared FileUtils.
class LuaEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = files()->getSearchPaths();
        files()->addSearchPath(scripts_.path());
        engine()->setExceptionHandler([this](const std::string& message, const std::string& traceback) {
            reported_.push_back({message, traceback});
        });
        pf::LogRecorder::clear();
    }
    void TearDown() override {
        engine()->setExceptionHandler(nullptr);
        files()->setSearchPaths(savedPaths_);
    }
    static pf::lua::LuaEngine* engine() { return pf::lua::LuaEngine::getInstance(); }
    static pf::FileUtils* files() { return pf::FileUtils::getInstance(); }
    static lua_State* state() { return engine()->getLuaStack()->getLuaState(); }

    pf::test::TempDir scripts_;
    std::vector<Reported> reported_;

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(LuaEngineTest, ScriptFileResultCodes) {
    struct Case {
        const char* file;
        const char* content;  // null: no such file
        int code;
        const char* logged;
    };
    const Case cases[] = {
        {"ok.lua", "local x = 1 + 1", 0, nullptr},
        {"missing.lua", nullptr, 1, "[LUA ERROR] "},
        {"syntax.lua", "local = 3", 2, "[LUA ERROR] "},
        {"runtime.lua", "local t = nil\nreturn t.field", 3, "[LUA ERROR] "},
    };
    for (const Case& c : cases) {
        if (c.content) scripts_.write(c.file, c.content);
        reported_.clear();
        pf::LogRecorder::clear();
        const std::string path = scripts_.path() + c.file;
        EXPECT_EQ(engine()->executeScriptFile(path), c.code) << c.file;
        if (!c.logged) {
            EXPECT_TRUE(reported_.empty()) << c.file;
            continue;
        }
        ASSERT_EQ(reported_.size(), 1u) << c.file;
        EXPECT_NE(reported_[0].message.find(path), std::string::npos) << reported_[0].message;
        EXPECT_TRUE(pf::LogRecorder::contains(c.logged + reported_[0].message)) << c.file;
    }
}

TEST_F(LuaEngineTest, MissingFileMessageNamesThePath) {
    EXPECT_EQ(engine()->executeScriptFile("no/such.lua"), 1);
    EXPECT_TRUE(pf::LogRecorder::contains("[LUA ERROR] cannot open no/such.lua"));
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0].message, "cannot open no/such.lua");
}

TEST_F(LuaEngineTest, RelativeScriptFoundThroughSearchPaths) {
    scripts_.write("src/start.lua", "started_from_search_path = 'yes'");
    EXPECT_EQ(engine()->executeScriptFile("src/start.lua"), 0);
    EXPECT_EQ(engine()->executeString("assert(started_from_search_path == 'yes')"), 0);
}

TEST_F(LuaEngineTest, RuntimeErrorReachesHandlerWithTraceback) {
    scripts_.write("deep.lua",
                   "local function inner() error('boom') end\nfunction outer() inner() end\nouter()");
    EXPECT_EQ(engine()->executeScriptFile(scripts_.path() + "deep.lua"), 3);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0].message, scripts_.path() + "deep.lua:1: boom");
    EXPECT_NE(reported_[0].traceback.find("stack traceback:"), std::string::npos);
    EXPECT_NE(reported_[0].traceback.find("outer"), std::string::npos);
}

TEST_F(LuaEngineTest, StringResultCodesAndChunkName) {
    struct Case {
        const char* code;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {"local a = 1", 0, nullptr},
        {"local = ", 2, "[string \"chunk\"]:1:"},
        {"error('x')", 3, "[string \"chunk\"]:1: x"},
        {"error({})", 3, "(error object is a table value)"},
    };
    for (const Case& c : cases) {
        reported_.clear();
        EXPECT_EQ(engine()->executeString(c.code, "chunk"), c.result) << c.code;
        if (!c.message) continue;
        ASSERT_EQ(reported_.size(), 1u) << c.code;
        EXPECT_NE(reported_[0].message.find(c.message), std::string::npos) << reported_[0].message;
    }
    EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(LuaEngineTest, StringRejectsBytecode) {
    lua_State* L = state();
    std::string bytecode;
    ASSERT_EQ(luaL_loadstring(L, "return 1"), 0);
    const auto append = [](lua_State*, const void* p, size_t n, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
        return 0;
    };
    ASSERT_EQ(lua_dump(L, append, &bytecode), 0);
    lua_pop(L, 1);
    EXPECT_EQ(engine()->executeString(bytecode), 2);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("wrong mode"), std::string::npos) << reported_[0].message;
}

TEST_F(LuaEngineTest, RestrictedEnvironmentLacksDangerousNames) {
    const std::string absent[] = {
        "os.execute", "os.exit",        "os.remove",       "io", "require", "load",  "loadstring", "loadfile",
        "dofile",     "getfenv",        "setfenv",         "_G", "package", "debug", "jit",        "ffi",
        "module",     "collectgarbage", "getmetatable('')"};
    for (const std::string& name : absent) {
        const std::string code = "if " + name + " ~= nil then error('present') end";
        EXPECT_EQ(engine()->executeString(code, "r", pf::lua::Env::Restricted), 0) << name;
        // The same check fails in the global environment, which has them all (LuaJIT's
        // ffi is only a loadable module).
        EXPECT_EQ(engine()->executeString(code, "g", pf::lua::Env::Global), name == "ffi" ? 0 : 3) << name;
    }
}

TEST_F(LuaEngineTest, RestrictedEnvironmentKeepsSafeLibraries) {
    pf::lua::registerEngineModules(state());
    const std::string present[] = {"pairs",         "pcall",        "tostring",   "setmetatable",
                                   "string.format", "table.insert", "math.floor", "os.time",
                                   "os.clock",      "os.date",      "pf.log"};
    for (const std::string& name : present) {
        const std::string code = "if " + name + " == nil then error('absent') end";
        EXPECT_EQ(engine()->executeString(code, "r", pf::lua::Env::Restricted), 0) << name;
    }
    EXPECT_EQ(engine()->executeString("local t = setmetatable({}, {__index = function() return 3 end})\n"
                                      "assert(getmetatable(t) and t.x == 3)",
                                      "r", pf::lua::Env::Restricted),
              0);
}

TEST_F(LuaEngineTest, RestrictedChunkCannotChangeGlobals) {
    const char* code = "leaked = 1\nstring.rep = nil\nmath.floor = nil";
    EXPECT_EQ(engine()->executeString(code, "r", pf::lua::Env::Restricted), 0);
    EXPECT_EQ(engine()->executeString("assert(leaked == nil and string.rep and math.floor)"), 0);
    EXPECT_EQ(engine()->executeString("assert(leaked == nil)", "r", pf::lua::Env::Restricted), 0);
}

TEST_F(LuaEngineTest, RequireReadsModulesThroughFileUtils) {
    scripts_.write("game/util.lua", "return { answer = 42 }");
    EXPECT_EQ(engine()->executeString("local m = require('game.util') assert(m.answer == 42)"), 0);
    EXPECT_EQ(engine()->executeString("require('game.nothing')"), 3);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("no file 'game/nothing.lua' in the search paths"), std::string::npos)
        << reported_[0].message;
}

TEST_F(LuaEngineTest, RequireOfBrokenModuleReportsItsSyntaxError) {
    scripts_.write("broken.lua", "return {");
    EXPECT_EQ(engine()->executeString("require('broken')"), 3);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("error loading module 'broken'"), std::string::npos);
}

TEST_F(LuaEngineTest, PfLogWritesEngineLog) {
    pf::lua::registerEngineModules(state());
    pf::lua::registerEngineModules(state());
    EXPECT_EQ(engine()->executeString("pf.log('hello from lua')"), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("hello from lua"));
    EXPECT_EQ(lua_gettop(state()), 0);
}

TEST_F(LuaEngineTest, OpenModuleCreatesThenFetchesTable) {
    lua_State* L = state();
    pf::lua::openModule(L, "module_under_test");
    lua_pushinteger(L, 7);
    lua_setfield(L, -2, "seven");
    lua_pop(L, 1);
    pf::lua::openModule(L, "module_under_test");
    lua_getfield(L, -1, "seven");
    EXPECT_EQ(lua_tointeger(L, -1), 7);
    lua_pop(L, 2);
    EXPECT_EQ(engine()->executeString("assert(module_under_test.seven == 7)"), 0);
}

TEST_F(LuaEngineTest, ExecuteFunctionReportsErrorAndCleansStack) {
    lua_State* L = state();
    luaL_loadstring(L, "local a = ... error('bad ' .. a)");
    lua_pushstring(L, "arg");
    EXPECT_EQ(engine()->getLuaStack()->executeFunction(1), 3);
    EXPECT_EQ(lua_gettop(L), 0);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("bad arg"), std::string::npos);
    luaL_loadstring(L, "return 5");
    EXPECT_EQ(engine()->getLuaStack()->executeFunction(0, 1), 0);
    EXPECT_EQ(lua_tointeger(L, -1), 5);
    lua_pop(L, 1);
}

TEST_F(LuaEngineTest, SetAsScriptEngineRegistersInstance) {
    engine()->setAsScriptEngine();
    EXPECT_EQ(pf::lua::LuaEngine::getScriptEngine(), engine());
}

}  // namespace
