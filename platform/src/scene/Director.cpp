/*
 * Runs the main thread frame by frame: mainLoop chooses the time step, and step carries out the
 * phases in a fixed order. Scene changes are only noted by setPending and take effect in
 * swapScenes at the start of the next step, so a scene is never replaced in the middle of an
 * update. Other threads hand in work through performOnMainThread, whose queue is guarded by
 * queueMutex_.
 */
#include "pf/scene/Director.h"

#include "pf/action/ActionManager.h"
#include "pf/base/Background.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/base/Ref.h"
#include "pf/base/Trace.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/GLView.h"
#include "pf/scene/Scene.h"
#include "pf/scene/Scheduler.h"

namespace pf {
namespace {

constexpr float kDesignWidth = 1136;

}  // namespace

Director* Director::getInstance() {
    static Director* director = new Director;  // lives for the whole process
    return director;
}

Director::Director()
    : scheduler_(new Scheduler), actionManager_(new ActionManager), dispatcher_(new EventDispatcher) {
    actionsPhase_ = [manager = actionManager_](float dt) { manager->update(dt); };
}

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    // Retaining first matters if the old view holds the last reference to the new one.
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

void Director::setAnimationInterval(double seconds) {
    if (seconds <= 0) {
        PF_ASSERT(false, "animation interval must be positive");
        return;
    }
    interval_ = seconds;
}

void Director::stopAnimation() { animating_ = false; }

void Director::startAnimation() {
    animating_ = true;
    // A negative value means there is no previous tick, so the first frame after a start lasts
    // interval_ and not the whole time spent stopped.
    lastTick_ = -1;
}

void Director::mainLoop() {
    if (!animating_) return;
    if (Clock::isVirtual()) {
        // On the virtual clock each call advances by exactly interval_, however much real time has
        // passed.
        step(static_cast<float>(interval_));
        return;
    }
    const double now = Clock::monotonicSeconds();
    const double dt = lastTick_ < 0 ? interval_ : now - lastTick_;
    lastTick_ = now;
    step(static_cast<float>(dt));
}

void Director::step(float dt) {
    // The clock moves before any phase, so all code run in this step sees the new time.
    if (Clock::isVirtual()) VirtualClock::advance(dt);
    const std::uint64_t frame = totalFrames_.load() + 1;
    totalFrames_.store(frame);
    // The trace counts from 0 and totalFrames_ from 1: the first step stores 1 and traces frame 0.
    Trace::beginFrame(frame - 1);
    deltaTime_ = dt;
    scheduler_->setCurrentStep(frame);

    // The swap comes first, so a new scene has entered before this step's queue, updates and
    // actions run.
    swapScenes();
    runMainQueue();
    scheduler_->update(dt);
    if (actionsPhase_) actionsPhase_(dt);
    if (visitPhase_) visitPhase_();
    // Comes last, so objects autoreleased during the step live until its end.
    AutoreleasePool::getInstance().drain();
}

Size Director::getWinSize() const {
    if (view_) return view_->getVisibleSize();
    const Config& c = config();
    if (c.frameWidth <= 0) return Size(kDesignWidth, static_cast<float>(c.frameHeight));
    // The width is fixed and the height follows the frame's shape: a 2272 by 1280 frame gives
    // scale 2 and a size of 1136 by 640.
    const float scale = static_cast<float>(c.frameWidth) / kDesignWidth;
    return Size(kDesignWidth, static_cast<float>(c.frameHeight) / scale);
}

void Director::setPending(Scene* scene) {
    // A scene that is already pending keeps its one reference. The scene must not be null, which
    // both callers check.
    if (scene == nextScene_) return;
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        PF_ASSERT(false, "runWithScene with a null scene");
        return;
    }
    if (runningScene_) PF_ASSERT(false, "runWithScene while a scene is running: replacing it");
    setPending(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        PF_ASSERT(false, "replaceScene with a null scene");
        return;
    }
    if (!runningScene_ && !nextScene_) PF_ASSERT(false, "replaceScene while no scene is running: running it");
    setPending(scene);
}

void Director::pushScene(Scene* scene) {
    (void)scene;
    PF_ASSERT(false, "pushScene is not supported");
}

void Director::popScene() { PF_ASSERT(false, "popScene is not supported"); }

void Director::swapScenes() {
    Scene* incoming = nextScene_;
    if (!incoming) return;
    // Cleared before the scene callbacks run, so a change requested from onExit or onEnter stays
    // pending for the next step.
    nextScene_ = nullptr;
    Scene* outgoing = runningScene_;
    if (incoming == outgoing) {
        incoming->release();  // the pending reference; the scene keeps running
        return;
    }
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    runningScene_ = incoming;  // keeps the pending reference
    if (Trace::enabled()) Trace::scene(Trace::classNameOf(typeid(*incoming)));
    if (outgoing) outgoing->release();
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::performOnMainThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(fn));
}

void Director::runMainQueue() {
    AsyncResults::deliverDue(totalFrames_.load());
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        // The closures run without the lock, so they can call performOnMainThread themselves; what
        // they add waits for the next step.
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
}

void Director::purgeQueue() {
    AsyncResults::purge();
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.clear();
}

void Director::end() {
    // A pending scene has not been entered, so it is released without the exit calls.
    if (nextScene_) {
        Scene* pending = nextScene_;
        nextScene_ = nullptr;
        pending->release();
    }
    if (runningScene_) {
        Scene* scene = runningScene_;
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
        runningScene_ = nullptr;
        scene->release();
    }
    // Comes after the exit callbacks, so work they queued is dropped as well and never runs.
    purgeQueue();
}

void Director::resetForTests() {
    end();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    dispatcher_->removeAllEventListeners();
    TouchInjector::reset();
    setOpenGLView(nullptr);
    displayStats_ = false;
    animating_ = true;
    interval_ = 1.0 / 60;
    lastTick_ = -1;
    deltaTime_ = 0;
    AutoreleasePool::getInstance().drain();
    // Makes the next step frame 1 again, as in a new process.
    totalFrames_.store(0);
    scheduler_->setCurrentStep(0);
}

}  // namespace pf
