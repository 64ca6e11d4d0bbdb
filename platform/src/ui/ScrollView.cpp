/*
 * A clipped view whose children live in one inner container that is moved to scroll. Touches on
 * the view itself and those relayed by descendant widgets meet in handleTouch, which turns a drag
 * into a container position. Drags, jumps and the timed scrolls stepped by update share
 * moveInnerContainer, which reports each real change through onInnerPositionChanged. Offsets are
 * in the view's coordinates with y pointing up, so a container larger than the view ranges from a
 * negative offset up to zero.
 */
#include "pf/ui/ScrollView.h"

#include <algorithm>

#include "pf/event/Touch.h"
#include "pf/scene/Director.h"

namespace pf::ui {

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

ScrollView::~ScrollView() {
    if (inner_) inner_->release();
}

bool ScrollView::init() {
    if (!Layout::init()) return false;
    inner_ = Layout::create();
    if (!inner_) return false;
    // This reference backs the raw member and is dropped in the destructor.
    inner_->retain();
    Layout::addChild(inner_, 1, inner_->getTag());  // the 3-argument form does not forward
    setClippingEnabled(true);
    setTouchEnabled(true);
    // Timed scrolls advance in update, so without this they would start but not move.
    scheduleUpdate();
    return true;
}

std::string ScrollView::getDescription() const { return "ScrollView"; }

// --- Inner container ------------------------------------------------------------

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    // The container is at least as large as the view: a request for 100x500 in a 200x300 view
    // gives 200x500.
    const Size fitted(std::max(size.width, view.width), std::max(size.height, view.height));
    // How far the inner top edge stands above the view's top edge; kept across the resize.
    const float aboveTop =
        std::max(0.0f, inner_->getPositionY() + inner_->getContentSize().height - view.height);
    inner_->setContentSize(fitted);
    // In a view 300 high, a container 500 high at y = -150 has its top 50 above the view's.
    // Growing it to 800 gives y = 300 + 50 - 800 = -450, so the same content stays at the top. The
    // clamp must follow the resize because its limits come from the new size.
    moveInnerContainer(clampToContent(Vec2(inner_->getPositionX(), view.height + aboveTop - fitted.height)));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveInnerContainer(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

void ScrollView::moveInnerContainer(const Vec2& position) {
    // An unchanged position raises no scroll event, and subclasses are not notified either.
    if (position == inner_->getPosition()) return;
    inner_->setPosition(position);
    onInnerPositionChanged();
}

void ScrollView::onInnerPositionChanged() {
    if (!eventCallback_) return;
    // The copy lets the callback replace itself while it runs, and the extra reference lets it
    // drop the view.
    const EventCallback callback = eventCallback_;
    retain();
    callback(this, EventType::SCROLLING);
    release();
}

// The y at which the top edges of container and view meet: a view 300 high with a container 500
// high gives -200.
float ScrollView::topY() const { return getContentSize().height - inner_->getContentSize().height; }

// The x at which the right edges meet, found in the same way as topY.
float ScrollView::rightX() const { return getContentSize().width - inner_->getContentSize().width; }

Vec2 ScrollView::clampToContent(const Vec2& position) const {
    // The lower limit is capped at zero because std::clamp needs a low bound no greater than the
    // high one. With rightX at -200, x may range from -200 to 0; a container smaller than the view
    // is pinned at 0.
    return Vec2(std::clamp(position.x, std::min(rightX(), 0.0f), 0.0f),
                std::clamp(position.y, std::min(topY(), 0.0f), 0.0f));
}

void ScrollView::onSizeChanged() {
    Layout::onSizeChanged();
    // Passing the present size back refits the container to the new view and keeps its top offset.
    // There is no container yet if the size changes early in init.
    if (inner_) setInnerContainerSize(inner_->getContentSize());
}

// --- Jumps and timed scrolls ----------------------------------------------------

void ScrollView::jumpToTop() { moveInnerContainer(Vec2(inner_->getPositionX(), topY())); }
void ScrollView::jumpToBottom() { moveInnerContainer(Vec2(inner_->getPositionX(), 0)); }
void ScrollView::jumpToLeft() { moveInnerContainer(Vec2(0, inner_->getPositionY())); }
void ScrollView::jumpToRight() { moveInnerContainer(Vec2(rightX(), inner_->getPositionY())); }
void ScrollView::jumpToTopLeft() { moveInnerContainer(Vec2(0, topY())); }
void ScrollView::jumpToTopRight() { moveInnerContainer(Vec2(rightX(), topY())); }
void ScrollView::jumpToBottomLeft() { moveInnerContainer(Vec2(0, 0)); }
void ScrollView::jumpToBottomRight() { moveInnerContainer(Vec2(rightX(), 0)); }

// Counts from the top: with topY at -200, 0 percent gives -200, 25 gives -150 and 100 gives 0. The
// result is not clamped, so a percentage outside 0 to 100 moves past the content.
void ScrollView::jumpToPercentVertical(float percent) {
    moveInnerContainer(Vec2(inner_->getPositionX(), topY() * (1 - percent / 100)));
}

// Counts from the left: with rightX at -400, 25 percent gives -100.
void ScrollView::jumpToPercentHorizontal(float percent) {
    moveInnerContainer(Vec2(rightX() * percent / 100, inner_->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    moveInnerContainer(Vec2(rightX() * percent.x / 100, topY() * (1 - percent.y / 100)));
}

// The unnamed flag has no effect; the movement is linear for either value.
void ScrollView::scrollToTop(float time, bool) {
    startAutoScroll(Vec2(inner_->getPositionX(), topY()), time);
}
void ScrollView::scrollToBottom(float time, bool) { startAutoScroll(Vec2(inner_->getPositionX(), 0), time); }
void ScrollView::scrollToLeft(float time, bool) { startAutoScroll(Vec2(0, inner_->getPositionY()), time); }
void ScrollView::scrollToRight(float time, bool) {
    startAutoScroll(Vec2(rightX(), inner_->getPositionY()), time);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool) {
    startAutoScroll(Vec2(inner_->getPositionX(), topY() * (1 - percent / 100)), time);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool) {
    startAutoScroll(Vec2(rightX() * percent / 100, inner_->getPositionY()), time);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool) {
    startAutoScroll(Vec2(rightX() * percent.x / 100, topY() * (1 - percent.y / 100)), time);
}

// Replaces a running scroll and starts from wherever the container is now. A zero or negative time
// jumps at once. The target is fixed here, so a later resize of the container does not adjust it.
void ScrollView::startAutoScroll(const Vec2& target, float time) {
    if (time <= 0) {
        autoScrolling_ = false;
        moveInnerContainer(target);
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoElapsed_ = 0;
    autoTime_ = time;
    autoStartFrame_ = Director::getInstance()->getTotalFrames();
}

void ScrollView::update(float dt) {
    Layout::update(dt);
    // The frame in which the scroll began is skipped, since its dt covers time before the start.
    if (!autoScrolling_ || Director::getInstance()->getTotalFrames() == autoStartFrame_) return;
    autoElapsed_ += dt;
    // The small tolerance absorbs rounding in the summed steps, so the scroll does not need an
    // extra frame. The last step uses a share of exactly 1 and lands on the target.
    const bool done = autoElapsed_ + 1e-6 >= autoTime_;
    const float share = done ? 1.0f : static_cast<float>(autoElapsed_ / autoTime_);
    // Cleared before the move, because a scroll callback may start a new scroll that must not be
    // switched off afterwards.
    if (done) autoScrolling_ = false;
    moveInnerContainer(autoFrom_ + (autoTo_ - autoFrom_) * share);
}

// --- Children go into the inner container ---------------------------------------

void ScrollView::addChild(Node* child) { inner_->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    inner_->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container has to stay in the tree, as every other child operation is forwarded to it.
    if (child == inner_) return;
    // A node attached directly to the view is unknown to the container and must be removed through
    // the base class.
    if (child && child->getParent() == this) {
        Layout::removeChild(child, cleanup);
        return;
    }
    inner_->removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

// --- Touches --------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    // The base class decides whether the touch is claimed. It relays touches to the parent widget,
    // not to this view's own drag logic, so the view has to feed itself here.
    const bool claimed = Layout::onTouchBegan(touch, event);
    if (claimed) handleTouch(TouchEventType::BEGAN, this, touch);
    return claimed;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    handleTouch(TouchEventType::MOVED, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    handleTouch(TouchEventType::ENDED, this, touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    handleTouch(TouchEventType::CANCELED, this, touch);
}

// A touch relayed by a descendant drives the same drag, with sender naming the widget that holds
// it. It is not relayed further, so an outer scroll view does not see it.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleTouch(type, sender, touch);
}

void ScrollView::handleTouch(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            tracking_ = true;
            dragging_ = false;
            // A finger on the view stops a timed scroll. Both start points are stored so that
            // moves are computed from them and clamping errors do not build up.
            autoScrolling_ = false;
            touchStart_ = touch->getLocation();
            innerAtTouchStart_ = inner_->getPosition();
            return;
        case TouchEventType::MOVED: {
            if (!tracking_) return;
            const Vec2 travel = touch->getLocation() - touchStart_;
            // The distance counts both axes even if one of them is locked. Once a drag has begun
            // it continues when the finger returns within the threshold.
            if (!dragging_ && travel.length() > SCROLL_THRESHOLD) {
                dragging_ = true;
                retain();
                // The sender gets a cancel event instead of a click when the finger lifts. That
                // event runs a callback which may release this view, hence the reference held
                // around the call.
                sender->cancelTouchByContainer();
                release();
            }
            if (!dragging_) return;
            const bool alongX = direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
            const bool alongY = direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
            // A container that was at y = -100 follows a travel of 30 to -70, while a locked axis
            // keeps its start value.
            const Vec2 target(innerAtTouchStart_.x + (alongX ? travel.x : 0),
                              innerAtTouchStart_.y + (alongY ? travel.y : 0));
            moveInnerContainer(clampToContent(target));
            return;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            tracking_ = false;
            dragging_ = false;
            return;
    }
}

// --- Cloning --------------------------------------------------------------------

Widget* ScrollView::createCloneInstance() { return ScrollView::create(); }

void ScrollView::copySpecialProperties(Widget* model) {
    Layout::copySpecialProperties(model);
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) return;
    direction_ = view->direction_;
    bounce_ = view->bounce_;
    inertia_ = view->inertia_;
    scrollBar_ = view->scrollBar_;
    inner_->setContentSize(view->inner_->getContentSize());
    setInnerContainerSize(view->inner_->getContentSize());
    // The position goes last because setting the size recomputes it.
    moveInnerContainer(view->inner_->getPosition());
}

void ScrollView::copyClonedWidgetChildren(Widget* model) {
    auto* view = dynamic_cast<ScrollView*>(model);
    if (!view) return;
    // Reads the model's container, since the inherited version would clone the container itself as
    // if it were a child.
    const std::vector<Node*> children = view->inner_->getChildren();
    for (Node* child : children) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) continue;
        if (Widget* copy = widget->clone()) addChild(copy, copy->getLocalZOrder());
    }
}

}  // namespace pf::ui
