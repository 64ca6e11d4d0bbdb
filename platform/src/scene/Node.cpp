/*
 * Implements the scene tree: child ownership and order, transforms, inherited opacity and colour,
 * and the enter, exit and cleanup hooks. A parent holds one reference to each child and keeps
 * children_ sorted by local z order. Hooks pass down the tree, and they also resume or pause the
 * node's actions and timers, which live in the Director's managers and are keyed by the node.
 * Since hooks may change the tree, they walk the children through forEachChildSafely rather than
 * over children_ directly.
 */
#include "pf/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "pf/action/Action.h"
#include "pf/action/ActionManager.h"
#include "pf/base/Log.h"
#include "pf/event/EventDispatcher.h"
#include "pf/scene/Director.h"

namespace pf {
namespace {

constexpr float kPi = 3.14159265358979323846f;

std::uint64_t nextArrival() {
    static std::uint64_t arrival = 0;
    return ++arrival;
}

// Treats 255 as a factor of one, so a parent at 255 leaves the value unchanged. The product is
// computed as int and cannot overflow; the division rounds down, so 128 under 128 gives 16384 /
// 255 = 64.
unsigned char scaled(unsigned char own, unsigned char parent) {
    return static_cast<unsigned char>(own * parent / 255);
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

Node::~Node() {
    getEventDispatcher()->removeEventListenersForTarget(this, false);
    removeOwnWork();
    // The list is emptied before any child is released, so code run by a child's destructor finds
    // no half-released entries here. A child that someone else still retains survives with a null
    // parent_ and can be added elsewhere.
    auto children = std::move(children_);
    children_.clear();
    for (Node* child : children) {
        child->parent_ = nullptr;
        child->release();
    }
}

std::string Node::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<Node | Tag = %d>", tag_);
    return text;
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- Children ---------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Checked here as well as in canAdopt, because the next call already reads a field of the
    // child.
    if (!child) {
        PF_ASSERT(false, "addChild: child is null");
        return;
    }
    addChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        PF_ASSERT(false, "addChild: child is null");
        return;
    }
    addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!canAdopt(child)) return;
    child->tag_ = tag;
    child->localZOrder_ = localZOrder;
    insertChild(child);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (!canAdopt(child)) return;
    child->name_ = name;
    child->localZOrder_ = localZOrder;
    insertChild(child);
}

// Guards the two overloads that do the insertion. A child must leave its old parent first, since
// parent_ can name only one owner and each owner's list holds a reference.
bool Node::canAdopt(const Node* child) const {
    if (!child) {
        PF_ASSERT(false, "addChild: child is null");
        return false;
    }
    if (child == this) {
        PF_ASSERT(false, "addChild: a node cannot be its own child");
        return false;
    }
    if (child->parent_) {
        PF_ASSERT(false, "addChild: child already added. It can't be added again");
        return false;
    }
    return true;
}

// Needs children_ to be sorted already. upper_bound places the child after its equals: inserting z
// 0 into 0, 0, 1 puts it at index 2, so siblings with the same z stay in the order they were
// placed.
void Node::placeInOrder(Node* child) {
    auto pos = std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                                [](int z, const Node* n) { return z < n->localZOrder_; });
    children_.insert(pos, child);
}

// The link and the inherited opacity and colour are in place before the enter hooks run, so a hook
// sees the child's final state. Under a parent that is not running, the hooks wait until the
// parent itself enters.
void Node::insertChild(Node* child) {
    child->retain();
    child->parent_ = this;
    child->arrival_ = nextArrival();
    placeInOrder(child);
    pushDisplayedValuesTo(child);
    if (!running_) return;
    child->onEnter();
    child->onEnterTransitionDidFinish();
}

void Node::setLocalZOrder(int z) {
    localZOrder_ = z;
    arrival_ = nextArrival();
    if (!parent_) return;
    // The node is taken out and placed again, because its old slot may break the sort. Even an
    // unchanged z moves it behind its equals. The parent's reference carries over, so no retain or
    // release is needed.
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->placeInOrder(this);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    child->retain();  // hooks may remove the child themselves
    if (child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the child keeps its actions and timers, paused by onExit, and they go on
    // when it is added to a running parent again.
    if (cleanup) child->cleanup();
    // The lookup comes after the hooks because one of them may already have detached the child. In
    // that case the parent's reference is gone too, and only the temporary one below may be
    // released.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
    child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    forEachChildSafely([this, cleanup](Node* child) { detachChild(child, cleanup); });
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

// Iterates over a retained copy, so fn may add, remove or reorder children without invalidating
// the loop. A child that has left this parent in the meantime is skipped, and one added during the
// walk is not visited.
template <class Fn>
void Node::forEachChildSafely(Fn fn) {
    const std::vector<Node*> snapshot = children_;
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot)
        if (child->parent_ == this) fn(child);
    for (Node* child : snapshot) child->release();
}

// --- Geometry ---------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Rotation is in degrees, and positive values turn clockwise with y pointing up: at 90 degrees
    // and scale 1 the point (1, 0) maps to (0, -1) before translation.
    const float radians = rotation_ * kPi / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    const Vec2 anchor = ignoreAnchor_ ? Vec2::ZERO : anchorInPoints();
    // The translation is chosen so that the anchor lands exactly on position_. A 100x50 node with
    // anchor (0.5, 0.5) at (200, 200), unrotated and unscaled, gets tx 150 and ty 175. When the
    // anchor is ignored, the node's origin lands there instead and is also the pivot for rotation
    // and scale.
    t.tx = position_.x - t.a * anchor.x - t.c * anchor.y;
    t.ty = position_.y - t.b * anchor.x - t.d * anchor.y;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Climbs to the root, each ancestor's transform going on the outside of the result so far.
    // Nothing is cached, so the cost grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The AR variants measure from the anchor instead of the origin. They use the real anchor even
    // when ignoreAnchor_ is set.
    return convertToWorldSpace(nodePoint + anchorInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorInPoints();
}

Rect Node::getBoundingBox() const { return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_)); }

