// The bonus result popup over machine 1 (bet 100 once the HUD has settled).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Bonus/BonusFixture.h"
#include "Game/Bonus/BonusResultLayer.h"
#include "Manager/BonusRequestManager.h"
#include "Model/User.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"
#include "support/TestEnvironment.h"

namespace {

class BonusResult : public BonusFixture {
protected:
    void SetUp() override {
        BonusFixture::SetUp();
        // As a bonus game leaves the machine: reels and bottom panel hidden, script nodes.
        reels_->setVisible(false);
        hud_->setBottomPanelVisible(false);
        scene_->getLittleGameNode()->addChild(pf::Node::create());
    }
    // User is a singleton, so globals and login type set by one test would carry over to the next
    // without this reset.
    void TearDown() override {
        setGlobals("{}");
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        BonusFixture::TearDown();
    }
    // The mark is taken before the popup opens, so that count() includes the sounds made by
    // opening it. The first popup among the scene's children is returned, or null if none was
    // built. A test that opens several must therefore close each one before the next, or it would
    // get the old one back.
    BonusResultLayer* openPopup(int win, int multiple) {
        mark_ = pf::audio::SimpleAudio::recordedCalls().size();
        BonusRequestManager::getInstance()->showBonusResultLayer(win, multiple);
        for (pf::Node* child : scene_->getChildren())
            if (auto* popup = dynamic_cast<BonusResultLayer*>(child)) return popup;
        return nullptr;
    }
    static void setGlobals(const std::string& text) {
        rapidjson::Document values;
        pf::parseJson(&values, text);
        User::getInstance()->setGlobalValues(values);
    }
    static std::string textOf(BonusResultLayer* popup, int tag) {
        pf::ui::Widget* widget = pf::ui::Helper::seekWidgetByTag(popup, tag);
        if (auto* text = dynamic_cast<pf::ui::Text*>(widget)) return text->getString();
        if (auto* label = dynamic_cast<pf::ui::TextBMFont*>(widget)) return label->getString();
        return "<none>";
    }
    // Undoes what SetUp arranged: the reels are visible again and the node added to the
    // little-game node is gone.
    void expectMachineRestored() {
        EXPECT_TRUE(reels_->isVisible());
        EXPECT_EQ(scene_->getLittleGameNode()->getChildrenCount(), 0u);
    }
    // The audio calls `call` since the popup was opened.
    int count(const char* call) const {
        const std::vector<pf::audio::AudioCall> calls = pf::audio::SimpleAudio::recordedCalls();
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, starting at the first call made after
        // the mark.
        for (std::size_t i = mark_; i < calls.size(); ++i) n += calls[i].call == call;
        return n;
    }

    // Number of audio calls already recorded when the popup was last opened.
    std::size_t mark_ = 0;
};

}  // namespace

// The total is win × bet × multiple, here 120 × 100 × 2 = 24,000, and the formula text uses the
// same separators. Each case presses finish, which closes the popup and reports its total, so
// reported_ ends up with one entry per case, in order.
TEST_F(BonusResult, ShowsTheTotalOfWinBetAndMultiple) {
    ASSERT_EQ(hud_->getBet(), 100);
    struct Case {
        int win;
        int multiple;
        const char* formula;
        const char* total;
    };
    const Case cases[] = {
        {120, 2, "24,000 = 120 X 100 X 2", "24,000"},
        {0, 3, "0 = 0 X 100 X 3", "0"},
        // Past 32 bits the total stays exact.
        {2000000, 20, "4,000,000,000 = 2,000,000 X 100 X 20", "4,000,000,000"},
        // A negative win from a script counts as 0.
        {-5, 2, "0 = 0 X 100 X 2", "0"},
    };
    for (const Case& c : cases) {
        BonusResultLayer* popup = openPopup(c.win, c.multiple);
        ASSERT_NE(popup, nullptr) << c.formula;
        EXPECT_EQ(textOf(popup, BonusResultLayer::kFormulaTextTag), c.formula);
        EXPECT_EQ(textOf(popup, BonusResultLayer::kTotalLabelTag), c.total);
        popup->finishButtonButtonPressed(nullptr);
    }
    EXPECT_EQ(reported_, (std::vector<long long>{24000, 0, 4000000000LL, 0}));
}

