/*
 * Builds a TabBar with three buttons inside a popup and checks how it ties buttons, pages and
 * badges together. Pages are added before the popup is shown; showing it makes the bar enter and
 * select the first page. From there a test selects by tap or by call, or dispatches the badge and
 * remove events, and reads the result from the nodes. Many misuse cases are checked through the
 * log, because a failed assert is recorded there and the test carries on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "FakeImages.h"
#include "Game/Popup/PopupUILayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Game/Widget/TabBar.h"
#include "Game/Widget/TabBarProtocol.h"
#include "Utils/Notifications.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/TouchInjector.h"
#include "pf/files/FileUtils.h"
#include "pf/graphics/TextureCache.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/ImageView.h"
#include "pf/ui/Layout.h"
#include "pf/ui/Text.h"
#include "platform/FrameFixture.h"
#include "support/TestEnvironment.h"

namespace {

// Title colours of the chosen tab and of the others.
const pf::Color3B kYellow{255, 233, 108};
const pf::Color3B kWhite{255, 255, 255};

// A page that records its selections and reports a badge number.
class Page : public pf::Node, public TabBarProtocol {
public:
    static Page* create() {
        Page* page = pf::createAutoreleased<Page>();
        page->setContentSize(pf::Size(300, 200));
        return page;
    }
    void tabSelected() override {
        ++selections;
        // Captures the visibility during the call, which a test could not observe afterwards
        // because the page is shown by then.
        hiddenWhenSelected = !isVisible();
    }
    int getTabBadgeNumber() override { return badge; }

    int selections = 0;
    bool hiddenWhenSelected = false;
    int badge = 0;
};

class TabBarTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The buttons load these by relative name, so the files must exist and their folder must
        // be a search path before a bar is built.
        for (const char* name :
             {"Friend/TabButton.png", "Friend/TabButtonPressed.png", "Friend/TabButtonSelected.png"}) {
            images_.write(name, game_test::pngText(120, 50));
        }
        // Copied before the temporary folder is added, so that TearDown can put back exactly the
        // earlier list.
        searchPaths_ = pf::FileUtils::getInstance()->getSearchPaths();
        pf::FileUtils::getInstance()->addSearchPath(images_.path(), true);
        popup_ = pf::createAutoreleased<PopupUILayer>();
    }
    void TearDown() override {
        pf::FileUtils::getInstance()->setSearchPaths(searchPaths_);
        // Each test writes its images anew under the same names, so textures cached from them are
        // dropped as well.
        pf::TextureCache::getInstance()->removeAllTextures();
        SceneFixture::TearDown();
    }

    // A bar laid out as in the popups' layouts, initialised as the loader would.
    TabBar* buildBar(const std::string& customData = "") {
        TabBar* bar = TabBar::create();
        // Custom data is attached before the bar is initialised, where settings such as
        // titleFontSize take effect.
        if (!customData.empty()) pf::setCustomProperty(bar, customData);
        pf::ui::Layout* strip = pf::ui::Layout::create();
        strip->setName("Panel_1");
        strip->setContentSize(pf::Size(600, 60));
        bar->addChild(strip);
        for (int i = 1; i <= 3; ++i) {
            pf::ui::Button* button =
                pf::ui::Button::create("Friend/TabButton.png", "Friend/TabButtonPressed.png");
            button->setName("Button_" + std::to_string(i));
            // Centres at x = 100, 300 and 500, which is what the tap positions in the tests rely
            // on.
            button->setPosition(static_cast<float>(100 + 200 * (i - 1)), 30);
            pf::ui::ImageView* badge = pf::ui::ImageView::create();
            badge->setName("BadgeBG");
            pf::ui::Text* text = pf::ui::Text::create("", "Arial", 16);
            text->setName("BadgeText");
            badge->addChild(text);
            button->addChild(badge);
            strip->addChild(button);
        }
        pf::ui::Layout* area = pf::ui::Layout::create();
        area->setName("Panel_2");
        area->setContentSize(pf::Size(600, 400));
        area->setPosition(0, 60);
        bar->addChild(area);
        // Runs once the named buttons, badges and both panels are in place, as it would after a
        // layout has been loaded. Pages may be added only after this.
        bar->initAfterCreateNode();
        popup_->addChild(bar);
        bar->setParentPopupUILayer(popup_);
        return bar;
    }

    static pf::ui::Button* button(TabBar* bar, int i) {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByName(bar, "Button_" + std::to_string(i)));
    }
    // The search starts at the button because all three badges share one name; from the bar it
    // could return another tab's badge.
    static pf::Node* badge(TabBar* bar, int i) { return pf::findDescendantByName(button(bar, i), "BadgeBG"); }
    static std::string badgeText(TabBar* bar, int i) {
        return static_cast<pf::ui::Text*>(pf::findDescendantByName(button(bar, i), "BadgeText"))->getString();
    }
    // The chosen tab's look, and the others' (for the tabs with pages).
    static void expectSelected(TabBar* bar, int chosen, int tabs) {
        for (int i = 1; i <= tabs; ++i) {
            pf::ui::Button* b = button(bar, i);
            // Buttons are named from 1, tab indexes start at 0.
            const bool selected = i - 1 == chosen;
            // The chosen button takes no touches and is drawn above its neighbours, 10 against 5.
            EXPECT_EQ(b->isTouchEnabled(), !selected) << i;
            EXPECT_EQ(b->getLocalZOrder(), selected ? 10 : 5) << i;
            EXPECT_EQ(b->getTitleColor(), selected ? kYellow : kWhite) << i;
            if (selected) {
                EXPECT_EQ(b->getNormalFile().file, "Friend/TabButtonSelected.png");
                EXPECT_EQ(b->getPressedFile().file, "Friend/TabButtonSelected.png");
            }
        }
        EXPECT_EQ(bar->getSelectedIndex(), chosen);
    }

    pf::test::TempDir images_;
    std::vector<std::string> searchPaths_;
    PopupUILayer* popup_ = nullptr;
};

TEST_F(TabBarTest, TwoPagesShowTwoTabsAndTheFirstIsSelectedOnEntering) {
    TabBar* bar = buildBar("{\"titleFontSize\": 26}");
    Page* friends = Page::create();
    Page* gifts = Page::create();
    bar->addTabNode(friends, "Friends");
    bar->addTabNode(gifts, "Gifts");

    EXPECT_EQ(bar->getTabCount(), 2);
    // Adding pages selects nothing; the index stays -1 until the bar enters.
    EXPECT_EQ(bar->getSelectedIndex(), -1);
    // The button without a page is hidden, yet it gets its tag and font size like the others.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(button(bar, i)->isVisible(), i <= 2) << i;
        EXPECT_EQ(button(bar, i)->getTag(), i - 1);
        EXPECT_FLOAT_EQ(button(bar, i)->getTitleFontSize(), 26);
    }
    EXPECT_EQ(button(bar, 1)->getTitleText(), "Friends");
    EXPECT_EQ(button(bar, 2)->getTitleText(), "Gifts");
    pf::Node* area = pf::findDescendantByName(bar, "Panel_2");
    EXPECT_EQ(area->getLocalZOrder(), 1);
    for (Page* page : {friends, gifts}) {
        EXPECT_EQ(page->getParent(), area);
        EXPECT_EQ(page->getTabBar(), bar);
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(page->getAnchorPoint(), pf::Vec2(0.5f, 0.5f));
        // The middle of the 600 × 400 area; with the anchor at its centre, a page of any size ends
        // up centred.
        EXPECT_EQ(page->getPosition(), pf::Vec2(300, 200));
    }

    popup_->showUI(false);  // the bar enters and its transition finishes

    EXPECT_EQ(friends->selections, 1);
    // tabSelected() runs before the page is made visible, so a page can fill itself in without
    // showing its old content.
    EXPECT_TRUE(friends->hiddenWhenSelected);
    EXPECT_TRUE(friends->isVisible());
    EXPECT_FALSE(gifts->isVisible());
    EXPECT_EQ(gifts->selections, 0);
    expectSelected(bar, 0, 2);
}

TEST_F(TabBarTest, TappingATabSelectsItsPage) {
    TabBar* bar = buildBar();
    Page* friends = Page::create();
    Page* gifts = Page::create();
    bar->addTabNode(friends, "Friends");
    bar->addTabNode(gifts, "Gifts");
    popup_->showUI(false);

    // The centre of Button_2, at x = 100 + 200 and y = 30.
    pf::TouchInjector::tap(pf::Vec2(300, 30));
    EXPECT_EQ(gifts->selections, 1);
    EXPECT_TRUE(gifts->isVisible());
    EXPECT_FALSE(friends->isVisible());
    expectSelected(bar, 1, 2);
    // The tab that lost the selection must get both of its own pictures back, since selecting it
    // had replaced them with the selected one.
    EXPECT_EQ(button(bar, 1)->getNormalFile().file, "Friend/TabButton.png");
    EXPECT_EQ(button(bar, 1)->getPressedFile().file, "Friend/TabButtonPressed.png");

    // The selected tab is not touchable: tapping it again selects nothing.
    pf::TouchInjector::tap(pf::Vec2(300, 30));
    EXPECT_EQ(gifts->selections, 1);
}

TEST_F(TabBarTest, SelectedTabCallsTabSelectedAgainForTheCurrentTab) {
    TabBar* bar = buildBar();
    Page* friends = Page::create();
    Page* gifts = Page::create();
    bar->addTabNode(friends, "Friends");
    bar->addTabNode(gifts, "Gifts");
    popup_->showUI(false);

    bar->selectedTab(0);
    // One selection came from entering and one from this call. Unlike a tap, a direct call for the
    // current tab goes through and notifies the page again.
    EXPECT_EQ(friends->selections, 2);
    expectSelected(bar, 0, 2);
    bar->selectedTab(1);
    expectSelected(bar, 1, 2);

    pf::LogRecorder::clear();
    // Index 2 has a button but no page, and -1 is the value for no selection; both must leave tab
    // 1 chosen and its page visible.
    bar->selectedTab(2);  // a tab without a page
    bar->selectedTab(-1);
    EXPECT_EQ(bar->getSelectedIndex(), 1);
    EXPECT_TRUE(gifts->isVisible());
}

TEST_F(TabBarTest, BadgesShowTheNumbersAndTheRefreshEventUpdatesThem) {
    TabBar* bar = buildBar();
    Page* friends = Page::create();
    Page* gifts = Page::create();
    friends->badge = 3;
    bar->addTabNode(friends, "Friends");
    bar->addTabNode(gifts, "Gifts");
    popup_->showUI(false);

    EXPECT_TRUE(badge(bar, 1)->isVisible());
    EXPECT_EQ(badgeText(bar, 1), "3");
    // A number of zero hides the badge instead of showing "0".
    EXPECT_FALSE(badge(bar, 2)->isVisible());

    // These are plain fields, so the bar has no way to notice the change; the event makes it ask
    // each page again.
    friends->badge = 0;
    gifts->badge = 12;
    director()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_REFRESH_TABBAR_BADGE_NUMBER);
    EXPECT_FALSE(badge(bar, 1)->isVisible());
    EXPECT_TRUE(badge(bar, 2)->isVisible());
    EXPECT_EQ(badgeText(bar, 2), "12");
}

TEST_F(TabBarTest, UnparsableCustomDataBindsNothing) {
    pf::LogRecorder::clear();
    // Not valid JSON: the key has no quotes and the closing brace is missing.
    TabBar* bar = buildBar("{titleFontSize: 26");
    EXPECT_TRUE(pf::LogRecorder::contains("解析json出错:"));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: "));

    Page* page = Page::create();
    pf::LogRecorder::clear();
    bar->addTabNode(page, "Friends");
    // With no buttons or panel bound, the page is refused outright: it gets no parent, no count
    // and no title.
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(bar->getTabCount(), 0);
    EXPECT_EQ(button(bar, 1)->getTitleText(), "");

    popup_->showUI(false);
    EXPECT_TRUE(pf::LogRecorder::contains("TabBar未添加任何节点"));
    EXPECT_EQ(bar->getSelectedIndex(), -1);
    // No listener was registered: the events reach nothing of the bar.
    popup_->retain();
    director()->getEventDispatcher()->dispatchCustomEvent(NOTIFICATION_TABLAYER_REMOVEFROMPARENT, page);
    // Still in the scene, so the remove event did not close the popup.
    EXPECT_EQ(popup_->getParent(), scene_);
    popup_->release();
}

TEST_F(TabBarTest, AtMostThreeTabs) {
    TabBar* bar = buildBar();
    // One page for each of the three buttons; a fourth has no button to go with.
    for (const char* title : {"A", "B", "C"}) bar->addTabNode(Page::create(), title);
    Page* fourth = Page::create();
    pf::LogRecorder::clear();
    bar->addTabNode(fourth, "D");
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 最多只能有三个tab"));
    EXPECT_EQ(fourth->getParent(), nullptr);
    EXPECT_EQ(bar->getTabCount(), 3);
}

TEST_F(TabBarTest, PagesWithoutSizeOrProtocolAreLogged) {
    TabBar* bar = buildBar();
    // Breaks two rules at once: it has no content size and is not a TabBarProtocol.
    pf::Node* plain = pf::Node::create();
    pf::LogRecorder::clear();
    bar->addTabNode(plain, "Plain");
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 传入node需要先设置contentsize"));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: tab bar layer 需要继承TabBarProtocol"));
    // Both failures are logged but do not stop the page from being added and counted.
    EXPECT_EQ(bar->getTabCount(), 1);
    EXPECT_NE(plain->getParent(), nullptr);

    pf::LogRecorder::clear();
    popup_->showUI(false);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: tab bar layer 需要继承TabBarProtocol"));
    // Selecting such a page moves the index to 0, but the page stays hidden because it cannot be
    // told of the selection.
    EXPECT_FALSE(plain->isVisible());
    EXPECT_EQ(bar->getSelectedIndex(), 0);
}

TEST_F(TabBarTest, RemoveEventClosesThePopupOfOneOfItsPages) {
    TabBar* bar = buildBar();
    Page* page = Page::create();
    bar->addTabNode(page, "Friends");
    popup_->showUI(false);
    // Closing the popup takes it out of the scene, which could free it; this reference keeps it
    // alive for the checks after that and is given back at the end.
    popup_->retain();
    pf::EventDispatcher* dispatcher = director()->getEventDispatcher();

    pf::LogRecorder::clear();
    // An event without a page is logged and closes nothing.
    dispatcher->dispatchCustomEvent(NOTIFICATION_TABLAYER_REMOVEFROMPARENT);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 缺少layer指针"));
    // Every bar that listens gets this event, so a node that is not one of its own pages must not
    // close its popup.
    pf::Node* stranger = pf::Node::create();
    dispatcher->dispatchCustomEvent(NOTIFICATION_TABLAYER_REMOVEFROMPARENT, stranger);
    EXPECT_EQ(popup_->getParent(), scene_);

    // The page is the bar's own this time, but there is no popup to close, so this too ends in the
    // log.
    bar->setParentPopupUILayer(nullptr);
    pf::LogRecorder::clear();
    dispatcher->dispatchCustomEvent(NOTIFICATION_TABLAYER_REMOVEFROMPARENT, page);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 未设置ParentCommonUILayer"));
    EXPECT_EQ(popup_->getParent(), scene_);

    bar->setParentPopupUILayer(popup_);
    dispatcher->dispatchCustomEvent(NOTIFICATION_TABLAYER_REMOVEFROMPARENT, page);
    // With page and popup both known, the popup leaves the scene, and the UI stack must drop it as
    // well so no entry is left behind.
    EXPECT_EQ(popup_->getParent(), nullptr);
    EXPECT_FALSE(UIStackManager::getInstance()->hasUILayer(popup_));
    popup_->release();
}

TEST_F(TabBarTest, ReaderFacingParts) {
    TabBar* bar = buildBar();
    // An empty function converts to false: the bar offers no click callback for the name asked
    // for.
    EXPECT_FALSE(static_cast<bool>(bar->onLocateClickCallback("anything")));
    EXPECT_EQ(bar->getParentPopupUILayer(), popup_);
}

}  // namespace
