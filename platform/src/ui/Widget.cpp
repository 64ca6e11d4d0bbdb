/*
 * The base for UI elements: it turns touches into callbacks, tracks a visual state, settles
 * between fixed and content-driven sizes, and clones widget trees. A touch goes from the listener
 * to the onTouch methods, which first relay it to the nearest widget ancestor, so that a container
 * can take it over with cancelTouchByContainer, and then send the widget's own event if it still
 * holds the touch. Subclasses plug in through the press-state hooks, onSizeChanged and the copy
 * methods. Callbacks may drop the last reference to the widget, so the touch paths hold one while
 * they run.
 */
#include "pf/ui/Widget.h"

#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/Touch.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/graphics/TextureCache.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/scene/ClippingNode.h"
#include "pf/ui/Layout.h"
#include "pf/ui/LayoutComponent.h"

namespace pf::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() {
    if (!listener_) return;
    // The listener's functions capture this, so it must be unregistered before the widget is gone.
    getEventDispatcher()->removeEventListener(listener_);
    listener_->release();
}

bool Widget::init() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

std::string Widget::getDescription() const { return "Widget"; }

// --- Touch ----------------------------------------------------------------------

void Widget::setTouchEnabled(bool enabled) {
    // The flag and the listener change together. Returning early prevents a second listener and
    // ensures there is one to remove when touch is switched off.
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        getEventDispatcher()->removeEventListener(listener_);
        listener_->release();
        listener_ = nullptr;
        return;
    }
    listener_ = EventListenerTouchOneByOne::create();
    listener_->retain();
    // Applies a choice that may have been made while there was no listener.
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    updateState();
}

// Changes the look but not the behavior: a widget that is not bright still accepts touches, as
// canBeHit does not check this flag.
void Widget::setBright(bool bright) {
    bright_ = bright;
    updateState();
}

void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    updateState();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::updateState() {
    State state = State::NORMAL;
    // Disabled wins over pressed, so highlighting a disabled widget shows no change.
    if (!enabled_ || !bright_) {
        state = State::DISABLED;
    } else if (highlighted_) {
        state = State::PRESSED;
    }
    // The hooks run on a real change of state, not on each setter call.
    if (state == state_) return;
    state_ = state;
    switch (state) {
        case State::NORMAL:
            onPressStateChangedToNormal();
            break;
        case State::PRESSED:
            onPressStateChangedToPressed();
            break;
        case State::DISABLED:
            onPressStateChangedToDisabled();
            break;
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Testing in the widget's own space takes its scale, rotation and ancestors into account.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

bool Widget::isClippingParentContainsPoint(const Vec2& worldPoint) const {
    if (ClippingNode::clipsPoint(this, worldPoint)) return false;
    // Checks the whole chain of ancestors, so a button scrolled out of a clipping layout higher up
    // cannot be touched where it is hidden.
    for (const Node* node = getParent(); node; node = node->getParent()) {
        const auto* layout = dynamic_cast<const Layout*>(node);
        if (layout && layout->isClippingEnabled() && !layout->hitTest(worldPoint)) return false;
    }
    return true;
}

// Asked when a touch begins. Moves and releases test the position and clipping again, but not
// visibility or the enabled flags.
bool Widget::canBeHit(const Vec2& worldPoint) const {
    if (!isVisible() || !enabled_ || !touchEnabled_) return false;
    for (const Node* node = getParent(); node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && !widget->isEnabled()) return false;
    }
    return hitTest(worldPoint) && isClippingParentContainsPoint(worldPoint);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    // Clears what an earlier touch left behind, even if this one is refused.
    touchHeld_ = false;
    cancelledByContainer_ = false;
    touchBegan_ = touch->getLocation();
    if (!canBeHit(touchBegan_)) return false;
    // Set before the touch is relayed, since cancelTouchByContainer ignores a widget that holds no
    // touch.
    touchHeld_ = true;
    retain();
    setHighlighted(true);
    if (propagateTouches_) propagateTouchEvent(TouchEventType::BEGAN, this, touch);
    // Checked again because an ancestor may have cancelled the touch while it was relayed.
    if (touchHeld_ && !cancelledByContainer_) pushDownEvent();
    release();
    // The touch stays claimed even after such a cancel, so that its later moves still reach the
    // container through this widget.
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    touchMoved_ = touch->getLocation();
    retain();
    if (propagateTouches_) propagateTouchEvent(TouchEventType::MOVED, this, touch);
    if (touchHeld_ && !cancelledByContainer_) {
        // Sliding off the widget removes the highlight and sliding back restores it, as the touch
        // is still held.
        setHighlighted(hitTest(touchMoved_) && isClippingParentContainsPoint(touchMoved_));
        moveEvent();
    }
    release();
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    touchEnded_ = touch->getLocation();
    retain();
    if (propagateTouches_) propagateTouchEvent(TouchEventType::ENDED, this, touch);
    // Remembered before the flags are reset, so that the callbacks below run with the touch
    // already over. A touch taken by a container has had its cancel event and gets no further one.
    const bool mine = touchHeld_ && !cancelledByContainer_;
    touchHeld_ = false;
    cancelledByContainer_ = false;
    if (mine) {
        // Lifting the finger outside counts as a cancel, so no click is sent.
        const bool inside = hitTest(touchEnded_) && isClippingParentContainsPoint(touchEnded_);
        setHighlighted(false);
        if (inside) {
            releaseUpEvent();
        } else {
            cancelUpEvent();
        }
    }
    release();
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    retain();
    if (propagateTouches_) propagateTouchEvent(TouchEventType::CANCELED, this, touch);
    const bool mine = touchHeld_ && !cancelledByContainer_;
    touchHeld_ = false;
    cancelledByContainer_ = false;
    if (mine) {
        setHighlighted(false);
        cancelUpEvent();
    }
    release();
}

// By default the touch climbs from widget to widget until an override handles it, and sender
// remains the widget where it began.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (propagateTouches_) propagateTouchEvent(type, sender, touch);
}

