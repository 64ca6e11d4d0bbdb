/*
 * Applies the whole effect in one step: update receives 1 whatever dt is.
 */
#include "pf/action/ActionInstant.h"

#include "pf/scene/Node.h"

namespace pf {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
    done_ = true;
}

}  // namespace pf
