/*
 * Runs actions on nodes. addAction files an action under its target and starts it, update steps
 * the targets that are not paused, and retire stops and releases an action that finished or was
 * removed. An action may add, remove or pause others while it is being stepped, so removal only
 * marks slots and entries while updating_ is above zero, and purge erases them when the outermost
 * update ends.
 */
#include "pf/action/ActionManager.h"

#include <algorithm>

#include "pf/action/Action.h"
#include "pf/base/Log.h"
#include "pf/scene/Director.h"
#include "pf/scene/Node.h"

namespace pf {

struct ActionManager::Slot {
    Action* action;
    std::uint64_t frame;  // the step it was added in; first stepped in a later one
    bool removed = false;
};

// The target is a raw pointer held without a retain, so its actions must be removed before the
// node is destroyed.
struct ActionManager::TargetEntry {
    Node* target;
    std::vector<std::shared_ptr<Slot>> slots;  // in the order added
    bool dead = false;                         // all removed at once (cleanup, destruction)
};

ActionManager::~ActionManager() { removeAllActions(); }

std::shared_ptr<ActionManager::TargetEntry> ActionManager::entryFor(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        PF_ASSERT(false, "addAction: action or target is null");
        return;
    }
    if (action->managed_) {
        PF_ASSERT(false, "addAction: the action is already running");
        return;
    }
    action->retain();
    action->managed_ = true;
    if (paused) paused_.insert(target);
    auto entry = entryFor(target);
    if (!entry) {
        entry = std::make_shared<TargetEntry>(TargetEntry{target, {}, false});
        targets_.push_back(entry);
        byTarget_[target] = entry;
    }
    // Listed before it starts, so code run by startWithTarget can already find or remove it.
    entry->slots.push_back(std::make_shared<Slot>(Slot{action, Director::getInstance()->getTotalFrames()}));
    action->startWithTarget(target);
}

// Takes the slot by value so that it survives if stop or release leads back into the manager and
// purges the list. A second call for the same slot does nothing.
void ActionManager::retire(std::shared_ptr<Slot> slot) {
    if (slot->removed) return;
    slot->removed = true;
    Action* action = slot->action;
    // Cleared before stopping; the release of addAction's reference comes last because it may
    // destroy the action.
    action->managed_ = false;
    action->stopOnce();
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action || !action->managed_) return;
    for (const auto& entry : targets_) {
        for (const auto& slot : entry->slots) {
            if (slot->removed || slot->action != action) continue;
            retire(slot);
            if (!updating_) purge();
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto entry = entryFor(target);
    if (!entry) return;
    for (const auto& slot : entry->slots) {
        if (slot->removed || slot->action->getTag() != tag) continue;
        retire(slot);
        if (!updating_) purge();
        return;
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    paused_.erase(target);
    auto entry = entryFor(target);
    if (!entry) return;
    // Marked dead and unmapped before any stop runs, so an action that a stop adds to this node
    // gets a fresh entry instead of joining this one.
    entry->dead = true;
    byTarget_.erase(target);
    const auto slots = entry->slots;
    for (const auto& slot : slots) retire(slot);
    if (!updating_) purge();
}

void ActionManager::removeAllActions() {
    const auto targets = targets_;
    for (const auto& entry : targets) removeAllActionsFromTarget(entry->target);
    paused_.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto entry = entryFor(target);
    if (!entry) return nullptr;
    for (const auto& slot : entry->slots)
        if (!slot->removed && slot->action->getTag() == tag) return slot->action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto entry = entryFor(target);
    if (!entry) return 0;
    return static_cast<std::size_t>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                                  [](const auto& slot) { return !slot->removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (target) paused_.insert(target);
}

void ActionManager::resumeTarget(Node* target) { paused_.erase(target); }

bool ActionManager::isTargetPaused(const Node* target) const { return paused_.count(target) > 0; }

void ActionManager::update(float dt) {
    const std::uint64_t frame = Director::getInstance()->getTotalFrames();
    ++updating_;
    // Targets first added during this pass are not in the copy and wait for a later update.
    const auto snapshot = targets_;
    for (const auto& entry : snapshot) stepTarget(entry, dt, frame);
    if (--updating_ == 0) purge();
}

void ActionManager::stepTarget(const std::shared_ptr<TargetEntry>& entry, float dt, std::uint64_t frame) {
    // A dead entry's node may already be gone, so this test has to come before the retain.
    if (entry->dead || isTargetPaused(entry->target)) return;
    Node* target = entry->target;
    target->retain();  // an action may remove (and so release) its own node
    // Index loop: actions added meanwhile are appended, stamped with this step, skipped.
    for (std::size_t i = 0; i < entry->slots.size(); ++i) {
        if (entry->dead || isTargetPaused(target)) break;
        // The slot is held by its own pointer because an action added during step can reallocate
        // the vector.
        const std::shared_ptr<Slot> slot = entry->slots[i];
        if (slot->removed || slot->frame == frame) continue;
        Action* action = slot->action;
        // If step removes the action, retire drops the manager's reference; this one keeps the
        // object alive for the lines below.
        action->retain();
        action->step(dt);
        if (!slot->removed && action->isDone()) retire(slot);
        action->release();
    }
    target->release();
}

void ActionManager::purge() {
    for (const auto& entry : targets_) {
        auto& slots = entry->slots;
        slots.erase(
            std::remove_if(slots.begin(), slots.end(), [](const auto& slot) { return slot->removed; }),
            slots.end());
        // Dead entries are skipped because their node may already be mapped to a newer entry.
        // Dropping an emptied entry leaves paused_ alone, so the node stays paused for later
        // actions.
        if (!entry->dead && slots.empty()) {
            entry->dead = true;
            byTarget_.erase(entry->target);
        }
    }
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](const auto& entry) { return entry->dead; }),
        targets_.end());
}

}  // namespace pf
