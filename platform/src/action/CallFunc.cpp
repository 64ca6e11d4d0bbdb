#include "pf/action/CallFunc.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* action = new CallFunc;
    action->fn_ = std::move(fn);
    return autoreleased(action);
}

void CallFunc::update(float t) {
    (void)t;
    if (!fn_) return;
    Node* target = getTarget();
    retain();  // the callback may stop this action or remove its node
    if (target) target->retain();
    fn_();
    if (target) target->release();
    release();
}

CallFunc* CallFunc::clone() const { return create(fn_); }

}  // namespace pf
