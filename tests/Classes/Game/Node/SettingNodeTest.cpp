// The top bar's settings menu from the packaged "TopNode.csb": its buttons by the rate-us
// switch, what each press opens (or the store's rate page), that every press folds the
// menu away, and the added button's placement.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Popup/DialogFixture.h"
#include "Classes/Model/UserTestSupport.h"
#include "Classes/Net/HttpFixture.h"
#include "Game/Layer/AboutLayer.h"
#include "Game/Layer/SettingLayer.h"
#include "Game/Node/SettingNode.h"
#include "Game/Node/TopNode.h"
#include "Model/RateUsRecord.h"
#include "Model/User.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

// The tests on the packaged layout get their menu from buildMenu, which loads the top bar, takes
// the menu out of it by tag 29 and shows it; they then tap its buttons or call the menu directly.
// opened() reads the outcome back by turning the popup stack and the stored rating into one Opens
// value. The user, the rating and the popup stack outlive a menu, so they are reset around each
// test or between the cases of a loop. The last test loads a small layout of its own instead, to
// see what happens when a button is absent.
enum Opens { kNothing, kSettingPage, kAboutPage, kRatePage };

class SettingNodeTest : public HttpFixture {
protected:
    void SetUp() override {
        HttpFixture::SetUp();
        ResetUserForTest();
        // Comes after the user reset, which could otherwise undo it; the test that counts button
        // sounds needs sound switched on.
        User::getInstance()->setIsPlaySound(true);
        forgetRating();
    }
    void TearDown() override {
        forgetRating();
        ResetUserForTest();
        HttpFixture::TearDown();
    }
    // opened() relies on this: with a rating left over from an earlier press, an empty popup stack
    // would read as kRatePage instead of kNothing.
    static void forgetRating() {
        pf::UserDefault::getInstance()->deleteValueForKey(rate_us::versionKey());
        pf::UserDefault::getInstance()->flush();
    }
    // Call this before loading the layout. The menu settles its button list while it is being
    // created, as the last test shows by reading the list right after createNode.
    static void setRateUsSwitch(bool on) {
        AppInfo info;
        info.showRateUsDialog = on;
        info.rateUsUrl = "https://store.example/rate";
        User::getInstance()->setAppInfo(info);
    }
    // The menu of a top bar built from its layout with the rate-us switch `on`, unfolded.
    SettingNode* buildMenu(bool on) {
        setRateUsSwitch(on);
        auto* bar = dynamic_cast<TopNode*>(pf::LayoutLoader::createNode("TopNode.csb", csbNodeLoadCallback));
        // EXPECT with an explicit return, because gtest's ASSERT macros return no value and cannot
        // be used in a function that returns a pointer. Callers assert on the result.
        EXPECT_NE(bar, nullptr);
        if (!bar) return nullptr;
        bar->initAfterCreateNode();
        bar->setPosition(pf::Vec2(0, 550));
        scene_->addChild(bar);
        auto* menu = dynamic_cast<SettingNode*>(pf::findDescendantByTag(bar, 29));
        EXPECT_NE(menu, nullptr);
        if (!menu) return nullptr;
        EXPECT_FALSE(menu->isVisible());  // the bar hides it
        // Without this, a later check that the menu is hidden would pass even if the press did
        // nothing.
        menu->setVisible(true);
        return menu;
    }
    // Keeps the order of the menu's list, so comparing the result checks the order as well as the
    // set of buttons.
    static std::vector<int> tagsOf(const SettingNode* menu) {
        std::vector<int> tags;
        for (const pf::ui::Button* button : menu->getButtons()) tags.push_back(button->getTag());
        return tags;
    }
    static pf::ui::Button* buttonTagged(const SettingNode* menu, int tag) {
        for (pf::ui::Button* button : menu->getButtons())
            if (button->getTag() == tag) return button;
        return nullptr;
    }
    static std::string caption(pf::Node* menu, int tag) {
        auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByTag(menu, tag));
        return text ? text->getString() : "<none>";
    }
    // What the last press opened.
    static Opens opened() {
        // An open popup takes precedence over the rating. The rate page puts nothing on the stack,
        // so it is recognised by an empty stack together with a stored rating.
        const auto& popups = UIStackManager::getInstance()->getStack();
        if (popups.empty()) return rate_us::versionRated() ? kRatePage : kNothing;
        if (dynamic_cast<SettingLayer*>(popups.back())) return kSettingPage;
        if (dynamic_cast<AboutLayer*>(popups.back())) return kAboutPage;
        return kNothing;
    }
};

