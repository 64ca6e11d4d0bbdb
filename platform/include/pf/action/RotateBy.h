#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

// Rotates by `degrees` (clockwise): start + degrees·t; restarting continues from the
// current rotation.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    // RotateBy of −degrees.
    RotateBy* reverse() const override;

private:
    float degrees_ = 0;
    float start_ = 0;
};

}  // namespace pf
