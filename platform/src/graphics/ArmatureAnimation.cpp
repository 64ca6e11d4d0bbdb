/*
 * Plays one movement at a time and reports its start, loop ends and completion through a callback.
 * play resets the clock, and advance, called on armature updates, first sends START and then adds
 * time. Callbacks may restart or stop playback, so generation_ changes on play and stop to let
 * emit detect it.
 */
#include "pf/graphics/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "pf/base/Log.h"
#include "pf/graphics/Armature.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scheduler.h"

namespace pf {
namespace {

constexpr double kFramesPerSecond = 60;

std::uint64_t currentStep() { return Director::getInstance()->getTotalFrames(); }

}  // namespace

void ArmatureAnimation::play(const std::string& movement, int durationTo, int loop) {
    AnimationData* data = armature_->getAnimationData();
    const AnimationData::Movement* m = data ? data->getMovement(movement) : nullptr;
    if (!m) {
        log("armature: %s has no movement %s", armature_->getArmatureName().c_str(), movement.c_str());
        return;
    }
    movement_ = m;
    // A negative loop uses the movement's own setting, 0 forces one run and a positive value
    // forces looping.
    loop_ = loop < 0 ? m->loop : loop > 0;
    durationTo_ = durationTo;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    started_ = false;
    elapsed_ = 0;
    loopsDone_ = 0;
    // advance ignores this step, so time begins to count in a later one.
    playStep_ = currentStep();
    ++generation_;
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    const int count = getMovementCount();
    if (index < 0 || index >= count) {
        log("armature: %s has no movement %d", armature_->getArmatureName().c_str(), index);
        return;
    }
    play(armature_->getAnimationData()->getMovements()[static_cast<std::size_t>(index)].name, durationTo,
         loop);
}

void ArmatureAnimation::stop() {
    playing_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() { paused_ = false; }

std::string ArmatureAnimation::getCurrentMovementID() const { return movement_ ? movement_->name : ""; }

int ArmatureAnimation::getCurrentFrameIndex() const {
    if (!movement_) return 0;
    // The epsilon keeps a time just short of a frame boundary from falling to the frame before. At
    // 0.1 s the frame is 6; with 4 frames that gives 2 when looping, else 3.
    const int frame = static_cast<int>(std::floor(elapsed_ * kFramesPerSecond + TIME_EPSILON));
    return loop_ ? frame % movement_->frames : std::min(frame, movement_->frames - 1);
}

int ArmatureAnimation::getMovementCount() const {
    const AnimationData* data = armature_->getAnimationData();
    return data ? static_cast<int>(data->getMovementCount()) : 0;
}

bool ArmatureAnimation::emit(MovementEventType type) {
    if (!callback_) return true;
    const std::uint64_t generation = generation_;
    const std::string id = movement_->name;
    MovementEventFunc callback = callback_;  // the callback may replace itself
    callback(armature_, type, id);
    // False tells the caller to stop: the callback called play or stop, or the armature is no
    // longer running.
    return generation == generation_ && armature_->isRunning();
}

void ArmatureAnimation::advance(float dt) {
    if (!playing_ || paused_ || playStep_ == currentStep()) return;
    armature_->retain();  // a callback may remove the armature
    if (started_ || sendStart()) advanceTime(dt);
    armature_->release();
}

bool ArmatureAnimation::sendStart() {
    started_ = true;
    return emit(MovementEventType::START);
}

void ArmatureAnimation::advanceTime(float dt) {
    elapsed_ += static_cast<double>(dt) * speedScale_;
    const double length = movement_->frames / kFramesPerSecond;
    if (!loop_) {
        if (elapsed_ + TIME_EPSILON < length) return;
        elapsed_ = length;
        // The state is final before the callback runs, so a play call made inside it is not
        // overwritten.
        playing_ = false;
        complete_ = true;
        emit(MovementEventType::COMPLETE);
        return;
    }
    // elapsed_ is not wrapped, and one long step may finish several loops. At 30 frames a loop
    // lasts 0.5 s, so a first step of 1.2 s reports two.
    while (elapsed_ + TIME_EPSILON >= (loopsDone_ + 1) * length) {
        ++loopsDone_;
        if (!emit(MovementEventType::LOOP_COMPLETE)) return;
    }
}

}  // namespace pf
