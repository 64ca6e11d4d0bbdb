// The HUD inside the default machine's game scene, with the real reel layer and the
// loopback server's spin replies: popups over the machine, an auto-spin series and a
// chain of free spins, driven frame by frame.

#include <string>
#include <vector>

#include "Classes/Game/Hud/HudInMachineFixture.h"
#include "Game/Hud/GameUILayer.h"
#include "Game/Popup/BigWinLayer.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Game/Popup/FreeSpinResultLayer.h"
#include "Game/Reel/GameLayer.h"
#include "Game/Scene/LoginScene.h"
#include "Game/Script/QzLuaBindings.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/lua/LuaEngine.h"
#include "pf/scene/Scheduler.h"
#include "pf/ui/Button.h"
#include "pf/ui/TextBMFont.h"

namespace {

// Drives the real reels with spin replies taken from fixture files. A test queues one reply for
// each spin it expects, presses or starts the HUD, then steps frame by frame until the buttons are
// ready again. Gold, the count of spin requests and the reels' paused state are then compared with
// what the replies should have caused.
class GameUILayerInMachineTest : public HudInMachineFixture {
protected:
    void SetUp() override {
        HudInMachineFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the next line would use a game_ that may not be set.
        if (HasFatalFailure()) return;
        ASSERT_NE(game_->getGameLayer(), nullptr);
        // The stake is unsigned: at zero, stake_ - 1 would wrap to a huge amount of gold, and the
        // checks on gold taken would prove nothing.
        ASSERT_GT(stake_, 0u);
    }
    // Queued replies are used up in order, one for each spin. Once the queue is empty, the reply
    // given to setReply answers, if a test has set one.
    void queueSpin(const std::string& fixture) {
        server_.queueReply(commandPath("spin"), json(readSource("tools/devserver/fixtures/spin/" + fixture)));
    }
    bool reelsPaused() const {
        return pf::Director::getInstance()->getScheduler()->isTargetPaused(game_->getGameLayer());
    }
    // Counts the spin requests that reached the server so far, so a test that plays several rounds
    // has to compare with an earlier count.
    std::size_t spinsSent() const { return server_.requestsTo(commandPath("spin")).size(); }
};

TEST_F(GameUILayerInMachineTest, NotEnoughGoldBoxPausesTheReelsUntilItCloses) {
    // One coin below the stake is the smallest shortage that must still be refused.
    User::getInstance()->setGold(stake_ - 1);
    EXPECT_FALSE(reelsPaused());
    hud_->startButtonButtonPressed(nullptr);
    const auto& stack = UIStackManager::getInstance()->getStack();
    ASSERT_EQ(stack.size(), 1u);
    EXPECT_TRUE(reelsPaused());
    EXPECT_EQ(User::getInstance()->getGold(), stake_ - 1);
    EXPECT_TRUE(isReady());
    stack.back()->removeUI();
    // The reels resume within removeUI itself, since no frame is stepped between the two checks.
    EXPECT_FALSE(reelsPaused());
    step(5);
    EXPECT_EQ(spinsSent(), 0u);
}

TEST_F(GameUILayerInMachineTest, AutoSeriesPlaysItsSpinsAgainstTheServerAndEndsReady) {
    for (int i = 0; i < 3; ++i) queueSpin("01-no-win.json");
    hud_->setIsAutoScroll(true);
    hud_->startGame(3);
    // The third request arrives while its reels still have to turn, so the count alone would end
    // the wait too early. A negative result means the step limit ran out.
    ASSERT_GE(stepUntil([this] { return spinsSent() == 3 && isReady(); }, 3000), 0);
    EXPECT_FALSE(hud_->getIsAutoScroll());
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - 3 * stake_);
    // 300 frames are 5 seconds, time enough for a fourth spin to show up.
    step(300);
    EXPECT_EQ(spinsSent(), 3u);  // the series ends with its count
}

TEST_F(GameUILayerInMachineTest, FreeSpinsWonArePlayedWithoutThePlayerAndCostNothing) {
    queueSpin("05-free-spins.json");  // two free spins
    queueSpin("01-no-win.json");
    queueSpin("01-no-win.json");
    hud_->startButtonButtonPressed(nullptr);
    // Seeing the flag rise first proves that the free spins began; a cleared flag alone would also
    // fit a game that never entered them.
    ASSERT_GE(stepUntil([this] { return hud_->getIsInFreeSpin(); }, 3000), 0);
    ASSERT_GE(stepUntil([this] { return spinsSent() == 3 && !hud_->getIsInFreeSpin() && isReady(); }, 4000),
              0);
    EXPECT_EQ(hud_->getFreeCount(), 0);
    // Three spins were sent but one stake is gone, because the two free ones take no gold.
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - stake_);
    step(300);
    EXPECT_EQ(spinsSent(), 3u);
}

