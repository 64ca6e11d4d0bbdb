#include <string>
#include <vector>

#include "Classes/Game/Hud/HudFixture.h"
#include "Game/Layer/PayTableDialogLayer.h"
#include "Game/Node/YouWinNode.h"
#include "Game/Popup/FreeSpinResultLayer.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

using GameUILayerSpinTest = HudFixture;

// Lines and bet of a spin: the machine's 25 lines at its lowest bet 10, stake 250.
constexpr unsigned long long kStake = 250;

// One row of the stake test: 250 gold pays the stake exactly and leaves 0, while 249 is one short
// and must stay untouched.
struct StakeCase {
    unsigned long long gold;
    bool spins;
    unsigned long long goldAfter;
};

TEST_F(GameUILayerSpinTest, TakesTheStakeOnlyWhenTheGoldPaysIt) {
    const StakeCase cases[] = {
        {kStake, true, 0},
        {kStake - 1, false, kStake - 1},
        {0, false, 0},
        {1000, true, 1000 - kStake},
    };
    for (const StakeCase& c : cases) {
        // Names the row's gold in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.gold);
        buildHudWithGold(c.gold);
        hud_->startButtonButtonPressed(nullptr);
        EXPECT_EQ(reels_.starts.size(), c.spins ? 1u : 0u);
        EXPECT_EQ(gold(), c.goldAfter);
        EXPECT_EQ(openPopups(), c.spins ? 0u : 1u);  // the not-enough-gold box
        EXPECT_EQ(hud_->getStopButton()->isVisible(), c.spins);
        EXPECT_EQ(hud_->getStartButton()->isVisible(), !c.spins);
        // The HUD, the popups and the recorded starts all go before the next row. Without clearing
        // the starts, the 1000 gold row would find the start of the 250 gold row as well and count
        // 2.
        hud_->removeFromParent();
        closeAllPopups();
        reels_.starts.clear();
        step();
    }
}

TEST_F(GameUILayerSpinTest, NotEnoughGoldOffersTheShopUnlessTheServerTurnsItOff) {
    buildHudWithGold(0);
    hud_->startButtonButtonPressed(nullptr);
    ASSERT_EQ(openPopups(), 1u);
    auto* box = lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->getCancelButton()->isVisible());  // "GO_SHOP": both buttons
    // The first box has to leave the stack, so that the box found after the second press is the
    // new one.
    box->removeUI();
    // The setting changes while the HUD is already up: the second press must follow the new value,
    // so it cannot be fixed when the HUD is built.
    setGlobals(R"({"ShopControl": 0})");
    hud_->startButtonButtonPressed(nullptr);
    box = lastBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->getCancelButton()->isVisible());  // "GO_CUSTOMER": ok alone
}

TEST_F(GameUILayerSpinTest, FreeSpinIsTakenWithoutGoldAndSpinsQuick) {
    buildHudWithGold(0);
    // With 0 gold only the free count can pay. The press takes one of the two free spins, leaving
    // 1, and opens no not-enough-gold box.
    hud_->addFreeCount(2);
    hud_->startButtonButtonPressed(nullptr);
    ASSERT_EQ(reels_.starts.size(), 1u);
    EXPECT_TRUE(reels_.starts[0].first);  // quick
    EXPECT_EQ(hud_->getFreeCount(), 1);
    EXPECT_EQ(gold(), 0u);
    EXPECT_EQ(openPopups(), 0u);
}

// One row of the refund test. A spin is paid either from the gold or from the free count, and the
// refund has to return to the same source.
struct RefundCase {
    int freeSpins;
    unsigned long long goldAfterRefund;
    int freeAfterRefund;
};

