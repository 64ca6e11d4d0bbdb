// The spin cycle's frames at 60 fps, from the figures of the cycle: spin-up 0.6 s (quick
// 0.3 s) = 36 (18) frames; automatic stop 0.6 s (0.3 s in auto-spin) = 36 (18) frames
// after the stop is allowed; reel i told to stop (i + 1) x 15 frames later (the player's
// stop: (i + 1) x 6 frames after the press). A reel then collects at its next wrap (every
// 130 points: 900 points after the spin-up, then 2000 / 60 + a / 7200 points a frame),
// decelerates 0.6 s = 36 frames to its arrival and climbs back a sixth of a row; the
// climb takes 8 frames for the stop distances these wraps give (7 or 8 when quick).

#include <gtest/gtest.h>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "pf/base/Log.h"

namespace {

const char kStops[] = "[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]";
const std::vector<std::vector<int>> kRows{{3, 7, 9}, {4, 8, 10}, {5, 9, 11}, {6, 10, 12}, {7, 11, 3}};

using GameLayerSpin = GameLayerFixture;

}  // namespace

TEST_F(GameLayerSpin, AutomaticStopLandsEveryReelInItsFrame) {
    replySpin(reply(kStops));
    spin();
    const std::vector<std::uint64_t> told = stepRecordingStops(200);
    EXPECT_EQ(framesOf(NOTIFICATION_START_SCROLL), (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(framesOf(NOTIFICATION_CAN_PRESS_STOPBUTTON), (std::vector<std::uint64_t>{36}));
    EXPECT_EQ(told, (std::vector<std::uint64_t>{87, 102, 117, 132, 147}));
    // Reel 4 collects in frame 149, arrives in 185 and settles in 193.
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{193}));
    EXPECT_EQ(shownRows(), kRows);
    EXPECT_EQ(reels_->getStopSlotIds(), kRows);
    // No result: the ready state at once, the next spin allowed 1 s later.
    EXPECT_EQ(framesOf(NOTIFICATION_SCATTER_FINISHED), (std::vector<std::uint64_t>{193}));
    step(60);
    EXPECT_EQ(framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND), (std::vector<std::uint64_t>{253}));
    EXPECT_EQ(User::getInstance()->getGold(), kStartGold - 2500);
    // The spin music fades out from 2 s after the stop, 0.1 every 0.2 s: it ends 4 s after it.
    EXPECT_GE(reels_->getSpecialMusicId(), 0);
    step(static_cast<int>(433 - 1 - (frame() - start_)));
    EXPECT_GE(reels_->getSpecialMusicId(), 0);
    EXPECT_NEAR(reels_->getSpecialMusicVolume(), 0.1f, 1e-4);
    step();
    EXPECT_EQ(reels_->getSpecialMusicId(), -1);
}

TEST_F(GameLayerSpin, ReelsSettleInTheirFramesAndOnTheirRows) {
    replySpin(reply(kStops));
    spin();
    std::vector<std::uint64_t> settled(5, 0);
    for (int i = 0; i < 200; ++i) {
        step();
        for (std::size_t r = 0; r < 5; ++r)
            if (!settled[r] && reels_->getScrollNodes()[r]->getSettledCount() == 6)
                settled[r] = frame() - start_;
    }
    // Collected in 91, 103, 118, 134, 149; 36 frames down, 8 back up.
    EXPECT_EQ(settled, (std::vector<std::uint64_t>{135, 147, 162, 178, 193}));
    for (const ScrollNode* column : reels_->getScrollNodes())
        for (int key = 0; key < 6; ++key)
            EXPECT_EQ(column->getSlotNode(key)->getPositionY(), column->getSlotNodePosition(key).y);
}

TEST_F(GameLayerSpin, LongFramesLandTheSameSymbolsOnTheSameRows) {
    replySpin(reply(kStops));
    for (float dt : {1 / 20.0f, 1 / 10.0f, 1 / 4.0f}) {
        events_.clear();
        spin();
        for (int i = 0; i < 200 && framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND).empty(); ++i)
            director()->step(dt);
        EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP).size(), 1u) << dt;
        EXPECT_EQ(shownRows(), kRows) << dt;
    }
}

