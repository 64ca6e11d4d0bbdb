/*
 * Shows equally sized pages side by side in a scrolling container and snaps to one of them when a
 * drag ends. The page list and the current index are the shared state: doLayout sizes the
 * container and places the pages from them, and scrollToPage changes the index and shifts the
 * container to match.
 */
#include "pf/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace pf::ui {

PageView* PageView::create() { return createAutoreleased<PageView>(); }

PageView::~PageView() = default;

bool PageView::init() {
    if (!ScrollView::init()) return false;
    ScrollView::setDirection(Direction::HORIZONTAL);
    return true;
}

std::string PageView::getDescription() const { return "PageView"; }

void PageView::addPage(Layout* page) {
    if (!page) return;
    pages_.pushBack(page);
    // A page that already has a parent stays there; a loose one goes into the inner container
    // through the inherited addChild.
    if (!page->getParent()) addChild(page);
    forceDoLayout();
}

void PageView::removeAllPages() {
    while (!pages_.empty()) {
        Layout* page = pages_.back();
        // Keeps the page alive while it leaves first the list and then its parent.
        page->retain();
        pages_.erase(pages_.size() - 1);
        if (page->getParent()) page->getParent()->removeChild(page);
        page->release();
    }
    current_ = 0;
    forceDoLayout();
}

void PageView::scrollToPage(ssize_t index) {
    const auto last = static_cast<ssize_t>(pages_.size()) - 1;
    // With three pages, index 7 becomes 2 and -1 becomes 0. With no pages, last is -1, so the
    // upper bound is raised to 0 to keep the clamp range valid.
    current_ = std::clamp<ssize_t>(index, 0, std::max<ssize_t>(last, 0));
    moveInnerContainer(Vec2(-static_cast<float>(current_) * getContentSize().width, 0));
    if (!pageCallback_) return;
    const PageCallback callback = pageCallback_;
    retain();
    callback(this, EventType::PAGE_TURNING);
    release();
}

void PageView::doLayout() {
    const Size& view = getContentSize();
    setInnerContainerSize(Size(view.width * static_cast<float>(pages_.size()), view.height));
    float x = 0;
    for (Layout* page : pages_) {
        page->setContentSize(view);
        page->setPosition(x, 0);
        x += view.width;
    }
    // Resizing the container may have shifted it, so the current page is brought back: page 2 of a
    // 300 wide view sits at x = -600.
    moveInnerContainer(Vec2(-static_cast<float>(current_) * view.width, 0));
}

void PageView::onSizeChanged() {
    ScrollView::onSizeChanged();
    if (getInnerContainer()) requestDoLayout();
}

// A drag that ends settles on the page nearest to the shown position.
void PageView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    // Read first, because the base handler clears the drag flag when the touch ends.
    const bool wasDragging = isScrolling();
    ScrollView::handleTouch(type, sender, touch);
    const bool settled = type == TouchEventType::ENDED || type == TouchEventType::CANCELED;
    const float width = getContentSize().width;
    if (!settled || !wasDragging || width <= 0) return;
    // At x = -460 with a width of 300, 1.53 rounds to page 2.
    scrollToPage(static_cast<ssize_t>(std::lround(-getInnerContainerPosition().x / width)));
}

Widget* PageView::createCloneInstance() { return PageView::create(); }

void PageView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<PageView*>(model);
    if (!view) return;
    for (Layout* page : view->pages_) addPage(dynamic_cast<Layout*>(page->clone()));
}

}  // namespace pf::ui