TEST_F(GameUILayerSpinTest, RefundGivesBackWhatTheRunningSpinTookOnce) {
    const RefundCase cases[] = {
        {0, 1000, 0},  // the stake back to the gold
        {3, 1000, 3},  // the free spin back, the gold untouched
    };
    for (const RefundCase& c : cases) {
        SCOPED_TRACE(c.freeSpins);
        buildHudWithGold(1000);
        if (c.freeSpins) hud_->addFreeCount(c.freeSpins);
        hud_->startButtonButtonPressed(nullptr);
        // A free spin records a stake of 0, which keeps its refund away from the gold; a paid one
        // records 250.
        EXPECT_EQ(hud_->getLastStake(), c.freeSpins ? 0 : static_cast<long long>(kStake));
        hud_->refundStake();
        // The second call must find nothing left to return. In the paid row the gold goes 1000,
        // 750, 1000; a repeated refund would make it 1250.
        hud_->refundStake();
        EXPECT_EQ(gold(), c.goldAfterRefund);
        EXPECT_EQ(hud_->getFreeCount(), c.freeAfterRefund);
        hud_->removeFromParent();
        step();
    }
}

// Walks the buttons through one paid spin. The stop button appears disabled and is enabled by the
// first event; when the reels stop, the spin button returns but stays disabled until the scatter
// step is over. The bet button is locked from the start of the spin and is checked as usable again
// at the end.
TEST_F(GameUILayerSpinTest, ButtonStatesFollowOneSpin) {
    buildHudWithGold(1000);
    EXPECT_TRUE(isReady());
    hud_->startButtonButtonPressed(nullptr);
    EXPECT_FALSE(hud_->getStartButton()->isVisible());
    EXPECT_TRUE(hud_->getStopButton()->isVisible());
    EXPECT_FALSE(hud_->getStopButton()->isEnabled());
    EXPECT_FALSE(button(58)->isTouchEnabled());  // bet + disabled
    post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
    EXPECT_TRUE(hud_->getStopButton()->isEnabled());
    post(NOTIFICATION_ALL_SCROLLNODE_STOP);
    EXPECT_FALSE(hud_->getStopButton()->isVisible());
    EXPECT_TRUE(hud_->getStartButton()->isVisible());
    EXPECT_FALSE(hud_->getStartButton()->isEnabled());
    post(NOTIFICATION_SCATTER_FINISHED);
    EXPECT_TRUE(isReady());
    EXPECT_TRUE(button(58)->isTouchEnabled());
}

// One row of the stop test; stops lists the flags the reel layer must have received, in order, so
// an empty list means it was never asked.
struct StopCase {
    const char* name;
    bool resultIn;  // the stop symbols are in (and the reels may stop) when the player presses
    std::vector<bool> stops;
};

TEST_F(GameUILayerSpinTest, StopBeforeAndAfterTheStopSymbols) {
    const StopCase cases[] = {
        // Early: the button only disables; the reel layer's automatic stop ends the spin.
        {"early", false, {}},
        // Once the symbols are in: the player's quicker stop at once.
        {"late", true, {false}},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        buildHudWithGold(1000);
        reels_.stops.clear();
        reels_.resultIn = c.resultIn;
        // A series' stop button is enabled from the start: its first press ends the series,
        // the second stops this spin like a single spin's.
        hud_->setIsAutoScroll(true);
        // A series of 5 leaves 4 spins to go, so auto mode is still on when the first press
        // arrives and that press has a series to end.
        hud_->startGame(5);
        if (c.resultIn) post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
        hud_->stopButtonButtonPressed(nullptr);
        hud_->stopButtonButtonPressed(nullptr);
        // A press that comes before the symbols is only remembered as pending.
        EXPECT_EQ(hud_->getIsStopPending(), !c.resultIn);
        // The event drops the pending press without passing it on: the early row still expects no
        // stop request afterwards.
        if (!c.resultIn) post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
        EXPECT_FALSE(hud_->getIsStopPending());
        EXPECT_EQ(reels_.stops, c.stops);
        EXPECT_FALSE(hud_->getStopButton()->isEnabled());  // stays disabled for this spin
        hud_->removeFromParent();
        step();
    }
}