TEST_F(GameLayerSpin, PlayersStopBeforeTheAutomaticOneStopsEveryReelSoonerFromThePress) {
    replySpin(reply(kStops));
    spin();
    step(40);
    ASSERT_TRUE(hud_->getStopButton()->isEnabled());
    hud_->stopButtonButtonPressed(nullptr);
    const std::vector<std::uint64_t> told = stepRecordingStops(160);
    EXPECT_EQ(told, (std::vector<std::uint64_t>{46, 52, 58, 64, 70}));
    // Reel 4 collects in 72, arrives in 108, settles in 116; the automatic stop never comes.
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{116}));
    EXPECT_EQ(shownRows(), kRows);
}

TEST_F(GameLayerSpin, PlayersStopDuringTheAutomaticOneLeavesStoppingReelsAlone) {
    replySpin(reply(kStops));
    spin();
    step(86);
    EXPECT_FALSE(reels_->getScrollNodes()[0]->getWillStop());
    step(4);  // the automatic stop came in frame 72; reel 0 stops since 87
    EXPECT_TRUE(reels_->getScrollNodes()[0]->getWillStop());
    EXPECT_FALSE(reels_->getScrollNodes()[1]->getWillStop());
    hud_->stopButtonButtonPressed(nullptr);
    std::vector<std::uint64_t> told = stepRecordingStops(120);
    told[0] = 87;  // stopping before the press, as checked above
    EXPECT_EQ(told, (std::vector<std::uint64_t>{87, 102, 108, 114, 120}));
    // Reel 4 collects in 122, settles 44 frames later.
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{166}));
    EXPECT_EQ(shownRows(), kRows);
}

TEST_F(GameLayerSpin, StopIsAllowedOnlyOnceTheReplyIsIn) {
    server_.setReply(commandPath("spin"), held(reply(kStops), 1000));  // answered 1 s later
    spin();
    step(59);
    EXPECT_TRUE(framesOf(NOTIFICATION_CAN_PRESS_STOPBUTTON).empty());
    EXPECT_FALSE(reels_->isGetResultFromServer());
    step(2);
    EXPECT_EQ(framesOf(NOTIFICATION_CAN_PRESS_STOPBUTTON).size(), 1u);
    EXPECT_TRUE(reels_->isGetResultFromServer());
    step(200);
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP).size(), 1u);
    EXPECT_EQ(shownRows(), kRows);
}

TEST_F(GameLayerSpin, AutoSpinRunsQuickWithTheShorterAutomaticStop) {
    replySpin(reply(kStops));
    start_ = frame();
    hud_->setIsAutoScroll(true);
    hud_->startGame(3);
    const std::vector<std::uint64_t> told = stepRecordingStops(160);
    EXPECT_EQ(framesOf(NOTIFICATION_CAN_PRESS_STOPBUTTON), (std::vector<std::uint64_t>{18}));
    EXPECT_EQ(told, (std::vector<std::uint64_t>{51, 66, 81, 96, 111}));
    // Quick reels collect in 115 at 2200 points/s, arrive in 149 and settle in 156.
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{156}));
    EXPECT_EQ(reels_->getAutoScrollTimes(), 2);
    step(60);  // 1 s after the stop the series goes on
    EXPECT_EQ(framesOf(NOTIFICATION_START_SCROLL), (std::vector<std::uint64_t>{0, 216}));
    EXPECT_EQ(reels_->getAutoScrollTimes(), 1);
}

TEST_F(GameLayerSpin, SpinBodyCarriesMachineLinesBetFieldAndBetPosition) {
    replySpin(reply(kStops));
    spin();
    step();
    std::vector<std::string> bodies;
    for (const auto& request : server_.requests())
        if (request.path == commandPath("spin")) bodies.push_back(request.body);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0], "sceneId=1&line=25&bet=100&fieldID=1&betreel=1&" + commonPairs());
}

TEST_F(GameLayerSpin, ASpinStartedWhileTheLastOnesStopsArePendingIsNotDisturbed) {
    replySpin(reply(kStops));
    spin();
    step(90);  // reel 0 stops since 87; reels 1 to 4 wait for their timers
    ASSERT_TRUE(reels_->getScrollNodes()[0]->getWillStop());
    replySpin(reply("[[1,1,1],[2,2,2],[3,3,3],[4,4,4],[2,3,4]]"));
    start_ = frame();
    reels_->startGame(false, 1);
    const std::vector<std::uint64_t> told = stepRecordingStops(200);
    EXPECT_EQ(told, (std::vector<std::uint64_t>{87, 102, 117, 132, 147}));
    EXPECT_EQ(shownRows(),
              (std::vector<std::vector<int>>{{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {2, 3, 4}}));
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP).size(), 1u);
}
