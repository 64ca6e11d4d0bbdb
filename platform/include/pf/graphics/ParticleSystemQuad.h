#pragma once
// A particle emitter. Headless: nothing is simulated. A system is active from its
// creation (or resetSystem) until its duration has elapsed or stopSystem is called.
// Its time runs in its own node-bound update, so only while it is running, from the
// step after the creation or reset (an entry made in step N is first advanced in step
// N+1, with that step's full dt). Main thread only.

#include <cstdint>
#include <string>

#include "pf/graphics/BlendFunc.h"
#include "pf/scene/Node.h"

namespace pf {

class Texture2D;

class ParticleSystemQuad : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;

    // Reads "duration" (-1: forever), "maxParticles" and "textureFileName" (looked up
    // in the plist's directory, then as given; a texture that cannot load is logged
    // and the system has none). A missing or malformed plist logs and gives null.
    static ParticleSystemQuad* create(const std::string& plist);
    // An endless system of `maxParticles` without texture.
    static ParticleSystemQuad* createWithTotalParticles(int maxParticles);
    ~ParticleSystemQuad() override;

    // Active again, with its time back at zero (counted from the next step).
    void resetSystem();
    // Inactive at once (no further particles would be emitted).
    void stopSystem();
    bool isActive() const { return active_; }
    // When set, the system removes itself from its parent (with cleanup) in the first
    // update in which it is inactive.
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    int getTotalParticles() const { return totalParticles_; }
    void setTotalParticles(int count) { totalParticles_ = count; }
    // Seconds of running time since the last start.
    double getElapsed() const { return elapsed_; }
    // The plist's "textureFileName" as written, its texture (retained) or null.
    const std::string& getTextureFileName() const { return textureFileName_; }
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const std::string& getPlistFile() const { return plistFile_; }
    // Recorded only.
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void onEnter() override;
    void update(float dt) override;

private:
    bool initWithFile(const std::string& plist);
    bool initWithTotalParticles(int maxParticles);
    void loadTexture(const std::string& plist);

    std::string plistFile_;
    std::string textureFileName_;
    Texture2D* texture_ = nullptr;
    float duration_ = DURATION_INFINITY;
    int totalParticles_ = 0;
    bool active_ = true;
    bool autoRemove_ = false;
    double elapsed_ = 0;
    std::uint64_t startStep_ = 0;  // step of the last start; that step does not advance
    BlendFunc blend_;
};

}  // namespace pf
