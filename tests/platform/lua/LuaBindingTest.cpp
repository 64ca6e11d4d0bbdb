/*
 * Checks the bridge between C++ objects and Lua userdata: registered types and their bases, object
 * identity, lifetime on both sides, type checks and argument readers. Tests work on the engine's
 * Lua state directly, pushing an object and then asking isUserType and toObject about its stack
 * slot. Others run short scripts whose asserts turn into a nonzero result on failure. Since the
 * state is shared, the fixture registers its types before a test and empties the stack and
 * collects garbage after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "pf/lua/LuaBinding.h"
#include "pf/lua/LuaEngine.h"
#include "pf/scene/Layer.h"
#include "pf/scene/Node.h"

namespace {

// A plain polymorphic object that counts its destructions.
class Plain {
public:
    explicit Plain(int* deaths) : deaths_(deaths) {}
    virtual ~Plain() { ++*deaths_; }

private:
    // Points at a counter owned by the test, which must outlive the object because the destructor
    // writes to it.
    int* deaths_;
};

// A node whose reference-counted base is not its first base.
class Listener {
public:
    virtual ~Listener() = default;
};
// With the polymorphic Listener first, the pf::Node part normally starts at a different address
// from the whole object. Code that mixes up the two pointers would show here.
class ListeningNode : public Listener, public pf::Node {};
// The same, its run-time type left unmapped.
class UnmappedListeningNode : public Listener, public pf::Node {};

// User types under a module "bt" of the engine's state: "bt.Base", and "bt.Derived" on it.
class LuaBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::lua::registerEngineModules(L());
        pf::lua::openModule(L(), "bt");
        pf::lua::registerType(L(), "bt.Base", nullptr, pf::lua::ObjectKind::Plain);
        pf::lua::registerType(L(), "bt.Derived", "bt.Base", pf::lua::ObjectKind::Plain);
        // openModule leaves one value on the stack, which the caller has to pop once its types are
        // registered.
        lua_pop(L(), 1);
    }
    void TearDown() override {
        // Values on the stack count as reachable, so it is emptied before collecting. The second
        // pass frees userdata that the first one only finalized.
        lua_settop(L(), 0);
        run("collectgarbage() collectgarbage()");
    }
    static lua_State* L() { return pf::lua::LuaEngine::getInstance()->getLuaStack()->getLuaState(); }
    static int run(const std::string& code) { return pf::lua::LuaEngine::getInstance()->executeString(code); }
};

TEST_F(LuaBindingTest, TypesSitInTheirModuleOnTheirBasesAndKeepTheirMethods) {
    // The method is put on the base but called through bt.Derived, so the lookup has to follow the
    // metatable. The lambda captures nothing, as a Lua C function requires, and returns the number
    // of its results.
    pf::lua::addFunction(L(), "bt.Base", "answer", [](lua_State* s) {
        lua_pushinteger(s, 42);
        return 1;
    });
    pf::lua::openModule(L(), "bt");
    pf::lua::registerType(L(), "bt.Derived", "bt.Base", pf::lua::ObjectKind::Plain);  // again
    lua_pop(L(), 1);
    EXPECT_EQ(run("assert(getmetatable(bt.Derived) == bt.Base and bt.Derived.answer() == 42)\n"
                  "assert(getmetatable(pf.Scene) == pf.Node and getmetatable(pf.Layer) == pf.Node)\n"
                  "assert(getmetatable(pf.Node) == pf.Ref)"),
              0);
    // Registration has to leave the stack balanced, apart from the module value popped above.
    EXPECT_EQ(lua_gettop(L()), 0);
}

TEST_F(LuaBindingTest, OneObjectOneUserdataWithItsRunTimeTypeFirst) {
    pf::lua::mapTypeName(typeid(ListeningNode).name(), "bt.Derived");
    auto* node = new ListeningNode();
    pf::lua::pushObject(L(), static_cast<pf::Node*>(node), "pf.Node");
    pf::lua::pushObject(L(), static_cast<pf::Node*>(node), "pf.Node");
    // Raw equality compares identity: the second push must hand back the same userdata, not a
    // second one for the same pointer.
    EXPECT_TRUE(lua_rawequal(L(), -1, -2));
    EXPECT_TRUE(pf::lua::isUserType(L(), -1, "bt.Derived"));
    EXPECT_TRUE(pf::lua::isUserType(L(), -1, "bt.Base"));
    // The mapped name replaces the static one passed to pushObject. Neither bt.Derived nor bt.Base
    // has pf.Node among its bases, so this check fails although the C++ object is a node.
    EXPECT_FALSE(pf::lua::isUserType(L(), -1, "pf.Node"));
    EXPECT_EQ(pf::lua::toObject(L(), -1), static_cast<pf::Node*>(node));
    lua_settop(L(), 0);
    // An unmapped run-time type takes the static name.
    pf::Node* plainNode = pf::Node::create();
    // The object's own type wins over the name passed here, so the result is a pf.Node and not a
    // pf.Layer.
    pf::lua::pushObject(L(), plainNode, "pf.Layer");
    EXPECT_TRUE(pf::lua::isUserType(L(), -1, "pf.Node"));
    EXPECT_FALSE(pf::lua::isUserType(L(), -1, "pf.Layer")) << "pf::Node maps to pf.Node";
    lua_settop(L(), 0);
    node->release();
}

TEST_F(LuaBindingTest, ADestroyedRefReachedThroughAnyBaseNullsItsUserdata) {
    auto* node = new UnmappedListeningNode();
    pf::lua::pushObject(L(), static_cast<Listener*>(node), "bt.Listener");
    pf::lua::pushObject(L(), static_cast<pf::Node*>(node), "pf.Node");
    EXPECT_EQ(pf::lua::toObject(L(), -2), static_cast<Listener*>(node));
    EXPECT_FALSE(lua_rawequal(L(), -1, -2)) << "each base pointer has its own userdata";
    // This drops the last reference. The destruction has to clear both userdata, including the one
    // pushed through Listener, which is not the reference-counted base.
    node->release();
    EXPECT_EQ(pf::lua::toObject(L(), -1), nullptr);
    EXPECT_EQ(pf::lua::toObject(L(), -2), nullptr);
    // A cleared userdata keeps its type, so a passing type check does not prove that the object
    // still lives; toObject has to be asked as well.
    EXPECT_TRUE(pf::lua::isUserType(L(), -1, "pf.Node"));
    lua_settop(L(), 0);
    auto* next = new UnmappedListeningNode();  // the same address may come back: a fresh userdata
    pf::lua::pushObject(L(), static_cast<pf::Node*>(next), "pf.Node");
    EXPECT_EQ(pf::lua::toObject(L(), -1), static_cast<pf::Node*>(next));
    lua_settop(L(), 0);
    next->release();
}

TEST_F(LuaBindingTest, AnOwnedPlainObjectDiesWithItsUserdataAndAnUnownedOneLives) {
    int ownedDeaths = 0;
    int keptDeaths = 0;
    Plain kept(&keptDeaths);
    // The userdata takes ownership here and deletes the object when collected. The next push takes
    // none, which matters because kept is a local variable that Lua must not delete.
    pf::lua::pushOwnedObject(L(), new Plain(&ownedDeaths), "bt.Derived");
    pf::lua::pushObject(L(), &kept, "bt.Derived");
    lua_settop(L(), 0);
    run("collectgarbage() collectgarbage()");
    EXPECT_EQ(ownedDeaths, 1);
    EXPECT_EQ(keptDeaths, 0);
}

TEST_F(LuaBindingTest, TypeChecksRefuseOtherValuesAndSurviveACycleOfBases) {
    int deaths = 0;
    Plain object(&deaths);
    pf::lua::pushObject(L(), &object, "bt.Base");
    lua_setglobal(L(), "object");
    EXPECT_EQ(run("setmetatable(bt.Base, bt.Derived)"), 0);  // a script makes the bases a cycle
    lua_getglobal(L(), "object");
    // pf.Node is not on the cycle, so a walk up the bases that did not guard against loops would
    // never end here.
    EXPECT_FALSE(pf::lua::isUserType(L(), -1, "pf.Node"));
    EXPECT_TRUE(pf::lua::isUserType(L(), -1, "bt.Base"));
    EXPECT_FALSE(pf::lua::isClassTable(L(), -1, "bt.Base"));
    lua_settop(L(), 0);
    // Undoes the cycle and drops the global, since both live in the shared state.
    EXPECT_EQ(run("setmetatable(bt.Base, nil) object = nil"), 0);
    // The list includes a foreign userdata, io.stdout, and the class table itself, which is not an
    // instance of its own type.
    for (const char* value : {"nil", "1", "'text'", "{}", "io.stdout", "bt.Base"}) {
        ASSERT_EQ(run(std::string("probe = ") + value), 0);
        lua_getglobal(L(), "probe");
        EXPECT_FALSE(pf::lua::isUserType(L(), -1, "bt.Base")) << value;
        EXPECT_EQ(pf::lua::toObject(L(), -1), nullptr) << value;
        lua_pop(L(), 1);
    }
    lua_getglobal(L(), "bt");
    lua_getfield(L(), -1, "Base");
    EXPECT_TRUE(pf::lua::isClassTable(L(), -1, "bt.Base"));
    EXPECT_FALSE(pf::lua::isClassTable(L(), -1, "bt.Derived"));
    lua_settop(L(), 0);
}

TEST_F(LuaBindingTest, ArgumentReaders) {
    struct Case {
        const char* value;
        bool isInteger;
        long long integer;
    };
    // Fractions are cut toward zero, so -7.9 reads as -7. 2^63 is one more than a long long can
    // hold and is refused, while -2^63 is exactly the smallest value and is accepted. NaN and
    // infinity are refused too.
    const Case integers[] = {
        {"7", true, 7},     {"-7.9", true, -7},         {"'12'", true, 12}, {"2^62", true, 1LL << 62},
        {"2^63", false, 0}, {"-2^63", true, INT64_MIN}, {"0/0", false, 0},  {"1/0", false, 0},
        {"'x'", false, 0},  {"true", false, 0}};
    for (const Case& c : integers) {
        ASSERT_EQ(run(std::string("probe = ") + c.value), 0) << c.value;
        lua_getglobal(L(), "probe");
        long long out = 0;
        EXPECT_EQ(pf::lua::readInteger(L(), -1, &out), c.isInteger) << c.value;
        if (c.isInteger) {
            EXPECT_EQ(out, c.integer) << c.value;
        }
        lua_pop(L(), 1);
    }
    ASSERT_EQ(run("probe = { r = -5, g = 300, b = 12.7, a = '128' }"), 0);
    lua_getglobal(L(), "probe");
    pf::Color4B color;
    ASSERT_TRUE(pf::lua::readColor4B(L(), -1, &color));
    // Channels are clamped to 0..255 and cut to whole numbers: -5 gives 0, 300 gives 255, 12.7
    // gives 12, and the string '128' is converted.
    EXPECT_EQ(color, (pf::Color4B{0, 255, 12, 128}));
    lua_pop(L(), 1);
    bool flag = false;
    std::string text;
    lua_pushnil(L());
    // A nil is refused here, not read as false.
    EXPECT_FALSE(pf::lua::readBoolean(L(), -1, &flag));
    lua_pushnumber(L(), 1.5);
    EXPECT_TRUE(pf::lua::readString(L(), -1, &text));
    EXPECT_EQ(text, "1.5");
    // The length is explicit on both sides because the text holds a zero byte that would end a C
    // string early.
    lua_pushlstring(L(), "a\0b", 3);
    EXPECT_TRUE(pf::lua::readString(L(), -1, &text));
    EXPECT_EQ(text, std::string("a\0b", 3));
    lua_settop(L(), 0);
}

TEST_F(LuaBindingTest, TypeErrorTextStandsAsItIs) {
    lua_pushcfunction(L(), [](lua_State* s) { return pf::lua::typeError(s, "lua_some_function"); });
    lua_setglobal(L(), "failing");
    // The whole message is compared, so a source position put in front of it by Lua would fail the
    // test.
    EXPECT_EQ(run("local ok, err = pcall(failing)\n"
                  "assert(not ok and err == \"#ferror in function 'lua_some_function'.\", err)"),
              0);
}

}  // namespace
