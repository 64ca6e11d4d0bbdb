/*
 * Registers listeners by id and delivers events to them in priority order. Each dispatch walks a
 * snapshot, so callbacks may add or remove listeners: an added one waits for the next event, while
 * a removed one is skipped but kept alive until the outermost dispatch ends. Custom and key events
 * reach each eligible listener. A touch is offered at its beginning, and only the listeners that
 * claim it then receive its later events.
 */
#include "pf/event/EventDispatcher.h"

#include <algorithm>

#include "pf/base/Log.h"
#include "pf/base/Trace.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/event/EventListenerKeyboard.h"
#include "pf/event/EventListenerTouchOneByOne.h"
#include "pf/event/EventTouch.h"
#include "pf/scene/Director.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scene.h"

namespace pf {
namespace {

using DrawRanks = std::unordered_map<const Node*, std::size_t>;

// Numbers the nodes of a tree in draw order: children with z < 0, the node, the rest.
void rankInDrawOrder(const Node* node, DrawRanks& ranks) {
    const auto& children = node->getChildren();
    std::size_t i = 0;
    // Relies on the children being sorted by z, since the first one at 0 or above ends this loop.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) rankInDrawOrder(children[i], ranks);
    // The number of nodes ranked so far is the next rank: with children at z -1 and 2, the first
    // child gets 0, the node 1 and the second child 2.
    ranks.emplace(node, ranks.size());
    for (; i < children.size(); ++i) rankInDrawOrder(children[i], ranks);
}

void sortTopmostFirst(std::vector<EventListener*>& listeners) {
    DrawRanks ranks;
    if (const Scene* scene = Director::getInstance()->getRunningScene()) rankInDrawOrder(scene, ranks);
    auto rankOf = [&ranks](const EventListener* l) -> long {
        auto it = ranks.find(l->getAssociatedNode());
        // Nodes outside the running scene rank below all drawn ones, so their listeners come last.
        return it == ranks.end() ? -1 : static_cast<long>(it->second);
    };
    // Stable, so listeners on the same node keep the order in which they were registered.
    std::stable_sort(
        listeners.begin(), listeners.end(),
        [&rankOf](const EventListener* x, const EventListener* y) { return rankOf(x) > rankOf(y); });
}

void sortByPriority(std::vector<EventListener*>& listeners) {
    // Lower numbers go first, and equal priorities keep their registration order.
    std::stable_sort(listeners.begin(), listeners.end(), [](const EventListener* x, const EventListener* y) {
        return x->getFixedPriority() < y->getFixedPriority();
    });
}

void eraseValue(std::vector<EventListener*>& list, const EventListener* listener) {
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    removeAllEventListeners();
    // Listeners are parked instead of released if a dispatch is still counted as running, so the
    // parked ones are let go here.
    releaseRemoved();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        PF_ASSERT(false, "addEventListenerWithSceneGraphPriority: node is null");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (priority == 0) {
        PF_ASSERT(false,
                  "addEventListenerWithFixedPriority: priority 0 is reserved for scene-graph listeners");
        return;
    }
    addListener(listener, nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    auto* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places the listener behind those with negative priority and those tied to nodes.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::addListener(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        PF_ASSERT(false, "addEventListener: listener is null");
        return;
    }
    // One listener can be registered only once at a time, because its node, priority and flag are
    // stored in the listener itself.
    if (listener->registered_) {
        PF_ASSERT(false, "addEventListener: the listener has been added already");
        return;
    }
    // This reference belongs to the dispatcher; unregister gives it back, or releaseRemoved does
    // if a dispatch is running.
    listener->retain();
    listener->registered_ = true;
    listener->node_ = node;
    listener->fixedPriority_ = priority;
    listener->sequence_ = ++nextSequence_;
    listeners_[listener->listenerId_].push_back(listener);
    // Second index, so that a node's listeners can be found without searching all ids.
    if (node) byNode_[node].push_back(listener);
}

void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    // Ends its claim on the current touch; a running sendToClaimants then skips it.
    eraseValue(touchClaimants_, listener);
    auto byId = listeners_.find(listener->listenerId_);
    if (byId != listeners_.end()) {
        eraseValue(byId->second, listener);
        if (byId->second.empty()) listeners_.erase(byId);
    }
    if (Node* node = listener->node_) {
        auto forNode = byNode_.find(node);
        if (forNode != byNode_.end()) {
            eraseValue(forNode->second, listener);
            // Empty entries are erased, so no key is left for a node that may be destroyed later.
            if (forNode->second.empty()) byNode_.erase(forNode);
        }
        listener->node_ = nullptr;
    }
    // Snapshots further up the call stack still hold this pointer, so the final release waits
    // until the outermost dispatch is done.
    if (dispatchDepth_ > 0) {
        removed_.push_back(listener);
        return;
    }
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    // Makes removing a listener twice, or one never added, a harmless no-op.
    if (!listener || !listener->registered_) return;
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    auto it = byNode_.find(node);
    if (it != byNode_.end()) {
        // Copied, because unregister erases from this very vector and may drop its map entry.
        const auto listeners = it->second;
        for (EventListener* listener : listeners) unregister(listener);
    }
    if (!recursive) return;
    for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = listeners_.find(eventName);
    if (it == listeners_.end()) return;
    // Copied for the same reason. Custom event names share the map with the touch and keyboard
    // ids, hence the type check in the loop.
    const auto listeners = it->second;
    for (EventListener* listener : listeners)
        if (listener->getType() == EventListener::Type::CUSTOM) unregister(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // Gathered first, because unregister erases entries from listeners_ and would upset a loop
    // over it.
    std::vector<EventListener*> all;
    for (const auto& kv : listeners_) all.insert(all.end(), kv.second.begin(), kv.second.end());
    for (EventListener* listener : all) unregister(listener);
}

std::size_t EventDispatcher::getListenerCount(const std::string& listenerId) const {
    auto it = listeners_.find(listenerId);
    return it == listeners_.end() ? 0 : it->second.size();
}

std::vector<EventListener*> EventDispatcher::orderedSnapshot(const std::string& listenerId) const {
    auto it = listeners_.find(listenerId);
    if (it == listeners_.end()) return {};
    // Final order is negative priorities, node listeners from topmost down, then positive
    // priorities: with priorities 5 and -1 and one node listener, it is -1, the node's, 5.
    std::vector<EventListener*> below, sceneGraph, above;
    for (EventListener* listener : it->second) {
        if (listener->node_)
            sceneGraph.push_back(listener);
        else
            (listener->fixedPriority_ < 0 ? below : above).push_back(listener);
    }
    sortByPriority(below);
    sortByPriority(above);
    // Ranking walks the whole running scene, so it is skipped when no listener needs it.
    if (!sceneGraph.empty()) sortTopmostFirst(sceneGraph);
    below.insert(below.end(), sceneGraph.begin(), sceneGraph.end());
    below.insert(below.end(), above.begin(), above.end());
    return below;
}

void EventDispatcher::dispatchToListeners(const std::string& listenerId,
                                          const std::function<bool(EventListener*)>& visit) {
    const auto snapshot = orderedSnapshot(listenerId);
    if (snapshot.empty()) return;
    ++dispatchDepth_;
    for (EventListener* listener : snapshot) {
        // Tested at each listener's turn, because an earlier callback may have removed or disabled
        // it since the snapshot.
        if (!listener->registered_ || !listener->enabled_) continue;
        Node* node = listener->node_;
        // Listeners of nodes that aren't running are passed over but stay registered.
        if (node && !node->isRunning()) continue;
        // The callback may drop the last other reference to the node. The local pointer is used
        // for the release because unregister clears listener->node_.
        if (node) node->retain();
        const bool stop = visit(listener);
        if (node) node->release();
        if (stop) break;
    }
    // Nested dispatches leave the parked listeners alone, since outer snapshots may still refer to
    // them.
    if (--dispatchDepth_ == 0) releaseRemoved();
}

void EventDispatcher::releaseRemoved() {
    // Taken into a local list first, because a release can run destructors that call back into the
    // dispatcher and change removed_.
    auto removed = std::move(removed_);
    removed_.clear();
    for (EventListener* listener : removed) listener->release();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    switch (event->getType()) {
        case Event::Type::CUSTOM: {
            auto* custom = static_cast<EventCustom*>(event);
            // Traced before delivery, so events without listeners are traced too.
            Trace::event(custom->getEventName());
            dispatchToListeners(custom->getEventName(), [event](EventListener* listener) {
                listener->handleEvent(event);
                // Never stops the walk, so one listener cannot keep a custom event from the next.
                return false;
            });
            return;
        }
        case Event::Type::TOUCH:
            dispatchTouch(static_cast<EventTouch*>(event));
            return;
        case Event::Type::KEYBOARD:
            dispatchKey(event);
            return;
    }
}

void EventDispatcher::dispatchKey(Event* event) {
    dispatchToListeners(EventListenerKeyboard::LISTENER_ID, [event](EventListener* listener) {
        listener->handleEvent(event);
        return false;
    });
}

void EventDispatcher::dispatchTouch(EventTouch* event) {
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
        offerTouchBegin(event);
        return;
    }
    sendToClaimants(event);
    // Any code other than BEGAN or MOVED finishes the touch, so its claims end after delivery.
    if (event->getEventCode() != EventTouch::EventCode::MOVED) touchClaimants_.clear();
}

void EventDispatcher::offerTouchBegin(EventTouch* event) {
    // Drops claims left over from a touch whose end never arrived.
    touchClaimants_.clear();
    dispatchToListeners(EventListenerTouchOneByOne::LISTENER_ID, [this, event](EventListener* listener) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener);
        if (!touchListener->handleTouch(event)) return false;
        // A listener removed, or whose node left the scene, while claiming holds nothing.
        Node* node = touchListener->getAssociatedNode();
        const bool holds = touchListener->isRegistered() && (!node || node->isRunning());
        if (holds) touchClaimants_.push_back(touchListener);
        // A swallowing listener that accepted the touch hides it from those behind it, even if it
        // lost its own claim while handling it.
        return touchListener->isSwallowTouches();
    });
}

