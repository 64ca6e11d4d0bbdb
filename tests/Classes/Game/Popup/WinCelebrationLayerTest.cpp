// The big-win and mega-win popups from their packaged layouts, frame by frame: the share
// button's server switch, the coin shower 0.2 s after set-up, the 2.6 s count-up with its
// sound, "enter" then "idle", the self-close 10 s after the first movement end, the home
// button, and the rate-us test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Classes/Game/Scene/SceneFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Game/Popup/BigWinLayer.h"
#include "Game/Popup/MegaWinLayer.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "Utils/TimeUtil.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/UserDefault.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ParticleBatchNode.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/TextBMFont.h"

namespace {

// What the tests expect of each twin.
struct Twin {
    const char* layout;
    const char* name;
    // Finds the layout node that receives the coin shower as a new child.
    int showerTag;
    pf::Vec2 showerPosition;
    int enterFrames;  // length of the packaged armature's "enter"
};

// Steps of the pop-in (0.34 s), after which the buttons stand in place.
constexpr int kPopInFrames = 21;

// At 60 frames a second, "enter" lasts 1.5 s for the big win (90 frames) and 2 s for the mega win
// (120 frames).
const Twin kTwins[] = {
    {"BigWinLayer.csb", "BigWinLayer", 230, pf::Vec2(260, -170), 90},
    {"MegaWinLayer.csb", "MegaWinLayer", 210, pf::Vec2(260, -110), 120},
};

class WinCelebrationLayerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ResetUserForTest();
        pf::audio::SimpleAudio::clearRecordedCalls();
    }
    void TearDown() override {
        // Balances the retain in open(), and does so before the scene fixture is torn down.
        for (WinCelebrationLayer* popup : kept_) popup->release();
        SceneFixture::TearDown();
    }
    // Opens the twin's popup the way the HUD does; kept alive for the test.
    WinCelebrationLayer* open(const Twin& twin) {
        // The cast gives null if the layout could not be built or its root is of another class;
        // the tests then stop at their own assertion.
        auto* popup = dynamic_cast<WinCelebrationLayer*>(
            pf::LayoutLoader::createNode(twin.layout, csbNodeLoadCallback));
        EXPECT_NE(popup, nullptr);
        if (!popup) return nullptr;
        // Closing takes the popup out of its parent, which could free it. The extra reference lets
        // tests still ask a closed popup about its parent, timers and actions.
        popup->retain();
        kept_.push_back(popup);
        popup->setAnchorAndPositionCenterForceLayout();
        // Set-up comes before showing. The coin shower's delay counts from here, and the share
        // button's visibility is settled by the time open() returns.
        popup->initAfterCreateNode();
        popup->showUI(true);
        return popup;
    }
    static bool isOpen(WinCelebrationLayer* popup) { return popup->getParent() != nullptr; }
    static void setGlobals(const std::string& json) { User::getInstance()->setGlobalValues(ParseJson(json)); }
    // Matches a part of the path, so a folder placed in front of the file name does not hide a
    // played effect.
    static int effectsPlayed(const std::string& path) {
        int n = 0;
        for (const auto& call : pf::audio::SimpleAudio::recordedCalls())
            if (call.call == "playEffect" && call.path.find(path) != std::string::npos) ++n;
        return n;
    }

    // Holds one reference for each popup opened, including those already closed.
    std::vector<WinCelebrationLayer*> kept_;
};

struct ShareCase {
    const char* globals;
    bool shareShown;
};

// A missing switch counts as on: "{}" and 1 both show the button, and only an explicit 0 hides it.
TEST_F(WinCelebrationLayerTest, ShareButtonHidesOnlyWhenTheServerSwitchesItOff) {
    const ShareCase cases[] = {
        {"{}", true}, {R"({"WeChatControl": 0})", false}, {R"({"WeChatControl": 1})", true}};
    for (const Twin& twin : kTwins) {
        for (const ShareCase& c : cases) {
            SCOPED_TRACE(std::string(twin.name) + " " + c.globals);
            // The globals must be in place before the popup opens, because no later call refreshes
            // the button here.
            setGlobals(c.globals);
            WinCelebrationLayer* popup = open(twin);
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->getDescription(), twin.name);
            ASSERT_NE(popup->getShareButton(), nullptr);
            EXPECT_EQ(popup->getShareButton()->isVisible(), c.shareShown);
            ASSERT_NE(popup->getGoldText(), nullptr);
            EXPECT_EQ(popup->getGoldText()->getString(), "0");
            popup->removeUI();
        }
    }
}