TEST_F(GameUILayerInMachineTest, AutoSeriesRunsOnThroughFreeSpinsAndABonusGame) {
    queueSpin("05-free-spins.json");
    queueSpin("06-free-spins-again.json");
    queueSpin("07-bonus.json");
    // The modules the application registers at launch, and a bonus game that hands over
    // its result at once; the result popup closes itself.
    lua_State* state = pf::lua::LuaEngine::getInstance()->getLuaStack()->getLuaState();
    pf::lua::registerEngineModules(state);
    register_all_qz_custom(state);
    pf::FileUtils::getInstance()->writeStringToFile(
        "qz.BonusRequestManager:getInstance():showBonusResultLayer(4, multiple_MULTIPLE)",
        pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/EnterBonus.lua");
    // Answers the spins after the three queued ones, here the fourth to the sixth.
    server_.setReply(commandPath("spin"), json(readSource("tools/devserver/fixtures/spin/01-no-win.json")));
    std::vector<long long> bonusTotals;
    pf::EventDispatcher* events = pf::Director::getInstance()->getEventDispatcher();
    pf::EventListener* bonusEnd = events->addCustomEventListener(
        NOTIFICATION_LITTLEGAME_FINISHED, [&bonusTotals](pf::EventCustom* event) {
            // The event carries only a pointer to the total, so the number is copied while the
            // callback runs.
            bonusTotals.push_back(*static_cast<const long long*>(event->getUserData()));
        });
    hud_->setIsAutoScroll(true);
    hud_->startGame(6);
    ASSERT_GE(stepUntil([this] { return spinsSent() == 6 && isReady(); }, 6000), 0);
    // The callback refers to the local bonusTotals and must not outlive it.
    events->removeEventListener(bonusEnd);
    EXPECT_FALSE(hud_->getIsAutoScroll());
    ASSERT_EQ(bonusTotals.size(), 1u) << "the bonus game ended once";
    EXPECT_GT(bonusTotals[0], 0) << "with the script's win";
}

TEST_F(GameUILayerInMachineTest, ACelebrationsHomeButtonEndsTheAutoSeriesAfterTheRunningSpin) {
    queueSpin("08-big-win.json");
    queueSpin("01-no-win.json");
    hud_->setIsAutoScroll(true);
    hud_->startGame(3);
    ASSERT_GE(stepUntil([] { return topPopup<BigWinLayer>() != nullptr; }, 1200), 0);
    EXPECT_TRUE(reelsPaused());
    step(30);
    tapOn(topPopup<BigWinLayer>()->getHomeButton());
    EXPECT_EQ(topPopup<BigWinLayer>(), nullptr);
    // The tap closes the layer, resumes the reels and ends the series without a further frame; the
    // spin already running still has to finish below.
    EXPECT_FALSE(reelsPaused());
    EXPECT_FALSE(hud_->getIsAutoScroll());
    ASSERT_GE(stepUntil([this] { return isReady(); }, 600), 0);
    step(300);
    EXPECT_EQ(spinsSent(), 1u);  // the other two spins of the series never start
    // The win of 25,000 is paid in full although the celebration was cut short.
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - stake_ + 250 * 100);
}

TEST_F(GameUILayerInMachineTest, FreeSpinResultOfAnAutoSeriesClosesItselfAndTheSeriesRunsOn) {
    queueSpin("05-free-spins.json");  // two free spins
    server_.setReply(commandPath("spin"), json(readSource("tools/devserver/fixtures/spin/02-one-line.json")));
    hud_->setIsAutoScroll(true);
    hud_->startGame(4);
    ASSERT_GE(stepUntil([] { return topPopup<FreeSpinResultLayer>() != nullptr; }, 3000), 0);
    FreeSpinResultLayer* result = topPopup<FreeSpinResultLayer>();
    EXPECT_EQ(spinsSent(), 3u);  // the paid spin and its two free spins
    EXPECT_EQ(result->getCountText()->getString(), "2");
    EXPECT_EQ(result->getWinText()->getString(), "1,000");  // two line wins of 5 x 100
    EXPECT_TRUE(reelsPaused());
    // 299 frames are one short of 5 seconds, which pins the closing to the exact frame.
    step(299);
    EXPECT_EQ(topPopup<FreeSpinResultLayer>(), result);
    step(1);  // 5 s
    EXPECT_EQ(topPopup<FreeSpinResultLayer>(), nullptr);
    EXPECT_EQ(hud_->getTotalWin(), 1000);
    ASSERT_GE(stepUntil([this] { return spinsSent() == 4 && isReady(); }, 3000), 0);
    // Free spins count towards the series of four: the first and fourth spins cost a stake, while
    // the second, third and fourth win 500 each.
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - 2 * stake_ + 3 * 500);
}

