// The free-spin result popup from its packaged layout: what it shows, the total it posts
// when it finishes (once), and its 5 s auto close, frame by frame.

#include <gtest/gtest.h>

#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/FreeSpinResultLayer.h"
#include "Utils/Notifications.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/TextBMFont.h"

namespace {

// Listens for the finish notification and records each posted total in posted_, so a test can
// check both the value and how often it was sent. The popup is retained from open() to TearDown
// and can be inspected after it closes.
class FreeSpinResultLayerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        listener_ = director()->getEventDispatcher()->addCustomEventListener(
            NOTIFICATION_FREE_SPIN_FINISH, [this](pf::EventCustom* event) {
                // The total is copied out while the event is being handled, so no pointer to the
                // sender's data is kept. A missing payload is recorded as -1, which fails the
                // comparison instead of crashing.
                const auto* total = static_cast<const long long*>(event->getUserData());
                posted_.push_back(total ? *total : -1);
            });
    }
    void TearDown() override {
        // The listener's lambda captures this fixture, so it has to go before the fixture does.
        director()->getEventDispatcher()->removeEventListener(listener_);
        if (popup_) popup_->release();
        SceneFixture::TearDown();
    }
    FreeSpinResultLayer* open(long long win, int count, bool autoClose) {
        popup_ = dynamic_cast<FreeSpinResultLayer*>(
            pf::LayoutLoader::createNode("FreeSpinResultLayer.csb", csbNodeLoadCallback));
        // ASSERT_NE needs a function returning void, so this records the failure and the null
        // return lets the calling test stop.
        EXPECT_NE(popup_, nullptr);
        if (!popup_) return nullptr;
        popup_->retain();
        popup_->setAnchorAndPositionCenterForceLayout();
        popup_->initAfterCreateNode();
        popup_->showUI(true);
        popup_->setFreeSpinWin(win, count, autoClose);
        return popup_;
    }
    bool isOpen() const { return popup_ && popup_->getParent() != nullptr; }

    FreeSpinResultLayer* popup_ = nullptr;
    pf::EventListenerCustom* listener_ = nullptr;
    std::vector<long long> posted_;
};

TEST_F(FreeSpinResultLayerTest, ShowsTheTotalAndTheCountWithSeparatorsAndWaitsForThePlayer) {
    ASSERT_NE(open(1234567, 1200, false), nullptr);
    EXPECT_EQ(popup_->getWinText()->getString(), "1,234,567");
    EXPECT_EQ(popup_->getCountText()->getString(), "1,200");
    // At 60 frames a second this is 10 s, twice the auto-close delay, so a timer started despite
    // autoClose being false would have fired.
    step(600);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(posted_.empty());
    step(21);  // the pop-in is over
    tapOn(popup_->getFinishButton());
    EXPECT_EQ(posted_, std::vector<long long>{1234567});
    EXPECT_FALSE(isOpen());
}

TEST_F(FreeSpinResultLayerTest, AutoCloseFinishesAfterFiveSeconds) {
    // 3000000000 is above 2147483647, the largest signed 32-bit value, so narrowing the total
    // anywhere on its way to the listener would show.
    ASSERT_NE(open(3000000000LL, 3, true), nullptr);
    // 299 frames are about 4.98 s, one frame short of the delay.
    step(299);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(posted_.empty());
    step(1);  // 300 frames: 5.0 s
    EXPECT_EQ(posted_, std::vector<long long>{3000000000LL});
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(UIStackManager::getInstance()->getStack().empty());
}

TEST_F(FreeSpinResultLayerTest, FinishBeforeTheAutoClosePostsOnceOnly) {
    ASSERT_NE(open(700, 2, true), nullptr);
    step(100);
    popup_->finishButtonButtonPressed(popup_->getFinishButton());
    popup_->finishButtonButtonPressed(nullptr);  // a late second call does nothing
    // Together with the 100 frames above this makes 500, well past frame 300, so an auto close
    // still pending after the button press would post a second total.
    step(400);
    EXPECT_EQ(posted_, std::vector<long long>{700});
}

}  // namespace