TEST_F(WinCelebrationLayerTest, CoinShowerStartsTwoTenthsOfASecondAfterSetUp) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        WinCelebrationLayer* popup = open(twin);
        ASSERT_NE(popup, nullptr);
        pf::Node* holder = pf::findDescendantByTag(popup, twin.showerTag);
        ASSERT_NE(holder, nullptr);
        // The layout may already have children under this node, so the test compares with a count
        // taken before the shower starts.
        const std::size_t before = holder->getChildren().size();
        // 11 frames are about 0.183 s, just short of the delay; the next frame reaches 0.2 s.
        step(11);
        EXPECT_EQ(holder->getChildren().size(), before);
        step(1);  // 12 frames: 0.2 s
        ASSERT_EQ(holder->getChildren().size(), before + 1);
        // The newest child is at the back. It is the batch node, and the particle system itself
        // sits inside it.
        auto* batch = dynamic_cast<pf::ParticleBatchNode*>(holder->getChildren().back());
        ASSERT_NE(batch, nullptr);
        EXPECT_FLOAT_EQ(batch->getScale(), 1.3f);
        EXPECT_EQ(batch->getAnchorPoint(), pf::Vec2(0, 0));
        EXPECT_EQ(batch->getPosition(), twin.showerPosition);
        ASSERT_EQ(batch->getChildren().size(), 1u);
        auto* shower = dynamic_cast<pf::ParticleSystemQuad*>(batch->getChildren().front());
        ASSERT_NE(shower, nullptr);
        EXPECT_EQ(shower->getPlistFile(), "Particle/jb02.plist");
        popup->removeUI();
    }
}

TEST_F(WinCelebrationLayerTest, GoldCountsUpOverTwoPointSixSecondsWithTheWinSound) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        // Cleared for each twin; otherwise the second pass would count two win sounds instead of
        // one.
        pf::audio::SimpleAudio::clearRecordedCalls();
        WinCelebrationLayer* popup = open(twin);
        ASSERT_NE(popup, nullptr);
        popup->setGold(1234567);
        EXPECT_EQ(effectsPlayed("Music/Bigwin/bigWin.mp3"), 1);
        // 78 frames are 1.3 s. The test only asks for a value that is neither the start nor the
        // end, so it does not fix the exact number shown half way.
        step(78);  // half way
        const std::string half = popup->getGoldText()->getString();
        EXPECT_NE(half, "0");
        EXPECT_NE(half, "1,234,567");
        step(77);
        // 78 + 77 = 155 frames, about 2.58 s: the count must not reach its end a frame early.
        EXPECT_NE(popup->getGoldText()->getString(), "1,234,567");
        step(1);  // 156 frames: 2.6 s
        EXPECT_EQ(popup->getGoldText()->getString(), "1,234,567");
        popup->removeUI();
    }
}

TEST_F(WinCelebrationLayerTest, ClosesItselfTenSecondsAfterEnterEndsAndIdlesMeanwhile) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        WinCelebrationLayer* popup = open(twin);
        ASSERT_NE(popup, nullptr);
        popup->setGold(5000);
        ASSERT_NE(popup->getArmature(), nullptr);
        EXPECT_EQ(popup->getArmature()->getAnimation()->getCurrentMovementID(), "enter");
        // Stops one frame short of the end of "enter" (89 or 119 frames), when no close may be
        // pending yet.
        step(twin.enterFrames - 1);
        EXPECT_FALSE(popup->isScheduled("haha"));
        step(1);  // "enter" completes
        // "haha" is the key of the timer that closes the popup; it is set when the first movement
        // ends.
        EXPECT_TRUE(popup->isScheduled("haha"));
        EXPECT_EQ(popup->getArmature()->getAnimation()->getCurrentMovementID(), "idle");
        // Each loop of "idle" ends a movement too; the pending close keeps its time.
        step(599);
        // 599 of the 600 frames that make up 10 s have passed. If a loop of "idle" had restarted
        // the timer, the popup would still be open after the next step.
        EXPECT_TRUE(isOpen(popup));
        step(1);
        EXPECT_FALSE(isOpen(popup));
        EXPECT_TRUE(UIStackManager::getInstance()->getStack().empty());
    }
}

