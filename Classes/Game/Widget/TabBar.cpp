/*
 * Switches between pages that share one area, with one button per page. initAfterCreateNode must
 * run first: it finds the two panels and collects the buttons, which addTabNode then hands out in
 * order. A page's index, its button's index and that button's tag are the same number, and
 * selection, badges and lookups all depend on this. Taps, selectedTab and the first selection
 * after the enter transition all end in buttonSelected, which alone swaps the pages. Two custom
 * events refresh the badges and close the surrounding popup.
 */
#include "Game/Widget/TabBar.h"

#include <rapidjson/document.h>

#include "Game/Popup/PopupUILayer.h"
#include "Game/Widget/TabBarProtocol.h"
#include "Manager/SoundManager.h"
#include "Utils/Notifications.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Layout.h"
#include "pf/ui/Text.h"

namespace {

const char* const kTabNormal = "Friend/TabButton.png";
const char* const kTabPressed = "Friend/TabButtonPressed.png";
const char* const kTabSelected = "Friend/TabButtonSelected.png";
const pf::Color3B kSelectedTitle{255, 233, 108};
const pf::Color3B kTitle{255, 255, 255};
constexpr int kSelectedZ = 10;
constexpr int kButtonZ = 5;
const char* const kNotProtocol = "tab bar layer 需要继承TabBarProtocol";

}  // namespace

TabBar* TabBar::create() { return pf::createAutoreleased<TabBar>(); }

void TabBar::onEnter() { Node::onEnter(); }

void TabBar::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (pages_.empty()) pf::log("TabBar未添加任何节点");
    refreshBadgeNum();
    // An index of -1 means that nothing has been selected yet. A tab chosen earlier through
    // selectedTab, or before the bar was entered again, is therefore kept.
    if (selectedIndex_ != -1 || pages_.empty()) return;
    // With the index already 0, buttonSelected sees the same button as old and new, so it skips
    // restoring the normal pictures and only applies the selected ones.
    selectedIndex_ = 0;
    buttonSelected(tabButton(0), false);
}

pf::ui::Widget::ClickCallback TabBar::onLocateClickCallback(const std::string& name) {
    (void)name;
    // No handler is offered by name, since the tab buttons get theirs in bindTabButtons.
    return nullptr;
}

void TabBar::initAfterCreateNode() {
    parentPopup_ = nullptr;
    pages_.clear();
    tabButtons_.clear();
    tabCount_ = 0;
    selectedIndex_ = -1;

    buttonStrip_ = dynamic_cast<pf::ui::Layout*>(pf::findDescendantByName(this, "Panel_1"));
    pageArea_ = dynamic_cast<pf::ui::Layout*>(pf::findDescendantByName(this, "Panel_2"));
    if (pageArea_) pageArea_->setLocalZOrder(1);

    int titleFontSize = 0;
    // Malformed JSON ends the set-up here with no buttons collected, so every later addTabNode
    // finds no free button and adds nothing.
    if (!readTitleFontSize(&titleFontSize)) return;
    if (!buttonStrip_ || !pageArea_) {
        pf::log("TabBar: the layout lacks \"Panel_1\" or \"Panel_2\"; no tab can be added");
        return;
    }
    bindTabButtons(titleFontSize);
    registerListeners();
}

// Returns false only for text that does not parse. Empty data, a non-object, or a missing or
// non-integer member leaves *size as it was: {"titleFontSize": 24} yields 24, but 24.5 is not an
// int and is passed over.
bool TabBar::readTitleFontSize(int* size) {
    const std::string data = pf::getCustomProperty(this);
    if (data.empty()) return true;
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = pf::parseJson(&document, data);
    if (!parsed) {
        pf::log("解析json出错:%d", static_cast<int>(parsed.Code()));
        PF_ASSERT(false, "");
        return false;
    }
    if (!document.IsObject()) return true;
    const auto member = document.FindMember("titleFontSize");
    if (member != document.MemberEnd() && member->value.IsInt()) *size = member->value.GetInt();
    return true;
}

