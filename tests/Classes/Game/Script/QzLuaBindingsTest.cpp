/*
 * Checks the qz bindings as a whole: the registered names, the class chain, the error texts, the
 * finalizers and a repeated registration. Most checks are Lua snippets whose asserts turn into a
 * nonzero result of run(), while uncaught messages gather in errors_, where errorOf() picks them
 * up. The larger tests are tables of cases, so a new binding is covered by adding a row or a name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Script/QzBindingFixture.h"
#include "Game/Scene/GameUIGlobal.h"
#include "pf/base/Log.h"

namespace {

using QzLuaBindingsTest = QzBindingFixture;

TEST_F(QzLuaBindingsTest, TheModuleHoldsTheFourClassesWithEveryBoundMethod) {
    struct Case {
        const char* luaClass;
        std::vector<const char*> methods;
    };
    // The names are the ones scripts call, so renaming a binding needs the same change here.
    const Case cases[] = {
        {"SoundManager",
         {"new",
          "getInstance",
          "preloadMusic",
          "unloadMusic",
          "getMusic",
          "playButtonPressed",
          "playBackground",
          "getCurrentPlayingBackgroundName",
          "releaseSimpleAudioEngine",
          "getSoundeffect",
          "stopBackgroundMusic",
          "playSoundeffect",
          "setSoundeffect",
          "restoreBackgroundAndEffectMusicVolume",
          "setSilence",
          "vibrate",
          "setMusic",
          "saveBackgroundAndEffectMusicVolume",
          "stopAllEffect",
          "setCurrentPlayingBackgroundName"}},
        {"GameUIGlobal", {"new", "getInstance", "getLittleGameNode", "getGameSceneID", "getGameScene"}},
        {"SwallowTouchEventLayer",
         {"new", "create", "init", "getDefaultAlpha", "getBackgroundAlpha", "setBackgroundAlpha",
          "addBGLayerColor", "getSwallowTouchEventDelegate", "setSwallowTouchEventDelegate"}},
        {"BonusRequestManager",
         {"new", "getInstance", "getURL_BONUSCLICKITEM", "getURL_BONUSFAILEDCOUNT", "setURL_BONUSCLICKITEM",
          "setURL_BONUSFAILEDCOUNT", "requestClickBonusItem", "requestBonusFailedCount", "getCurrentMsg",
          "showBonusResultLayer"}},
    };
    for (const Case& c : cases) {
        for (const char* method : c.methods) {
            const std::string name = std::string("qz.") + c.luaClass + "." + method;
            // rawget skips the metatable chain, so a method inherited from a base such as pf.Layer
            // does not count as bound. The first round runs assert(type(rawget(qz.SoundManager,
            // 'new')) == 'function'). A failed check does not stop the loop, and name tells which
            // method was missing.
            EXPECT_EQ(run("assert(type(rawget(qz." + std::string(c.luaClass) + ", '" + method +
                          "')) == 'function')"),
                      0)
                << name;
        }
    }
    // Nothing collects the objects: no class has a finalizer of its own.
    EXPECT_EQ(run("for _, c in ipairs({ 'SoundManager', 'SwallowTouchEventLayer' }) do\n"
                  "  assert(rawget(qz[c], '__gc') == nil)\n"
                  "end"),
              0);
}

TEST_F(QzLuaBindingsTest, ClassesSitOnTheirBases) {
    // A class table has its base as metatable, which gives the chain SwallowTouchEventLayer,
    // pf.Layer, pf.Node, pf.Ref. GameUIGlobal has no base and so no metatable; for
    // BonusRequestManager just the presence of one is checked.
    EXPECT_EQ(run("assert(getmetatable(qz.SoundManager) == pf.Ref)\n"
                  "assert(getmetatable(qz.SwallowTouchEventLayer) == pf.Layer)\n"
                  "assert(getmetatable(pf.Layer) == pf.Node and getmetatable(pf.Node) == pf.Ref)\n"
                  "assert(getmetatable(qz.GameUIGlobal) == nil)\n"
                  "assert(getmetatable(qz.BonusRequestManager) ~= nil)"),
              0);
    // Stops the test on failure, since the type checks below need the layer in the global.
    ASSERT_EQ(run("layer = qz.SwallowTouchEventLayer:create()"), 0);
    lua_getglobal(state(), "layer");
    // A value counts as its own class and as every class above it in the chain. The qz class is
    // known by its bare name, the engine classes with the pf. prefix.
    for (const char* type : {"SwallowTouchEventLayer", "pf.Layer", "pf.Node", "pf.Ref"})
        EXPECT_TRUE(pf::lua::isUserType(state(), -1, type)) << type;
    // Sharing a base is not enough: pf.Scene is a pf.Node too, and SoundManager meets the layer at
    // pf.Ref, but neither lies on the layer's own chain.
    EXPECT_FALSE(pf::lua::isUserType(state(), -1, "pf.Scene"));
    EXPECT_FALSE(pf::lua::isUserType(state(), -1, "SoundManager"));
    lua_pop(state(), 1);
    // Drops the last script reference, so the collection in TearDown can take the handle.
    run("layer = nil");
}

TEST_F(QzLuaBindingsTest, ErrorTextsOfTheBindings) {
    // The message is compared whole, down to the blank and line break that end the argument count
    // texts.
    struct Case {
        const char* code;
        const char* message;
    };
    // A receiver must be a real instance: the class table fails, and so does a plain table that
    // merely carries the class as metatable. Static operations are the reverse and refuse an
    // instance. Among the conversions, 2^31 is 2147483648, one above the largest 32-bit int, and
    // 0/0 is not a number. Counts leave out the receiver, so getMusic(1) reports 1.
    // playSoundeffect takes one or two arguments, as 'soon' fails by conversion and not by count,
    // yet its text names 1. Count errors alone start with the chunk name and line.
    const Case cases[] = {
        // The receiver is not of the class.
        {"qz.SoundManager.playButtonPressed({})",
         "#ferror in function 'lua_qz_custom_SoundManager_playButtonPressed'."},
        {"qz.SoundManager:playButtonPressed()",
         "#ferror in function 'lua_qz_custom_SoundManager_playButtonPressed'."},
        {"qz.GameUIGlobal.getGameScene(qz.SoundManager:getInstance())",
         "#ferror in function 'lua_qz_custom_GameUIGlobal_getGameScene'."},
        {"qz.SwallowTouchEventLayer.init(setmetatable({}, qz.SwallowTouchEventLayer))",
         "#ferror in function 'lua_qz_custom_SwallowTouchEventLayer_init'."},
        {"qz.BonusRequestManager.getCurrentMsg('text')",
         "#ferror in function 'lua_qz_custom_BonusRequestManager_getCurrentMsg'."},
        // A static operation not called on its class table.
        {"qz.SoundManager.getInstance()", "#ferror in function 'lua_qz_custom_SoundManager_getInstance'."},
        {"qz.GameUIGlobal.getInstance(qz.SoundManager)",
         "#ferror in function 'lua_qz_custom_GameUIGlobal_getInstance'."},
        {"qz.SwallowTouchEventLayer.create({})",
         "#ferror in function 'lua_qz_custom_SwallowTouchEventLayer_create'."},
        {"qz.BonusRequestManager:getInstance():new()",
         "#ferror in function 'lua_qz_custom_BonusRequestManager_new'."},
        // An argument that does not convert.
        {"qz.SoundManager:getInstance():setMusic('loud')",
         "invalid arguments in function 'lua_qz_custom_SoundManager_setMusic'"},
        {"qz.SoundManager:getInstance():playBackground('bg', 1)",
         "invalid arguments in function 'lua_qz_custom_SoundManager_playBackground'"},
        {"qz.SoundManager:getInstance():playSoundeffect('e', 'soon')",
         "invalid arguments in function 'lua_qz_custom_SoundManager_playSoundeffect'"},
        {"qz.SoundManager:getInstance():preloadMusic({})",
         "invalid arguments in function 'lua_qz_custom_SoundManager_preloadMusic'"},
        {"qz.SwallowTouchEventLayer:create():addBGLayerColor({ r = 1, g = 2, b = 3 })",
         "invalid arguments in function 'lua_qz_custom_SwallowTouchEventLayer_addBGLayerColor'"},
        {"qz.SwallowTouchEventLayer:create():setBackgroundAlpha(0/0)",
         "invalid arguments in function 'lua_qz_custom_SwallowTouchEventLayer_setBackgroundAlpha'"},
        {"qz.SwallowTouchEventLayer:create():setSwallowTouchEventDelegate(qz.SoundManager:getInstance())",
         "invalid arguments in function 'lua_qz_custom_SwallowTouchEventLayer_setSwallowTouchEventDelegate'"},
        {"qz.BonusRequestManager:getInstance():showBonusResultLayer(2^31, 1)",
         "invalid arguments in function 'lua_qz_custom_BonusRequestManager_showBonusResultLayer'"},
        {"qz.BonusRequestManager:getInstance():setURL_BONUSCLICKITEM(nil)",
         "invalid arguments in function 'lua_qz_custom_BonusRequestManager_setURL_BONUSCLICKITEM'"},
        // A wrong number of arguments.
        {"qz.SoundManager:getInstance():getMusic(1)",
         "[string \"test\"]:1: SoundManager:getMusic has wrong number of arguments: 1, was expecting 0 \n"},
        {"qz.SoundManager:getInstance():playSoundeffect()",
         "[string \"test\"]:1: SoundManager:playSoundeffect has wrong number of arguments: 0, was expecting "
         "1 \n"},
        {"qz.SoundManager:getInstance():playSoundeffect('a', 1, 2)",
         "[string \"test\"]:1: SoundManager:playSoundeffect has wrong number of arguments: 3, was expecting "
         "1 \n"},
        {"qz.SoundManager:getInstance():playBackground('bg')",
         "[string \"test\"]:1: SoundManager:playBackground has wrong number of arguments: 1, was expecting 2 "
         "\n"},
        {"qz.SoundManager:new(1)",
         "[string \"test\"]:1: SoundManager:new has wrong number of arguments: 1, was expecting 0 \n"},
        {"qz.GameUIGlobal:getInstance(5)",
         "[string \"test\"]:1: GameUIGlobal:getInstance has wrong number of arguments: 1, was expecting 0 "
         "\n"},
        {"qz.SwallowTouchEventLayer:create():addBGLayerColor()",
         "[string \"test\"]:1: SwallowTouchEventLayer:addBGLayerColor has wrong number of arguments: 0, was "
         "expecting 1 \n"},
        {"qz.BonusRequestManager:getInstance():showBonusResultLayer(1)",
         "[string \"test\"]:1: BonusRequestManager:showBonusResultLayer has wrong number of arguments: 1, "
         "was expecting 2 \n"},
    };
    // The holder is shared between tests, so it is emptied before the snippets use its class.
    GameUIGlobal::getInstance()->setGameScene(nullptr);
    // errorOf() clears errors_ first, so a case cannot match the message of the one before. A
    // snippet that unexpectedly runs through yields "" and fails the comparison.
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.code), c.message) << c.code;
}

TEST_F(QzLuaBindingsTest, ScriptsCanCatchTheErrors) {
    // The dot call passes {} as the receiver. pcall returns the bare message with no position in
    // front, and because the error is caught the exception handler never sees it, which the empty
    // errors_ confirms.
    EXPECT_EQ(run("local ok, err = pcall(qz.SoundManager.getMusic, {})\n"
                  "assert(not ok and err == \"#ferror in function 'lua_qz_custom_SoundManager_getMusic'.\")"),
              0);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(QzLuaBindingsTest, FinalizersLogTheirClassAndAreNeverCalled) {
    // The finalizers are plain C functions, so they can be called here without any Lua object.
    struct Case {
        int (*finalize)(lua_State*);
        const char* line;
    };
    const Case cases[] = {
        {&lua_qz_custom_SoundManager_finalize, "luabindings: finalizing LUA object (SoundManager)"},
        {&lua_qz_custom_GameUIGlobal_finalize, "luabindings: finalizing LUA object (GameUIGlobal)"},
        {&lua_qz_custom_SwallowTouchEventLayer_finalize,
         "luabindings: finalizing LUA object (SwallowTouchEventLayer)"},
        {&lua_qz_custom_BonusRequestManager_finalize,
         "luabindings: finalizing LUA object (BonusRequestManager)"},
    };
    // None of the six objects is kept, so after two full collections a finalizer attached to
    // either class would have run and logged its line.
    ASSERT_EQ(run("for i = 1, 3 do qz.GameUIGlobal:new() qz.BonusRequestManager:new() end\n"
                  "collectgarbage()\ncollectgarbage()"),
              0);
    // This loop has to finish before the next one starts, because the direct calls there write the
    // very lines that must be absent here.
    for (const Case& c : cases) EXPECT_FALSE(pf::LogRecorder::contains(c.line)) << c.line;
    for (const Case& c : cases) {
        // 0 is the number of results handed to Lua.
        EXPECT_EQ(c.finalize(state()), 0);
        EXPECT_TRUE(pf::LogRecorder::contains(c.line)) << c.line;
    }
}

TEST_F(QzLuaBindingsTest, RegisteringAgainKeepsOneModuleAndTheStack) {
    // Holds on to the class table from the registration in SetUp, to compare it with the one found
    // after the second.
    ASSERT_EQ(run("first = qz.SoundManager"), 0);
    EXPECT_EQ(register_all_qz_custom(state()), 0);
    // Registration must leave nothing behind on the stack; this also covers the earlier one in
    // SetUp.
    EXPECT_EQ(lua_gettop(state()), 0);
    // Equal tables mean that a script which stored a class before keeps using the live one, and
    // getMusic shows that its methods are still there.
    EXPECT_EQ(run("assert(qz.SoundManager == first and qz.SoundManager.getMusic)\nfirst = nil"), 0);
}

}  // namespace
