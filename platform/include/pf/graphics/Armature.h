#pragma once
// A skeletal animation node. Headless: it has its description's size and plays its
// movements by time (see ArmatureAnimation); no bones are drawn. Retains its
// description. Main thread only.

#include <memory>
#include <string>

#include "pf/graphics/AnimationData.h"
#include "pf/graphics/ArmatureAnimation.h"
#include "pf/scene/Node.h"

namespace pf {

class Armature : public Node {
public:
    // The armature described under `name` in ArmatureDataManager; null (logged
    // "armature: no data named %s") when there is none.
    static Armature* create(const std::string& name);
    Armature();
    ~Armature() override;

    // The playback; owned by the armature, valid while it lives.
    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    AnimationData* getAnimationData() const { return data_; }
    // The description's name ("" without one).
    const std::string& getArmatureName() const;

    void onEnter() override;
    // Advances the playback by dt.
    void update(float dt) override;

private:
    bool initWithData(AnimationData* data);

    AnimationData* data_ = nullptr;
    std::unique_ptr<ArmatureAnimation> animation_;
};

}  // namespace pf