// The flag sent to the reel layer tells the two stops apart: false for the player's press, true
// for the automatic one. The automatic stop is still passed on after the player's, so both appear
// in that order.
TEST_F(GameUILayerSpinTest, StopOnceTheReelsMayStopIsThePlayersQuickStop) {
    buildHudWithGold(1000);
    reels_.resultIn = true;
    hud_->startButtonButtonPressed(nullptr);
    post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
    hud_->stopButtonButtonPressed(nullptr);
    EXPECT_EQ(reels_.stops, std::vector<bool>{false});
    hud_->stopGame(true);  // the reel layer's automatic stop goes through the HUD
    EXPECT_EQ(reels_.stops, (std::vector<bool>{false, true}));
}

TEST_F(GameUILayerSpinTest, StopOnAHiddenOrDisabledButtonStopsNothing) {
    buildHudWithGold(1000);
    // With the result already in, a press that got through would reach the reel layer at once, so
    // an empty record shows that the button's state alone held it back.
    reels_.resultIn = true;
    hud_->stopButtonButtonPressed(nullptr);  // hidden while ready
    hud_->startButtonButtonPressed(nullptr);
    hud_->stopButtonButtonPressed(nullptr);  // shown but not yet enabled
    EXPECT_TRUE(reels_.stops.empty());
    EXPECT_FALSE(hud_->getIsStopPending());
}

// Plays a series of 25 to its end. The label shows the spins still to come, so it reads 24 during
// the first spin and 0 during the last, which makes 25 values. The stakes take 25 x 250 from 100 x
// 250 and leave 75 x 250.
TEST_F(GameUILayerSpinTest, AutoSeriesCountsDownAndPlaysEverySpin) {
    buildHudWithGold(100 * kStake);
    pf::ui::Text* left = getButtonBottomText(hud_->getAutoButton());
    ASSERT_NE(left, nullptr);
    hud_->setIsAutoScroll(true);
    hud_->startGame(25);
    std::vector<std::string> shown;
    // A visible stop button means a spin is running, because finishSpin() already starts the next
    // one of the series. The limit of 30 ends the loop if the series should never stop.
    for (int spin = 0; spin < 30 && hud_->getStopButton()->isVisible(); ++spin) {
        shown.push_back(left->getString());  // the last spin's "0" is hidden at once: the series ends
        EXPECT_TRUE(hud_->getStopButton()->isEnabled());  // enabled in auto-spin
        finishSpin();
    }
    std::vector<std::string> expected;
    for (int n = 24; n >= 0; --n) expected.push_back(std::to_string(n));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(reels_.starts.size(), 25u);
    for (const auto& start : reels_.starts) EXPECT_TRUE(start.first);  // quick
    EXPECT_FALSE(hud_->getIsAutoScroll());
    EXPECT_TRUE(isReady());
    EXPECT_EQ(gold(), 75 * kStake);
}

TEST_F(GameUILayerSpinTest, AutoSeriesEndsWhenTheGoldCannotPay) {
    // 501 gold pays two spins and leaves 1, so the third start fails.
    buildHudWithGold(2 * kStake + 1);
    hud_->setIsAutoScroll(true);
    hud_->startGame(25);
    finishSpin();
    // The next-round event at the end of this call tries the third spin. It opens the box and ends
    // the series, and no third start reaches the reels.
    finishSpin();
    EXPECT_EQ(reels_.starts.size(), 2u);
    EXPECT_FALSE(hud_->getIsAutoScroll());
    EXPECT_TRUE(isReady());
    // The auto button carries zidong.png outside a series and auto.png during one, so the picture
    // shows that the button has been set back too.
    EXPECT_EQ(hud_->getAutoButton()->getNormalFile().file, "res/InGameUI/BottomUI/zidong.png");
    EXPECT_TRUE(hud_->getAutoButton()->isTouchEnabled());
    EXPECT_EQ(openPopups(), 1u);
    EXPECT_EQ(gold(), 1u);
}

