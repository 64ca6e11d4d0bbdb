// Hostile "spin" replies: nothing crashes, a reply the reels cannot play gives the stake
// back and ends on random symbols with the HUD ready again, and the next spin plays.

#include <gtest/gtest.h>

#include "Classes/Game/Reel/GameLayerFixture.h"
#include "Game/Scene/LoginScene.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

// One list for each of the five reels, with three symbol ids in each.
const char kStops[] = "[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3]]";

using GameLayerRefusedReply = GameLayerFixture;

}  // namespace

TEST_F(GameLayerRefusedReply, RepliesTheReelsCannotPlayGiveTheStakeBackAndEndReady) {
    struct Case {
        const char* name;
        std::string body;
    };
    // Each body breaks one thing: the number of lists, a symbol id, a missing key, a value's type
    // or the error code.
    const Case cases[] = {
        {"four lists for five reels", reply("[[3,7,9],[4,8,10],[5,9,11],[6,10,12]]")},
        {"six lists", reply("[[3,7,9],[4,8,10],[5,9,11],[6,10,12],[7,11,3],[1,1,1]]")},
        {"unknown symbol", reply("[[3,7,9],[4,8,99],[5,9,11],[6,10,12],[7,11,3]]")},
        {"no stop list", R"({"errorcode": 0, "value": {"result": []}})"},
        {"value not an object", R"({"errorcode": 0, "value": "nothing"})"},
        {"server error", R"({"errorcode": 7, "value": "spin refused"})"},
        {"errorcode not a number", R"({"errorcode": "x", "value": {}})"},
    };
    for (const Case& c : cases) {
        replySpin(c.body);
        events_.clear();
        // An unchanged balance after the spin means that the 2500 stake was taken and returned in
        // full.
        const unsigned long long gold = User::getInstance()->getGold();
        spin();
        step(30);
        // A server error opens its dialog, which holds the reels until it closes.
        for (CommonDialogLayer* dialog : machineDialogs()) dialog->removeUI();
        // With the 30 steps before it this makes 290, well past frame 193, where a normal spin
        // would have stopped.
        step(260);
        EXPECT_EQ(User::getInstance()->getGold(), gold) << c.name;
        // A refused spin ends through the scatter event alone. The all-stopped and next-round
        // events stay absent, so the HUD's readiness cannot depend on them.
        EXPECT_EQ(framesOf(NOTIFICATION_SCATTER_FINISHED).size(), 1u) << c.name;
        EXPECT_TRUE(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP).empty()) << c.name;
        EXPECT_TRUE(framesOf(NOTIFICATION_CAN_SPIN_NEXT_ROUND).empty()) << c.name;
        EXPECT_TRUE(reels_->getLineCheckResults().empty()) << c.name;
        for (const ScrollNode* column : reels_->getScrollNodes()) {
            // All six symbols of the column must have settled, each exactly at its rest position,
            // or the next spin would start from a shifted reel.
            EXPECT_EQ(column->getSettledCount(), 6) << c.name;
            for (int key = 0; key < 6; ++key)
                EXPECT_EQ(column->getSlotNode(key)->getPositionY(), column->getSlotNodePosition(key).y)
                    << c.name;
        }
        EXPECT_TRUE(hud_->getStartButton()->isVisible()) << c.name;
        EXPECT_TRUE(hud_->getStartButton()->isEnabled()) << c.name;
        EXPECT_FALSE(hud_->getStopButton()->isVisible()) << c.name;
    }
    // The machine plays on.
    replySpin(reply(kStops));
    // Drops the events of the last refused spin, so that the list below holds this spin's frame
    // only.
    events_.clear();
    spin();
    step(200);
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{193}));
}

