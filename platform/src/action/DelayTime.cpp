/*
 * Builds an action that carries a duration and no other setting, so its copy and its reverse are
 * the same wait.
 */
#include "pf/action/DelayTime.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime;
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

DelayTime* DelayTime::reverse() const { return create(getDuration()); }

}  // namespace pf
