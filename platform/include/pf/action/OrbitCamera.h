#pragma once
// One of the duration actions (timing rules in ActionInterval.h).

#include "pf/action/ActionInterval.h"

namespace pf {

// Interpolates the node's orbit stand-in linearly (nothing is projected): radius,
// angle Z and angle X go from the given start values to start + delta.
class OrbitCamera : public ActionInterval {
public:
    static OrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                               float deltaAngleZ, float angleX, float deltaAngleX);
    void update(float t) override;
    OrbitCamera* clone() const override;

private:
    float radius_ = 0, deltaRadius_ = 0;
    float angleZ_ = 0, deltaAngleZ_ = 0;
    float angleX_ = 0, deltaAngleX_ = 0;
};

}  // namespace pf
