#pragma once
// Runs actions at phase 4 of every Director::step. The director owns the one instance
// (Director::getActionManager()) and installs update() as its actions phase.
// Main thread only.
//
// - Order: targets in the order each first got an action (a target whose actions have
//   all ended loses its place), and a target's actions in the order they were added.
//   Paused targets are skipped and accumulate nothing.
// - An action added during step N takes its first step in step N+1; one added between
//   steps in the next step. Its first step gets that step's full dt.
// - stop() runs exactly once per action: when it is done (right after its last step),
//   or when it is removed early, with its target's cleanup, or at the target's
//   destruction. Removed or finished actions leave the lists at the end of the phase.
// - The manager retains each action until it is removed; targets are not retained, but
//   each is retained while its actions step, so an action may remove its own node.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pf {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains `action` and calls its startWithTarget(target) at once. `paused` = true
    // pauses the target; false leaves its pause state. A null action or target, or an
    // action already running here, asserts and is ignored.
    void addAction(Action* action, Node* target, bool paused);

    // Each removal stops the action (once) and takes effect at once.
    void removeAction(Action* action);
    // The first action of `target` with `tag`, in the order added.
    void removeActionByTag(int tag, Node* target);
    // Every action of `target`; also forgets its pause state.
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();

    // The first running action of `target` with `tag`, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    // Actions of `target` not yet done nor removed.
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target's actions neither step nor accumulate time; resuming continues
    // where they were. Pausing a target without actions is remembered.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Phase 4: steps every eligible action by dt.
    void update(float dt);

private:
    struct Slot;
    struct TargetEntry;

    std::shared_ptr<TargetEntry> entryFor(const Node* target) const;
    void retire(std::shared_ptr<Slot> slot);
    void stepTarget(const std::shared_ptr<TargetEntry>& entry, float dt, std::uint64_t frame);
    void purge();

    std::vector<std::shared_ptr<TargetEntry>> targets_;                       // in order of first action
    std::unordered_map<const Node*, std::shared_ptr<TargetEntry>> byTarget_;  // live entries
    std::unordered_set<const Node*> paused_;
    int updating_ = 0;  // > 0 while the phase runs: lists are compacted at its end
};

}  // namespace pf
