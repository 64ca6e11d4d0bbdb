/*
 * Moves one reel cell down the screen frame by frame and swaps the picture it shows. startMove and
 * stopMove only set the kinematic fields; update integrates them and picks the phase by comparing
 * maxSpeed_ with startSpeed_. A stop relies on the frame step and the zeroed distance left by
 * startMove, so it must follow a start, and the final y must be set before the climb ends.
 */
#include "Game/Reel/SlotNode.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "Game/Reel/MachineResource.h"

SlotNode* SlotNode::createWithSlot(const SlotConfig& config, MoveCallback moveToBottom,
                                   MoveCallback moveFinished) {
    auto* node = new (std::nothrow) SlotNode();
    if (node && node->initWithSlot(config, std::move(moveToBottom), std::move(moveFinished))) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SlotNode::~SlotNode() { unscheduleAllCallbacks(); }

bool SlotNode::initWithSlot(const SlotConfig& config, MoveCallback moveToBottom, MoveCallback moveFinished) {
    if (!pf::Node::init()) return false;
    moveToBottomCallback_ = std::move(moveToBottom);
    moveFinishedCallback_ = std::move(moveFinished);
    reload(config, pf::Vec2(0, 0), false);
    return true;
}

void SlotNode::removeSlot() {
    removeAllChildrenWithCleanup(true);
    symbolView_ = nullptr;
    bigSymbolView_ = nullptr;
    setLocalZOrder(0);
}

pf::Node* SlotNode::buildPicture(const std::string& name, bool anchoredSprite, const pf::Vec2& position) {
    // On null the caller stores null as its view, so the node counts as empty and refreshTexture
    // does nothing.
    pf::Node* picture = buildMachinePicture(machinePicturePath(name));
    if (!picture) return nullptr;
    const bool layout = name.find(".csb") != std::string::npos;
    if (anchoredSprite && !layout) {
        picture->setAnchorPoint(pf::Vec2(0.5f, 1.0f));
        picture->setPosition(pf::Vec2(position.x, position.y - 3));
    }
    addChild(picture);
    picture->setVisible(true);
    return picture;
}

void SlotNode::reload(const SlotConfig& config, const pf::Vec2& position, bool big) {
    removeSlot();
    slotConfig_ = config;
    if (big) {
        bigSymbolView_ = buildPicture(config.bigPicture, true, position);
        // Lifts the big picture above sibling cells at 0; removeSlot puts the order back.
        setLocalZOrder(1);
        return;
    }
    symbolView_ = buildPicture(config.picture, false, position);
}

void SlotNode::refreshTexture() {
    if (symbolView_) {
        reload(slotConfig_, pf::Vec2(0, 0), false);
        return;
    }
    if (!bigSymbolView_) return;
    // A sprite hangs from 3 points below the point it was given: give the same point again.
    const bool layout = slotConfig_.bigPicture.find(".csb") != std::string::npos;
    const pf::Vec2 at = layout ? pf::Vec2(0, 0)
                               : pf::Vec2(bigSymbolView_->getPositionX(), bigSymbolView_->getPositionY() + 3);
    reload(slotConfig_, at, true);
}

void SlotNode::startMove(float startSpeed, float maxSpeed, float t) {
    // t divides, so it must be above 0. From 0 to 1200 in 0.5 s gives 2400.
    acceleration_ = (maxSpeed - startSpeed) / t;
    maxSpeed_ = maxSpeed;
    startSpeed_ = startSpeed;
    currentSpeed_ = startSpeed;
    willStop_ = false;
    movedDistance_ = 0;
    scheduleUpdate();  // a second registration of the same node is ignored
}

void SlotNode::stopMove(float startSpeed, float maxSpeed, float t, float d, float back) {
    // Solves d = v·t + a·t²/2 for a. With v 1000, t 0.2 and d 150 this is (300 - 400) / 0.04 =
    // -2500. maxSpeed must be below startSpeed, or update takes the move for a spin-up.
    acceleration_ = (2 * d - 2 * startSpeed * t) / (t * t);
    maxSpeed_ = maxSpeed;
    startSpeed_ = startSpeed;
    currentSpeed_ = startSpeed;
    stopDistance_ = d;
    backDistance_ = back;
    arrived_ = false;
}

void SlotNode::update(float dt) {
    float next = currentSpeed_ + acceleration_ * dt;
    // Uses the speed from before this step, which is exact under constant acceleration: speed 100,
    // acceleration 200 and dt 0.1 give 10 + 1 = 11 points.
    const float s = currentSpeed_ * dt + acceleration_ * dt * dt / 2;
    if (maxSpeed_ >= startSpeed_) {
        currentSpeed_ = next + kTolerance >= maxSpeed_ ? maxSpeed_ : next;
        setPositionY(getPositionY() - s);
        return;
    }
    stepStopPhase(s, next);
}

void SlotNode::stepStopPhase(float s, float next) {
    setPositionY(getPositionY() - s);
    if (!arrived_) {
        // Down to the end of the stop distance. A frame long enough to turn the speed
        // round arrives as well, so every frame rate lands on the same place.
        movedDistance_ += s;
        if (movedDistance_ + kTolerance < stopDistance_ && next > 0) {
            currentSpeed_ = next;
            return;
        }
        // Takes back the overshoot: 155 covered of 150 moves the node up by 5.
        setPositionY(getPositionY() + movedDistance_ - stopDistance_);
        // Starts the count short by the climb, so the same test against stopDistance_ ends it: 150
        // down and 20 back start at 130. From speed 0 the negative acceleration makes s negative,
        // which moves the node up.
        movedDistance_ = stopDistance_ - backDistance_;
        arrived_ = true;
        currentSpeed_ = 0;
        if (moveToBottomCallback_) moveToBottomCallback_(this);
        return;
    }
    movedDistance_ += std::fabs(s);
    if (movedDistance_ + kTolerance < stopDistance_) {
        currentSpeed_ = next;
        return;
    }
    setPositionY(finalPositionY_);
    // Unscheduled before the callback, so a startMove made inside it keeps its own registration.
    unscheduleUpdate();
    if (moveFinishedCallback_) moveFinishedCallback_(this);
}