TEST_F(GameUILayerInMachineTest, ASpinReplyNestedTooDeeplyIsAParseErrorAndTheLoginSceneFollows) {
    // The brackets balance, so the reply is well-formed JSON and its depth alone makes it fail.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    server_.queueReply(commandPath("spin"), json(R"({"errorcode":0,"value":{"stopSlotId":)" + deep + "}}"));
    // Drops earlier messages, so that a match below can only come from this reply.
    pf::LogRecorder::clear();
    hud_->startButtonButtonPressed(nullptr);
    ASSERT_GE(stepUntil([] { return pf::LogRecorder::contains("http response 解析json出错:16"); }), 0);
    EXPECT_EQ(spinsSent(), 1u);
    EXPECT_GE(stepUntil([] { return running<LoginScene>() != nullptr; }, 2), 0);
}

// With freeSpins at 0 the refused spin takes the stake; otherwise it takes one of that many free
// spins.
struct RefusedCase {
    const char* name;
    int freeSpins;
};

TEST_F(GameUILayerInMachineTest, ARefusedSpinGivesBackWhatItTookAndEndsTheSeries) {
    const RefusedCase cases[] = {{"paid spin", 0}, {"free spin", 2}};
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        server_.queueReply(commandPath("spin"), json(R"({"errorcode": 7, "value": "busy"})"));
        // Both cases run in the same scene, so the request count carries over and the gold is set
        // afresh.
        const std::size_t sentBefore = spinsSent();
        User::getInstance()->setGold(kStartGold);
        if (c.freeSpins) hud_->addFreeCount(c.freeSpins);
        hud_->setIsAutoScroll(true);
        hud_->startGame(5);
        // The error box pauses the reels until the player closes it.
        ASSERT_GE(stepUntil([] { return !UIStackManager::getInstance()->getStack().empty(); }, 600), 0);
        EXPECT_FALSE(hud_->getIsAutoScroll());
        EXPECT_EQ(User::getInstance()->getGold(), kStartGold);
        // In the second case the count is back at 2, so the free spin that was used has been
        // returned.
        EXPECT_EQ(hud_->getFreeCount(), c.freeSpins);
        UIStackManager::getInstance()->getStack().back()->removeUI();
        ASSERT_GE(stepUntil([this] { return isReady(); }, 600), 0);
        step(300);
        EXPECT_EQ(spinsSent(), sentBefore + 1);  // nothing runs on by itself
        hud_->setFreeCount(0);
    }
}

TEST_F(GameUILayerInMachineTest, StopPressedBeforeTheReplyLeavesTheSpinToTheAutomaticStop) {
    // Holding the reply back keeps the spin without its stop symbols while the button is pressed
    // twice.
    server_.queueReply(commandPath("spin"),
                       held(readSource("tools/devserver/fixtures/spin/01-no-win.json"), 1000));
    hud_->setIsAutoScroll(true);
    hud_->startGame(3);
    step(5);
    hud_->stopButtonButtonPressed(nullptr);  // ends the series
    hud_->stopButtonButtonPressed(nullptr);  // before the stop symbols: only disables the button
    EXPECT_TRUE(hud_->getIsStopPending());
    EXPECT_FALSE(hud_->getStopButton()->isEnabled());
    // No one presses again: the pending stop clears by itself once the spin gets its reply.
    ASSERT_GE(stepUntil([this] { return !hud_->getIsStopPending(); }, 600), 0);
    EXPECT_FALSE(hud_->getStopButton()->isEnabled());  // stays disabled for this spin
    ASSERT_GE(stepUntil([this] { return isReady(); }, 600), 0);
    step(300);
    EXPECT_EQ(spinsSent(), 1u);
}

}  // namespace
