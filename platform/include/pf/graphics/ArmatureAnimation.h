#pragma once
// The playback of an armature's movements, owned by its Armature. Main thread only.
//
// Timing: the armature advances in its own node-bound update, so only while it is
// running. play() never calls back. The first update after play() (a play in step N:
// step N+1) sends START and also advances the movement by that step's dt. A movement
// of F frames lasts F/60 s divided by the speed scale. A movement that does not loop
// sends COMPLETE in the update where it ends (step N+F at 60 fps and speed 1), then
// rests on its last frame with isPlaying() false. A looping movement sends
// LOOP_COMPLETE at each multiple of its length instead and never ends by itself.
// A callback may destroy the armature or start another movement: the update then
// stops and sends nothing further.

#include <cstdint>
#include <functional>
#include <string>

#include "pf/graphics/AnimationData.h"

namespace pf {

class Armature;

enum class MovementEventType { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

class ArmatureAnimation {
public:
    using MovementEventFunc = std::function<void(Armature*, MovementEventType, const std::string&)>;

    explicit ArmatureAnimation(Armature* armature) : armature_(armature) {}
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts `movement` from its first frame. `durationTo` (the blend time) is recorded
    // and delays nothing; `loop` -1 takes the data's value, 0 plays once, above 0 loops.
    // An unknown movement is logged and changes nothing.
    void play(const std::string& movement, int durationTo = -1, int loop = -1);
    // The movement at `index` in file order; an index out of range is logged.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Stops at the current frame without an event.
    void stop();
    // Pause keeps the movement's time still until resume.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // True from play() until COMPLETE or stop().
    bool isPlaying() const { return playing_; }
    // True after a movement that does not loop has ended.
    bool isComplete() const { return complete_; }
    // 1 by default; applies from the next update.
    void setSpeedScale(float scale) { speedScale_ = scale; }
    float getSpeedScale() const { return speedScale_; }
    // The movement last played, or "".
    std::string getCurrentMovementID() const;
    // The frame shown now: 0 at the start, the last frame after COMPLETE.
    int getCurrentFrameIndex() const;
    // The blend time of the last play(), as given.
    int getDurationTo() const { return durationTo_; }
    int getMovementCount() const;

    // Receives START, COMPLETE and LOOP_COMPLETE on the main thread (empty clears it).
    void setMovementEventCallFunc(MovementEventFunc callback) { callback_ = std::move(callback); }

    // Called from the armature's update: advances by dt per the timing above.
    void advance(float dt);

private:
    // Sends one event; false when the callback destroyed, removed or replayed the
    // armature, so the update must stop.
    bool emit(MovementEventType type);
    // Sends START for the current play; false as for emit.
    bool sendStart();
    // Moves the movement's time on and sends COMPLETE or LOOP_COMPLETE when due.
    void advanceTime(float dt);

    Armature* armature_;
    const AnimationData::Movement* movement_ = nullptr;
    MovementEventFunc callback_;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool started_ = false;  // START sent for the current play
    float speedScale_ = 1;
    int durationTo_ = -1;
    double elapsed_ = 0;  // movement time (scaled) since the play
    int loopsDone_ = 0;   // LOOP_COMPLETE events sent for the current play
    std::uint64_t playStep_ = 0;
    std::uint64_t generation_ = 0;  // changes with every play and stop
};

}  // namespace pf
