/*
 * Creates autoreleased animation data, or null when allocation fails, and finds movements by name.
 */
#include "pf/graphics/AnimationData.h"

#include <new>

namespace pf {

AnimationData* AnimationData::create(const std::string& name, const Size& size,
                                     std::vector<Movement> movements) {
    AnimationData* data = new (std::nothrow) AnimationData(name, size, std::move(movements));
    if (data) data->autorelease();
    return data;
}

// Returns the first match as a pointer into movements_, valid while this object lives.
const AnimationData::Movement* AnimationData::getMovement(const std::string& movementName) const {
    for (const Movement& m : movements_)
        if (m.name == movementName) return &m;
    return nullptr;
}

}  // namespace pf