TEST_F(GameUILayerSpinTest, StopDuringASeriesFinishesTheSpinAndStartsNoMore) {
    buildHudWithGold(100 * kStake);
    // With the result in, a single spin's stop goes straight to the reel layer, so the empty
    // record after the first press proves that this press ended only the series.
    reels_.resultIn = true;
    hud_->setIsAutoScroll(true);
    hud_->startGame(25);
    // Ends the first spin and starts the second, the one running when the player presses stop.
    finishSpin();
    EXPECT_EQ(hud_->getAutoButton()->getNormalFile().file, "res/InGameUI/BottomUI/auto.png");
    hud_->stopButtonButtonPressed(nullptr);
    EXPECT_FALSE(hud_->getIsAutoScroll());
    EXPECT_EQ(hud_->getAutoButton()->getNormalFile().file, "res/InGameUI/BottomUI/zidong.png");
    EXPECT_FALSE(getButtonBottomText(hud_->getAutoButton())->isVisible());
    EXPECT_TRUE(reels_.stops.empty());       // the running spin ends by the automatic stop
    hud_->stopButtonButtonPressed(nullptr);  // the still enabled button: a single spin's stop
    EXPECT_EQ(reels_.stops, std::vector<bool>{false});
    // Its next-round event must start nothing now that the series is over, so the count stays at
    // 2.
    finishSpin();
    EXPECT_EQ(reels_.starts.size(), 2u);
    EXPECT_TRUE(isReady());
}

// One paid spin and three free ones make 4 starts. Each free spin pays 100, so the gold ends at
// 1000 - 250 + 300 = 1050, and the result popup shows the sum 300 over 3 spins.
TEST_F(GameUILayerSpinTest, FreeSpinsChainWithoutThePlayerAndEndWithTheirTotal) {
    buildHudWithGold(1000);
    hud_->startButtonButtonPressed(nullptr);
    // The paid spin wins three free spins.
    hud_->addFreeCount(3);
    hud_->showFreeNode(true);
    EXPECT_TRUE(hud_->getIsInFreeSpin());
    // The next-round event starts the first free spin by itself, which is why the loop begins with
    // 2 starts and a free count of 2.
    finishSpin();
    for (int spin = 0; spin < 3; ++spin) {
        ASSERT_EQ(reels_.starts.size(), 2u + spin);
        EXPECT_TRUE(reels_.starts.back().first);
        EXPECT_EQ(hud_->getFreeCount(), 2 - spin);
        post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
        post(NOTIFICATION_ALL_SCROLLNODE_STOP);
        hud_->addTotalWin(100, true, true);
        if (hud_->getFreeCount() <= 0) hud_->showFreeNode(false);  // the reel layer's end of the mode
        // After the third free spin the mode has already ended when this event arrives, so it
        // starts no further spin. The other order would let the HUD choose the next round while
        // still in free-spin mode.
        post(NOTIFICATION_CAN_SPIN_NEXT_ROUND);
    }
    EXPECT_EQ(reels_.starts.size(), 4u);
    EXPECT_FALSE(hud_->getIsInFreeSpin());
    EXPECT_EQ(gold(), 1000 - kStake + 300);
    // The HUD's own count is back at 0 while the popup still shows 3, so the popup cannot depend
    // on the HUD's counter any longer.
    EXPECT_EQ(hud_->getFreeSpinTotalCount(), 0);
    FreeSpinResultLayer* result = lastFreeSpinResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getWinText()->getString(), "300");
    EXPECT_EQ(result->getCountText()->getString(), "3");
    result->finishButtonButtonPressed(nullptr);
    EXPECT_EQ(hud_->getTotalWin(), 300);  // the free-spin result's total, shown without paying again
    EXPECT_EQ(gold(), 1000 - kStake + 300);
    EXPECT_TRUE(isReady());
}

