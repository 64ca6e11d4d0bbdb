#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include <vector>

#include "pf/action/ActionInterval.h"

namespace pf {

// Runs its children one after another on the sequence's target; lasts the sum of their
// durations. At elapsed time e: every child whose span ends by e is finished in order,
// once (started if needed, update(1), stop()); an instant child fires when e reaches its
// start; the child spanning e is started when first reached and updated with its local
// t. Leftover time flows on within the step. Stopping it early stops the running child.
class Sequence : public ActionInterval {
public:
    // Children up to the first null (the list may end with nullptr). Retains them.
    // Null when there is no child.
    template <class... Actions>
    static Sequence* create(Actions... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    // The reversed children in reverse order; null when a child has no reverse.
    Sequence* reverse() const override;

private:
    std::vector<FiniteTimeAction*> children_;
    std::size_t finished_ = 0;     // children finished since the start
    bool currentStarted_ = false;  // children_[finished_] has been started
};

}  // namespace pf
