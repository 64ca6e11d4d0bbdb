/*
 * Builds autoreleased animations from an ordered list of sprite frames, one delay and a loop
 * count. Each stored frame is retained on entry and released by the destructor.
 */
#include "pf/graphics/Animation.h"

#include "pf/graphics/SpriteFrame.h"

namespace pf {

Animation* Animation::create() {
    auto* animation = new Animation;
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay,
                                             unsigned loops) {
    Animation* animation = create();
    for (SpriteFrame* frame : frames) animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delay);
    animation->setLoops(loops);
    return animation;
}

Animation::~Animation() {
    for (SpriteFrame* frame : frames_) frame->release();
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    // Null frames are dropped and so add no time.
    if (!frame) return;
    frame->retain();
    frames_.push_back(frame);
}

// For example, 3 frames at 0.5 with 2 loops last 3.0.
float Animation::getDuration() const {
    return static_cast<float>(frames_.size()) * delay_ * static_cast<float>(loops_);
}

}  // namespace pf
