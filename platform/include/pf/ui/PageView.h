#pragma once
// A horizontal pager: pages (panels) side by side, each sized to the view, one shown
// at a time. Pages are children of the inner container, retained by the pager. Anchor
// (0, 0); touch-enabled. A drag that ends snaps to the nearest page. Main thread only.

#include <sys/types.h>

#include <functional>

#include "pf/ui/ScrollView.h"

namespace pf::ui {

class PageView : public ScrollView {
public:
    enum class EventType { PAGE_TURNING };
    using PageCallback = std::function<void(Ref*, EventType)>;

    static PageView* create();
    ~PageView() override;
    bool init() override;
    // "PageView".
    std::string getDescription() const override;

    // Appends `page` (null is ignored); placed at once.
    void addPage(Layout* page);
    void removeAllPages();
    const RefVector<Layout>& getPages() const { return pages_; }
    ssize_t getCurrentPageIndex() const { return current_; }
    // Jumps to page `index` (clamped) at once and sends PAGE_TURNING.
    void scrollToPage(ssize_t index);
    // Replaces the page listener (never copied by clone()).
    void addEventListener(PageCallback callback) { pageCallback_ = std::move(callback); }

    // Sizes the pages to the view and puts page i at x = i × view width.
    void doLayout() override;

protected:
    Widget* createCloneInstance() override;
    void copyClonedWidgetChildren(Widget* model) override;
    void onSizeChanged() override;
    void handleTouch(TouchEventType type, Widget* sender, Touch* touch) override;

private:
    RefVector<Layout> pages_;
    ssize_t current_ = 0;
    PageCallback pageCallback_;
};

}  // namespace pf::ui
