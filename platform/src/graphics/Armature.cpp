/*
 * A scene node that looks up its animation data by name, takes its size from it and passes frame
 * updates to an ArmatureAnimation.
 */
#include "pf/graphics/Armature.h"

#include "pf/base/Log.h"
#include "pf/graphics/ArmatureDataManager.h"

namespace pf {

Armature* Armature::create(const std::string& name) {
    AnimationData* data = ArmatureDataManager::getInstance()->getAnimationData(name);
    if (!data) {
        log("armature: no data named %s", name.c_str());
        return nullptr;
    }
    Armature* armature = createAutoreleased<Armature>();
    armature->initWithData(data);
    return armature;
}

Armature::Armature() : animation_(std::make_unique<ArmatureAnimation>(this)) {}

Armature::~Armature() {
    if (data_) data_->release();
}

bool Armature::initWithData(AnimationData* data) {
    // The armature's own reference, given back in the destructor, keeps the movements that the
    // animation points into alive.
    data->retain();
    data_ = data;
    setContentSize(data->getSize());
    return true;
}

const std::string& Armature::getArmatureName() const {
    // Static, because the function returns a reference.
    static const std::string kNone;
    return data_ ? data_->getName() : kNone;
}

void Armature::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void Armature::update(float dt) { animation_->advance(dt); }

}  // namespace pf
