#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"
#include "pf/base/Geometry.h"

namespace pf {

// Adds delta·(t − previous t) to the position each update, so it composes with other
// moves on the same node.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    // MoveBy of −delta.
    MoveBy* reverse() const override;

private:
    Vec2 delta_;
    float previousT_ = 0;
};

}  // namespace pf