TEST_F(GameLayerRefusedReply, AutoSpinSeriesEndsOnARefusedReply) {
    // This reply stays set for every later request, so a series that went on would be refused
    // again and would post a second scroll start.
    replySpin(R"({"errorcode": 3, "value": "busy"})");
    const unsigned long long gold = User::getInstance()->getGold();
    hud_->setIsAutoScroll(true);
    hud_->startGame(10);
    step(30);
    // The dialogs were collected into a separate vector, so removing them from the scene does not
    // disturb this loop.
    for (CommonDialogLayer* dialog : machineDialogs()) dialog->removeUI();
    step(370);
    EXPECT_EQ(framesOf(NOTIFICATION_SCATTER_FINISHED).size(), 1u);
    EXPECT_FALSE(hud_->getIsAutoScroll());
    EXPECT_EQ(reels_->getAutoScrollTimes(), 0);
    EXPECT_EQ(framesOf(NOTIFICATION_START_SCROLL).size(), 1u);
    EXPECT_EQ(User::getInstance()->getGold(), gold);
    EXPECT_TRUE(hud_->getStartButton()->isEnabled());
}

TEST_F(GameLayerRefusedReply, ResultsBreakingTheMachinesLimitsAreDroppedAndTheSpinPlays) {
    // Five entries, each unfit in its own way: line id 99, a row of 7, seven lists for five reels,
    // missing fields, and an entry that is not an object.
    const std::string bad =
        R"([{"WinType": 1, "WinMultiple": 50, "SameCount": 3, "IsSingleLineResult": true,
             "SingleLineResult": {"LineId": 99, "PayLineConfig": [1,1,1], "IsSlotActive": [true,true,true]}},
            {"WinType": 1, "WinMultiple": 50, "SameCount": 3, "IsSingleLineResult": true,
             "SingleLineResult": {"LineId": 2, "PayLineConfig": [1,7,1], "IsSlotActive": [true,true,true]}},
            {"WinType": 3, "WinMultiple": 5, "SameCount": 3, "IsSingleLineResult": false,
             "AllScreenResult": {"ActiveIndex": [[0],[0],[0],[0],[0],[0],[0]]}},
            {"WinType": 1},
            "junk"])";
    replySpin(reply(kStops, bad));
    const unsigned long long gold = User::getInstance()->getGold();
    spin();
    step(260);
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP), (std::vector<std::uint64_t>{193}));
    EXPECT_TRUE(reels_->getLineCheckResults().empty());
    // Unlike a refused reply, this one is played, so the stake stays taken. The two wins of
    // multiple 50 add nothing.
    EXPECT_EQ(User::getInstance()->getGold(), gold - 2500);
    EXPECT_EQ(hud_->getFreeCount(), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("spin result dropped: it does not fit the machine"));
}

TEST_F(GameLayerRefusedReply, ALostConnectionOffersReconnectAndThePlayGoesOn) {
    // Queued replies are used in order: the first request fails with status 500 and the repeated
    // one gets playable stops.
    server_.queueReply(commandPath("spin"), pf::test::LoopbackServer::Reply(500, "down"));
    server_.queueReply(commandPath("spin"), json(reply(kStops)));
    spin();
    step(100);
    EXPECT_TRUE(framesOf(NOTIFICATION_CAN_PRESS_STOPBUTTON).empty());  // the reels spin on
    std::vector<CommonDialogLayer*> dialogs = machineDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getTitleText()->getString(), "CONNECTION LOST");
    // The dialog has to finish its entry animation before its button is tapped.
    step(kPopInSteps);
    tapOn(dialogs[0]->getConfirmButton());
    step(200);
    // Only the count is checked, because frames are still numbered from the first press and
    // include the wait for the reconnect.
    EXPECT_EQ(framesOf(NOTIFICATION_ALL_SCROLLNODE_STOP).size(), 1u);
    EXPECT_EQ(reels_->getStopSlotIds()[0], (std::vector<int>{3, 7, 9}));
}

TEST_F(GameLayerRefusedReply, AReplyThatIsNotJsonLeavesForTheLoginScene) {
    // Status 200 makes the transfer itself succeed, so the failure arises in parsing and takes a
    // different path from the lost connection above.
    server_.setReply(commandPath("spin"),
                     pf::test::LoopbackServer::Reply(200, "<html>oops</html>", "text/html"));
    spin();
    step(5);
    EXPECT_NE(running<LoginScene>(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("http response 解析json出错"));
}
