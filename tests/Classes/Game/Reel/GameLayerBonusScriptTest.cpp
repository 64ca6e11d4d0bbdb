// The downloaded bonus entry script runs in its own restricted environment: what it may
// not reach fails with an error naming it, the machine comes back with no win, and the
// filled-in markers give the script the result's data exactly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "Game/Script/QzLuaBindings.h"
#include "Manager/BonusRequestManager.h"
#include "Utils/JsonRead.h"
#include "pf/base/JsonParse.h"
#include "pf/lua/LuaEngine.h"

namespace {

const char kStops[] = "[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]";

// A bonus result of multiple 6 with `extData` (JSON) as its ExtData.
std::string bonusResult(const std::string& extData) {
    // The JSON in extData is spliced in unquoted, so it has to be a complete JSON value or the
    // whole reply stops parsing.
    return R"([{"WinType": 2, "WinMultiple": 6, "SameCount": 3, "ExtData": )" + extData +
           R"(, "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[0], [], [2]]}}])";
}

// The compiled form of `code`, as string.dump gives it.
std::string bytecodeOf(const char* code) {
    lua_State* state = pf::lua::LuaEngine::getInstance()->getLuaStack()->getLuaState();
    std::string bytecode;
    // Compiles the code without running it. An empty result means that it did not compile.
    if (luaL_loadstring(state, code) != 0) return "";
    lua_dump(
        state,
        [](lua_State*, const void* p, size_t n, void* out) {
            // lua_dump hands over the bytes in pieces, so each piece is appended; returning 0
            // tells it to continue.
            static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
            return 0;
        },
        &bytecode);
    // lua_dump leaves the function on the stack, and this state is shared with the engine, so it
    // is popped here.
    lua_pop(state, 1);
    return bytecode;
}

// `bytes` as a Lua string literal of decimal escapes.
std::string escapedLiteral(const std::string& bytes) {
    std::string literal = "'";
    // Reading bytes as unsigned keeps them in 0 to 255, the range Lua accepts. Bytes 27 and 76
    // become '\27\76'. No padding is needed, since a backslash or the closing quote follows every
    // escape, never a digit.
    for (const unsigned char c : bytes) literal += "\\" + std::to_string(c);
    return literal + "'";
}

class GameLayerBonusScript : public GameLayerFixture {
protected:
    void SetUp() override {
        GameLayerFixture::SetUp();
        register_all_qz_custom(state());
        // The handler captures this fixture while the engine is a singleton, so TearDown has to
        // clear it before the fixture is destroyed.
        engine()->setExceptionHandler(
            [this](const std::string& message, const std::string&) { errors_.push_back(message); });
        script_ = pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/EnterBonus.lua";
        // An ofstream creates the file but not its folders.
        std::filesystem::create_directories(std::filesystem::path(script_).parent_path());
    }
    void TearDown() override {
        engine()->setExceptionHandler(nullptr);
        std::filesystem::remove(script_);
        GameLayerFixture::TearDown();
    }
    static pf::lua::LuaEngine* engine() { return pf::lua::LuaEngine::getInstance(); }
    static lua_State* state() { return engine()->getLuaStack()->getLuaState(); }

    // Serves `text` as the bonus script, spins into a bonus result with `extData` and steps
    // until the bonus has been presented and the pass is over.
    void spinIntoBonus(const std::string& text, const std::string& extData = R"({"k": "v"})") {
        // Binary mode keeps compiled scripts byte for byte. The temporary stream closes at the end
        // of this statement, so the file is complete before the spin starts.
        std::ofstream(script_, std::ios::binary) << text;
        replySpin(reply(kStops, bonusResult(extData)));
        errors_.clear();
        events_.clear();
        spin();
        // Waits for both the played flag and the scatter event, for at most 1500 steps. A failed
        // ASSERT leaves only this helper, so the calling test still runs on to its own checks.
        ASSERT_GE(stepUntil(
                      [&] {
                          const std::vector<LineCheckResult>& results = reels_->getLineCheckResults();
                          return results.size() == 1 && results[0].isPlayed &&
                                 !framesOf(NOTIFICATION_SCATTER_FINISHED).empty();
                      },
                      1500),
                  0)
            << text;
    }

    std::string script_;
    std::vector<std::string> errors_;
};

