#pragma once
// One cell of a reel column: shows one reel symbol (an ordinary picture, or a big picture
// covering a whole column) and moves itself downwards with its own kinematics, frame by
// frame. The column spins it up with startMove, stops it with stopMove and wraps it back
// to the top; the node knows nothing of rows and reports two moments through callbacks.
//
// Timing: startMove schedules the per-frame step (first advanced in the next step). In
// the stop phase the node decelerates over its stop distance (arrival: moveToBottom runs
// in that step, after any overshoot is pulled back; a frame so long that the speed turns
// round before the distance is covered arrives too), starts again from speed 0 upwards,
// climbs its back distance and snaps to its final y (moveFinished runs in that step, and
// the step is unscheduled).
// Ownership: the column owns the node as a child; the node owns its symbol view. The
// callbacks must not outlive their target (the column). Main thread only.

#include <functional>

#include "Model/Config/SlotConfig.h"
#include "pf/scene/Node.h"

class SlotNode : public pf::Node {
public:
    using MoveCallback = std::function<void(SlotNode*)>;

    // Single-precision slack (points, points per second) within which a speed counts as
    // reached and a distance as covered: the moves are timed to end exactly on a frame,
    // and rounding must not push that end to the next one.
    static constexpr float kTolerance = 0.01f;

    // A node showing `config` (ordinary picture) with both callbacks; autoreleased; null
    // when the init fails.
    static SlotNode* createWithSlot(const SlotConfig& config, MoveCallback moveToBottom,
                                    MoveCallback moveFinished);
    ~SlotNode() override;

    // Engine init, stores the callbacks, reload of `config` at (0, 0), not big; true.
    bool initWithSlot(const SlotConfig& config, MoveCallback moveToBottom, MoveCallback moveFinished);
    // Shows `config`: removes every child, then adds its "FileName" (not big, at the
    // node's origin) or its "BigPic" (big: a layout at the origin, a sprite anchored
    // (0.5, 1) at `position` less 3 points in y, local z-order 1). A ".csb" name is built
    // as a layout, any other name as a sprite over the whole image, from
    // "GameRes/Game%d/<name>" (the running machine's id).
    void reload(const SlotConfig& config, const pf::Vec2& position, bool big);
    // Rebuilds the picture shown now (dropping any effect state); nothing when empty.
    void refreshTexture();
    // Removes every child and both views; local z-order 0: the node shows nothing.
    void removeSlot();
    // Spin-up from startSpeed to maxSpeed in t seconds (points per second, seconds).
    void startMove(float startSpeed, float maxSpeed, float t);
    // Stop: covers d points downwards in t seconds from startSpeed under one constant
    // acceleration, then climbs `back` points and settles on the final y. Needs
    // d < startSpeed x t (a deceleration).
    void stopMove(float startSpeed, float maxSpeed, float t, float d, float back);

    virtual const SlotConfig& getSlotConfig() const { return slotConfig_; }
    virtual void setSlotConfig(const SlotConfig& config) { slotConfig_ = config; }
    virtual float getFinalPositionY() const { return finalPositionY_; }
    virtual void setFinalPositionY(float y) { finalPositionY_ = y; }
    virtual bool getWillStop() const { return willStop_; }
    virtual void setWillStop(bool willStop) { willStop_ = willStop; }
    virtual float getCurrentSpeed() const { return currentSpeed_; }
    virtual void setCurrentSpeed(float speed) { currentSpeed_ = speed; }
    virtual float getMaxSpeed() const { return maxSpeed_; }
    virtual void setMaxSpeed(float speed) { maxSpeed_ = speed; }

    // The child showing the ordinary symbol / the big picture; null when not shown.
    pf::Node* getSymbolView() const { return symbolView_; }
    pf::Node* getBigSymbolView() const { return bigSymbolView_; }
    // The signed acceleration of the current move (points per second squared).
    float getAcceleration() const { return acceleration_; }

    // One kinematic step of dt seconds (see the class comment).
    void update(float dt) override;

private:
    void stepStopPhase(float s, float next);
    pf::Node* buildPicture(const std::string& name, bool anchoredSprite, const pf::Vec2& position);

    float acceleration_ = 0;   // signed acceleration of the current move
    float startSpeed_ = 0;     // speed at the start of the move; above maxSpeed_ in a stop
    float movedDistance_ = 0;  // distance covered during the stop phase
    float stopDistance_ = 0;   // distance down before arriving
    float backDistance_ = 0;   // distance back up after arriving
    bool arrived_ = false;     // the stop phase has covered its stop distance
    MoveCallback moveToBottomCallback_;
    MoveCallback moveFinishedCallback_;
    pf::Node* symbolView_ = nullptr;     // child: the ordinary symbol
    pf::Node* bigSymbolView_ = nullptr;  // child: the big picture
    SlotConfig slotConfig_;
    float finalPositionY_ = 0;
    bool willStop_ = false;
    float currentSpeed_ = 0;
    float maxSpeed_ = 0;
};
