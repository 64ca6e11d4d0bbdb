/*
 * Checks how the HUD picks, limits, stores and shows the bet and the number of lines. Each case
 * sets the globals, the machine, the stored values and the player's level first and builds the HUD
 * afterwards, since it reads stored lines on entering. The button handlers are then called
 * directly, and the results are read from the HUD, from UserDefault and from the texts. Tests that
 * loop over cases remove the HUD after each one, so that the next starts with a new one.
 */
#include <string>
#include <vector>

#include "Classes/Game/Hud/HudFixture.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

// Bets 10, 20, 50, 100 and the levels 1, 5 and 10 that unlock the first three positions.
class GameUILayerBetTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A switch of 0 lets everybody change the bet, so that most tests deal with levels alone.
        setGlobals(R"({"ChangeBetControl": 0, "LevelToBetIndex": "1;5;10"})");
    }
    GameUILayer* hudAtLevel(int level) {
        User::getInstance()->setCurrentLevel(level);
        return buildHudWithGold(1000);
    }
    // The default of -1 tells a value that was not stored from a real one.
    static int storedBet() { return pf::UserDefault::getInstance()->getIntegerForKey("SceneBet", -1); }
    static int storedLines() { return pf::UserDefault::getInstance()->getIntegerForKey("SceneLine-1", -1); }
};

struct BetPlusCase {
    int level;
    std::vector<int> bets;  // after each press, starting from the lowest bet
    bool hint;
};

// The level at a position unlocks the bet at the same position. A player of level 7 passes 1 and 5
// but not 10, so 20 is open and the step to 50 falls back to 10.
TEST_F(GameUILayerBetTest, BetPlusCyclesThroughTheUnlockedBets) {
    const BetPlusCase cases[] = {
        {3, {10, 10}, true},        // 20 needs level 5: the hint, the lowest bet stays
        {7, {20, 10}, true},        // 50 needs level 10
        {10, {20, 50, 10}, false},  // the list of levels ends before the last bet
    };
    for (const BetPlusCase& c : cases) {
        SCOPED_TRACE(c.level);
        hudAtLevel(c.level);
        EXPECT_EQ(hud_->getBet(), 10);
        std::vector<int> seen;
        for (std::size_t i = 0; i < c.bets.size(); ++i) {
            hud_->betPlusButtonButtonPressed(nullptr);
            seen.push_back(hud_->getBet());
        }
        EXPECT_EQ(seen, c.bets);
        EXPECT_EQ(storedBet(), c.bets.back());
        hud_->removeFromParent();
        step(40);  // lets a hint finish
    }
}

struct MaxCase {
    int level;
    const char* levels;
    int bet;
};

// Once the player passes the whole list, the bets beyond its end are open too, so level 10 gets
// 100 and not 50. An empty list locks nothing, and a level below the first entry still gets the
// lowest bet.
TEST_F(GameUILayerBetTest, MaxTakesTheHighestUnlockedBetAndAllLines) {
    const MaxCase cases[] = {
        {3, "1;5;10", 10},   {7, "1;5;10", 20}, {10, "1;5;10", 100},
        {50, "1;5;10", 100}, {1, "", 100},      {0, "3", 10},
    };
    for (const MaxCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.levels);
        setGlobals(std::string(R"({"ChangeBetControl": 0, "LevelToBetIndex": ")") + c.levels + "\"}");
        setMachine({10, 20, 50, 100}, 1, 25);
        // Starts below the maximum, so that the jump to 25 lines is visible.
        pf::UserDefault::getInstance()->setIntegerForKey("SceneLine-1", 5);
        hudAtLevel(c.level);
        EXPECT_EQ(hud_->getLines(), 5);
        hud_->maxButtonButtonPressed(nullptr);
        EXPECT_EQ(hud_->getBet(), c.bet);
        EXPECT_EQ(hud_->getLines(), 25);
        EXPECT_EQ(storedBet(), c.bet);
        EXPECT_EQ(storedLines(), 25);
        hud_->removeFromParent();
        step();
    }
}

// The key is missing altogether here. Max still reaches the last bet, and the next press of bet
// plus goes to the lowest.
TEST_F(GameUILayerBetTest, EmptyLevelListMakesBetPlusTheLowestBet) {
    setGlobals(R"({"ChangeBetControl": 0})");
    hudAtLevel(30);
    hud_->maxButtonButtonPressed(nullptr);
    EXPECT_EQ(hud_->getBet(), 100);
    hud_->betPlusButtonButtonPressed(nullptr);
    EXPECT_EQ(hud_->getBet(), 10);
}

