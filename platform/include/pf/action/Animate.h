#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

class Animation;

// Plays an Animation on a Sprite: lasts frames × delay × loops, shows frame
// floor(e / delay) (wrapping per loop) through setSpriteFrame, ends on the last frame and
// never restores the original one. On a node that is not a Sprite it asserts and
// changes nothing.
class Animate : public ActionInterval {
public:
    // Retains `animation`; null for a null animation.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return animation_; }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animate* clone() const override;

private:
    Animation* animation_ = nullptr;
    int shownFrame_ = -1;
};

}  // namespace pf