void Widget::cancelTouchByContainer() {
    // Limits a touch to one cancel event, however often the container asks.
    if (!touchHeld_ || cancelledByContainer_) return;
    cancelledByContainer_ = true;
    retain();
    setHighlighted(false);
    cancelUpEvent();
    release();
}

Widget* Widget::getWidgetParent() const {
    // Plain nodes in between are skipped, so a button inside an ordinary node still reaches the
    // scroll view around it.
    for (Node* node = getParent(); node; node = node->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(node)) return widget;
    }
    return nullptr;
}

void Widget::propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

void Widget::sendTouchEvent(TouchEventType type) {
    if (!touchCallback_) return;
    const TouchCallback callback = touchCallback_;  // the callback may replace itself
    callback(this, type);
}

void Widget::pushDownEvent() {
    retain();
    sendTouchEvent(TouchEventType::BEGAN);
    release();
}

void Widget::moveEvent() {
    retain();
    sendTouchEvent(TouchEventType::MOVED);
    release();
}

void Widget::releaseUpEvent() {
    // The touch callback may drop the widget, yet the click callback is read from it afterwards.
    retain();
    sendTouchEvent(TouchEventType::ENDED);
    if (clickCallback_) {
        const ClickCallback callback = clickCallback_;
        callback(this);
    }
    release();
}

void Widget::cancelUpEvent() {
    retain();
    sendTouchEvent(TouchEventType::CANCELED);
    release();
}

// --- Size -----------------------------------------------------------------------

void Widget::setContentSize(const Size& size) {
    // The requested size is stored even while content decides the real one. After a request for
    // 200x50 with content of 80x20 the widget stays 80x20, and an immediate
    // ignoreContentAdaptWithSize(false) makes it 200x50.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getVirtualRendererSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    Node::setContentSize(ignore ? getVirtualRendererSize() : customSize_);
    onSizeChanged();
}

void Widget::updateContentSizeWithTextureSize(const Size& size) {
    if (ignoreSize_) {
        // Replaces an earlier request, so a later switch to a fixed size keeps the last content
        // size.
        customSize_ = size;
        Node::setContentSize(size);
    }
    // Runs for a fixed size as well, because the changed content may need to be placed again.
    onSizeChanged();
}

