#pragma once
// A scrolling panel: a view (this widget, clipping on) over an inner container (a
// Layout at least the size of the view) that holds the content. addChild and
// removeChild act on the inner container; getChildren() is the view's own list (the
// inner container). Anchor (0, 0); touch-enabled; vertical by default. Main thread only.
//
// Positions are the inner container's lower-left corner in the view: (0, 0) shows its
// bottom-left; the top is shown at y = view height − inner height.
// - Drag: a touch on the view or on any widget inside it that moves more than 10 points
//   from where it began becomes a scroll. The touched widget gets CANCELED and the inner
//   container follows the finger (start position + finger travel), clamped to the
//   content, along the allowed axes, without inertia. Bounce, inertia and scroll bars
//   are only recorded.
// - jumpTo... moves at once. scrollTo...(time) moves linearly over `time` seconds of
//   game time, advanced by the scheduler phase of each following step; time ≤ 0 jumps.
// - The event listener gets SCROLLING whenever the inner position changes, at once.

#include <functional>

#include "pf/ui/Layout.h"

namespace pf::ui {

class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType { SCROLLING };
    using EventCallback = std::function<void(Ref*, EventType)>;
    // Travel in points after which a touch becomes a scroll.
    static constexpr float SCROLL_THRESHOLD = 10;

    static ScrollView* create();
    ~ScrollView() override;
    bool init() override;
    // "ScrollView".
    std::string getDescription() const override;

    virtual void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    Layout* getInnerContainer() const { return inner_; }
    // At least the view's size on each axis, at once; the inner top edge keeps its distance
    // above the view's top edge (so a list shown from the top stays at the top), clamped.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Not clamped; SCROLLING when it changes.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    // 0 is the top / left, 100 the bottom / right.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    // `attenuated` is recorded only: every move is linear.
    void scrollToTop(float time, bool attenuated = true);
    void scrollToBottom(float time, bool attenuated = true);
    void scrollToLeft(float time, bool attenuated = true);
    void scrollToRight(float time, bool attenuated = true);
    void scrollToPercentVertical(float percent, float time, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated = true);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated = true);
    void stopAutoScroll() { autoScrolling_ = false; }
    bool isAutoScrolling() const { return autoScrolling_; }
    // True while a touch drags the content.
    bool isScrolling() const { return dragging_; }

    // Recorded only.
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setInertiaScrollEnabled(bool enabled) { inertia_ = enabled; }
    bool isInertiaScrollEnabled() const { return inertia_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    // Replaces the listener (never copied by clone()).
    void addEventListener(EventCallback callback) { eventCallback_ = std::move(callback); }

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    // Advances a scrollTo... move.
    void update(float dt) override;

protected:
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;
    void onSizeChanged() override;
    // After each change of the inner position: sends SCROLLING.
    virtual void onInnerPositionChanged();
    // Moves the inner container; onInnerPositionChanged when it moved.
    void moveInnerContainer(const Vec2& position);
    // `position` clamped to the content along every axis.
    Vec2 clampToContent(const Vec2& position) const;
    // Inner positions of the edges.
    float topY() const;
    float rightX() const;
    // A touch phase seen by the view (its own touch or one of a widget inside).
    virtual void handleTouch(TouchEventType type, Widget* sender, Touch* touch);

private:
    void startAutoScroll(const Vec2& target, float time);

    Layout* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false, inertia_ = true, scrollBar_ = true;
    bool tracking_ = false;  // a touch inside the view is in progress
    bool dragging_ = false;
    Vec2 touchStart_, innerAtTouchStart_;
    bool autoScrolling_ = false;
    Vec2 autoFrom_, autoTo_;
    double autoElapsed_ = 0, autoTime_ = 0;
    std::uint64_t autoStartFrame_ = 0;
    EventCallback eventCallback_;
};

}  // namespace pf::ui