TEST_F(SettingNodeTest, TheRateUsSwitchDecidesBetweenThreeButtonsAndTwo) {
    struct Case {
        bool rateUs;
        std::vector<int> tags;
        float bottomY;
        const char* topCaption;
    };
    // Switching off drops tag 3, and the button with tag 2 takes over the "SETTINGS" caption while
    // the bottom button moves to its two-button height.
    const Case cases[] = {
        {true, {2, 3, 4}, -267.75f, "RATE US"},
        {false, {2, 4}, SettingNode::kTwoButtonBottomY, "SETTINGS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rateUs ? "switch on" : "switch off");
        // Bars from earlier cases stay in the scene; the lookup by tag starts at the new bar, so
        // they cannot be mistaken for it.
        SettingNode* menu = buildMenu(c.rateUs);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(tagsOf(menu), c.tags);
        EXPECT_EQ(menu->getChildByName("_middleButton") != nullptr, c.rateUs);
        ASSERT_NE(menu->getChildByName("_bottomButton"), nullptr);
        EXPECT_EQ(menu->getChildByName("_bottomButton")->getPositionY(), c.bottomY);
        EXPECT_EQ(caption(menu, 6), c.topCaption);
        EXPECT_EQ(menu->getOrigin(), menu->getPosition());
    }
}

TEST_F(SettingNodeTest, EachPressOpensItsPageWithTheButtonSoundAndFoldsTheMenuAway) {
    struct Case {
        bool rateUs;
        int tag;
        Opens opens;
    };
    // Tag 2 changes its meaning with the switch: settings when off, rating when on. Tag 4 opens
    // the about page either way.
    const Case cases[] = {
        {false, 2, kSettingPage}, {false, 4, kAboutPage}, {true, 2, kRatePage},
        {true, 3, kSettingPage},  {true, 4, kAboutPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rateUs ? "switch on, " : "switch off, ") + "tag " + std::to_string(c.tag));
        // Otherwise the rating stored by the {true, 2} case would make a later press that opens
        // nothing look like kRatePage.
        forgetRating();
        SettingNode* menu = buildMenu(c.rateUs);
        ASSERT_NE(menu, nullptr);
        pf::ui::Button* button = buttonTagged(menu, c.tag);
        ASSERT_NE(button, nullptr);
        pf::audio::SimpleAudio::clearRecordedCalls();
        tapOn(button);
        EXPECT_EQ(opened(), c.opens);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(buttonSoundCount(), 1);
        // Walks a copy, as removing popups may change the stack during the loop. A page left open
        // would hide the next result: the about page of {false, 4} would still be on top when
        // {true, 2} expects an empty stack.
        for (PopupUILayer* popup : std::vector<PopupUILayer*>(UIStackManager::getInstance()->getStack()))
            popup->removeUI();
    }
}

TEST_F(SettingNodeTest, AnotherSenderOnlyFoldsTheMenuAway) {
    SettingNode* menu = buildMenu(true);
    ASSERT_NE(menu, nullptr);
    pf::Node* stranger = pf::Node::create();
    stranger->setTag(5);
    menu->buttonClicked(stranger);
    // Shown again so that the final check proves the null sender folds the menu by itself.
    menu->setVisible(true);
    menu->buttonClicked(nullptr);
    EXPECT_EQ(opened(), kNothing);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(SettingNodeTest, AnAddedButtonIsACaptionedCloneOfTheSecondOneInTheFirstOnesPlace) {
    SettingNode* menu = buildMenu(true);
    ASSERT_NE(menu, nullptr);
    // Both pointers are taken before the insertion, which moves the second button from index 1 to
    // index 2.
    pf::ui::Button* first = menu->getButtons()[0];
    pf::ui::Button* second = menu->getButtons()[1];
    const pf::Vec2 firstPlace = first->getPosition();
    const pf::Vec2 origin = menu->getOrigin();

    menu->addNewButton("SHARE");
    ASSERT_EQ(menu->getButtons().size(), 4u);
    pf::ui::Button* added = menu->getButtons()[1];
    EXPECT_NE(added, second);
    EXPECT_EQ(added->getParent(), menu);
    EXPECT_EQ(added->getTag(), second->getTag());
    ASSERT_NE(added->getChildByName("text"), nullptr);
    EXPECT_EQ(dynamic_cast<pf::ui::Text*>(added->getChildByName("text"))->getString(), "SHARE");
    EXPECT_EQ(caption(second, 7), "SETTINGS");  // the model keeps its caption
    const float height = added->getContentSize().height;
    EXPECT_GT(height, 0);
    // The first button goes up by one height inside the menu while the menu goes down by the same
    // height, so it keeps its place on screen and the rest sit lower. With a height of 80, that is
    // +80 - 80 = 0 for the first button.
    EXPECT_EQ(added->getPosition(), firstPlace);
    EXPECT_EQ(first->getPosition(), firstPlace + pf::Vec2(0, height));
    EXPECT_EQ(menu->getPosition(), origin - pf::Vec2(0, height));

    // The clone keeps tag 3 of its model, which opens the settings page while the switch is on.
    tapOn(added);  // bound like the others
    EXPECT_EQ(opened(), kSettingPage);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(SettingNodeTest, AMenuWithoutItsButtonsGoesOnAndAddsNone) {
    pf::test::TempDir dir;
    dir.write("Menu.csb", R"({"layout": 1, "root": {"kind": "Node", "children": [
        {"kind": "Node", "class": "SettingNode", "name": "_settingNode", "children": [
          {"kind": "Button", "name": "_topButton", "tag": 2}]}]}})");
    pf::FileUtils::getInstance()->addSearchPath(dir.path(), true);
    // With the switch off the menu looks for tags 2 and 4. This layout has only 2, so the absent
    // one is logged and left out of the list.
    setRateUsSwitch(false);
    pf::Node* root = pf::LayoutLoader::createNode("Menu.csb", csbNodeLoadCallback);
    ASSERT_NE(root, nullptr);
    auto* menu = dynamic_cast<SettingNode*>(root->getChildByName("_settingNode"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tagsOf(menu), std::vector<int>{2});
    EXPECT_TRUE(pf::LogRecorder::contains("SettingNode: no widget with tag 4"));
    // The clone is modelled on the second button; with a single button in the list the call leaves
    // it as it was.
    menu->addNewButton("SHARE");
    EXPECT_EQ(tagsOf(menu), std::vector<int>{2});
}

}  // namespace
