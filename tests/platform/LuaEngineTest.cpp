/*
 * Runs small Lua scripts through the shared LuaEngine and checks the result code, the text passed
 * to the exception handler and the engine log. Code 0 means success, 1 a file that can't be
 * opened, 2 a chunk that doesn't load and 3 an error raised while running. Later tests compare the
 * global environment with Env::Restricted, covering its names, writes, require and load. Lua
 * globals are not reset between tests, so a global set by one can be seen by the next; the fixture
 * restores just the handler and the search paths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/lua/LuaEngine.h"
#include "support/TestEnvironment.h"

namespace {

// One call of the exception handler, with its two arguments kept apart so that tests can check
// them separately.
struct Reported {
    std::string message;
    std::string traceback;
};

// Collects what reaches the exception handler; scripts live in a temporary
// directory that is also a search path of the shared FileUtils.
class LuaEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before the temporary directory is added, so that TearDown puts back a list without
        // it.
        savedPaths_ = files()->getSearchPaths();
        files()->addSearchPath(scripts_.path());
        // The lambda holds this fixture's pointer, so it must not stay installed after the test
        // ends.
        engine()->setExceptionHandler([this](const std::string& message, const std::string& traceback) {
            reported_.push_back({message, traceback});
        });
        pf::LogRecorder::clear();
    }
    void TearDown() override {
        // gtest destroys the fixture after each test while the engine lives on; a handler left in
        // place would write into a dead reported_.
        engine()->setExceptionHandler(nullptr);
        // Drops the temporary directory and also paths a test added itself, such as inner/ in
        // RestrictedRequireRefusals.
        files()->setSearchPaths(savedPaths_);
    }
    static pf::lua::LuaEngine* engine() { return pf::lua::LuaEngine::getInstance(); }
    static pf::FileUtils* files() { return pf::FileUtils::getInstance(); }
    static lua_State* state() { return engine()->getLuaStack()->getLuaState(); }
    // The compiled form of `code`, as string.dump would give it.
    static std::string dumpBytecode(const char* code) {
        std::string bytecode;
        // Compiles without running. Code that doesn't compile gives an empty string, which
        // StringRejectsBytecode rules out before using the result.
        if (luaL_loadstring(state(), code) != 0) return "";
        // lua_dump may hand over the bytecode in several pieces, so each is appended by length;
        // the data can contain zero bytes. Returning 0 tells it to go on. The lambda captures
        // nothing, as it must convert to a plain C function pointer, and reaches the string
        // through `out`.
        const auto append = [](lua_State*, const void* p, size_t n, void* out) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
            return 0;
        };
        lua_dump(state(), append, &bytecode);
        // lua_dump leaves the function on the stack; without this pop, the tests that expect a
        // stack top of 0 would be thrown off.
        lua_pop(state(), 1);
        return bytecode;
    }
    int runRestricted(const std::string& code) {
        return engine()->executeString(code, "r", pf::lua::Env::Restricted);
    }

    // File names are appended straight to path(), so it has to end with a separator.
    pf::test::TempDir scripts_;
    // Grows by one entry per handler call. Tests that loop over cases clear it first, so that a
    // size of 1 refers to the current case.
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
        // With null content nothing is written, so the path names no file and the run must end
        // with code 1.
        if (c.content) scripts_.write(c.file, c.content);
        reported_.clear();
        pf::LogRecorder::clear();
        const std::string path = scripts_.path() + c.file;
        EXPECT_EQ(engine()->executeScriptFile(path), c.code) << c.file;
        if (!c.logged) {
            EXPECT_TRUE(reported_.empty()) << c.file;
            continue;
        }
        // ASSERT rather than EXPECT, because the next lines index reported_[0].
        ASSERT_EQ(reported_.size(), 1u) << c.file;
        EXPECT_NE(reported_[0].message.find(path), std::string::npos) << reported_[0].message;
        // The log must hold the prefix directly followed by the same text the handler received.
        EXPECT_TRUE(pf::LogRecorder::contains(c.logged + reported_[0].message)) << c.file;
    }
}

TEST_F(LuaEngineTest, MissingFileMessageNamesThePath) {
    EXPECT_EQ(engine()->executeScriptFile("no/such.lua"), 1);
    EXPECT_TRUE(pf::LogRecorder::contains("[LUA ERROR] cannot open no/such.lua"));
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0].message, "cannot open no/such.lua");
}

// The script sets a global, and the second chunk reads it back. This proves that the file found
// through the temporary directory really ran.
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

// A chunk name without a leading @ or = is shown by Lua as [string "chunk"]. An error value that
// is a table has no text, so the message states its type instead.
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
    // Neither the successful run nor the failed ones may leave values on the Lua stack.
    EXPECT_EQ(lua_gettop(state()), 0);
}

// The bytecode is refused while loading, hence code 2 and not 3, even in the default environment.
TEST_F(LuaEngineTest, StringRejectsBytecode) {
    const std::string bytecode = dumpBytecode("return 1");
    ASSERT_FALSE(bytecode.empty());
    EXPECT_EQ(engine()->executeString(bytecode), 2);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("wrong mode"), std::string::npos) << reported_[0].message;
}

TEST_F(LuaEngineTest, RestrictedEnvironmentLacksDangerousNames) {
    // Each entry is a Lua expression pasted into the check, not just a name. For "os.execute" to
    // give 0, `os` itself must exist, since indexing nil would raise an error; getmetatable('')
    // must be callable and return nil.
    const std::string absent[] = {"os.execute",
                                  "os.exit",
                                  "os.remove",
                                  "io",
                                  "loadfile",
                                  "dofile",
                                  "getfenv",
                                  "setfenv",
                                  "_G",
                                  "package",
                                  "debug",
                                  "jit",
                                  "ffi",
                                  "module",
                                  "os.getenv",
                                  "newproxy",
                                  "gcinfo",
                                  "collectgarbage",
                                  "getmetatable('')",
                                  "os.date"};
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
    const std::string present[] = {"pairs",        "pcall",      "tostring", "setmetatable", "string.format",
                                   "table.insert", "math.floor", "os.time",  "os.clock",     "pf.log"};
    for (const std::string& name : present) {
        const std::string code = "if " + name + " == nil then error('absent') end";
        EXPECT_EQ(engine()->executeString(code, "r", pf::lua::Env::Restricted), 0) << name;
    }
    // getmetatable still works on tables, though the previous test expects nil for strings, and an
    // __index function is honoured.
    EXPECT_EQ(engine()->executeString("local t = setmetatable({}, {__index = function() return 3 end})\n"
                                      "assert(getmetatable(t) and t.x == 3)",
                                      "r", pf::lua::Env::Restricted),
              0);
}

TEST_F(LuaEngineTest, RestrictedChunkCannotChangeGlobals) {
    pf::lua::registerEngineModules(state());
    ASSERT_EQ(engine()->executeString("qz = qz or {}\nqz.Kept = qz.Kept or {}"), 0);
    // All these assignments must succeed, as the run has to return 0, yet touch nothing outside
    // it. The checks below look first from the global environment and then from a fresh restricted
    // run.
    const char* code = "leaked = 1\nstring.rep = nil\nmath.floor = nil\npf.log = nil\nqz.Kept = nil";
    EXPECT_EQ(engine()->executeString(code, "r", pf::lua::Env::Restricted), 0);
    EXPECT_EQ(
        engine()->executeString("assert(leaked == nil and string.rep and math.floor and pf.log and qz.Kept)"),
        0);
    EXPECT_EQ(engine()->executeString("assert(leaked == nil and pf.log and qz.Kept)", "r",
                                      pf::lua::Env::Restricted),
              0);
}

// The dot in 'bonus.parts' becomes a slash, giving bonus/parts.lua. Module and caller share one
// environment in both directions: the module reads visible_to_module, and the caller sees
// set_by_module. The module's one argument is its name. The cache goes by the name as written, so
// 'bonus/parts' runs the same file again and returns a different table.
TEST_F(LuaEngineTest, RestrictedRequireRunsSearchPathModulesInTheSameEnvironment) {
    pf::lua::registerEngineModules(state());
    scripts_.write("bonus/parts.lua",
                   "set_by_module = true\n"
                   "return { seen = visible_to_module, log = pf.log, os_execute = os.execute, io = io,\n"
                   "         debug = debug, package = package, args = select('#', ...), name = ... }");
    EXPECT_EQ(
        runRestricted("visible_to_module = 5\n"
                      "local m = require('bonus.parts')\n"
                      "assert(m.seen == 5 and set_by_module and m.log == pf.log)\n"
                      "assert(m.os_execute == nil and m.io == nil and m.debug == nil and m.package == nil)\n"
                      "assert(m.args == 1 and m.name == 'bonus.parts')\n"
                      "assert(require('bonus/parts') ~= m)"),
        0);
    // The streamed message is evaluated only if the check fails, that is, when reported_ has an
    // entry to index.
    EXPECT_TRUE(reported_.empty()) << reported_[0].message;
    EXPECT_EQ(engine()->executeString("assert(set_by_module == nil)"), 0);
}

// A module that returns nothing is cached as true. Both runs expect the counters to be 1; if the
// second run shared the first one's environment, runs would reach 2 there.
TEST_F(LuaEngineTest, RestrictedRequireCachesPerEnvironment) {
    scripts_.write("counted.lua", "runs = (runs or 0) + 1\nreturn { run = runs }");
    scripts_.write("silent.lua", "silent_runs = (silent_runs or 0) + 1");
    const char* code =
        "local a, b = require('counted'), require('counted')\n"
        "assert(a == b and a.run == 1 and runs == 1)\n"
        "assert(require('silent') == true and require('silent') == true and silent_runs == 1)";
    EXPECT_EQ(runRestricted(code), 0);
    EXPECT_EQ(runRestricted(code), 0);  // a new run has its own cache and table
    EXPECT_TRUE(reported_.empty());
}

// A failed load must not be cached. The first require sets tries to 1 and raises; the second runs
// the file again with tries at 2 and returns 2. pcall catches the first error, so the handler
// hears nothing.
TEST_F(LuaEngineTest, RestrictedRequireRetriesAModuleThatFailed) {
    scripts_.write("flaky.lua",
                   "tries = (tries or 0) + 1\nif tries == 1 then error('first try') end\nreturn tries");
    EXPECT_EQ(runRestricted("local ok, err = pcall(require, 'flaky')\n"
                            "assert(not ok and err:find('first try'))\n"
                            "assert(require('flaky') == 2)"),
              0);
    EXPECT_TRUE(reported_.empty());
}

TEST_F(LuaEngineTest, RestrictedRequireRefusals) {
    scripts_.write("compiled.lua", dumpBytecode("return 1"));
    // Requiring itself must raise an error instead of recursing without end.
    scripts_.write("itself.lua", "return require('itself')");
    // If a name got past the path check and reached this file, its own error text would replace
    // the expected one and the case would fail.
    scripts_.write("outside.lua", "error('a module outside the search path ran')");
    // Writing a file creates inner/, so that with inner/ as a search path '../outside' would lead
    // to the real outside.lua.
    scripts_.write("inner/placeholder.lua", "return 1");
    files()->addSearchPath(scripts_.path() + "inner/", true);
    struct Case {
        std::string name;
        const char* message;
    };
    // Each name is pasted into Lua source between quotes. The name with backslashes therefore
    // passes two rounds of escaping: C++ leaves two in each place, and Lua reads them as one,
    // giving inner\..\outside.
    const Case cases[] = {
        {"compiled", "error loading module 'compiled' from file 'compiled.lua':"},
        {"missing.part", "module 'missing.part' not found: no file 'missing/part.lua' in the search paths"},
        {"itself", "module 'itself' requires itself while loading"},
        {scripts_.path() + "outside", "leaves the search paths"},
        {"../outside", "module name '../outside' leaves the search paths"},
        {"..outside", "leaves the search paths"},
        {"inner/../outside", "leaves the search paths"},
        {"inner..outside", "leaves the search paths"},
        {"inner\\\\..\\\\outside", "leaves the search paths"},
        {"C:/outside", "leaves the search paths"},
        {"", "leaves the search paths"},
    };
    for (const Case& c : cases) {
        reported_.clear();
        // Even a module that doesn't compile gives 3, because require raises its error while the
        // calling chunk is already running.
        EXPECT_EQ(runRestricted("require('" + c.name + "')"), 3) << c.name;
        ASSERT_EQ(reported_.size(), 1u) << c.name;
        EXPECT_NE(reported_[0].message.find(c.message), std::string::npos) << reported_[0].message;
    }
    reported_.clear();
    EXPECT_EQ(engine()->executeString("assert(require('compiled') == 1)"), 0);  // the full state loads it
    EXPECT_TRUE(reported_.empty());
}

TEST_F(LuaEngineTest, RestrictedLoadAcceptsTextBoundToTheSameEnvironment) {
    ASSERT_EQ(engine()->executeString("where = 'global'"), 0);
    const std::string bytecode = dumpBytecode("return 1");
    std::string escaped;
    // Writes each byte as a decimal Lua escape, so 27 becomes \27. No padding is needed, since the
    // character after the digits is the next backslash or the closing quote.
    for (const unsigned char c : bytecode) escaped += "\\" + std::to_string(c);
    struct Case {
        std::string code;
        int result;
    };
    // Loaded text sees the caller's `where`, even when load is given its own environment table, so
    // 'other' is not returned. A reader function supplies pieces until it returns nil: here
    // parts[4] ends 'return os.execute == nil'. Text that fails to load, and bytecode in whatever
    // form, gives nil and a message, so those runs return 0. A reader that returns a table raises
    // an error instead, hence 3.
    const Case cases[] = {
        {"where = 'env'\nassert(loadstring('where = where .. \"!\" return where')() == 'env!')", 0},
        {"where = 'env'\nassert(load('return where')() == 'env')", 0},
        {"where = 'env'\nassert(load('return where', 'c', 'bt', { where = 'other' })() == 'env')", 0},
        {"local parts, i = { 'return ', 'os.execute', ' == nil' }, 0\n"
         "assert(load(function() i = i + 1 return parts[i] end)() == true)",
         0},
        {"local f, err = loadstring('x =', 'named')\nassert(f == nil and err:find('named'))", 0},
        {"local f, err = loadstring('" + escaped + "')\nassert(f == nil and err:find('wrong mode'))", 0},
        {"local f, err = load(string.dump(function() return 1 end))\nassert(f == nil and err:find('wrong "
         "mode'))",
         0},
        {"local sent = false\nlocal f, err = load(function() if sent then return nil end sent = true return "
         "'" +
             escaped + "' end)\nassert(f == nil and err:find('wrong mode'))",
         0},
        {"load(function() return {} end)", 3},
    };
    for (const Case& c : cases) {
        reported_.clear();
        EXPECT_EQ(runRestricted(c.code), c.result) << c.code;
        if (c.result == 0) {
            EXPECT_TRUE(reported_.empty()) << reported_[0].message;
        }
    }
    EXPECT_EQ(engine()->executeString("assert(where == 'global')"), 0);
}

// The global environment accepts through loadstring the bytecode that the restricted one refuses,
// and its chunks run directly in _G.
TEST_F(LuaEngineTest, FullStateKeepsItsLoadersAndLibraries) {
    EXPECT_EQ(
        engine()->executeString("assert(package.loaded and debug.traceback and io.open and os.execute)\n"
                                "assert(getfenv(1) == _G and setfenv and dofile and loadfile and jit)\n"
                                "assert(loadstring(string.dump(function() return 9 end))() == 9)"),
        0);
    EXPECT_TRUE(reported_.empty());
}

TEST_F(LuaEngineTest, RequireReadsModulesThroughFileUtils) {
    scripts_.write("game/util.lua", "return { answer = 42 }");
    EXPECT_EQ(engine()->executeString("local m = require('game.util') assert(m.answer == 42)"), 0);
    EXPECT_EQ(engine()->executeString("require('game.nothing')"), 3);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("no file 'game/nothing.lua' in the search paths"), std::string::npos)
        << reported_[0].message;
}

// The syntax error surfaces as 3 rather than 2: the outer chunk compiled, and require raised the
// error at run time.
TEST_F(LuaEngineTest, RequireOfBrokenModuleReportsItsSyntaxError) {
    scripts_.write("broken.lua", "return {");
    EXPECT_EQ(engine()->executeString("require('broken')"), 3);
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_NE(reported_[0].message.find("error loading module 'broken'"), std::string::npos);
}

TEST_F(LuaEngineTest, PfLogWritesEngineLog) {
    pf::lua::registerEngineModules(state());
    // A second registration must leave pf.log working and the stack empty.
    pf::lua::registerEngineModules(state());
    EXPECT_EQ(engine()->executeString("pf.log('hello from lua')"), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("hello from lua"));
    EXPECT_EQ(lua_gettop(state()), 0);
}

// openModule leaves the table on top of the stack, so the caller must pop it. After the second
// call the pop takes two values, the field and the table. The table is also a global of that name.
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

// The function is pushed first, then its arguments, whose count goes to executeFunction. On an
// error both are removed and nothing is left behind. The second parameter asks for results, which
// stay on the stack for the caller to pop.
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

TEST_F(LuaEngineTest, ErrorObserversHearEveryErrorUntilRemoved) {
    pf::lua::LuaStack* stack = engine()->getLuaStack();
    std::vector<std::string> heard;
    // Captured by reference, because the first observer is created before the second one's id is
    // known.
    int second = 0;
    const int first = stack->addErrorObserver([&](const std::string& message) {
        heard.push_back("first " + message);
        stack->removeErrorObserver(second);  // a later observer removed during the report
    });
    second =
        stack->addErrorObserver([&](const std::string& message) { heard.push_back("second " + message); });
    // Level 0 keeps Lua from adding a position, so the message is exactly 'one'. The first
    // observer records it and removes the second, which must then be skipped within this same
    // report.
    EXPECT_EQ(engine()->executeString("error('one', 0)"), 3);
    // With both observers gone, 'two' adds nothing to heard. Removing them also matters because
    // their lambdas refer to local variables of this test.
    stack->removeErrorObserver(first);
    EXPECT_EQ(engine()->executeString("error('two', 0)"), 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"first one"}));
    ASSERT_EQ(reported_.size(), 2u);  // the exception handler hears both
}