// Collection stops at the first missing name, so the list has no holes: without "Button_2", a
// "Button_3" is not used either.
void TabBar::bindTabButtons(int titleFontSize) {
    for (int i = 1; i <= MAX_TABS; ++i) {
        const std::string name = "Button_" + std::to_string(i);
        auto* button = dynamic_cast<pf::ui::Button*>(pf::ui::Helper::seekWidgetByName(buttonStrip_, name));
        if (!button) {
            pf::log("TabBar: no button \"%s\" in \"Panel_1\"", name.c_str());
            return;
        }
        addButtonShadow_2755_2(button);
        // The tag is the index in tabButtons_ ("Button_3" has tag 2); buttonSelected uses it to
        // find the page and to recognise its own buttons.
        button->setTag(i - 1);
        button->addClickEventListener([this, button](pf::Ref*) { buttonSelected(button, true); });
        // Hidden until addTabNode gives the button a page, so buttons left over do not show.
        button->setVisible(false);
        button->setScale9Enabled(false);
        button->ignoreContentAdaptWithSize(true);
        // Zero means that no size was configured, and the button keeps its own.
        if (titleFontSize != 0) button->setTitleFontSize(static_cast<float>(titleFontSize));
        tabButtons_.push_back(button);
    }
}

void TabBar::registerListeners() {
    pf::EventDispatcher* dispatcher = getEventDispatcher();
    dispatcher->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(NOTIFICATION_TABLAYER_REMOVEFROMPARENT,
                                        [this](pf::EventCustom* event) { onRemovePage(event); }),
        this);
    dispatcher->addEventListenerWithSceneGraphPriority(
        pf::EventListenerCustom::create(NOTIFICATION_REFRESH_TABBAR_BADGE_NUMBER,
                                        [this](pf::EventCustom*) { refreshBadgeNum(); }),
        this);
}

// Closes the whole popup, not just one page, when the event names a page of this bar; a bar that
// does not hold the page ignores the event. The sender must store the pointer as a pf::Node*,
// because the address of another base class of the same object could differ and would then match
// no page.
void TabBar::onRemovePage(pf::EventCustom* event) {
    void* data = event->getUserData();
    if (!data) {
        PF_ASSERT(false, "缺少layer指针");
        return;
    }
    // Only compared with the pages, never used as a node.
    if (!pages_.contains(static_cast<pf::Node*>(data))) return;
    if (!parentPopup_) {
        PF_ASSERT(false, "未设置ParentCommonUILayer");
        return;
    }
    parentPopup_->removeUI();
}

// Null for an index out of range lets callers pass selectedIndex_ while it is still -1.
pf::ui::Button* TabBar::tabButton(int index) const {
    if (index < 0 || index >= static_cast<int>(tabButtons_.size())) return nullptr;
    return tabButtons_[static_cast<std::size_t>(index)];
}

pf::Node* TabBar::page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_.at(static_cast<std::size_t>(index));
}

// Gives the page the next unused button. A zero size or a page that is not a TabBarProtocol is
// only reported and the page is still added, whereas a null page, a full bar or a missing button
// leaves the bar unchanged.
void TabBar::addTabNode(pf::Node* pageNode, const std::string& title) {
    if (!pageNode) {
        PF_ASSERT(false, "addTabNode: null page");
        return;
    }
    const pf::Size& size = pageNode->getContentSize();
    PF_ASSERT(size.width != 0 && size.height != 0, "传入node需要先设置contentsize");
    if (pages_.size() >= static_cast<std::size_t>(MAX_TABS)) {
        PF_ASSERT(false, "最多只能有三个tab");
        return;
    }
    pf::ui::Button* button = tabButton(tabCount_);
    if (!button || !pageArea_) {
        pf::log("TabBar: no tab button for page %d, page not added", tabCount_);
        return;
    }

    pf::ui::Helper::doLayout(pageNode);
    pageNode->ignoreAnchorPointForPosition(false);
    // With the anchor in the middle and in use, the position below centres the page in the area
    // whatever its size.
    pageNode->setAnchorPoint(pf::Vec2(0.5f, 0.5f));
    const pf::Size& area = pageArea_->getContentSize();
    pageNode->setPosition(area.width / 2, area.height / 2);
    pageArea_->addChild(pageNode);
    if (auto* protocol = dynamic_cast<TabBarProtocol*>(pageNode)) {
        protocol->setTabBar(this);
    } else {
        PF_ASSERT(false, kNotProtocol);
    }
    pages_.pushBack(pageNode);
    pageNode->setVisible(false);

    // pages_ and tabCount_ grow together, which keeps the new page's index equal to its button's
    // tag.
    button->setVisible(true);
    button->setTitleText(title);
    ++tabCount_;
}

