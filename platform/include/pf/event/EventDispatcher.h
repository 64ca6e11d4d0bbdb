#pragma once
// Synchronous event delivery on the main thread. The director owns the one instance.
//
// Order of a dispatch: fixed priorities below 0 ascending; then scene-graph listeners,
// topmost drawn first (in the running scene's draw order); then fixed priorities above
// 0 ascending. Equal priorities (and listeners of one node) run in registration order.
// - The listener list is snapshotted when a dispatch starts: listeners added during it
//   are first called by a later dispatch. A listener removed during it, or whose node is
//   destroyed, is not called afterwards, even later in the same dispatch.
// - Dispatches may nest (a listener may dispatch anything, even the same event).
//   Removed listeners are released only after the outermost dispatch returns.
// - A scene-graph listener is called only while its node is running; registered before
//   the node enters, it waits. It ends with the node's destruction (not with cleanup,
//   not with pause). The node is retained during each call.
// - Touches (EventTouch): a begin is offered in dispatch order and claimed by listeners
//   whose onTouchBegan returns true; a swallowing claimant ends the begin's dispatch.
//   Move, end and cancel go only to the claimants, in claim order; a claimant whose
//   node leaves the running scene, or whose listener is removed, gets nothing more.
//   Visibility is never tested.
// - Keys (EventKeyboard): every keyboard listener gets every key; nothing swallows.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace pf {

class Event;
class EventListener;
class EventListenerCustom;
class EventCustom;
class EventTouch;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Registers (and retains) `listener` for `node`. Registering one twice, or a null
    // listener or node, asserts and is ignored.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers (and retains) `listener` at `priority`, which must not be 0.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // Creates and registers a custom listener at fixed priority 1; returns it (owned by
    // the dispatcher; pass it to removeEventListener to end it).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // All removals take effect at once; release is deferred while a dispatch runs.
    void removeEventListener(EventListener* listener);
    // The scene-graph listeners of `node` (and of its descendants when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    // Every listener of that event name, whoever registered it.
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Delivers `event` before returning: a custom event to the listeners of its name, a
    // touch or key event to the touch or keyboard listeners, by the rules above.
    void dispatchEvent(Event* event);
    // Builds an EventCustom carrying `userData` (passed untouched) and dispatches it.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Registered listeners with that id (custom: the event name).
    std::size_t getListenerCount(const std::string& listenerId) const;

    // Listeners of `node` lose their claim on the current touch, at once (Node::onExit).
    void dropTouchClaims(const Node* node);
    // The listeners holding the current touch, in claim order (empty when none).
    const std::vector<EventListener*>& getTouchClaimants() const { return touchClaimants_; }

    // The core of every dispatch, for custom events and for the touch and keyboard
    // dispatch built on it: snapshots the listeners of `listenerId` in dispatch order and
    // calls `visit` for each that is still registered, enabled and (scene-graph) running,
    // retaining its node during the call. Stops early when `visit` returns true.
    void dispatchToListeners(const std::string& listenerId, const std::function<bool(EventListener*)>& visit);

private:
    void addListener(EventListener* listener, Node* node, int priority);
    void unregister(EventListener* listener);
    std::vector<EventListener*> orderedSnapshot(const std::string& listenerId) const;
    void releaseRemoved();
    void dispatchTouch(EventTouch* event);
    void offerTouchBegin(EventTouch* event);
    void sendToClaimants(EventTouch* event);
    void dispatchKey(Event* event);

    std::map<std::string, std::vector<EventListener*>> listeners_;  // by id, registration order
    std::unordered_map<Node*, std::vector<EventListener*>> byNode_;
    std::vector<EventListener*> removed_;         // awaiting release after the outermost dispatch
    std::vector<EventListener*> touchClaimants_;  // not retained: dropped when unregistered
    std::uint64_t nextSequence_ = 0;
    int dispatchDepth_ = 0;
};

}  // namespace pf
