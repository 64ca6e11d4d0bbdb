#pragma once
// A list of sprite frames shown one after another, each for `delay` seconds, `loops`
// times; Animate plays it. Retains its frames. Main thread only.

#include <vector>

#include "pf/base/Ref.h"

namespace pf {

class SpriteFrame;

class Animation : public Ref {
public:
    // An empty animation (add frames with addSpriteFrame), autoreleased.
    static Animation* create();
    // `frames` (nulls are skipped), `delay` seconds each, played `loops` times (at least
    // once), autoreleased.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay = 0,
                                             unsigned loops = 1);
    ~Animation() override;

    // Appends `frame` (retained); null is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops > 0 ? loops : 1; }
    // frames × delay × loops.
    float getDuration() const;

private:
    Animation() = default;

    std::vector<SpriteFrame*> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
};

}  // namespace pf
