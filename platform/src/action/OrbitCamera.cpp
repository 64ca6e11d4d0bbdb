/*
 * Drives the orbit of a node (a radius and two angles) linearly from given start values by given
 * amounts; nothing is read from the node, so the first update sets the orbit from these values
 * alone.
 */
#include "pf/action/OrbitCamera.h"

#include "action/ActionHelpers.h"
#include "pf/scene/Node.h"

namespace pf {

OrbitCamera* OrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX) {
    auto* action = new OrbitCamera;
    action->initWithDuration(duration);
    action->radius_ = radius;
    action->deltaRadius_ = deltaRadius;
    action->angleZ_ = angleZ;
    action->deltaAngleZ_ = deltaAngleZ;
    action->angleX_ = angleX;
    action->deltaAngleX_ = deltaAngleX;
    return autoreleased(action);
}

void OrbitCamera::update(float t) {
    if (!getTarget()) return;
    // The deltas are amounts to add, not end values: angleZ 30 with deltaAngleZ 90 gives 75 at t =
    // 0.5 and 120 at the end.
    getTarget()->setOrbit(radius_ + deltaRadius_ * t, angleZ_ + deltaAngleZ_ * t, angleX_ + deltaAngleX_ * t);
}

OrbitCamera* OrbitCamera::clone() const {
    return create(getDuration(), radius_, deltaRadius_, angleZ_, deltaAngleZ_, angleX_, deltaAngleX_);
}

}  // namespace pf
