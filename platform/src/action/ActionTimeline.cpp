/*
 * Plays keyframe tracks on a node tree. Starting binds the tracks to nodes with a matching action
 * tag; a play call sets the frame range and shows its first frame; step then turns seconds into
 * frames, and advance stops or wraps them at the end. showFrame samples the bound tracks and
 * writes the values to the nodes. generation_ changes with each play or goto, which is how code
 * around a callback notices a restart.
 */
#include "pf/action/ActionTimeline.h"

#include <algorithm>
#include <cmath>

#include "pf/base/Log.h"
#include "pf/loader/ComExtensionData.h"
#include "pf/scene/Director.h"
#include "pf/scene/Node.h"

namespace pf {
namespace {

// Tolerance on frame positions (driven time sums float steps).
constexpr double FRAME_EPSILON = 1e-4;

// Driven time of 29.99996 becomes 30, so a key at 30 takes effect on time; 29.99 is left as it is.
double snapFrame(double frame) {
    const double whole = std::round(frame);
    return std::fabs(frame - whole) < FRAME_EPSILON ? whole : frame;
}

// The cast drops the fraction, so the small bias turns 127.9999 into 128, while 127.6 still gives
// 127.
unsigned char toByte(float value) {
    return static_cast<unsigned char>(std::clamp(value + 1e-3f, 0.f, 255.f));
}

// The track's value at `frame`: linear between keys, held before the first and after
// the last; "visible" holds each key until the next.
std::array<float, 3> sample(const TimelineTrack& track, double frame) {
    // The track needs at least one key, and its keys must be sorted by frame.
    const auto& keys = track.frames;
    // Finds the first key after the frame, so the divisor below is above zero even when keys share
    // a frame. Keys at 10 and 20 with values 0 and 100 give 50 at frame 15.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const TimelineKeyFrame& key) { return f < key.frame; });
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;
    const TimelineKeyFrame& from = *(next - 1);
    if (track.property == TimelineProperty::VISIBLE) return from.value;
    const float t = static_cast<float>((frame - from.frame) / (next->frame - from.frame));
    std::array<float, 3> value;
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (next->value[i] - from.value[i]) * t;
    return value;
}

void applyValue(Node* node, TimelineProperty property, const std::array<float, 3>& v) {
    switch (property) {
        case TimelineProperty::POSITION:
            node->setPosition(Vec2(v[0], v[1]));
            return;
        case TimelineProperty::SCALE:
            node->setScale(v[0], v[1]);
            return;
        case TimelineProperty::ROTATION:
            node->setRotation(v[0]);
            return;
        case TimelineProperty::OPACITY:
            node->setOpacity(toByte(v[0]));
            return;
        case TimelineProperty::VISIBLE:
            node->setVisible(v[0] != 0);
            return;
        case TimelineProperty::COLOR:
            node->setColor(Color3B{toByte(v[0]), toByte(v[1]), toByte(v[2])});
            return;
    }
}

}  // namespace

ActionTimeline* ActionTimeline::create() { return create(nullptr); }

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    auto* timeline = new ActionTimeline(data ? std::move(data) : std::make_shared<const TimelineData>());
    timeline->autorelease();
    return timeline;
}

ActionTimeline::ActionTimeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {
    setTimeSpeed(data_->speed);
    end_ = std::max(0, data_->duration - 1);
}

ActionTimeline* ActionTimeline::clone() const {
    // The data is shared; callbacks, range and position are not carried over.
    ActionTimeline* copy = create(data_);
    copy->setTimeSpeed(speed_);
    return copy;
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bindings_.clear();
    held_.clear();
    if (!target) return;
    setTag(target->getTag());
    bind(target);
    // A play or goto made before the start had no bindings to write to, so its frame is applied
    // now.
    if (positioned_) showFrame(frame_);
}

void ActionTimeline::stop() {
    bindings_.clear();
    held_.clear();
    playing_ = false;
    Action::stop();
}

// Runs once per start, so nodes added to the tree later stay unbound until the next one. Bindings
// point into data_, which the timeline keeps alive.
void ActionTimeline::bind(Node* node) {
    if (const ComExtensionData* data = ComExtensionData::getFor(node)) {
        for (const TimelineTrack& track : data_->tracks) {
            if (track.actionTag != data->getActionTag()) continue;
            bindings_.push_back({&track, node});
            if (node != getTarget() && !held_.contains(node)) held_.pushBack(node);
        }
    }
    for (Node* child : node->getChildren()) bind(child);
}

