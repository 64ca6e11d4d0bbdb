#pragma once
// Base of every widget: touch handling, the normal / pressed / disabled states, content
// adaptation, layout and editor data, and cloning. Main thread only.
//
// Touches: setTouchEnabled(true) registers the widget's own one-by-one listener at
// scene-graph priority (swallowing by default). A touch begins on the widget when the
// hit rule holds: the point is inside the widget's rectangle; the widget is visible,
// enabled and touch-enabled; every ancestor is visible and every widget ancestor is
// enabled; and no clipping ancestor (ClippingNode, or Layout with clipping on) rejects
// the point.
// Tap: a begin gives PRESSED and BEGAN; while the touch moves the pressed look follows
// whether the point is still inside (MOVED each time); an end inside gives ENDED and
// then the click, an end outside gives CANCELED and no click. All callbacks run during
// the injected touch, before the injection returns.
// Propagation: with propagation on (the default), each phase is also offered to the
// nearest widget ancestor (interceptTouchEvent); scroll containers use this to take a
// touch that moves more than 10 points, which sends CANCELED to the touched widget.
//
// Size: with content adaptation ignored (ignoreContentAdaptWithSize(true)) the content
// size follows the renderer (texture or text); otherwise it is the size last set.

#include <functional>
#include <string>

#include "pf/base/Geometry.h"
#include "pf/scene/Node.h"

namespace pf {
class ComExtensionData;
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace pf

namespace pf::ui {

class LayoutComponent;

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    enum class TextureResType { LOCAL, PLIST };
    enum class State { NORMAL, PRESSED, DISABLED };
    using ClickCallback = std::function<void(Ref*)>;
    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    // A texture as requested: a file (LOCAL) or a sprite-frame name (PLIST).
    struct ResourceData {
        std::string file;
        TextureResType type = TextureResType::LOCAL;
    };

    static Widget* create();
    Widget();
    ~Widget() override;
    // Anchor (0.5, 0.5), cascading opacity and colour, not touch-enabled.
    bool init() override;
    // The widget's kind ("Widget", "Button", "Layout" ...).
    std::string getDescription() const override;

    // --- Touch --------------------------------------------------------------------
    // Registers (true) or removes (false) the widget's listener, at once.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget ignores touches and shows its disabled look, at once.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright shows the disabled look.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // The pressed look (when enabled and bright).
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    State getState() const { return state_; }
    // Whether the listener swallows claimed touches (true by default); applies at once.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // Whether touches are offered to the widget ancestors (true by default).
    void setPropagateTouchEvents(bool propagate) { propagateTouches_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouches_; }
    // Replace the callback (an empty function clears it). Never copied by clone().
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }
    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

    // The world point is inside the widget's rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;
    // No clipping ancestor rejects the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint) const;
    // The whole hit rule (see the top of this header).
    bool canBeHit(const Vec2& worldPoint) const;

    // The listener's handlers; the dispatcher calls them (tests may call them directly).
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // A descendant `sender` reports a touch phase; the base passes it further up when
    // propagation is on. Scroll containers override it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    // A container took the current touch: CANCELED now (when the widget holds it), no
    // more events of its own until the touch ends; later phases still propagate.
    void cancelTouchByContainer();
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // --- Size ---------------------------------------------------------------------
    // Records the size; it becomes the content size unless adaptation is ignored.
    void setContentSize(const Size& size) override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    // The size last set (the renderer's size while adaptation is ignored and none was set).
    const Size& getCustomSize() const { return customSize_; }
    // The renderer's natural size (texture, text); zero for a plain widget.
    virtual Size getVirtualRendererSize() const { return Size::ZERO; }
    // The node that shows the widget (a sprite, a label), or null.
    virtual Node* getVirtualRenderer() { return nullptr; }

    // --- Layout and editor data ---------------------------------------------------
    // The widget's layout component, created on first use (owned by the widget).
    LayoutComponent* getLayoutComponent();
    // "ComExtensionData": the widget's editor-data component, or null when none.
    ComExtensionData* getComponent(const std::string& name) const;
    void setCustomProperty(const std::string& text);
    std::string getCustomProperty() const;
    void setActionTag(int tag);
    int getActionTag() const;
    // The layout's callback binding, recorded ("Click" or "Touch", and the name).
    void setCallbackType(const std::string& type) { callbackType_ = type; }
    const std::string& getCallbackType() const { return callbackType_; }
    void setCallbackName(const std::string& name) { callbackName_ = name; }
    const std::string& getCallbackName() const { return callbackName_; }

    // --- Cloning ------------------------------------------------------------------
    // A new widget like this one, autoreleased: createCloneInstance, copyProperties,
    // copySpecialProperties, copyClonedWidgetChildren. Listeners are never copied.
    // Null when the instance cannot be created.
    Widget* clone();

protected:
    // A new, autoreleased widget of the same kind.
    virtual Widget* createCloneInstance();
    // Name, tag, geometry, visibility, z, colour, opacity, cascades, touch and enabled
    // flags, bright, ignore-size, swallow / propagate, layout component, editor data.
    virtual void copyProperties(Widget* model);
    // The kind's own state (textures, texts, percent ...); nothing in the base.
    virtual void copySpecialProperties(Widget* model);
    // Clones the model's widget children into this one; other children are dropped.
    virtual void copyClonedWidgetChildren(Widget* model);

    // After every content-size change.
    virtual void onSizeChanged() {}
    // After the state changed to the one named.
    virtual void onPressStateChangedToNormal() {}
    virtual void onPressStateChangedToPressed() {}
    virtual void onPressStateChangedToDisabled() {}
    // The tap's steps; overrides call the base (CheckBox toggles in releaseUpEvent).
    virtual void pushDownEvent();
    virtual void moveEvent();
    virtual void releaseUpEvent();
    virtual void cancelUpEvent();

    // Sets the content size from a renderer's natural size when adaptation is ignored.
    void updateContentSizeWithTextureSize(const Size& size);
    // Shows `file` in `sprite` (a file through the texture cache, or a frame name);
    // false (logged) when it cannot load, leaving the sprite as it was.
    static bool loadRendererTexture(Sprite* sprite, const std::string& file, TextureResType type);
    // The nearest ancestor that is a widget, or null.
    Widget* getWidgetParent() const;
    void propagateTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

private:
    void updateState();
    void sendTouchEvent(TouchEventType type);

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouches_ = true;
    bool ignoreSize_ = false;
    bool touchHeld_ = false;             // this widget's listener claimed the current touch
    bool cancelledByContainer_ = false;  // a container took the current touch
    State state_ = State::NORMAL;
    Size customSize_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
    ClickCallback clickCallback_;
    TouchCallback touchCallback_;
    EventListenerTouchOneByOne* listener_ = nullptr;  // retained while registered
    std::string callbackType_, callbackName_;
};

}  // namespace pf::ui