// Covers three ways to report twice: the tap, a second press and the automatic close. Only the
// first may count.
TEST_F(BonusResult, FinishReportsOnceAndRestoresTheMachine) {
    BonusResultLayer* popup = openPopup(0, 4);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(count("stopBackgroundMusic"), 1);
    EXPECT_EQ(count("playEffect"), 1);
    // Closing removes the popup from the scene. The reference allows the second press and the
    // parent check afterwards.
    popup->retain();
    tapOn(pf::ui::Helper::seekWidgetByTag(popup, BonusResultLayer::kFinishButtonTag));
    popup->finishButtonButtonPressed(nullptr);  // a second press after the close
    // 700 steps go past the 600 after which an untouched popup closes by itself.
    step(700);                                  // and the timer no longer runs
    EXPECT_EQ(reported_, (std::vector<long long>{0}));
    EXPECT_EQ(popup->getParent(), nullptr);
    // One stop came from opening and one from closing. Closing by hand leaves the sound effects
    // playing, unlike the timed close.
    EXPECT_EQ(count("stopBackgroundMusic"), 2);
    EXPECT_EQ(count("stopAllEffects"), 0);
    expectMachineRestored();
    popup->release();
}

// Ten seconds are 600 steps, so nothing is reported after 599 and the next step closes the popup
// with 3 × 100 × 2 = 600. The timed close also stops the effects. The 700 further steps would
// reveal a timer that repeats.
TEST_F(BonusResult, ClosesByItselfTenSecondsLaterReportingOnce) {
    BonusResultLayer* popup = openPopup(3, 2);
    ASSERT_NE(popup, nullptr);
    step(599);
    EXPECT_TRUE(reported_.empty());
    EXPECT_NE(popup->getParent(), nullptr);
    step();
    EXPECT_EQ(reported_, (std::vector<long long>{600}));
    EXPECT_EQ(count("stopAllEffects"), 1);
    expectMachineRestored();
    step(700);
    EXPECT_EQ(reported_.size(), 1u);
}

// The button is present in each case and only its visibility changes. It takes a Facebook login,
// and a WeChatControl of "0" hides it. A missing value counts as switched on, and "1" does not
// show the button to a guest.
TEST_F(BonusResult, TheShareButtonShowsForFacebookUnlessSwitchedOff) {
    struct Case {
        User::ThirdLoginType login;
        const char* globals;
        bool shown;
    };
    const Case cases[] = {
        {User::THIRD_LOGIN_GUEST, "{}", false},
        {User::THIRD_LOGIN_FACEBOOK, "{}", true},
        {User::THIRD_LOGIN_FACEBOOK, R"({"WeChatControl": "1"})", true},
        {User::THIRD_LOGIN_FACEBOOK, R"({"WeChatControl": "0"})", false},
        {User::THIRD_LOGIN_GUEST, R"({"WeChatControl": "1"})", false},
    };
    for (const Case& c : cases) {
        User::getInstance()->setThirdLoginType(c.login);
        setGlobals(c.globals);
        BonusResultLayer* popup = openPopup(1, 1);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getShareButton(), nullptr);
        EXPECT_EQ(popup->getShareButton()->isVisible(), c.shown) << c.login << " " << c.globals;
        popup->finishButtonButtonPressed(nullptr);
    }
}

// The replacement layout has a plain Layer as its root, so loading it gives no BonusResultLayer.
// The win must not be lost with the popup: 7 × 100 × 3 = 2100 is reported at once, without a
// button press or a step.
TEST_F(BonusResult, WithoutItsPopupTheBonusStillPaysAndRestoresTheMachine) {
    pf::test::TempDir layouts;
    layouts.write(BonusResultLayer::kLayoutFile, R"({"layout": 1, "root": {"kind": "Layer"}})");
    // The temporary folder is put ahead of the existing search paths, and the path cache is
    // cleared so that an earlier lookup of the layout cannot return the real file.
    pf::FileUtils::getInstance()->addSearchPath(layouts.path(), true);
    pf::FileUtils::getInstance()->clearFullPathCache();
    EXPECT_EQ(openPopup(7, 3), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("BonusResultLayer.csb did not build a BonusResultLayer"));
    EXPECT_EQ(reported_, (std::vector<long long>{7 * 100 * 3}));
    expectMachineRestored();
}
