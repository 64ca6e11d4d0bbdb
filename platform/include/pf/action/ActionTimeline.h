#pragma once
// A layout file's timeline, run as an action on the node built from that file
// (LayoutLoader::createTimeline). Its tracks drive the target and its descendants whose
// action tag ("ComExtensionData") matches a track's; the nodes are bound when the
// timeline starts. Main thread only.
//
// - Starting (runAction) makes the target's tag the timeline's own action tag, so
//   getActionByTag(target tag) finds it. A timeline is never done: it stays on its
//   node until it is stopped.
// - Frames: 60 per second of driven time at speed 1. A play, goto-and-play or resume
//   made during step N is first advanced in step N+1 (between steps: in the next step),
//   and each advance moves the frame by dt × 60 × speed.
// - Values are interpolated linearly between keys (opacity and colour truncated);
//   "visible" holds each key's value until the next key. Before the first key a track
//   holds the first key's value, after the last key the last one's.
// - When the frame reaches the end index of the range played, the end values are
//   applied, playing stops unless it loops, and the callbacks run: the animation's end
//   callback (for a play by name), then the last-frame callback. A loop then goes on
//   from the start frame: a range start..end lasts end − start + 1 frames.
// - play, goto and resume apply the frame's values at once when the timeline has
//   started (otherwise when it starts).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pf/action/Action.h"
#include "pf/action/TimelineData.h"

namespace pf {

class Node;

class ActionTimeline : public Action {
public:
    using FrameCallback = std::function<void()>;

    // A timeline without animations or tracks.
    static ActionTimeline* create();
    // A timeline over `data` (shared, never changed); null gives an empty timeline.
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);

    // A new timeline over the same data and speed, not playing, without callbacks.
    ActionTimeline* clone() const override;
    // Takes the target's tag as its own and binds the tracks' nodes (retaining the
    // descendants among them).
    void startWithTarget(Node* target) override;
    // Releases the bound nodes; playing stops.
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    // Plays the named animation's range from its start frame. An unknown name asserts
    // and changes nothing.
    void play(const std::string& name, bool loop);
    // Plays from `startFrame` to the last frame (duration − 1), or to `endFrame`.
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows `frame` and stops playing.
    void gotoFrameAndPause(int frame);
    // Stops / continues advancing, keeping the frame and the range.
    void pause();
    void resume();
    bool isPlaying() const { return playing_; }

    // Frames per 1/60 s of driven time; below 0 (or not a number) counts as 0.
    void setTimeSpeed(float speed);
    float getTimeSpeed() const { return speed_; }
    // The frame shown (whole frames).
    int getCurrentFrame() const;
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    // Frame count of the timeline.
    int getDuration() const { return data_->duration; }
    bool isAnimationInfoExists(const std::string& name) const { return findAnimation(name) != nullptr; }

    // Runs when a play of animation `name` reaches its end index (replaces the previous
    // one; an empty function clears it).
    void setAnimationEndCallFunc(const std::string& name, FrameCallback callback);
    // Runs whenever the range played reaches its end index.
    void setLastFrameCallFunc(FrameCallback callback) { lastFrameCallback_ = std::move(callback); }

private:
    struct Binding {
        const TimelineTrack* track;
        Node* node;
    };

    explicit ActionTimeline(std::shared_ptr<const TimelineData> data);
    const TimelineAnimation* findAnimation(const std::string& name) const;
    void startPlay(int startFrame, int endFrame, bool loop, const std::string& animation);
    void markRegistered();
    void bind(Node* node);
    void advance(double next);
    // Sets the frame and applies its values to the bound nodes.
    void showFrame(double frame);
    void runEndCallbacks();

    std::shared_ptr<const TimelineData> data_;
    std::vector<Binding> bindings_;
    RefVector<Node> held_;  // bound descendants (the target itself is held weakly)
    float speed_ = 1;
    double frame_ = 0;
    int start_ = 0, end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool positioned_ = false;           // a play or goto chose a frame to show
    bool endReached_ = false;           // the end index was handled in the current cycle
    unsigned generation_ = 0;           // changes with every play or goto
    std::uint64_t registeredStep_ = 0;  // step of the last play, goto or resume
    std::string animation_;             // the animation played by name, or ""
    std::map<std::string, FrameCallback> endCallbacks_;
    FrameCallback lastFrameCallback_;
};

}  // namespace pf