TEST_F(WinCelebrationLayerTest, HomeButtonStopsAutoSpinClosesAndLeavesNoTimerBehind) {
    for (const Twin& twin : kTwins) {
        SCOPED_TRACE(twin.name);
        int stops = 0;
        // The listener counts through a reference to this pass's local, so it has to be removed
        // before the pass ends.
        auto* listener = director()->getEventDispatcher()->addCustomEventListener(
            NOTIFICATION_STOP_AUTOSPIN, [&stops](pf::EventCustom* event) {
                // The notification carries no data with it.
                EXPECT_EQ(event->getUserData(), nullptr);
                ++stops;
            });
        WinCelebrationLayer* popup = open(twin);
        ASSERT_NE(popup, nullptr);
        popup->setGold(5000);
        // Runs 10 frames past the end of "enter", so the self-close is already pending when the
        // button is tapped and there is a timer to cancel.
        step(twin.enterFrames + 10);
        ASSERT_TRUE(popup->isScheduled("haha"));
        step(kPopInFrames);
        tapOn(popup->getHomeButton());
        EXPECT_EQ(stops, 1);
        EXPECT_FALSE(isOpen(popup));
        // Closing by hand has to cancel the timer and stop the running actions too, since the
        // retained popup outlives its place in the scene.
        EXPECT_FALSE(popup->isScheduled("haha"));
        EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
        // 700 frames are more than the 600 of the self-close, so a timer left behind would have
        // fired by now.
        step(700);
        EXPECT_EQ(stops, 1);
        director()->getEventDispatcher()->removeEventListener(listener);
    }
}

TEST_F(WinCelebrationLayerTest, ShareButtonOpensTheShareScreen) {
    WinCelebrationLayer* popup = open(kTwins[0]);
    ASSERT_NE(popup, nullptr);
    pf::LogRecorder::clear();
    // The handler is called directly, so the test need not wait for the pop-in to bring the button
    // into place.
    popup->shareButtonButtonPressed(popup->getShareButton());
    EXPECT_TRUE(
        pf::LogRecorder::contains("ShareImageUMLayer: share screen not built yet (over BigWinLayer)"));
}

struct RateUsCase {
    const char* name;
    bool flag;
    int level;
    bool shownToday;
    bool rated;
    bool due;
};

// The first row meets every condition and each later row breaks exactly one, so a failing row
// names the condition at fault. Level 8 passes and level 7 does not, which pins the limit.
TEST_F(WinCelebrationLayerTest, RateUsTestNeedsTheFlagALevelAboveSevenAndNoRatingToday) {
    const RateUsCase cases[] = {
        {"due", true, 8, false, false, true},           {"flag off", false, 8, false, false, false},
        {"level 7", true, 7, false, false, false},      {"shown today", true, 8, true, false, false},
        {"already rated", true, 8, false, true, false},
    };
    // The key is put together from the running version, so a rating stored for one version does
    // not count for another.
    const std::string ratedKey = "RATEUS_" + PlatformSupport::getAppVersionName();
    auto* store = pf::UserDefault::getInstance();
    for (const RateUsCase& c : cases) {
        SCOPED_TRACE(c.name);
        User* user = User::getInstance();
        AppInfo info;
        info.showRateUsDialog = c.flag;
        user->setAppInfo(info);
        user->setCurrentLevel(c.level);
        store->setStringForKey("RATEUS_SHOW_DATE",
                               c.shownToday ? TimeUtil::getInstance()->getTodayTimeStr_Year_Mon_Day() : "");
        // Both settings are written on every row, so that nothing from the row before, such as the
        // date of "shown today", affects the next.
        store->setBoolForKey(ratedKey, c.rated);
        // Cleared on each row because the message from the "due" row would otherwise satisfy the
        // later checks.
        pf::LogRecorder::clear();
        WinCelebrationLayer* popup = open(kTwins[1]);  // the mega popup draws nothing
        ASSERT_NE(popup, nullptr);
        popup->setGold(100);
        // Runs exactly to the end of "enter", the point by which the prompt must have been
        // decided.
        step(kTwins[1].enterFrames);
        EXPECT_EQ(pf::LogRecorder::contains("MegaWinLayer: rate-us prompt due"), c.due);
        popup->removeUI();
    }
    // Takes the test's settings out of the shared store so that later tests do not find them.
    store->deleteValueForKey("RATEUS_SHOW_DATE");
    store->deleteValueForKey(ratedKey);
}

}  // namespace