bool Widget::loadRendererTexture(Sprite* sprite, const std::string& file, TextureResType type) {
    // On each failure the sprite keeps what it showed before.
    if (!sprite || file.empty()) return false;
    if (type == TextureResType::LOCAL) {
        Texture2D* texture = TextureCache::getInstance()->addImage(file);
        if (!texture) return false;
        sprite->setTexture(texture);
        return true;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(file);
    if (!frame) {
        log("sprite: no frame named %s", file.c_str());
        return false;
    }
    sprite->setSpriteFrame(frame);
    return true;
}

// --- Layout and editor data -----------------------------------------------------

LayoutComponent* Widget::getLayoutComponent() { return LayoutComponent::bindLayoutComponent(this); }

ComExtensionData* Widget::getComponent(const std::string& name) const { return pf::getComponent(this, name); }

void Widget::setCustomProperty(const std::string& text) { pf::setCustomProperty(this, text); }

std::string Widget::getCustomProperty() const { return pf::getCustomProperty(this); }

// Creates the editor data on demand, whereas the getter leaves a widget without data as it is and
// returns 0.
void Widget::setActionTag(int tag) { ComExtensionData::bindTo(this)->setActionTag(tag); }

int Widget::getActionTag() const {
    const ComExtensionData* data = ComExtensionData::getFor(this);
    return data ? data->getActionTag() : 0;
}

// --- Cloning --------------------------------------------------------------------

Widget* Widget::clone() {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    // The order matters: special properties may depend on the size copied first, as when a scroll
    // view fits its container, and children come last, once the clone is ready to receive them.
    copy->copyProperties(this);
    copy->copySpecialProperties(this);
    copy->copyClonedWidgetChildren(this);
    return copy;
}

Widget* Widget::createCloneInstance() { return Widget::create(); }

void Widget::copyProperties(Widget* model) {
    setName(model->getName());
    setTag(model->getTag());
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    ignoreAnchorPointForPosition(model->isIgnoreAnchorPointForPosition());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setVisible(model->isVisible());
    setLocalZOrder(model->getLocalZOrder());
    setCascadeColorEnabled(model->isCascadeColorEnabled());
    setCascadeOpacityEnabled(model->isCascadeOpacityEnabled());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    // Gives the clone a listener of its own, bound to the clone.
    setTouchEnabled(model->touchEnabled_);
    setSwallowTouches(model->swallowTouches_);
    propagateTouches_ = model->propagateTouches_;
    enabled_ = model->enabled_;
    bright_ = model->bright_;
    // One call after both flags are set, so the clone does not pass through an intermediate state.
    updateState();
    ignoreSize_ = model->ignoreSize_;
    customSize_ = model->customSize_;
    // Takes the model's actual size directly. Widget::setContentSize could ask the clone's
    // renderer, which has no content yet.
    Node::setContentSize(model->getContentSize());
    onSizeChanged();
    // The callback's type and name are copied here, but not the touch and click functions
    // themselves.
    callbackType_ = model->callbackType_;
    callbackName_ = model->callbackName_;
    if (const LayoutComponent* layout = LayoutComponent::getLayoutComponent(model))
        *getLayoutComponent() = *layout;
    if (const ComExtensionData* data = ComExtensionData::getFor(model)) {
        ComExtensionData* mine = ComExtensionData::bindTo(this);
        mine->setCustomProperty(data->getCustomProperty());
        mine->setActionTag(data->getActionTag());
    }
}

void Widget::copySpecialProperties(Widget* model) { (void)model; }

void Widget::copyClonedWidgetChildren(Widget* model) {
    const std::vector<Node*> children = model->getChildren();
    for (Node* child : children) {
        auto* widget = dynamic_cast<Widget*>(child);
        // Children that are not widgets are left out. Some of them, such as the label of a text
        // widget, are built by the clone's own init and would otherwise appear twice.
        if (!widget) continue;
        if (Widget* copy = widget->clone()) addChild(copy, copy->getLocalZOrder());
    }
}

}  // namespace pf::ui
