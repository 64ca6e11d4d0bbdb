#pragma once
// The scene-graph node. A node owns (retains) its children; a parent pointer is weak.
// Main thread only.
//
// Lifecycle: a node is "running" between onEnter and onExit, that is, while it is in
// the running scene. Nothing of a node that is not running advances: its node-bound
// timers, update and actions stay registered but paused, and its scene-graph listeners
// wait.
// - onEnter: the node becomes running and resumes its timers and actions, then its
//   children enter in child order. onEnterTransitionDidFinish / onExitTransitionDidStart:
//   the node, then its children. onExit: the children first, then the node pauses its
//   timers and actions, stops running and loses its claims on the current touch.
//   cleanup: the children first, then the node's actions and timers are removed;
//   listeners are not (they end with destruction or an explicit removal).
// - Destruction removes the node's listeners, actions and timers and releases its
//   children.
// Overrides of the hooks must call the base version.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "pf/base/AffineTransform.h"
#include "pf/base/Geometry.h"
#include "pf/base/Ref.h"
#include "pf/scene/Scheduler.h"

namespace pf {

class Action;
class ActionManager;
class EventDispatcher;

// new(std::nothrow) T, init(), autorelease(); null (and nothing leaked) when init fails.
template <class T>
T* createAutoreleased() {
    T* object = new (std::nothrow) T;
    if (object && object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// Extra state a node carries for higher layers (editor data, layout component); owned by
// the node and destroyed with it.
class NodeAttachment {
public:
    virtual ~NodeAttachment() = default;
};

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // An empty node, autoreleased.
    static Node* create();
    Node() = default;
    // Second-phase set-up; subclasses return false to fail create().
    virtual bool init() { return true; }
    ~Node() override;

    // --- Identity -----------------------------------------------------------------
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    void* getUserData() const { return userData_; }
    void setUserData(void* data) { userData_ = data; }
    // "<Node | Tag = %d>"; subclasses name their own kind.
    virtual std::string getDescription() const;

    // --- Children (child order: stably sorted by local z, then arrival) -----------
    // Retains `child` and inserts it in child order. A child that already has a parent
    // (or is null, or this) asserts and is ignored. When this node is running, the child
    // gets onEnter and onEnterTransitionDidFinish before the call returns.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // A running child gets onExitTransitionDidStart and onExit; then cleanup when asked;
    // then it is detached and released. A node that is not a child is ignored.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // Remove the first child in child order with that tag / name; none: nothing happens.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    // The first match in child order, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // Local z; setting it restamps the arrival number and moves the node in its
    // parent's child order at once.
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setLocalZOrder(int z);
    std::uint64_t getArrivalOrder() const { return arrival_; }

    // --- Geometry -----------------------------------------------------------------
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    // Position of the anchor point in the parent (of the lower-left corner when the
    // anchor is ignored for position).
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    // Anchor in units of the content size ((0,0) lower left, (1,1) upper right).
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
    // The anchor in points: anchor × content size.
    Vec2 anchorInPoints() const;
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    virtual void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchor_ = ignore; }
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    // Scale per axis (negative mirrors); getScale() is the X scale.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    void setScale(float scaleX, float scaleY) { setScaleX(scaleX), setScaleY(scaleY); }
    virtual void setScaleX(float scale) { scaleX_ = scale; }
    virtual void setScaleY(float scale) { scaleY_ = scale; }
    // Degrees, clockwise.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    // Orbit stand-in driven by OrbitCamera (nothing is projected): radius and angles in
    // degrees, all 0 at first.
    float getOrbitRadius() const { return orbitRadius_; }
    float getOrbitAngleZ() const { return orbitAngleZ_; }
    float getOrbitAngleX() const { return orbitAngleX_; }
    void setOrbit(float radius, float angleZ, float angleX);

    // translate(position) · rotate(−rotation) · scale · translate(−anchor × size); the
    // last factor is dropped when the anchor is ignored.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // World space is design space (origin lower left).
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- Opacity and colour -------------------------------------------------------
    // Displayed value = own × parent's displayed / 255 when the parent cascades, else
    // own. Pushed to descendants at once on every change and when a child is added.
    unsigned char getOpacity() const { return realOpacity_; }
    unsigned char getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(unsigned char opacity);
    virtual void updateDisplayedOpacity(unsigned char parentOpacity);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setCascadeColorEnabled(bool enabled);

    // --- Lifecycle ----------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pause / resume only this node's timers, update and actions (not children, not
    // listeners), at once. resume() on a node that is not running does nothing; onEnter
    // resumes it.
    virtual void pause();
    virtual void resume();

    // --- Node-bound scheduling (paused while the node is not running; removed at
    // cleanup and destruction; the node is retained during each callback) ----------
    // Repeats forever every `interval` seconds (0: every step) from the next step.
    void schedule(const SchedulerFunc& fn, float interval, const std::string& key);
    void schedule(const SchedulerFunc& fn, float interval, unsigned repeat, float delay,
                  const std::string& key);
    // Fires once after `delay` seconds of running time.
    void scheduleOnce(const SchedulerFunc& fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Removes the node's timers and its update.
    void unscheduleAllCallbacks();
    // Calls update(dt) every step from the next one, at priority 0 / `priority`.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // The per-frame hook of scheduleUpdate.
    virtual void update(float dt) { (void)dt; }

    // --- Node-bound actions (paused while the node is not running; removed at cleanup
    // and destruction; stepped at phase 4 from the next step) ----------------------
    // Starts `action` on this node at once (startWithTarget captures the start values)
    // and returns it; its first step is in the next step. Null is ignored.
    Action* runAction(Action* action);
    // Each stop takes effect at once and calls the action's stop() once.
    void stopAction(Action* action);
    // The first action with `tag`, in the order run.
    void stopActionByTag(int tag);
    void stopAllActions();
    // The first running action with `tag`, or null.
    Action* getActionByTag(int tag) const;
    // Actions run on this node that are neither done nor stopped.
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // The node's attachment, or null; replacing it destroys the previous one.
    NodeAttachment* getAttachment() const { return attachment_.get(); }
    void setAttachment(std::unique_ptr<NodeAttachment> attachment) { attachment_ = std::move(attachment); }

private:
    // Calls fn on each current child that is still a child when reached; every child of
    // the snapshot is retained meanwhile, so hooks may add or remove children.
    template <class Fn>
    void forEachChildSafely(Fn fn);
    bool canAdopt(const Node* child) const;
    void insertChild(Node* child);
    void placeInOrder(Node* child);
    void detachChild(Node* child, bool cleanup);
    void pushDisplayedValuesTo(Node* child) const;
    SchedulerFunc retainingCall(SchedulerFunc fn);
    // The node's own timed work (timers, update and actions): resumed on entry, paused
    // on exit, removed at cleanup and destruction.
    void resumeOwnWork();
    void pauseOwnWork();
    void removeOwnWork();

    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    int localZOrder_ = 0;
    std::uint64_t arrival_ = 0;
    bool visible_ = true;
    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float orbitRadius_ = 0, orbitAngleZ_ = 0, orbitAngleX_ = 0;
    unsigned char realOpacity_ = 255, displayedOpacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B realColor_, displayedColor_;
    bool cascadeColor_ = false;
    bool running_ = false;
    std::unique_ptr<NodeAttachment> attachment_;
};

// Pre-order search, root included; null when nothing matches (or root is null).
Node* findDescendantByName(Node* root, const std::string& name);
Node* findDescendantByTag(Node* root, int tag);

}  // namespace pf