// The free count reaches 0 during the last spin and is refilled before the next round. The mode
// must go on with its sums: wins 40 + 60 = 100 and spins 1 + 2 = 3. The final gold of 1100 also
// shows that none of these spins took a stake.
TEST_F(GameUILayerSpinTest, RetriggerOnTheLastFreeSpinChainsOnAndKeepsTheSum) {
    buildHudWithGold(1000);
    hud_->addFreeCount(1);
    hud_->showFreeNode(true);
    hud_->startButtonButtonPressed(nullptr);  // the last free spin
    EXPECT_EQ(hud_->getFreeCount(), 0);
    post(NOTIFICATION_CAN_PRESS_STOPBUTTON);
    post(NOTIFICATION_ALL_SCROLLNODE_STOP);
    hud_->addTotalWin(40, true, true);
    hud_->addFreeCount(2);  // it wins two more
    hud_->showFreeNode(true);
    post(NOTIFICATION_CAN_SPIN_NEXT_ROUND);
    EXPECT_EQ(reels_.starts.size(), 2u);
    EXPECT_EQ(hud_->getFreeCount(), 1);
    EXPECT_TRUE(hud_->getIsInFreeSpin());
    EXPECT_EQ(hud_->getFreeSpinTotalWin(), 40);
    // Pays 60 for the second free spin, and its last event starts the third.
    finishSpin(60);
    finishSpin();
    hud_->showFreeNode(false);
    FreeSpinResultLayer* result = lastFreeSpinResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getWinText()->getString(), "100");
    EXPECT_EQ(result->getCountText()->getString(), "3");
    EXPECT_EQ(gold(), 1100u);
}

// One row of the celebration test, placed on either side of the two limits. With a total bet of
// 100, 799 is just under 8 times the bet, 800 reaches it, and 1500 reaches 15 times.
struct WinCase {
    long long win;
    bool small;
    const char* celebration;  // the popup opened 1.4 s later, or "" for none
};

TEST_F(GameUILayerSpinTest, WinRatioChoosesTheCelebration) {
    setMachine({10}, 1, 10);  // lines x bet = 100
    const WinCase cases[] = {
        {799, true, ""},
        {800, false, "BigWinLayer"},
        {1499, false, "BigWinLayer"},
        {1500, false, "MegaWinLayer"},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.win);
        pf::LogRecorder::clear();
        buildHudWithGold(1000);
        hud_->startButtonButtonPressed(nullptr);
        post(NOTIFICATION_ALL_SCROLLNODE_STOP);
        hud_->addTotalWin(c.win, true, true);
        // The win is in the gold at once, before any celebration: 1000 less the stake of 100, plus
        // the win.
        EXPECT_EQ(gold(), 900u + c.win);
        EXPECT_EQ(hud_->getYouWinNode()->isVisible(), c.small);
        // 1.4 s is 84 steps. After 83 the popup must not be there yet, and the one step more opens
        // it.
        step(83);
        EXPECT_EQ(openPopups(), 0u);
        step(1);
        EXPECT_EQ(openPopups(), *c.celebration ? 1u : 0u);
        if (*c.celebration) {
            EXPECT_EQ(lastPopup()->getDescription(), c.celebration);
        }
        closeAllPopups();
        hud_->removeFromParent();
        step();
    }
}

TEST_F(GameUILayerSpinTest, NextSpinWithinTheDelayDropsTheCelebration) {
    setMachine({10}, 1, 10);
    buildHudWithGold(10000);
    hud_->startButtonButtonPressed(nullptr);
    // 1500 is 15 times the total bet of 100, so a mega win is now waiting for its delay.
    finishSpin(1500);
    step(40);
    hud_->startButtonButtonPressed(nullptr);
    // 40 + 100 steps go well past the 84 of the delay, so a celebration that had survived the new
    // spin would be open by now.
    step(100);
    EXPECT_EQ(openPopups(), 0u);
    EXPECT_FALSE(hud_->getYouWinNode()->isVisible());
}

TEST_F(GameUILayerSpinTest, StopAutoSpinEndsOnlyARunningSeries) {
    buildHudWithGold(10 * kStake);
    post(NOTIFICATION_STOP_AUTOSPIN);  // outside auto-spin: nothing changes
    EXPECT_TRUE(isReady());
    hud_->setIsAutoScroll(true);
    hud_->startGame(5);
    // Ends the series but not the spin on the reels. That spin finishes normally and no second one
    // follows, although 4 were left.
    post(NOTIFICATION_STOP_AUTOSPIN);
    EXPECT_FALSE(hud_->getIsAutoScroll());
    finishSpin();
    EXPECT_EQ(reels_.starts.size(), 1u);
    EXPECT_TRUE(isReady());
}

