/*
 * Shows one shared loading overlay for overlapping requests. showHud adds a request and puts the
 * overlay on a host node; hiddenHud removes a request and takes the overlay down when none is
 * left. forceHiddenHud drops them all and raises generation_, so that releaseShare ignores shares
 * handed out earlier. The parts are built at the first showHud and kept between showings.
 */
#include "Game/Popup/ActivityIndicator.h"

#include "Game/Popup/SwallowTouchEventLayer.h"
#include "pf/action/FadeTo.h"
#include "pf/action/RepeatForever.h"
#include "pf/action/RotateBy.h"
#include "pf/base/Log.h"
#include "pf/graphics/ParticleBatchNode.h"
#include "pf/graphics/ParticleSystemQuad.h"
#include "pf/graphics/Sprite.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"

namespace {

constexpr const char* kFrameFile = "Loading/loadingKuang.png";
constexpr const char* kSpinnerFile = "Loading/loadingActi.png";
constexpr const char* kSparkleFile = "Particle/LoadingParticle.plist";
constexpr pf::Color4B kBackdropColor{0, 0, 0, 210};
constexpr float kPartScale = 0.8f;
constexpr int kSparkleCapacity = 500;
const pf::Vec2 kSparklePosition(88, 35);

pf::Vec2 windowCentre() {
    const pf::Size win = pf::Director::getInstance()->getWinSize();
    return pf::Vec2(win.width / 2, win.height / 2);
}

// A centred, scaled sprite of `file`; an empty sprite (logged by the loader) when the
// picture is missing, so the indicator keeps its shape.
pf::Sprite* createCentredPart(const char* file) {
    pf::Sprite* sprite = pf::Sprite::create(file);
    if (!sprite) sprite = pf::Sprite::create();
    sprite->setPosition(windowCentre());
    sprite->setScale(kPartScale);
    return sprite;
}

BusyIndicator* theIndicator() { return ActivityIndicator::getInstance(); }

// Runs during static initialisation and registers a function, not the indicator, so this step does
// not itself call getInstance.
[[maybe_unused]] const bool busyIndicatorInstalled = [] {
    BusyIndicator::install(&theIndicator);
    return true;
}();

}  // namespace

ActivityIndicator::~ActivityIndicator() { releaseParts(); }

void ActivityIndicator::markStaticStorage() {
    pf::Layer::markStaticStorage();
    Singleton<ActivityIndicator>::markStaticStorage();
}

bool ActivityIndicator::init() {
    if (!pf::Layer::init()) return false;
    backdrop_ = SwallowTouchEventLayer::create();
    if (!backdrop_) return false;
    backdrop_->addBGLayerColor(kBackdropColor);
    addChild(backdrop_, 0);
    // A reference of our own keeps the pointer valid independently of the child list; releaseParts
    // gives it back. The same holds for frame_ and spinner_.
    backdrop_->retain();

    frame_ = createCentredPart(kFrameFile);
    addChild(frame_, 1);
    frame_->retain();

    spinner_ = createCentredPart(kSpinnerFile);
    spinner_->setFlippedX(true);
    addChild(spinner_, 2);
    spinner_->retain();

    addSparkleTo(spinner_);
    initialised_ = true;
    return true;
}

void ActivityIndicator::addSparkleTo(pf::Sprite* spinner) {
    sparkle_ = pf::ParticleSystemQuad::create(kSparkleFile);
    if (!sparkle_) {
        pf::log("ActivityIndicator: no sparkle, %s cannot be read", kSparkleFile);
        return;
    }
    sparkle_->setPosition(kSparklePosition);
    pf::ParticleBatchNode* batch =
        pf::ParticleBatchNode::createWithTexture(sparkle_->getTexture(), kSparkleCapacity);
    if (!batch) {
        // Without its texture the system cannot be batched; it still turns with the spinner.
        spinner->addChild(sparkle_);
        return;
    }
    spinner->addChild(batch);
    batch->addChild(sparkle_);
}

void ActivityIndicator::onEnter() {
    pf::Layer::onEnter();
    onStage_ = true;
}

void ActivityIndicator::onExit() {
    pf::Layer::onExit();
    onStage_ = false;
}

std::uint64_t ActivityIndicator::showHud(bool fade, pf::Node* parent) {
    // Counted before the early returns, so a request needs its matching hide even when the overlay
    // was already up or could not be built.
    ++requestCount_;
    // While the overlay is on stage a further request only adds to the count; its parent and fade
    // are not used.
    if (onStage_) return generation_;
    if (!initialised_ && !init()) {
        pf::log("ActivityIndicator: the indicator cannot be built");
        return generation_;
    }
    backdrop_->setOpacity(255);
    // A fade cut short may have left the opacity below 255, and a showing without a fade would
    // keep that value.
    setOpacity(255);
    spinner_->stopAllActions();
    // onStage_ being false does not prove there is no parent, so any old host is left before the
    // new one is joined. The turn and the fade start after this cleanup.
    removeFromParentAndCleanup(true);
    if (sparkle_) sparkle_->resetSystem();

    pf::Node* host = parent ? parent : pf::Director::getInstance()->getRunningScene();
    if (host) host->addChild(this, kZOrder);
    spinner_->setRotation(0);
    spinner_->runAction(pf::RepeatForever::create(pf::RotateBy::create(kTurnSeconds, 360)));
    if (fade) startFadeIn();
    return generation_;
}

void ActivityIndicator::startFadeIn() {
    // Cascading passes the layer's opacity on to its children, so the whole overlay fades and not
    // just the layer itself.
    setCascadeOpacityEnabled(true);
    backdrop_->setCascadeOpacityEnabled(true);
    stopAllActions();
    setOpacity(0);
    runAction(pf::FadeTo::create(kFadeSeconds, 255));
}

void ActivityIndicator::hiddenHud() {
    // Stops at 0, so a surplus hide cannot cancel a later request. After two showHud calls the
    // first hide leaves 1 and the overlay stays; the second reaches 0 and takes it down.
    if (requestCount_ > 0) --requestCount_;
    if (requestCount_ > 0 || !initialised_) return;
    takeDown();
}

void ActivityIndicator::releaseShare(std::uint64_t generation) {
    // A share taken at generation 0 is stale once forceHiddenHud has made it 1; counting it would
    // take away a newer request's hold.
    if (generation != generation_) return;
    hiddenHud();
}

void ActivityIndicator::forceHiddenHud() {
    requestCount_ = 0;
    ++generation_;
    if (initialised_) takeDown();
}

void ActivityIndicator::takeDown() {
    spinner_->stopAllActions();
    removeFromParentAndCleanup(true);
}

void ActivityIndicator::resetForTests() {
    forceHiddenHud();
    generation_ = 0;
    // The old children must go, since clearing initialised_ makes the next showHud run init again
    // and add a full new set.
    removeAllChildrenWithCleanup(true);
    releaseParts();
    initialised_ = false;
    setOpacity(255);
    setCascadeOpacityEnabled(false);
}

void ActivityIndicator::releaseParts() {
    // Parts may be null when init failed early or after an earlier release. sparkle_ was never
    // retained here, so its pointer is only cleared.
    for (pf::Node* part : {static_cast<pf::Node*>(spinner_), static_cast<pf::Node*>(frame_),
                           static_cast<pf::Node*>(backdrop_)})
        if (part) part->release();
    spinner_ = nullptr;
    frame_ = nullptr;
    backdrop_ = nullptr;
    sparkle_ = nullptr;
}
