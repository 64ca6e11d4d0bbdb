#pragma once
// The frame loop and the scene holder. One step runs, in this fixed order:
//   0 clock       the virtual clock advances by dt; the step counter increases
//   1 scene swap  pending scene: old onExitTransitionDidStart, onExit, cleanup, release;
//                 new onEnter, onEnterTransitionDidFinish
//   2 main queue  lockstep wait for background results, then every closure queued
//                 before the phase began, in call order
//   3 scheduler   per-frame updates, then timers
//   4 actions     the hook set with setActionsPhase (the action manager by default)
//   5 visit       the hook set with setVisitPhase (layout passes, capture)
//   6 drain       the autorelease pool
// Everything except performOnMainThread is main-thread only.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "pf/base/Geometry.h"

namespace pf {

class ActionManager;
class EventDispatcher;
class GLView;
class Scene;
class Scheduler;

class Director {
public:
    // The process's director; created on first use and never destroyed.
    static Director* getInstance();

    // The view, null until set. setOpenGLView retains the new view and releases the old.
    GLView* getOpenGLView() const { return view_; }
    void setOpenGLView(GLView* view);

    // Recorded only: nothing is drawn.
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // Seconds per frame used by mainLoop (1/60 by default).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    // While stopped, mainLoop does nothing at all (no step, no queue, no clock).
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One host tick: step(dt) with the measured monotonic dt under the wall clock,
    // exactly the animation interval under the virtual clock. Nothing while stopped.
    void mainLoop();
    // One frame, in the phase order above. Always runs; tests call it directly.
    void step(float dt);

    // Steps run so far (the current step's number while inside one).
    std::uint64_t getTotalFrames() const { return totalFrames_.load(); }
    // dt of the current or last step.
    float getDeltaTime() const { return deltaTime_; }
    // (design width, visible height): from the view when set, else derived from the
    // configured frame size with the 1136-wide design resolution.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }

    // Null until the first swap.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting for the next step's swap, or null.
    Scene* getNextScene() const { return nextScene_; }
    // Both retain `scene` as the pending scene; it replaces the running one at phase 1 of
    // the next step. A later request before the swap wins; the earlier pending scene is
    // released without entering. runWithScene while a scene is running, or replaceScene
    // while no scene is running or pending, asserts and then acts as the other call.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Not supported: assert and do nothing.
    void pushScene(Scene* scene);
    void popScene();

    Scheduler* getScheduler() const { return scheduler_; }
    // Installed as the actions phase when the director is created.
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return dispatcher_; }

    // Queues `fn` for phase 2; safe from any thread, keeps call order. Phase 2 runs the
    // queue as it stood when the phase began; closures queued during it run next step.
    void performOnMainThread(std::function<void()> fn);

    // Seam for the action manager: called with dt at phase 4 of every step. One hook;
    // setting another replaces it; an empty function clears it.
    void setActionsPhase(std::function<void(float)> phase) { actionsPhase_ = std::move(phase); }
    // Seam for drawing stand-ins (layout passes, screen capture): called at phase 5.
    void setVisitPhase(std::function<void()> phase) { visitPhase_ = std::move(phase); }
    // The installed hooks (empty when none), so a caller can put them back.
    const std::function<void(float)>& getActionsPhase() const { return actionsPhase_; }
    const std::function<void()>& getVisitPhase() const { return visitPhase_; }

    // Removes the running scene (exit hooks, cleanup, release), releases the pending one,
    // and drops queued closures and unfinished background results. The host calls it
    // before main returns, so static nodes leave their parents before static destructors.
    void end();

    // Test-only: end(), then removes every timer, update, action and listener, forgets an
    // active injected touch, drops the view, restores the defaults (interval 1/60,
    // animating, no stats) and sets the step counter to 0. The virtual clock and the
    // phase hooks are left as they are.
    void resetForTests();

private:
    Director();
    void swapScenes();
    void runMainQueue();
    void setPending(Scene* scene);
    void purgeQueue();

    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* dispatcher_ = nullptr;
    std::function<void(float)> actionsPhase_;
    std::function<void()> visitPhase_;
    bool displayStats_ = false;
    bool animating_ = true;
    double interval_ = 1.0 / 60;
    double lastTick_ = -1;  // monotonic seconds of the previous mainLoop step; -1: none
    std::atomic<std::uint64_t> totalFrames_{0};
    float deltaTime_ = 0;
    std::mutex queueMutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace pf