TEST_F(GameUILayerSpinTest, SmallWinCountsUpInTheSmallDisplay) {
    buildHudWithGold(1000);
    // 700 on a total bet of 250 is 2.8 times, below the limit of 8, so the win goes to the small
    // display.
    hud_->addTotalWin(700, true, true);
    ASSERT_TRUE(hud_->getYouWinNode()->isVisible());
    step(60);
    EXPECT_EQ(hud_->getYouWinNode()->getWinText()->getString(), "700");
}

TEST_F(GameUILayerSpinTest, PayTableButtonOpensThePayTableUnderItsParent) {
    buildHudWithGold(1000);
    // This node is empty in the test layout, so its one child after the press must be the pay
    // table.
    pf::Node* parent = pf::findDescendantByTag(hud_, 907);
    ASSERT_NE(parent, nullptr);
    hud_->payTableButtonButtonPressed(nullptr);
    ASSERT_EQ(parent->getChildren().size(), 1u);
    auto* table = dynamic_cast<PayTableDialogLayer*>(parent->getChildren().front());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getPage(), 1);
    EXPECT_EQ(table->getContentSize(), pf::Director::getInstance()->getWinSize());
    EXPECT_EQ(openPopups(), 0u);  // a plain layer, not a popup
}

TEST_F(GameUILayerSpinTest, NoTotalBetShowsTheSmallDisplay) {
    // The zero has to be caught before the win is divided by the total bet. Such a win is treated
    // as a small one, and waiting 100 steps shows that no celebration was scheduled either.
    setMachine({0}, 1, 10);  // a bet of 0: the ratio cannot be taken
    buildHudWithGold(10);
    hud_->addTotalWin(50, true, true);
    EXPECT_TRUE(hud_->getYouWinNode()->isVisible());
    step(100);
    EXPECT_EQ(openPopups(), 0u);
}

// The count to 1000 is still under way after 15 steps and done after 31. A negative total is
// logged with its original value, then stored and shown as 0.
TEST_F(GameUILayerSpinTest, WinCounterCountsUpAndNegativeTotalsShowZero) {
    buildHudWithGold(1000);
    auto* counter = dynamic_cast<pf::ui::TextBMFont*>(pf::findDescendantByTag(hud_, 49));
    ASSERT_NE(counter, nullptr);
    hud_->setTotalWin(1000);
    step(15);
    EXPECT_NE(counter->getString(), "1,000");
    step(16);
    EXPECT_EQ(counter->getString(), "1,000");
    hud_->setTotalWin(-5);
    step(31);
    EXPECT_EQ(counter->getString(), "0");
    EXPECT_EQ(hud_->getTotalWin(), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("_totalWin = -5"));
}

// One row of the double-up test; the two refused rows each break one condition and keep the
// others.
struct DoubleCase {
    const char* name;
    long long win;
    int freeSpins;
    bool offered;
};

TEST_F(GameUILayerSpinTest, DoubleUpIsOfferedOnlyForAWinOutsideFreeSpinsWhileSpinIsEnabled) {
    const DoubleCase cases[] = {
        {"win", 100, 0, true},
        {"no win", 0, 0, false},
        {"free spins left", 100, 2, false},
    };
    for (const DoubleCase& c : cases) {
        SCOPED_TRACE(c.name);
        buildHudWithGold(1000);
        hud_->startButtonButtonPressed(nullptr);
        // Added after the start, so the spin itself is paid with gold and both free spins are
        // still left when the win arrives.
        if (c.freeSpins) hud_->addFreeCount(c.freeSpins);
        post(NOTIFICATION_ALL_SCROLLNODE_STOP);
        // Comes before the win here, unlike in finishSpin(), because the offer is made only while
        // the spin button is enabled.
        post(NOTIFICATION_SCATTER_FINISHED);  // spin button enabled again
        hud_->addTotalWin(c.win, true, true);
        EXPECT_EQ(hud_->getDoubleButton()->isTouchEnabled(), c.offered);
        EXPECT_EQ(pf::findDescendantByTag(hud_, 1644)->isVisible(), c.offered);
        hud_->removeFromParent();
        step();
    }
}