const TimelineAnimation* ActionTimeline::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& animation : data_->animations)
        if (animation.name == name) return &animation;
    return nullptr;
}

void ActionTimeline::play(const std::string& name, bool loop) {
    const TimelineAnimation* animation = findAnimation(name);
    if (!animation) {
        PF_ASSERT(false, ("timeline: no animation " + name).c_str());
        return;
    }
    startPlay(animation->start, animation->end, loop, name);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    gotoFrameAndPlay(startFrame, data_->duration - 1, loop);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    startPlay(startFrame, endFrame, loop, "");
}

void ActionTimeline::startPlay(int startFrame, int endFrame, bool loop, const std::string& animation) {
    // Start 10 with end 5 becomes 10 to 10, so the range has at least one frame.
    start_ = std::max(0, startFrame);
    end_ = std::max(start_, endFrame);
    loop_ = loop;
    animation_ = animation;
    playing_ = true;
    endReached_ = false;
    ++generation_;
    // A step within the current director frame will not advance it, so the start frame is not
    // skipped.
    markRegistered();
    showFrame(start_);
}

void ActionTimeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    endReached_ = false;
    ++generation_;
    showFrame(std::max(0, frame));
}

void ActionTimeline::pause() { playing_ = false; }

// A finished one-shot stops again on its next advance without repeating its callbacks, because
// endReached_ is still set.
void ActionTimeline::resume() {
    playing_ = true;
    markRegistered();
}

void ActionTimeline::markRegistered() { registeredStep_ = Director::getInstance()->getTotalFrames(); }

void ActionTimeline::setTimeSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }

int ActionTimeline::getCurrentFrame() const { return static_cast<int>(std::floor(frame_ + FRAME_EPSILON)); }

void ActionTimeline::setAnimationEndCallFunc(const std::string& name, FrameCallback callback) {
    if (callback) {
        endCallbacks_[name] = std::move(callback);
        return;
    }
    endCallbacks_.erase(name);
}

void ActionTimeline::step(float dt) {
    if (!playing_ || !getTarget()) return;
    if (registeredStep_ == Director::getInstance()->getTotalFrames()) return;
    // One second at speed 1 is 60 frames. The negated test below also rejects NaN.
    const double delta = static_cast<double>(dt) * 60 * speed_;
    if (!(delta >= 0) || !std::isfinite(delta)) return;
    retain();  // an end callback may stop this timeline or remove its node
    advance(frame_ + delta);
    release();
}

void ActionTimeline::advance(double next) {
    const unsigned generation = generation_;
    // Range 0 to 59 has period 60. Going from 58 to 61.5 shows 59, runs the callbacks, then wraps
    // to 1.5; whole extra loops are skipped without callbacks.
    const double period = end_ - start_ + 1;
    for (;;) {
        if (next + FRAME_EPSILON < end_) {
            showFrame(next);
            return;
        }
        if (!endReached_) {
            endReached_ = true;
            showFrame(end_);
            if (!loop_) playing_ = false;
            runEndCallbacks();
            // A callback that restarted, moved or paused playback has settled the state, so the
            // rest of this advance is dropped.
            if (generation != generation_ || !playing_) return;
        }
        if (!loop_) {
            playing_ = false;
            return;
        }
        if (next + FRAME_EPSILON < end_ + 1) {
            frame_ = next;  // still on the end frame
            return;
        }
        next = start_ + std::fmod(next - start_, period);
        // With range 0 to 59, 59.99995 counts as past the end but fmod leaves it unchanged;
        // without this line the loop would not finish.
        if (next + FRAME_EPSILON >= end_ + 1) next = start_;
        endReached_ = false;
    }
}

void ActionTimeline::showFrame(double frame) {
    frame_ = snapFrame(frame);
    positioned_ = true;
    for (const Binding& binding : bindings_)
        applyValue(binding.node, binding.track->property, sample(*binding.track, frame_));
}

void ActionTimeline::runEndCallbacks() {
    auto it = animation_.empty() ? endCallbacks_.end() : endCallbacks_.find(animation_);
    const unsigned generation = generation_;
    if (it != endCallbacks_.end()) {
        // A copy, because the callback may replace or erase its own entry while it runs.
        FrameCallback callback = it->second;
        callback();
    }
    // Skipped when the named callback began a new playback, since this end belongs to the old one.
    if (lastFrameCallback_ && generation == generation_) {
        FrameCallback callback = lastFrameCallback_;
        callback();
    }
}

}  // namespace pf
