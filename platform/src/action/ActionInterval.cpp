#include "pf/action/ActionInterval.h"

#include "pf/base/Log.h"
#include "pf/scene/Node.h"
#include "pf/scene/Scheduler.h"

namespace pf {
namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Exactly `to` at the end: from + (to - from) need not round back to `to`.
float lerp(float from, float to, float t) { return t >= 1 ? to : from + (to - from) * t; }

}  // namespace

// --- ActionInterval -----------------------------------------------------------------

bool ActionInterval::initWithDuration(float seconds) {
    setDuration(seconds);
    elapsed_ = 0;
    stepped_ = false;
    return true;
}

bool ActionInterval::isDone() const { return stepped_ && elapsed_ + TIME_EPSILON >= getDuration(); }

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    stepped_ = true;
    update(progress());
}

float ActionInterval::progress() const {
    const double duration = getDuration();
    if (elapsed_ + TIME_EPSILON >= duration) return 1;
    return static_cast<float>(elapsed_ / duration);
}

ActionInterval* ActionInterval::reverse() const {
    PF_ASSERT(false, "reverse: this action has no reverse");
    return nullptr;
}

// --- MoveTo / MoveBy ----------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo;
    action->initWithDuration(duration);
    action->end_ = position;
    return autoreleased(action);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!getTarget()) return;
    getTarget()->setPosition(Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

MoveTo* MoveTo::clone() const { return create(getDuration(), end_); }

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy;
    action->initWithDuration(duration);
    action->delta_ = delta;
    return autoreleased(action);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    previousT_ = 0;
}

void MoveBy::update(float t) {
    if (!getTarget()) return;
    const float dt = t - previousT_;
    previousT_ = t;
    getTarget()->setPosition(getTarget()->getPosition() + delta_ * dt);
}

MoveBy* MoveBy::clone() const { return create(getDuration(), delta_); }

MoveBy* MoveBy::reverse() const { return create(getDuration(), Vec2(-delta_.x, -delta_.y)); }

// --- ScaleTo / RotateBy -------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo;
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    return autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!getTarget()) return;
    getTarget()->setScaleX(lerp(startX_, endX_, t));
    getTarget()->setScaleY(lerp(startY_, endY_, t));
}

ScaleTo* ScaleTo::clone() const { return create(getDuration(), endX_, endY_); }

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy;
    action->initWithDuration(duration);
    action->degrees_ = degrees;
    return autoreleased(action);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (getTarget()) getTarget()->setRotation(start_ + degrees_ * t);
}

RotateBy* RotateBy::clone() const { return create(getDuration(), degrees_); }

RotateBy* RotateBy::reverse() const { return create(getDuration(), -degrees_); }

// --- Fades --------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, unsigned char opacity) {
    auto* action = new FadeTo;
    action->initWithDuration(duration);
    action->end_ = opacity;
    return autoreleased(action);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!getTarget()) return;
    const float value = lerp(start_, end_, t);
    getTarget()->setOpacity(static_cast<unsigned char>(value));
}

FadeTo* FadeTo::clone() const { return create(getDuration(), end_); }

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn;
    action->initWithDuration(duration);
    action->end_ = 255;
    return autoreleased(action);
}

FadeIn* FadeIn::clone() const { return create(getDuration()); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(getDuration()); }

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut;
    action->initWithDuration(duration);
    action->end_ = 0;
    return autoreleased(action);
}

FadeOut* FadeOut::clone() const { return create(getDuration()); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(getDuration()); }

// --- DelayTime / OrbitCamera --------------------------------------------------------

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime;
    action->initWithDuration(duration);
    return autoreleased(action);
}

DelayTime* DelayTime::clone() const { return create(getDuration()); }

DelayTime* DelayTime::reverse() const { return create(getDuration()); }

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera;
    action->initWithDuration(duration);
    action->radius_ = radius;
    action->deltaRadius_ = deltaRadius;
    action->angleZ_ = angleZ;
    action->deltaAngleZ_ = deltaAngleZ;
    action->angleX_ = angleX;
    action->deltaAngleX_ = deltaAngleX;
    return autoreleased(action);
}

void OrbitCamera::update(float t) {
    if (!getTarget()) return;
    getTarget()->setOrbit(radius_ + deltaRadius_ * t, angleZ_ + deltaAngleZ_ * t, angleX_ + deltaAngleX_ * t);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

}  // namespace pf
