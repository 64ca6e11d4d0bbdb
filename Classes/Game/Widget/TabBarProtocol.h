#pragma once
// The interface of a page shown by a TabBar. The bar that holds the page is set when
// the page is added (not owned: the bar and the page live in the same popup).
// Main thread only.

class TabBar;

class TabBarProtocol {
public:
    virtual ~TabBarProtocol() = default;

    // The page became the selected one; called just before the bar makes it visible.
    virtual void tabSelected() = 0;
    // The number shown on the page's tab; 0 (the default) hides the badge.
    virtual int getTabBadgeNumber() { return 0; }

    // The bar holding this page, null until the page is added to one.
    TabBar* getTabBar() const { return tabBar_; }
    void setTabBar(TabBar* tabBar) { tabBar_ = tabBar; }

private:
    TabBar* tabBar_ = nullptr;
};
