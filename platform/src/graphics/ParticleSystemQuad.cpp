/*
 * Tracks the running time, texture and settings of a particle system read from a plist or created
 * with a particle count. Initialisation calls resetSystem, which starts the clock; update then
 * adds time, ends the system when its duration has passed and can remove the node from its parent.
 */
#include "pf/graphics/ParticleSystemQuad.h"

#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/PlistReader.h"
#include "pf/graphics/Texture2D.h"
#include "pf/graphics/TextureCache.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scheduler.h"

namespace pf {
namespace {

std::uint64_t currentStep() { return Director::getInstance()->getTotalFrames(); }

// Keeps the slash so a file name can be appended: "fx/fire.plist" gives "fx/", and a bare name
// gives an empty string.
std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    ParticleSystemQuad* system = createAutoreleased<ParticleSystemQuad>();
    // On failure the object is left to the autorelease pool.
    return system->initWithFile(plist) ? system : nullptr;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int maxParticles) {
    ParticleSystemQuad* system = createAutoreleased<ParticleSystemQuad>();
    system->initWithTotalParticles(maxParticles);
    return system;
}

ParticleSystemQuad::~ParticleSystemQuad() { setTexture(nullptr); }

bool ParticleSystemQuad::initWithTotalParticles(int maxParticles) {
    totalParticles_ = maxParticles;
    resetSystem();
    return true;
}

bool ParticleSystemQuad::initWithFile(const std::string& plist) {
    if (!FileUtils::getInstance()->isFileExist(plist)) {
        log("particle: cannot read %s", plist.c_str());
        return false;
    }
    const ValueMap dict = getValueMapFromFile(plist);
    if (dict.empty()) return false;  // logged by the reader
    plistFile_ = plist;
    auto value = [&dict](const char* key) {
        auto it = dict.find(key);
        // An absent key yields a default Value instead of failing the load.
        return it == dict.end() ? Value() : it->second;
    };
    duration_ = value("duration").asFloat();
    textureFileName_ = value("textureFileName").asString();
    initWithTotalParticles(value("maxParticles").asInt());
    loadTexture(plist);
    return true;
}

void ParticleSystemQuad::loadTexture(const std::string& plist) {
    if (textureFileName_.empty()) return;
    FileUtils* files = FileUtils::getInstance();
    const std::string beside = directoryOf(plist) + textureFileName_;
    // The texture beside the plist wins; otherwise the name is passed on as written.
    const std::string file = files->isFileExist(beside) ? beside : textureFileName_;
    setTexture(TextureCache::getInstance()->addImage(file));
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    startStep_ = currentStep();
}

void ParticleSystemQuad::stopSystem() { active_ = false; }

void ParticleSystemQuad::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystemQuad::update(float dt) {
    // The step in which the system was started adds no time.
    if (active_ && startStep_ != currentStep()) {
        elapsed_ += dt;
        // A negative duration never expires, so such a system runs until stopSystem. Zero ends it
        // at the first counted update.
        if (duration_ >= 0 && elapsed_ + TIME_EPSILON >= duration_) active_ = false;
    }
    // Also reached after stopSystem. It stays last because removal may destroy this node.
    if (!active_ && autoRemove_ && getParent()) removeFromParent();
}

}  // namespace pf
