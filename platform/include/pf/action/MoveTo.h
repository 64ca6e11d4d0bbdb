#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"
#include "pf/base/Geometry.h"

namespace pf {

// Moves from the position at start to `position`: start + (position - start)·t.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    Vec2 start_, end_;
};

}  // namespace pf
