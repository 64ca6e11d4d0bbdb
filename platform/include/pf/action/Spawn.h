#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include <vector>

#include "pf/action/ActionInterval.h"

namespace pf {

// Runs its children at once on the spawn's target; lasts the longest. Child i gets
// min(1, e / duration_i) and is stopped when it reaches 1; stopping the spawn early
// stops the children still running.
class Spawn : public ActionInterval {
public:
    // Children up to the first null (the list may end with nullptr). Retains them.
    // Null when there is no child.
    template <class... Actions>
    static Spawn* create(Actions... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Spawn* clone() const override;
    // The reversed children; null when a child has no reverse.
    Spawn* reverse() const override;

private:
    std::vector<FiniteTimeAction*> children_;
};

}  // namespace pf