void Node::setOrbit(float radius, float angleZ, float angleX) {
    orbitRadius_ = radius;
    orbitAngleZ_ = angleZ;
    orbitAngleX_ = angleX;
}

Vec2 Node::anchorInPoints() const {
    return Vec2(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
}

// --- Opacity and colour -----------------------------------------------------------

void Node::setOpacity(unsigned char opacity) {
    realOpacity_ = opacity;
    // The node's own value is kept in realOpacity_ and the product with the parent's in
    // displayedOpacity_, so repeated updates never compound. A missing or non-cascading parent
    // counts as 255.
    updateDisplayedOpacity(parent_ && parent_->cascadeOpacity_ ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(unsigned char parentOpacity) {
    displayedOpacity_ = scaled(realOpacity_, parentOpacity);
    // Children of a node that does not cascade do not depend on its value, so the walk can stop
    // here.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    // Children are recomputed in both directions; on disabling they get 255 and return to their
    // own opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(enabled ? displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateDisplayedColor(parent_ && parent_->cascadeColor_ ? parent_->displayedColor_ : Color3B{});
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B{scaled(realColor_.r, parentColor.r), scaled(realColor_.g, parentColor.g),
                              scaled(realColor_.b, parentColor.b)};
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    for (Node* child : children_) child->updateDisplayedColor(enabled ? displayedColor_ : Color3B{});
}

void Node::pushDisplayedValuesTo(Node* child) const {
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B{});
}

// --- Lifecycle --------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added by one of their hooks is entered by
    // insertChild; the loop's snapshot would miss it.
    running_ = true;
    resumeOwnWork();
    forEachChildSafely([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    forEachChildSafely([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSafely([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Mirrors onEnter in reverse: children exit while this node still counts as running, then its
    // own work is paused.
    forEachChildSafely([](Node* child) { child->onExit(); });
    pauseOwnWork();
    running_ = false;
    getEventDispatcher()->dropTouchClaims(this);
}

void Node::cleanup() {
    forEachChildSafely([](Node* child) { child->cleanup(); });
    removeOwnWork();
}

void Node::pause() { pauseOwnWork(); }

void Node::resume() {
    // A node outside the running scene stays paused here; onEnter resumes its work later.
    if (running_) resumeOwnWork();
}

void Node::resumeOwnWork() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
}

void Node::pauseOwnWork() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
}

void Node::removeOwnWork() {
    getActionManager()->removeAllActionsFromTarget(this);
    getScheduler()->unscheduleAllForTarget(this);
}

// --- Node-bound actions -----------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        PF_ASSERT(false, "runAction: action is null");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and onEnter starts it.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() {
    ActionManager* manager = getActionManager();
    // The pause state is read before the removal and put back after it, so a paused node stays
    // paused for actions added later.
    const bool paused = manager->isTargetPaused(this);
    manager->removeAllActionsFromTarget(this);
    if (paused) manager->pauseTarget(this);
}

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Node-bound scheduling --------------------------------------------------------

SchedulerFunc Node::retainingCall(SchedulerFunc fn) {
    // Holds the node only during the call, so fn may remove it from its parent without destroying
    // it midway; between calls the schedule does not keep the node alive. The last release may
    // destroy the node and unschedule this entry, but the scheduler's snapshot keeps the closure
    // itself alive until the step ends.
    return [this, fn = std::move(fn)](float dt) {
        retain();
        fn(dt);
        release();
    };
}

void Node::schedule(const SchedulerFunc& fn, float interval, const std::string& key) {
    schedule(fn, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const SchedulerFunc& fn, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(retainingCall(fn), this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const SchedulerFunc& fn, float delay, const std::string& key) {
    // The repeat count covers firings after the first, so 0 means exactly one call.
    schedule(fn, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const {
    return getScheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unscheduleAllCallbacks() {
    Scheduler* scheduler = getScheduler();
    // unscheduleAllForTarget drops the pause flag together with the entries. Without restoring it,
    // a callback scheduled later on a paused but running node would start at once.
    const bool paused = scheduler->isTargetPaused(this);
    scheduler->unscheduleAllForTarget(this);
    if (paused) scheduler->pauseTarget(this);
}

void Node::scheduleUpdateWithPriority(int priority) {
    getScheduler()->scheduleUpdate(this, priority, !running_,
                                   retainingCall([this](float dt) { update(dt); }));
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

// --- Search -----------------------------------------------------------------------

Node* findDescendantByName(Node* root, const std::string& name) {
    // Depth-first search that tests the root itself before its children, which are tried in z
    // order; the first match wins, even if another match lies closer to the root.
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findDescendantByName(child, name)) return found;
    return nullptr;
}

Node* findDescendantByTag(Node* root, int tag) {
    if (!root) return nullptr;
    if (root->getTag() == tag) return root;
    for (Node* child : root->getChildren())
        if (Node* found = findDescendantByTag(child, tag)) return found;
    return nullptr;
}

}  // namespace pf
