#pragma once
// A strip of up to three tab buttons with one page per tab, placed in a popup's layout.
// The bar shows one page at a time, marks the chosen tab (selected picture, yellow
// title, drawn above the others, not touchable), tells the page it was selected, shows
// each page's badge number on its tab and closes its popup when one of its pages asks.
// Main thread only.
//
// Layout: the strip "Panel_1" holds the buttons "Button_1" .. "Button_3" (each with a
// badge "BadgeBG" and its text "BadgeText"); the pages go into "Panel_2". The editor data
// may set {"titleFontSize": n} for the tab titles.
//
// Use: after the layout is built, setParentPopupUILayer(popup), then addTabNode once per
// tab. When the bar's entering transition finishes (inside showUI), the first tab is
// selected without sound; selectedTab opens another one afterwards.
//
// Events (listened to from initAfterCreateNode while the bar is in the running scene):
// "NOTIFICATION_TABLAYER_REMOVEFROMPARENT" with a page of this bar as user data closes
// the parent popup with removeUI(); "NOTIFICATION_REFRESH_TABBAR_BADGE_NUMBER" runs
// refreshBadgeNum().

#include <string>
#include <vector>

#include "Game/Widget/LayoutNodeProtocol.h"
#include "pf/base/Ref.h"
#include "pf/scene/Node.h"
#include "pf/ui/WidgetCallbackHandler.h"

namespace pf {
class EventCustom;
namespace ui {
class Button;
class Layout;
}  // namespace ui
}  // namespace pf

class PopupUILayer;

class TabBar : public pf::Node, public LayoutNodeProtocol, public pf::ui::WidgetCallbackHandler {
public:
    // Maximum number of tabs.
    static constexpr int MAX_TABS = 3;

    // An empty bar; the layout loader's reader creates it. Autoreleased, null on failure.
    static TabBar* create();

    // Runs the base entry.
    void onEnter() override;
    // Runs the base hook, logs "TabBar未添加任何节点" when no page was added, refreshes
    // the badges and, while no tab is selected, selects the first one without sound.
    void onEnterTransitionDidFinish() override;

    // The layout binds no handler by name: always an empty callback.
    pf::ui::Widget::ClickCallback onLocateClickCallback(const std::string& name) override;
    // Finds the strip, the page area and the three buttons, applies the editor data and
    // registers the two event listeners. Unparsable editor data logs
    // "解析json出错:%d" and binds nothing: pages cannot be added then.
    void initAfterCreateNode() override;
    // The popup closed by "NOTIFICATION_TABLAYER_REMOVEFROMPARENT" (not owned).
    virtual PopupUILayer* getParentPopupUILayer() const { return parentPopup_; }
    virtual void setParentPopupUILayer(PopupUILayer* popup) { parentPopup_ = popup; }

    // Adds `page` (a node with a content size implementing TabBarProtocol) centred in the
    // page area, hidden, and shows the next tab button titled `title`, at once. A fourth
    // page, or a page without a tab button to show it, is logged and not added.
    void addTabNode(pf::Node* page, const std::string& title);
    // Selects tab `index` without the button sound, at once (again for the current one);
    // an index without a page is logged and ignored.
    void selectedTab(int index);
    // Selects the tab of `button` (one of this bar's buttons, with a page) at once. A tab
    // button's click calls it with `playSound` true, which plays the common button sound.
    void buttonSelected(pf::ui::Button* button, bool playSound);
    // Shows each page's badge number on its tab, or hides the badge for 0, at once.
    void refreshBadgeNum();

    // The index of the selected tab, -1 until the first selection.
    int getSelectedIndex() const { return selectedIndex_; }
    // The number of pages added.
    int getTabCount() const { return tabCount_; }

private:
    // Reads "titleFontSize" from the editor data into `size`; false on a parse error.
    bool readTitleFontSize(int* size);
    void bindTabButtons(int titleFontSize);
    void registerListeners();
    void onRemovePage(pf::EventCustom* event);
    // The tab button of `index`, or null.
    pf::ui::Button* tabButton(int index) const;
    // The page of `index`, or null.
    pf::Node* page(int index) const;
    void restyleButtons(pf::ui::Button* oldButton, pf::ui::Button* chosen);

    pf::ui::Layout* buttonStrip_ = nullptr;
    std::vector<pf::ui::Button*> tabButtons_;  // children of the strip, tags 0, 1, 2
    pf::ui::Layout* pageArea_ = nullptr;
    int tabCount_ = 0;
    int selectedIndex_ = -1;
    pf::RefVector<pf::Node> pages_;  // in the order added; retained
    PopupUILayer* parentPopup_ = nullptr;
};