TEST_F(GameUILayerBetTest, LockedBetShowsItsHintOnceAtATime) {
    hudAtLevel(3);
    hud_->betPlusButtonButtonPressed(nullptr);
    auto* total = dynamic_cast<pf::ui::Text*>(pf::findDescendantByName(hud_, "Text_25"));
    auto* level = dynamic_cast<pf::ui::Text*>(pf::findDescendantByName(hud_, "Text_26"));
    ASSERT_NE(total, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_NE(total->getString().find("500"), std::string::npos);  // 20 x 25 lines
    EXPECT_NE(level->getString().find("5"), std::string::npos);
    // Blanked so that any rewriting of the hint would show: it must stay empty while the hint
    // plays and be filled again by the first press after it.
    total->setString("");
    hud_->betPlusButtonButtonPressed(nullptr);  // while the hint plays: only the bet resets
    EXPECT_EQ(total->getString(), "");
    // Just over half a second, by which time the hint is over.
    step(31);
    hud_->betPlusButtonButtonPressed(nullptr);
    EXPECT_NE(total->getString(), "");
}

struct PermissionCase {
    const char* globals;
    unsigned long long recharged;
    bool allowed;
};

// Without permission neither max nor bet plus changes anything, so the bet stays at 10 and the
// lines at the stored 5. Any bought gold lifts the restriction even with the switch on.
TEST_F(GameUILayerBetTest, ChangingTheBetNeedsTheServerSwitchOffOrBoughtGold) {
    const PermissionCase cases[] = {
        {R"({"LevelToBetIndex": "1;5;10"})", 0, false},  // switch missing: on
        {R"({"LevelToBetIndex": "1;5;10", "ChangeBetControl": 1})", 500, true},
        {R"({"LevelToBetIndex": "1;5;10", "ChangeBetControl": 0})", 0, true},
    };
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.globals);
        setGlobals(c.globals);
        User::getInstance()->setRechargedGold(c.recharged);
        pf::UserDefault::getInstance()->setIntegerForKey("SceneLine-1", 5);
        hudAtLevel(30);
        hud_->maxButtonButtonPressed(nullptr);
        EXPECT_EQ(hud_->getBet(), c.allowed ? 100 : 10);
        EXPECT_EQ(hud_->getLines(), c.allowed ? 25 : 5);
        hud_->betPlusButtonButtonPressed(nullptr);
        EXPECT_EQ(hud_->getBet(), 10);
        EXPECT_EQ(openPopups(), c.allowed ? 0u : 2u);  // one "NORECHARGE" box per press
        if (!c.allowed) {
            ASSERT_NE(lastBox(), nullptr);
            EXPECT_FALSE(lastBox()->getCancelButton()->isVisible());  // ok alone
        }
        closeAllPopups();
        hud_->removeFromParent();
        step();
    }
}

struct StoredLinesCase {
    int stored;  // -1: nothing stored
    int lines;
};

// With limits of 3 and 25, a stored 40 becomes 25, and 0 and -5 become 3. With nothing stored the
// machine's maximum is used. The corrected number is written back.
TEST_F(GameUILayerBetTest, EnteringRestoresStoredLinesWithinTheMachinesLimits) {
    const StoredLinesCase cases[] = {{-1, 25}, {7, 7}, {40, 25}, {0, 3}, {-5, 3}};
    for (const StoredLinesCase& c : cases) {
        SCOPED_TRACE(c.stored);
        setMachine({10, 20, 50, 100}, 3, 25);
        // A stored bet other than the lowest, to show that entering ignores and overwrites it.
        pf::UserDefault::getInstance()->setIntegerForKey("SceneBet", 50);
        if (c.stored == -1) {
            pf::UserDefault::getInstance()->deleteValueForKey("SceneLine-1");
        } else {
            pf::UserDefault::getInstance()->setIntegerForKey("SceneLine-1", c.stored);
        }
        hudAtLevel(1);
        EXPECT_EQ(hud_->getLines(), c.lines);
        EXPECT_EQ(hud_->getBet(), 10);  // every visit starts at the lowest bet
        EXPECT_EQ(storedLines(), c.lines);
        EXPECT_EQ(storedBet(), 10);
        hud_->removeFromParent();
        step();
    }
}

// Max gives a bet of 100 on 25 lines, and the total is shown with a thousands separator.
TEST_F(GameUILayerBetTest, CountersShowLinesAndTotalBet) {
    hudAtLevel(30);
    hud_->maxButtonButtonPressed(nullptr);
    auto* lines = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(hud_, 137));
    auto* total = dynamic_cast<pf::ui::TextBMFont*>(pf::findDescendantByTag(hud_, 36));
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(lines->getString(), "25");
    EXPECT_EQ(total->getString(), "2,500");
}

// The buttons are hidden, so their handlers are called directly. With limits of 2 and 4, plus goes
// from 4 round to 2 and then to 3; reduce goes to 2 and then round to 4.
TEST_F(GameUILayerBetTest, LineButtonsAreHiddenAndWrapAroundTheLimits) {
    setMachine({10}, 2, 4);
    pf::UserDefault::getInstance()->setIntegerForKey("SceneLine-1", 4);
    hudAtLevel(1);
    EXPECT_FALSE(button(54)->isVisible());
    EXPECT_FALSE(button(55)->isVisible());
    std::vector<int> seen;
    for (int i = 0; i < 2; ++i) {
        hud_->linePlusButtonButtonPressed(nullptr);
        seen.push_back(hud_->getLines());
    }
    for (int i = 0; i < 2; ++i) {
        hud_->lineReduceButtonButtonPressed(nullptr);
        seen.push_back(hud_->getLines());
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 2, 4}));
    // The reels are told of each change, in the same order.
    EXPECT_EQ(reels_.shownLines, seen);
    EXPECT_EQ(storedLines(), 4);
}

}  // namespace
