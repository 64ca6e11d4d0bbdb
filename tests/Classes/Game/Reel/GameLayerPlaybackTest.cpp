// Result playback after the last reel settles (frame 193 of a normal spin, see the spin
// test): the line blink lasts 1.8 s = 108 frames, a winning symbol without animation
// stays lit 2.7 s = 162 frames.

#include <gtest/gtest.h>

#include <fstream>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "Game/Reel/ClippingRectNode.h"
#include "pf/base/Log.h"

namespace {

const char kStops[] = "[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]";
constexpr std::uint64_t kAllStopped = 193;

std::string line(int lineId, int multiple) {
    return R"({"WinType": 1, "WinMultiple": )" + std::to_string(multiple) +
           R"(, "SameCount": 3, "IsSingleLineResult": true, "SingleLineResult": {"LineId": )" +
           std::to_string(lineId) +
           R"(, "PayLineConfig": [1, 1, 1, 1, 1], "IsSlotActive": [true, true, true, false, false]}})";
}

std::string feature(int type, int multiple, int sameCount) {
    return R"({"WinType": )" + std::to_string(type) + R"(, "WinMultiple": )" + std::to_string(multiple) +
           R"(, "SameCount": )" + std::to_string(sameCount) +
           R"(, "ExtData": {"k": "v"}, "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[0], [], [2]]}})";
}

using GameLayerPlayback = GameLayerFixture;

}  // namespace

TEST_F(GameLayerPlayback, LineWinsArePaidAndTheirLinesBlinkBeforeTheResultsPlay) {
    replySpin(reply(kStops, "[" + line(3, 5) + "," + line(7, 2) + "]"));
    spin();
    step(static_cast<int>(kAllStopped));
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{kAllStopped}));
    // 5 x 100 + 2 x 100 on top of the stake taken.
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - 2500 + 700);
    EXPECT_EQ(hud_->getTotalWin(), 700);
    EXPECT_TRUE(reels_->getGoldRainHolder(1)->isVisible());
    step();
    ClippingRectNode* overlay = reels_->getPayLineOverlay();
    EXPECT_TRUE(overlay->getLineNode(3)->isVisible());
    EXPECT_TRUE(overlay->getLineNode(7)->isVisible());
    EXPECT_FALSE(overlay->getLineNode(1)->isVisible());
    EXPECT_TRUE(framesOf(NOTIFICATION_SCATTER_FINISHED).size() == 1);  // nothing but lines to present
    step(106);
    EXPECT_TRUE(framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND).empty());
    step();
    EXPECT_EQ(framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), (std::vector<std::uint64_t>{kAllStopped + 108}));
    // The first result: only line 3 blinks now, its first three cells lit.
    step();
    EXPECT_TRUE(overlay->getLineNode(3)->isVisible());
    EXPECT_FALSE(overlay->getLineNode(7)->isVisible());
    EXPECT_EQ(reels_->getScrollNodes()[0]->getSlotNode(1)->getSymbolView()->getColor(),
              (pf::Color3B{255, 255, 255}));
    EXPECT_EQ(reels_->getScrollNodes()[4]->getSlotNode(1)->getSymbolView()->getColor(),
              (pf::Color3B{120, 120, 120}));
    // 2.7 s later the second result, line 7, presented in the next frame.
    step(163);
    EXPECT_TRUE(overlay->getLineNode(7)->isVisible());
    EXPECT_FALSE(overlay->getLineNode(3)->isVisible());
}

TEST_F(GameLayerPlayback, FreeSpinsAreCountedAndTheNextSpinRunsByItself) {
    replySpin(reply(kStops, "[" + feature(3, 5, 3) + "]"));
    spin();
    step(static_cast<int>(kAllStopped) + 1);
    // Presented at once (no line to blink): five free spins and the free-spin mode.
    EXPECT_EQ(hud_->getFreeCount(), 5);
    EXPECT_TRUE(hud_->getIsInFreeSpin());
    EXPECT_TRUE(reels_->getLineCheckResults()[0].isPlayed == false);
    const unsigned long long gold = User::getInstance()->getGold();
    // The cells stay lit 2.7 s; the free animation's first event lets the next spin start,
    // which the HUD does with one of the free spins.
    step(162);
    EXPECT_EQ(framesOf(NOTIFICATION_START_SCROLL).size(), 1u);
    step();
    EXPECT_EQ(framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), (std::vector<std::uint64_t>{kAllStopped + 164}));
    EXPECT_EQ(framesOf(NOTIFICATION_START_SCROLL), (std::vector<std::uint64_t>{0, kAllStopped + 164}));
    EXPECT_EQ(hud_->getFreeCount(), 4);
    EXPECT_EQ(User::getInstance()->getGold(), gold);
    EXPECT_EQ(reels_->getChildByName("free_node"), nullptr);
}

