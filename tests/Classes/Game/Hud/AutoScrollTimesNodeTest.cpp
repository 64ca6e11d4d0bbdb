/*
 * Checks which callback names the chooser binds to a handler, and that a chooser built without its
 * layout and outside a HUD copes with being used.
 */
#include <gtest/gtest.h>

#include <string>

#include "Game/Hud/AutoScrollTimesNode.h"

namespace {

struct CallbackCase {
    const char* name;
    bool bound;
};

TEST(AutoScrollTimesNodeTest, OnlyTheFiveCountNamesBindAHandler) {
    const CallbackCase cases[] = {
        {"timesButton25", true},
        {"timesButton50", true},
        {"timesButton100", true},
        {"timesButton200", true},
        {"timesButtonUntilBonus", true},
        {"timesButton1000", false},
        {"", false},
        {"TimesButton25", false},
    };
    AutoScrollTimesNode* chooser = AutoScrollTimesNode::create();
    ASSERT_NE(chooser, nullptr);
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An unbound name gives back an empty callback, which converts to false; the match is
        // exact, including upper and lower case.
        EXPECT_EQ(static_cast<bool>(chooser->onLocateClickCallback(c.name)), c.bound);
    }
}

TEST(AutoScrollTimesNodeTest, ACountPressedOutsideAHudStartsNothing) {
    AutoScrollTimesNode* chooser = AutoScrollTimesNode::create();
    ASSERT_NE(chooser, nullptr);
    chooser->initAfterCreateNode();  // no buttons: each missing one is logged and skipped
    // The list keeps its five places even without buttons, so enabling them all has to cope with
    // missing ones.
    EXPECT_EQ(chooser->getButtons().size(), 5u);
    chooser->setAllButtonEnable(true);
    chooser->onLocateClickCallback("timesButton25")(nullptr);  // logged, no crash
}

}  // namespace
