// A bonus script that has started its game and fails later, in one of its listeners or
// timers: the bonus ends with no win and the machine comes back, unless the script has
// already handed over its result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/Game/Bonus/BonusFixture.h"
#include "Game/Bonus/BonusMachine.h"
#include "Game/Bonus/BonusResultLayer.h"
#include "Game/Script/QzLuaBindings.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/lua/LuaEngine.h"

namespace {

// Writes a Lua script to the place where the bonus looks for it, then spins into a bonus so that
// the game itself runs the script.
class BonusScript : public BonusFixture {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        std::filesystem::create_directories(std::filesystem::path(scriptPath()).parent_path());
        // The modules the application registers at launch.
        lua_State* state = pf::lua::LuaEngine::getInstance()->getLuaStack()->getLuaState();
        pf::lua::registerEngineModules(state);
        register_all_qz_custom(state);
    }
    void TearDown() override {
        // The script lies in the writable folder and would otherwise still be there for later
        // tests.
        std::filesystem::remove(scriptPath());
        BonusFixture::TearDown();
    }
    static std::string scriptPath() {
        return pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/EnterBonus.lua";
    }
    // Spins into a bonus result (multiple 6) whose script is `script`, until it has run.
    void playBonus(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the script is completely on
        // disk before the spin starts.
        std::ofstream(scriptPath()) << script;
        replySpin(
            reply("[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]",
                  R"([{"WinType": 2, "WinMultiple": 6, "SameCount": 3, "ExtData": {}, )"
                  R"("IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[0], [], [2]]}}])"));
        spin();
        // Hidden reels are the sign that the bonus has taken over, and a negative result means
        // that this did not happen within 1500 steps. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        ASSERT_GE(stepUntil([&] { return !reels_->isVisible(); }, 1500), 0);
    }
    BonusResultLayer* resultPopup() const {
        for (pf::Node* child : scene_->getChildren())
            if (auto* popup = dynamic_cast<BonusResultLayer*>(child)) return popup;
        return nullptr;
    }
};

}  // namespace

// The script runs without error and leaves a node and a listener behind. Dispatching the event
// runs the listener at once, so the zero win and the restored machine are checked without a step.
// The listener can still be called afterwards, but the script is no longer watched, so a second
// error adds no report.
TEST_F(BonusScript, AFailingListenerEndsTheBonusWithNoWinAndRemovesItsNodes) {
    playBonus(
        "local node = qz.GameUIGlobal:getInstance():getLittleGameNode()\n"
        "node:addChild(pf.loadLayout('LittleGame/PickGame.csb'))\n"
        "pf.addEventListener('PICK_BROKE', function() error('pick broke') end)");
    EXPECT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 1u);
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PICK_BROKE");
    EXPECT_EQ(reported_, (std::vector<long long>{0}));
    EXPECT_TRUE(reels_->isVisible());
    EXPECT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 0u);
    EXPECT_TRUE(pf::LogRecorder::contains("bonus script failed ("));
    EXPECT_FALSE(BonusMachine::getInstance()->isWatchingScript());
    // A second failure is only logged.
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("PICK_BROKE");
    EXPECT_EQ(reported_.size(), 1u);
}

// Once the popup is open, it owns the result. The error comes after 0.5 s, about 30 steps, well
// before the popup would close by itself. It is logged but reports nothing, and the later press
// still pays 3 × 100 × 6 = 1800, where multiple_MULTIPLE supplies the 6 from the spin reply.
TEST_F(BonusScript, AFailureAfterTheResultIsHandedOverLeavesTheResult) {
    playBonus(
        "qz.BonusRequestManager:getInstance():showBonusResultLayer(3, multiple_MULTIPLE)\n"
        "pf.scheduleOnce(function() error('late failure') end, 0.5)");
    ASSERT_NE(resultPopup(), nullptr);
    step(40);
    EXPECT_TRUE(pf::LogRecorder::contains("late failure"));
    EXPECT_TRUE(reported_.empty());
    resultPopup()->finishButtonButtonPressed(nullptr);
    EXPECT_EQ(reported_, (std::vector<long long>{3 * 100 * 6}));
    EXPECT_TRUE(reels_->isVisible());
}

// The script adds its node and then fails in its main body, so the node must be removed although
// the game never got going.
TEST_F(BonusScript, AScriptThatFailsAtOnceLeavesNoNodesBehind) {
    std::ofstream(scriptPath()) << "qz.GameUIGlobal:getInstance():getLittleGameNode():addChild("
                                   "pf.loadLayout('LittleGame/PickGame.csb'))\nerror('at once')";
    replySpin(reply("[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]",
                    R"([{"WinType": 2, "WinMultiple": 6, "SameCount": 3, "ExtData": {}, )"
                    R"("IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[0], [], [2]]}}])"));
    spin();
    // Waits for the report rather than for hidden reels as playBonus does, because a script that
    // fails at once may have brought the reels back before a step ends.
    ASSERT_GE(stepUntil([&] { return !reported_.empty(); }, 1500), 0);
    EXPECT_EQ(reported_, (std::vector<long long>{0}));
    EXPECT_TRUE(reels_->isVisible());
    EXPECT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 0u);
    EXPECT_FALSE(BonusMachine::getInstance()->isWatchingScript());
}
