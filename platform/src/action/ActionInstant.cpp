#include "pf/action/ActionInstant.h"

#include "pf/scene/Node.h"

namespace pf {
namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1);
    done_ = true;
}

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

Show* Show::create() { return autoreleased(new Show); }

void Show::update(float t) {
    (void)t;
    if (getTarget()) getTarget()->setVisible(true);
}

Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

Hide* Hide::create() { return autoreleased(new Hide); }

void Hide::update(float t) {
    (void)t;
    if (getTarget()) getTarget()->setVisible(false);
}

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

RemoveSelf* RemoveSelf::create() { return autoreleased(new RemoveSelf); }

void RemoveSelf::update(float t) {
    (void)t;
    Node* target = getTarget();
    if (!target) return;
    target->retain();
    target->removeFromParentAndCleanup(true);
    target->release();
}

RemoveSelf* RemoveSelf::clone() const { return create(); }

}  // namespace pf