TEST_F(GameLayerBonusScript, WhatTheScriptMayNotReachFailsByNameAndTheMachineComesBackWithNoWin) {
    struct Case {
        std::string code;
        const char* message;  // a part of the script's error
    };
    // The cases cover fields absent from os, absent globals, modules that require does not find,
    // and compiled chunks given to loadstring or load. Each expected text is a fragment of Lua's
    // error, which shows that the script failed for the intended reason.
    const Case cases[] = {
        {"os.execute('true')", "field 'execute'"},
        {"os.getenv('HOME')", "field 'getenv'"},
        {"os.date()", "field 'date'"},
        {"io.open('/etc/passwd')", "global 'io'"},
        {"package.loadlib('libc.so.6', 'system')", "global 'package'"},
        {"debug.getinfo(1)", "global 'debug'"},
        {"ffi.C.system('true')", "global 'ffi'"},
        {"require('ffi')", "module 'ffi' not found"},
        {"require('jit')", "module 'jit' not found"},
        {"loadfile('/etc/passwd')", "global 'loadfile'"},
        {"dofile('/etc/passwd')", "global 'dofile'"},
        {"setfenv(1, {})", "global 'setfenv'"},
        {"assert(loadstring(" + escapedLiteral(bytecodeOf("return 1")) + "))", "wrong mode"},
        {"assert(load(string.dump(function() end)))", "wrong mode"},
    };
    for (const Case& c : cases) {
        // Read anew for each case, because every spin costs 2500 and the balance carries over to
        // the next one.
        const long long gold = User::getInstance()->getGold();
        spinIntoBonus(c.code);
        ASSERT_FALSE(errors_.empty()) << c.code;
        EXPECT_NE(errors_.back().find(c.message), std::string::npos) << c.code << ": " << errors_.back();
        EXPECT_TRUE(reels_->isVisible()) << c.code;
        EXPECT_EQ(hud_->getTotalWin(), 0) << c.code;
        EXPECT_EQ(static_cast<long long>(User::getInstance()->getGold()), gold - 2500) << c.code;
        step(120);
    }
}

TEST_F(GameLayerBonusScript, ACompiledScriptDoesNotLoad) {
    // The chunk is valid code that would call the result layer if it ran, so the error can only
    // come from its compiled form.
    const std::string bytecode =
        bytecodeOf("qz.BonusRequestManager:getInstance():showBonusResultLayer(1, 1)");
    ASSERT_FALSE(bytecode.empty());
    spinIntoBonus(bytecode);
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("wrong mode"), std::string::npos) << errors_.back();
    EXPECT_TRUE(reels_->isVisible());
    EXPECT_EQ(hud_->getTotalWin(), 0);
}

TEST_F(GameLayerBonusScript, MarkerValuesReachTheScriptUnchanged) {
    // Quotes, backslashes, line breaks, control bytes, DEL and other markers' text.
    const std::string extData =
        "{\"s\": \"q\\\" b\\\\ n\\n t\\t c\\u0001 d\x7f multiple_MULTIPLE extData_EXTDATA "
        "bonusType_BONUSTYPE specialItemMultiple_SPECIALITEMMULTIPLE ]] ]==]\"}";
    rapidjson::Document parsed;
    ASSERT_TRUE(pf::parseJson(&parsed, extData));
    // The script receives the data after a JSON parse, so the expected text goes through a parse
    // too and is compared in compact form.
    const std::string expected = compactJson(parsed);
    BonusRequestManager* manager = BonusRequestManager::getInstance();
    // The manager is a singleton; its value is saved here and put back below so that other tests
    // do not see the change.
    const std::string savedName = manager->getURL_BONUSCLICKITEM();
    // The setter serves as a channel from Lua back to C++. The closing error is deliberate: it
    // ends the bonus, and its text is reached only if the assert on 6 and 1 has passed.
    spinIntoBonus(
        "qz.BonusRequestManager:getInstance():setURL_BONUSCLICKITEM(extData_EXTDATA)\n"
        "assert(multiple_MULTIPLE == 6 and bonusType_BONUSTYPE == 1)\n"
        "error('marker check done')",
        extData);
    EXPECT_EQ(manager->getURL_BONUSCLICKITEM(), expected);
    // Restored before the next ASSERT, which would otherwise leave the test with the changed value
    // still in place.
    manager->setURL_BONUSCLICKITEM(savedName);
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_.back().find("marker check done"), std::string::npos) << errors_.back();
}

}  // namespace