TEST_F(GameLayerPlayback, BonusesPlaySmallestCountFirstAndAMissingScriptEndsEachWithNoWin) {
    replySpin(reply(kStops, "[" + feature(2, 4, 4) + "," + feature(2, 6, 3) + "," + line(1, 1) + "]"));
    spin();
    step(static_cast<int>(kAllStopped) + 108 + 1);  // lines blink, then bonus sameCount 3 is presented
    const std::vector<LineCheckResult>& results = reels_->getLineCheckResults();
    EXPECT_FALSE(results[1].isPlayed);
    ASSERT_GE(stepUntil([&] { return results[1].isPlayed; }), 0);
    EXPECT_FALSE(results[0].isPlayed);
    ASSERT_GE(stepUntil([&] { return !framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND).empty(); }, 1500), 0);
    EXPECT_TRUE(results[0].isPlayed);
    EXPECT_TRUE(pf::LogRecorder::contains("bonus script"));
    EXPECT_TRUE(reels_->isVisible());
    // Both bonus ends were taken, with no win; after them the passes post the next round.
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - 2500 + 100);
    EXPECT_FALSE(framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND).empty());
}

TEST_F(GameLayerPlayback, ASecondBonusEndIsIgnored) {
    long long win = 500;
    pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_LITTLEGAME_FINISHED,
                                                                           &win);
    EXPECT_TRUE(pf::LogRecorder::contains("bonus end ignored: no bonus game is open"));
    EXPECT_EQ(hud_->getTotalWin(), 0);
}

TEST_F(GameLayerPlayback, TheDownloadedScriptRunsRestrictedWithItsMarkersFilledIn) {
    struct Case {
        const char* script;
        const char* logged;
    };
    const Case cases[] = {
        // A script that fails: its error shows the filled-in markers; the bonus ends with no win.
        {"error('bonus ' .. bonusType_BONUSTYPE .. ' x' .. multiple_MULTIPLE .. ' ' .. extData_EXTDATA)",
         "bonus 1 x6 {\"k\":\"v\"}"},  // machine 1 plays bonus type 1
        // A script whose text does not load.
        {"return +", "bonus script"},
    };
    const std::string script =
        pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/EnterBonus.lua";
    std::filesystem::create_directories(std::filesystem::path(script).parent_path());
    replySpin(reply(kStops, "[" + feature(2, 6, 3) + "]"));
    for (const Case& c : cases) {
        std::ofstream(script) << c.script;
        pf::LogRecorder::clear();
        events_.clear();
        spin();
        ASSERT_GE(stepUntil(
                      [&] {
                          return reels_->getLineCheckResults().size() == 1 &&
                                 reels_->getLineCheckResults()[0].isPlayed &&
                                 !framesOf(NOTIFICATION_SCATTER_FINISHED).empty();
                      },
                      1500),
                  0)
            << c.script;
        EXPECT_TRUE(pf::LogRecorder::contains(c.logged)) << c.script;
        EXPECT_TRUE(reels_->isVisible()) << c.script;
        step(120);
    }
    std::filesystem::remove(script);
}

TEST_F(GameLayerPlayback, AScriptThatRunsKeepsTheMachineHiddenUntilItsBonusEnds) {
    const std::string script =
        pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/EnterBonus.lua";
    std::filesystem::create_directories(std::filesystem::path(script).parent_path());
    // Runs without io, os.execute, package or debug; its loaded text shares its globals.
    std::ofstream(script) << "seen = 6\nassert(io == nil and os.execute == nil and package == nil and "
                             "debug == nil)\nassert(type(require) == 'function' and "
                             "loadstring('return seen')() == 6)";
    replySpin(reply(kStops, "[" + feature(2, 6, 3) + "]"));
    spin();
    ASSERT_GE(stepUntil(
                  [&] {
                      const std::vector<LineCheckResult>& results = reels_->getLineCheckResults();
                      return !results.empty() && results[0].isPlayed;
                  },
                  1500),
              0);
    step(120);
    EXPECT_FALSE(reels_->isVisible());
    EXPECT_TRUE(framesOf(NOTIFICATION_SCATTER_FINISHED).empty());
    const long long total = 300;
    for (int end = 0; end < 2; ++end)
        pf::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
            NOTIFICATION_LITTLEGAME_FINISHED, const_cast<long long*>(&total));
    step();
    EXPECT_TRUE(reels_->isVisible());
    EXPECT_EQ(hud_->getTotalWin(), 300);
    EXPECT_TRUE(pf::LogRecorder::contains("bonus end ignored: no bonus game is open"));
    std::filesystem::remove(script);
}