void EventDispatcher::sendToClaimants(EventTouch* event) {
    // Walks a copy, since handlers may shrink the real list; each claimant is looked up there
    // again before its turn.
    const auto claimants = touchClaimants_;
    // Counts as a dispatch, so that claimants removed by a handler stay alive until the loop has
    // passed them.
    ++dispatchDepth_;
    for (EventListener* listener : claimants) {
        // Claimants removed, or whose node left the scene, dropped out of the list.
        if (std::find(touchClaimants_.begin(), touchClaimants_.end(), listener) == touchClaimants_.end())
            continue;
        if (!listener->enabled_) continue;
        Node* node = listener->node_;
        if (node) node->retain();
        static_cast<EventListenerTouchOneByOne*>(listener)->handleTouch(event);
        if (node) node->release();
    }
    if (--dispatchDepth_ == 0) releaseRemoved();
}

// Ends the claims of this node's listeners on the current touch but leaves them registered for
// later ones.
void EventDispatcher::dropTouchClaims(const Node* node) {
    touchClaimants_.erase(std::remove_if(touchClaimants_.begin(), touchClaimants_.end(),
                                         [node](const EventListener* l) { return l->node_ == node; }),
                          touchClaimants_.end());
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack and delivery finishes before this returns, so listeners must
    // not keep its pointer.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

}  // namespace pf
