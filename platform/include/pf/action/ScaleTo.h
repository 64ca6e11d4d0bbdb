#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

// Scales linearly from the scale at start to (sx, sy).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

private:
    float startX_ = 1, startY_ = 1, endX_ = 1, endY_ = 1;
};

}  // namespace pf