// Both events carry the address of a long long amount, but only the double-up amount reaches the
// gold: 1000 + 400. The free-spin total changes just the display, since those wins were paid spin
// by spin.
TEST_F(GameUILayerSpinTest, DoubleUpOutcomeIsPaidAndFreeSpinTotalIsOnlyShown) {
    buildHudWithGold(1000);
    long long doubled = 400;
    post(NOTIFICATION_DOUBLE_FINISH, &doubled);
    EXPECT_EQ(gold(), 1400u);
    EXPECT_EQ(hud_->getTotalWin(), 400);
    EXPECT_FALSE(hud_->getDoubleButton()->isTouchEnabled());
    long long freeTotal = 700;
    post(NOTIFICATION_FREE_SPIN_FINISH, &freeTotal);
    EXPECT_EQ(gold(), 1400u);
    EXPECT_EQ(hud_->getTotalWin(), 700);
    post(NOTIFICATION_DOUBLE_FINISH);  // no amount: ignored
    EXPECT_EQ(gold(), 1400u);
}

TEST_F(GameUILayerSpinTest, ChooserSlidesInThenStartsASeries) {
    buildHudWithGold(100 * kStake);
    auto* chooser = dynamic_cast<AutoScrollTimesNode*>(pf::findDescendantByTag(hud_, 32));
    ASSERT_NE(chooser, nullptr);
    pf::ui::Button* twentyFive = chooser->getButtons()[0];
    hud_->autoButtonButtonPressed(nullptr);
    EXPECT_TRUE(chooser->isVisible());
    // The slide-in takes 10 frames in the test layout, so 2 steps leave the panel on its way and
    // 10 more bring it to rest.
    step(2);
    tapOn(twentyFive);                        // still sliding in: disabled
    hud_->startButtonButtonPressed(nullptr);  // ignored while the panel moves
    EXPECT_TRUE(reels_.starts.empty());
    step(10);
    EXPECT_TRUE(hud_->getIsAutoPanelShown());
    // The same tap that did nothing during the slide now starts the series: the reels are asked
    // for 25, and 24 are left on the label.
    tapOn(twentyFive);
    ASSERT_EQ(reels_.starts.size(), 1u);
    EXPECT_EQ(reels_.starts[0].second, 25);
    EXPECT_TRUE(hud_->getIsAutoScroll());
    EXPECT_EQ(getButtonBottomText(hud_->getAutoButton())->getString(), "24");
    step(12);  // the panel slides out as the spin starts
    EXPECT_FALSE(hud_->getIsAutoPanelShown());
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_FALSE(twentyFive->isEnabled());
}

TEST_F(GameUILayerSpinTest, AutoButtonWhileThePanelIsUpSlidesItOut) {
    buildHudWithGold(1000);
    hud_->autoButtonButtonPressed(nullptr);
    step(12);
    ASSERT_TRUE(hud_->getIsAutoPanelShown());
    hud_->autoButtonButtonPressed(nullptr);
    // If this press counted, it would turn the panel round and leave it shown after the 12 steps.
    hud_->autoButtonButtonPressed(nullptr);  // moving: nothing
    step(12);
    EXPECT_FALSE(hud_->getIsAutoPanelShown());
    // No slide action may stay behind in either direction.
    EXPECT_EQ(hud_->getActionByTag(GameUILayer::kShowAutoPanelTag), nullptr);
    EXPECT_EQ(hud_->getActionByTag(GameUILayer::kHideAutoPanelTag), nullptr);
}

}  // namespace
