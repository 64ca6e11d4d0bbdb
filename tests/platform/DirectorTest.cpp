/*
 * Tests the director's step and how it changes scenes. A scene request only sets the next scene.
 * Each step advances the clock and the frame counter, brings in the requested scene, then runs the
 * queued closures, the scheduler, the actions and the visit phase, and drains the autorelease pool
 * last. TracedScene writes its hooks and its destruction to the fixture's trace, from which
 * several tests read the order of events. Steps are driven by hand, so frame numbers and clock
 * values can be compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "FrameFixture.h"
#include "pf/base/Config.h"
#include "pf/scene/Director.h"
#include "pf/scene/GLView.h"
#include "pf/scene/Scene.h"
#include "pf/scene/Scheduler.h"

namespace {

// A scene that writes its hooks and its destruction to a shared trace.
class TracedScene : public pf::Scene {
public:
    // The trace is kept by reference and must outlive the scene, because the destructor still
    // writes to it.
    TracedScene(std::string name, std::vector<std::string>& trace) : name_(std::move(name)), trace_(trace) {}
    ~TracedScene() override { trace_.push_back(name_ + ".destroyed"); }
    // Leaves the creation reference to the autorelease pool. Unless something else retains the
    // scene, the next drain destroys it.
    static TracedScene* create(const std::string& name, std::vector<std::string>& trace) {
        auto* scene = new TracedScene(name, trace);
        scene->autorelease();
        return scene;
    }
    // This and the other hooks call the base class first and write afterwards, so an entry in the
    // trace means that the base class has finished its part.
    void onEnter() override {
        pf::Scene::onEnter();
        trace_.push_back(name_ + ".onEnter");
    }
    void onEnterTransitionDidFinish() override {
        pf::Scene::onEnterTransitionDidFinish();
        trace_.push_back(name_ + ".onEnterTransitionDidFinish");
    }
    void onExitTransitionDidStart() override {
        pf::Scene::onExitTransitionDidStart();
        trace_.push_back(name_ + ".onExitTransitionDidStart");
    }
    void onExit() override {
        pf::Scene::onExit();
        trace_.push_back(name_ + ".onExit");
    }
    void cleanup() override {
        pf::Scene::cleanup();
        trace_.push_back(name_ + ".cleanup");
    }

private:
    std::string name_;
    std::vector<std::string>& trace_;
};

class Director : public pf::test::FrameFixture {
protected:
    std::vector<std::string> trace;
};

TEST_F(Director, RunWithSceneTakesEffectAtFirstStep) {
    auto* scene = TracedScene::create("a", trace);
    director()->runWithScene(scene);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), scene);
    step();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_TRUE(scene->isRunning());
    EXPECT_EQ(trace, (std::vector<std::string>{"a.onEnter", "a.onEnterTransitionDidFinish"}));
}

TEST_F(Director, ReplaceTakesEffectNextStep) {
    auto* first = TracedScene::create("a", trace);
    director()->runWithScene(first);
    step();
    trace.clear();
    auto* second = TracedScene::create("b", trace);
    // The scene is handed over only several steps later. Its creation reference is gone after the
    // first drain, so without this one the callback would pass on a destroyed scene.
    second->retain();
    std::uint64_t seenFrame = 0;
    director()->getScheduler()->scheduleOnce(
        [&](float) {
            director()->replaceScene(second);
            // The caller's scene stays the running one for the rest of the step.
            EXPECT_EQ(director()->getRunningScene(), first);
            seenFrame = frame();
        },
        this, 0.05f, "swap");
    // One frame has passed already and 0.05 s is three more, so the callback runs in frame 4. The
    // swap itself belongs to frame 5.
    step(3);
    EXPECT_EQ(seenFrame, 4u);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(trace.empty());
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
    // The old scene is taken down and destroyed before the new one enters, so the two do not run
    // side by side. It dies within the swap because its creation reference was drained in frame 1,
    // which left the director as its owner.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.onExitTransitionDidStart", "a.onExit", "a.cleanup",
                                               "a.destroyed", "b.onEnter", "b.onEnterTransitionDidFinish"}));
    second->release();
}

TEST_F(Director, LaterRequestWinsAndEarlierPendingNeverEnters) {
    director()->runWithScene(TracedScene::create("a", trace));
    // A pending scene counts as present, so this is a valid replacement. The first scene gets no
    // hooks at all and stays alive until the drain at the end of the step, which is why its
    // destruction comes last.
    director()->replaceScene(TracedScene::create("b", trace));
    step();
    EXPECT_EQ(trace, (std::vector<std::string>{"b.onEnter", "b.onEnterTransitionDidFinish", "a.destroyed"}));
}

TEST_F(Director, MisusedRunAndReplaceAssertAndActAsTheOther) {
    auto* first = TracedScene::create("a", trace);
    director()->replaceScene(first);  // nothing running or pending: acts as runWithScene
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: replaceScene while no scene is running"));
    step();
    EXPECT_EQ(director()->getRunningScene(), first);
    pf::LogRecorder::clear();
    auto* second = TracedScene::create("b", trace);
    director()->runWithScene(second);  // a scene is running: acts as replaceScene
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: runWithScene while a scene is running"));
    step();
    EXPECT_EQ(director()->getRunningScene(), second);
}

TEST_F(Director, PushAndPopSceneAssertAndDoNothing) {
    auto* scene = TracedScene::create("a", trace);
    director()->pushScene(scene);
    director()->popScene();
    // Neither call left a scene pending, so the step has nothing to bring in.
    step();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: pushScene is not supported"));
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: popScene is not supported"));
}

TEST_F(Director, StepRunsPhasesInFixedOrder) {
    std::vector<std::string> phases;
    // Pooled by the scheduler callback below, so its destructor marks the moment when the pool is
    // drained.
    struct Probe : pf::Ref {
        std::vector<std::string>& phases;
        explicit Probe(std::vector<std::string>& p) : phases(p) {}
        ~Probe() override { phases.push_back("drain"); }
    };
    director()->runWithScene(TracedScene::create("a", trace));
    // The trace is filled by the enter hooks of the scene. If it were still empty here, the queue
    // would have run before the swap, and the other label would make the comparison fail.
    director()->performOnMainThread([&] { phases.push_back(trace.empty() ? "queue-before-swap" : "queue"); });
    director()->getScheduler()->scheduleUpdate(this, 0, false, [&](float) {
        phases.push_back("scheduler");
        (new Probe(phases))->autorelease();
    });
    // The phases are replaced rather than wrapped, so the saved functions have to be put back
    // before the director is used for ordinary steps again.
    const auto savedActions = director()->getActionsPhase();
    const auto savedVisit = director()->getVisitPhase();
    director()->setActionsPhase([&](float dt) {
        phases.push_back("actions");
        // The actions phase receives the step's own delta, here one frame.
        EXPECT_FLOAT_EQ(dt, kFrame);
    });
    director()->setVisitPhase([&] { phases.push_back("visit"); });
    step();
    director()->setActionsPhase(savedActions);
    director()->setVisitPhase(savedVisit);
    EXPECT_EQ(phases, (std::vector<std::string>{"queue", "scheduler", "actions", "visit", "drain"}));
}

TEST_F(Director, StepAdvancesClockAndCounterFirst) {
    const std::int64_t start = pf::Clock::nowMicros();
    std::int64_t seen = 0;
    // The queue comes before the scheduler and the later phases, so a clock that has already moved
    // here has moved for them too.
    director()->performOnMainThread([&] { seen = pf::Clock::nowMicros(); });
    director()->step(0.5f);
    EXPECT_EQ(seen, start + 500000);
    EXPECT_EQ(frame(), 1u);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.5f);
}

TEST_F(Director, PerformOnMainThreadRunsQueuedClosuresInOrderNextPhase) {
    std::vector<std::pair<int, std::uint64_t>> runs;
    director()->performOnMainThread([&] {
        runs.emplace_back(1, frame());
        // Queued while the queue is being worked off, so it waits for the next step. Running it in
        // the same pass would let a closure that queues itself again keep the step from ending.
        director()->performOnMainThread([&] { runs.emplace_back(3, frame()); });  // next step
    });
    director()->performOnMainThread([&] { runs.emplace_back(2, frame()); });
    EXPECT_TRUE(runs.empty());
    step();
    EXPECT_EQ(runs, (std::vector<std::pair<int, std::uint64_t>>{{1, 1}, {2, 1}}));
    step();
    EXPECT_EQ(runs.back(), (std::pair<int, std::uint64_t>{3, 2}));
}

TEST_F(Director, PerformOnMainThreadFromOtherThreadKeepsOrder) {
    std::vector<int> order;
    constexpr int kCount = 500;
    std::thread producer([&] {
        // The counter is copied because it has changed or gone by the time the closure runs. The
        // vector is appended to only during the step, on the main thread, so it needs no lock.
        for (int i = 0; i < kCount; ++i) director()->performOnMainThread([&order, i] { order.push_back(i); });
    });
    // All 500 closures must be queued before the step, or the size check would depend on timing.
    producer.join();
    EXPECT_TRUE(order.empty());
    step();
    ASSERT_EQ(order.size(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(order[i], i);
}

TEST_F(Director, MainLoopDoesNothingWhileStopped) {
    const std::int64_t start = pf::Clock::nowMicros();
    int queued = 0;
    director()->performOnMainThread([&] { ++queued; });
    director()->stopAnimation();
    EXPECT_FALSE(director()->isAnimating());
    // While stopped, the loop neither counts a frame nor moves the clock. The queued closure is
    // not lost; it runs once the loop is started again.
    director()->mainLoop();
    EXPECT_EQ(frame(), 0u);
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(pf::Clock::nowMicros(), start);
    director()->startAnimation();
    director()->setAnimationInterval(0.25);
    director()->mainLoop();
    EXPECT_EQ(frame(), 1u);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(pf::Clock::nowMicros(), start + 250000);  // exactly the interval under the virtual clock
}

TEST_F(Director, DefaultsAndRecordedSettings) {
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_FALSE(director()->isDisplayStats());
    director()->setDisplayStats(true);
    EXPECT_TRUE(director()->isDisplayStats());
    EXPECT_NE(director()->getScheduler(), nullptr);
    EXPECT_NE(director()->getEventDispatcher(), nullptr);
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
}

TEST_F(Director, WinSizeFollowsViewOrConfiguredFrame) {
    // No view is set yet, so this size comes from the configured frame.
    EXPECT_EQ(director()->getWinSize(), pf::Size(1136, 640));
    auto* view = pf::GLView::createWithRect("Brannoch", pf::Rect(0, 0, 1920, 1080), 1.0f);
    director()->setOpenGLView(view);
    EXPECT_EQ(view->getReferenceCount(), 2u);  // the director's reference and the pending autorelease
    // Fixed width keeps 1136 units across and derives the height. One unit is 1920 / 1136, about
    // 1.69 pixels, so 1080 pixels give 639 units instead of the requested 640.
    view->setDesignResolutionSize(1136, 640, pf::ResolutionPolicy::FIXED_WIDTH);
    EXPECT_FLOAT_EQ(director()->getWinSize().width, 1136);
    EXPECT_FLOAT_EQ(director()->getWinSize().height, 1080 / (1920.0f / 1136));
    EXPECT_EQ(director()->getVisibleSize(), director()->getWinSize());
    EXPECT_EQ(director()->getVisibleOrigin(), pf::Vec2::ZERO);
    step();
    EXPECT_EQ(view->getReferenceCount(), 1u);
}

TEST_F(Director, EndRemovesRunningSceneAndPurgesPendingWork) {
    director()->runWithScene(TracedScene::create("a", trace));
    step();
    director()->replaceScene(TracedScene::create("b", trace));
    bool ran = false;
    director()->performOnMainThread([&] { ran = true; });
    trace.clear();
    // Unlike a scene change, this takes effect at once. The running scene goes through its exit
    // hooks and is destroyed, while the pending scene and the queued closures are dropped without
    // being run.
    director()->end();
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getNextScene(), nullptr);
    EXPECT_EQ(trace, (std::vector<std::string>{"a.onExitTransitionDidStart", "a.onExit", "a.cleanup",
                                               "a.destroyed"}));
    // The pending scene was held by the director and by the pool. The first reference went with
    // end, the second goes with the drain of this step.
    step();
    EXPECT_FALSE(ran);
    EXPECT_EQ(trace.back(), "b.destroyed");  // its own autorelease was still pending
}

}  // namespace
