// The tournament reward popup built from the packaged "MatchRewardLayer.csb": what it
// shows, its tune, and the tickets credited exactly once when collected.

#include <gtest/gtest.h>

#include "Classes/Game/Popup/PopupFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Popup/MatchRewardLayer.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Manager/SoundManager.h"
#include "Model/User.h"
#include "pf/base/Log.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

// Each test starts from a reset user holding 10 tickets, so an expected balance is 10 plus what
// the popup credited.
class MatchRewardLayerTest : public PopupFixture {
protected:
    void SetUp() override {
        PopupFixture::SetUp();
        ResetUserForTest();
        User::getInstance()->setTicket(10);
    }
    // Opened as every popup is.
    static MatchRewardLayer* open() {
        auto* popup = dynamic_cast<MatchRewardLayer*>(
            pf::LayoutLoader::createNode("MatchRewardLayer.csb", csbNodeLoadCallback));
        // The function returns a value, so a fatal assertion cannot be used here; callers get null
        // and assert on it themselves.
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        popup->setAnchorAndPositionCenterForceLayout();
        popup->initAfterCreateNode();
        popup->showUI(true);
        return popup;
    }
};

TEST_F(MatchRewardLayerTest, ShowsTheRankAndTicketsAndPlaysItsTuneOnce) {
    MatchRewardLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getDescription(), "MatchRewardLayer");
    popup->setRankAndTicket(3, 25);
    EXPECT_EQ(popup->getRankText()->getString(), "No. 3");
    EXPECT_EQ(popup->getTicketText()->getString(), "25");
    EXPECT_EQ(SoundManager::getInstance()->getCurrentPlayingBackgroundName(), MatchRewardLayer::kMusic);
}

TEST_F(MatchRewardLayerTest, CollectCreditsTheTicketsOnceRunsTheCallbackAndCloses) {
    MatchRewardLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->setRankAndTicket(1, 25);
    int closed = 0;
    popup->setCloseCallback([&closed] { closed += 100; });
    // The two callbacks add different amounts to tell them apart: 1 means the second ran once,
    // while 100 or 101 would mean the first was still held.
    popup->setCloseCallback([&closed] { ++closed; });  // replaces the first
    // The first collect closes the popup, and the second call below still needs a valid object.
    popup->retain();
    popup->collectButtonButtonPressed(nullptr);
    // Calling the handler directly gets past the closed popup no longer being tappable. A second
    // credit would make the balance 10 + 25 + 25 = 60 instead of 35.
    popup->collectButtonButtonPressed(nullptr);
    EXPECT_EQ(User::getInstance()->getTicket(), 35u);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(stack()->getStack().empty());
    popup->release();
}

TEST_F(MatchRewardLayerTest, CollectWithoutCallbackCreditsAndCloses) {
    MatchRewardLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    popup->setRankAndTicket(2, 7);
    // 21 frames are 0.35 s, just over the 0.34 s pop-in, so the popup has its final scale when the
    // button is tapped.
    step(21);
    // Goes through a real tap on the widget tagged 608, which checks that the layout's button is
    // wired to the collect handler: 10 + 7 = 17.
    tapOn(pf::findDescendantByTag(popup, 608));
    EXPECT_EQ(User::getInstance()->getTicket(), 17u);
    // The popup was not retained, so closing is checked on the stack and not through the popup's
    // pointer.
    EXPECT_TRUE(stack()->getStack().empty());
}

TEST_F(MatchRewardLayerTest, NegativeTicketsCreditNothing) {
    MatchRewardLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    // Adding -5 would leave 5 tickets; the balance has to stay at 10, with the refusal logged and
    // the popup still closing.
    popup->setRankAndTicket(2, -5);
    popup->collectButtonButtonPressed(nullptr);
    EXPECT_EQ(User::getInstance()->getTicket(), 10u);
    EXPECT_TRUE(pf::LogRecorder::contains("-5 tickets cannot be credited"));
    EXPECT_TRUE(stack()->getStack().empty());
}

}  // namespace