void TabBar::selectedTab(int index) {
    pf::ui::Button* button = tabButton(index);
    if (!button || !page(index)) {
        pf::log("TabBar: no tab %d to select", index);
        return;
    }
    buttonSelected(button, false);
}

void TabBar::buttonSelected(pf::ui::Button* button, bool playSound) {
    // The tag alone is not enough, since a foreign button may carry the same number; the button
    // stored under that tag must be this very one.
    if (!button || tabButton(button->getTag()) != button || !page(button->getTag())) {
        pf::log("TabBar: not a tab button with a page");
        return;
    }
    if (playSound) SoundManager::getInstance()->playButtonPressed(0);
    pf::ui::Button* oldButton = tabButton(selectedIndex_);
    for (pf::ui::Button* each : tabButtons_) each->setTouchEnabled(true);
    // The chosen button stops taking touches so that tapping the open tab does not select it
    // again; the loop before it re-enables the one chosen earlier.
    button->setTouchEnabled(false);
    if (oldButton && oldButton != button) {
        oldButton->loadTextureNormal(kTabNormal);
        oldButton->loadTexturePressed(kTabPressed);
    }
    button->loadTextureNormal(kTabSelected);
    button->loadTexturePressed(kTabSelected);
    // Hides the old page while selectedIndex_ still points to it. Going from tab 0 to tab 2, page
    // 0 is hidden here before the index becomes 2.
    if (pf::Node* oldPage = page(selectedIndex_)) oldPage->setVisible(false);

    selectedIndex_ = button->getTag();
    pf::Node* newPage = page(selectedIndex_);
    if (auto* protocol = dynamic_cast<TabBarProtocol*>(newPage)) {
        // The page is told before it becomes visible, so it can prepare its content first, and
        // selectedIndex_ already holds its index. Selecting the current tab again repeats this
        // call.
        protocol->tabSelected();
        newPage->setVisible(true);
    } else {
        PF_ASSERT(false, kNotProtocol);
    }
    restyleButtons(oldButton, button);
}

void TabBar::restyleButtons(pf::ui::Button* oldButton, pf::ui::Button* chosen) {
    for (pf::ui::Button* each : tabButtons_) each->setLocalZOrder(kButtonZ);
    chosen->setLocalZOrder(kSelectedZ);
    // The old title is reset first, so when old and chosen are the same button it still ends in
    // the selected colour.
    if (oldButton) oldButton->setTitleColor(kTitle);
    chosen->setTitleColor(kSelectedTitle);
}

// Asks each page for its number and shows it on the button of the same index. Zero hides the badge
// and leaves its text alone; a page without TabBarProtocol counts as zero, and a button without
// "BadgeBG" is skipped.
void TabBar::refreshBadgeNum() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        auto* protocol = dynamic_cast<TabBarProtocol*>(pages_.at(i));
        const int number = protocol ? protocol->getTabBadgeNumber() : 0;
        pf::ui::Button* button = tabButton(static_cast<int>(i));
        pf::Node* badge = button ? pf::findDescendantByName(button, "BadgeBG") : nullptr;
        if (!badge) continue;
        badge->setVisible(number != 0);
        if (number == 0) continue;
        if (auto* text = dynamic_cast<pf::ui::Text*>(pf::findDescendantByName(button, "BadgeText"))) {
            text->setString(std::to_string(number));
        }
    }
}
