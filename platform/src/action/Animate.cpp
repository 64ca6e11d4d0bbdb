/*
 * Plays the frames of a shared, retained Animation on a sprite: update turns progress into a frame
 * index and touches the sprite only when that index changes.
 */
#include "pf/action/Animate.h"

#include <cmath>

#include "pf/base/Log.h"
#include "pf/graphics/Animation.h"
#include "pf/graphics/Sprite.h"
#include "pf/scene/Scheduler.h"

namespace pf {

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        PF_ASSERT(false, "Animate: animation is null");
        return nullptr;
    }
    auto* animate = new Animate;
    animation->retain();
    animate->animation_ = animation;
    animate->initWithDuration(animation->getDuration());
    animate->autorelease();
    return animate;
}

Animate::~Animate() {
    if (animation_) animation_->release();
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No frame counts as shown yet, so the first update sets one even if a new run begins on the
    // index shown last.
    shownFrame_ = -1;
    if (!dynamic_cast<Sprite*>(target)) PF_ASSERT(false, "Animate: the target is not a sprite");
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    const int count = static_cast<int>(frames.size());
    const double delay = animation_->getDelayPerUnit();
    int index = count - 1;
    // At the end, or without a delay, the last frame shows. Otherwise the modulo loops the frames:
    // with 4 frames, delay 0.1 and duration 0.8, t = 0.7 gives elapsed 0.56, unit 5 and index 1.
    if (t < 1 && delay > 0) {
        const double elapsed = static_cast<double>(t) * getDuration();
        const auto unit = static_cast<long long>(std::floor((elapsed + TIME_EPSILON) / delay));
        index = static_cast<int>(unit % count);
    }
    if (index == shownFrame_) return;
    shownFrame_ = index;
    sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
}

Animate* Animate::clone() const { return create(animation_); }

}  // namespace pf
