/*
 * Runs actions on nodes frame by frame and checks when they start, advance, finish and stop, and
 * which values they leave behind. The fixture puts an empty scene on the director and uses up one
 * step, after which a test adds nodes, runs actions on them and steps the clock. Probes write
 * their calls to logs owned by the fixture, while WatchedNode shows destruction and opacity
 * writes. A step lasts 1/60 s, so the expected values follow from the steps taken, divided by the
 * duration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "pf/action/Actions.h"
#include "pf/graphics/Sprite.h"
#include "pf/graphics/SpriteFrame.h"
#include "pf/graphics/Texture2D.h"
#include "pf/scene/Scene.h"
#include "pf/scene/Scheduler.h"

namespace {

// What a probe action saw.
struct ProbeLog {
    int starts = 0;
    int updates = 0;
    int stops = 0;
    // Progress runs from 0 to 1, so -1 marks a probe that has not been updated.
    float lastT = -1;
    std::vector<std::uint64_t> updateFrames;
};

// A duration action that only records its calls, as the game's counting actions derive.
class Probe : public pf::ActionInterval {
public:
    static Probe* create(float duration, ProbeLog& log) {
        auto* probe = new Probe(log);
        probe->initWithDuration(duration);
        probe->autorelease();
        return probe;
    }
    void startWithTarget(pf::Node* target) override {
        ++log_.starts;
        pf::ActionInterval::startWithTarget(target);
    }
    // t is the progress from 0 to 1, not seconds: a 1 s probe gets 1/60 in its first step. The
    // frame number is kept to show in which step the update came.
    void update(float t) override {
        ++log_.updates;
        log_.lastT = t;
        log_.updateFrames.push_back(pf::Director::getInstance()->getTotalFrames());
    }
    void stop() override {
        ++log_.stops;
        pf::ActionInterval::stop();
    }
    // A copy writes to the same log, so the counts of original and copy add up.
    Probe* clone() const override { return create(getDuration(), log_); }

private:
    explicit Probe(ProbeLog& log) : log_(log) {}
    ProbeLog& log_;
};

// A node that reports its destruction and counts opacity writes.
class WatchedNode : public pf::Node {
public:
    static WatchedNode* create(bool* destroyed = nullptr) {
        auto* node = new WatchedNode;
        node->destroyed_ = destroyed;
        node->autorelease();
        return node;
    }
    ~WatchedNode() override {
        if (destroyed_) *destroyed_ = true;
    }
    void setOpacity(unsigned char opacity) override {
        // Direct calls count as well as those made by actions, so a test that sets a start value
        // clears the counter after it.
        ++opacityWrites;
        pf::Node::setOpacity(opacity);
    }
    int opacityWrites = 0;

private:
    bool* destroyed_ = nullptr;
};

class Action : public pf::test::FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        scene = pf::Scene::create();
        director()->runWithScene(scene);
        // Step 1 puts the scene on stage. Nodes added later are running at once, and the first
        // step of a test body is step 2, which the frame numbers in the checks reflect.
        step();
    }
    // A node added to the running scene.
    WatchedNode* addNode(bool* destroyed = nullptr) {
        WatchedNode* node = WatchedNode::create(destroyed);
        scene->addChild(node);
        return node;
    }
    // A log that outlives the test body: running probes are stopped at tear-down.
    ProbeLog& newLog() { return logs_.emplace_back(); }
    pf::Scene* scene = nullptr;

private:
    // A deque does not move its elements when it grows at the end, so the references held by
    // probes stay valid; a vector could move them.
    std::deque<ProbeLog> logs_;
};

TEST_F(Action, RunBetweenStepsFirstMovesInNextStep) {
    auto* node = addNode();
    node->runAction(pf::MoveTo::create(0.5f, pf::Vec2(30, 0)));
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    step();
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-4);  // one step of 1/60 of 0.5 s
}

TEST_F(Action, MoveToReachesItsEndExactlyAtStep30) {
    auto* node = addNode();
    node->setPosition(10, 20);
    node->runAction(pf::MoveTo::create(0.5f, pf::Vec2(40, -10)));
    // 29 steps come to 0.483 s, so the move is still running; the 30th brings 0.5 s and must land
    // on the end with exact equality.
    step(29);
    EXPECT_LT(node->getPositionX(), 40);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_EQ(node->getPosition(), pf::Vec2(40, -10));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Action, StartValuesAreCapturedWhenRun) {
    auto* node = addNode();
    node->setPosition(100, 0);
    node->runAction(pf::MoveTo::create(0.1f, pf::Vec2(0, 0)));
    node->setPosition(50, 0);  // ignored: the start was taken by runAction
    step(3);
    // Three of six steps from the captured 100 give 50; a start taken from the later position
    // would give 25.
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-3);
}

TEST_F(Action, RunDuringStepFirstAdvancesInTheNextStep) {
    auto* node = addNode();
    ProbeLog& fromTimer = newLog();
    ProbeLog& fromAction = newLog();
    // A delay of 0 makes the timer fire in the next step, before that step's actions; the probe it
    // starts still waits one step more.
    node->scheduleOnce([&](float) { node->runAction(Probe::create(1, fromTimer)); }, 0, "run");
    node->runAction(pf::CallFunc::create([&] { node->runAction(Probe::create(1, fromAction)); }));
    step();  // step 2: the timer and the CallFunc run their actions
    EXPECT_EQ(fromTimer.updates, 0);
    EXPECT_EQ(fromAction.updates, 0);
    step();
    ASSERT_EQ(fromTimer.updateFrames, std::vector<std::uint64_t>{3});
    ASSERT_EQ(fromAction.updateFrames, std::vector<std::uint64_t>{3});
    EXPECT_FLOAT_EQ(fromTimer.lastT, kFrame);  // the first advance gets the full dt
}

TEST_F(Action, ZeroDurationFinishesOnItsFirstStep) {
    auto* node = addNode();
    node->runAction(pf::MoveTo::create(0, pf::Vec2(7, 8)));
    // Even a zero duration changes nothing within runAction; the value is written by the step.
    EXPECT_EQ(node->getPosition(), pf::Vec2());
    step();
    EXPECT_EQ(node->getPosition(), pf::Vec2(7, 8));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Action, TargetsStepInOrderOfFirstActionThenActionsInOrderAdded) {
    auto* first = addNode();
    auto* second = addNode();
    std::vector<std::string> order;
    auto record = [&order](const std::string& name) {
        return pf::CallFunc::create([&order, name] { order.push_back(name); });
    };
    second->runAction(record("b1"));
    first->runAction(record("a1"));
    second->runAction(record("b2"));
    step();
    // second received its first action earlier, so its two actions come first as a group, although
    // a1 was run before b2 and first is the older child.
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b2", "a1"}));
}

TEST_F(Action, SequenceFiresInstantsWhenReachedAndCarriesLeftoverTime) {
    auto* node = addNode();
    std::vector<std::uint64_t> calls;
    auto mark = [&] { calls.push_back(frame()); };
    node->runAction(pf::Sequence::create(pf::DelayTime::create(0.025f), pf::CallFunc::create(mark),
                                         pf::MoveTo::create(0.05f, pf::Vec2(120, 0)),
                                         pf::CallFunc::create(mark), pf::Hide::create(), nullptr));
    step();  // step 2, e = 1/60: inside the delay
    EXPECT_TRUE(calls.empty());
    step();  // step 3, e = 2/60: the delay ended at 0.025; the move has run 1/120 s
    EXPECT_EQ(calls, std::vector<std::uint64_t>{3});
    // Of the 2/60 s, 0.025 went to the delay, so the move has had 0.00833 of its 0.05 s: a sixth
    // of 120. One step later it has had 0.025 s, half the way.
    EXPECT_NEAR(node->getPositionX(), 20.0f, 1e-3);
    step();
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3);
    step(2);  // step 6, e = 5/60 > 0.075: the move ends, the rest fires in the same step
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{3, 6}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 120);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Action, SequenceFinishesEachPassedChildOnceInOrder) {
    auto* node = addNode();
    ProbeLog& a = newLog();
    ProbeLog& b = newLog();
    ProbeLog& c = newLog();
    node->runAction(pf::Sequence::create(Probe::create(0.01f, a), Probe::create(0.01f, b),
                                         Probe::create(0.1f, c), nullptr));
    step();  // e = 1/60: a is over, b is two thirds in
    EXPECT_EQ(a.starts, 1);
    EXPECT_FLOAT_EQ(a.lastT, 1);
    EXPECT_EQ(a.stops, 1);
    EXPECT_EQ(b.starts, 1);
    EXPECT_NEAR(b.lastT, 2.0f / 3, 1e-4);
    EXPECT_EQ(b.stops, 0);
    EXPECT_EQ(c.starts, 0);
    step(10);
    for (const ProbeLog* log : {&a, &b, &c}) {
        EXPECT_EQ(log->starts, 1);
        EXPECT_EQ(log->stops, 1);
        EXPECT_FLOAT_EQ(log->lastT, 1);
    }
    // a was passed within one step with a single update at 1 and is not touched again as time goes
    // on.
    EXPECT_EQ(a.updates, 1);
}

TEST_F(Action, StopRunsExactlyOnce) {
    struct Case {
        const char* name;
        std::function<void(pf::Node*, pf::Action*)> end;
    };
    // Six ways for a running action to end. The retain around the double stopAction keeps the
    // pointer valid for the second call. In the last case removal without cleanup leaves the
    // action in place, and the final release destroys the node with it.
    const std::vector<Case> cases = {
        {"end", [this](pf::Node*, pf::Action*) { step(40); }},
        {"stopAction twice",
         [](pf::Node* n, pf::Action* a) { a->retain(), n->stopAction(a), n->stopAction(a), a->release(); }},
        {"stopActionByTag", [](pf::Node* n, pf::Action*) { n->stopActionByTag(7); }},
        {"stopAllActions", [](pf::Node* n, pf::Action*) { n->stopAllActions(); }},
        {"cleanup", [](pf::Node* n, pf::Action*) { n->removeFromParentAndCleanup(true); }},
        {"destruction",
         [](pf::Node* n, pf::Action*) { n->retain(), n->removeFromParentAndCleanup(false), n->release(); }},
    };
    for (const Case& c : cases) {
        ProbeLog& log = newLog();
        auto* node = addNode();
        pf::Action* action = node->runAction(Probe::create(0.5f, log));
        action->setTag(7);
        step(2);
        c.end(node, action);
        step(2);
        EXPECT_EQ(log.stops, 1) << c.name;
    }
}

TEST_F(Action, StoppedActionTakesNoFurtherStep) {
    auto* node = addNode();
    ProbeLog& log = newLog();
    pf::Action* action = node->runAction(Probe::create(1, log));
    // 0.05 s is three steps, so the timer fires in step 4 ahead of the probe's turn, and no update
    // is logged for frame 4.
    node->scheduleOnce([&](float) { node->stopAction(action); }, 0.05f, "stop");
    step(5);
    EXPECT_EQ(log.updateFrames, (std::vector<std::uint64_t>{2, 3}));  // the timer stops it in step 4
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Action, PausedTargetIsSkippedAndResumesWhereItWas) {
    auto* node = addNode();
    node->runAction(pf::MoveTo::create(0.5f, pf::Vec2(30, 0)));
    step(10);
    node->pause();
    const float paused = node->getPositionX();
    step(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), paused);
    node->resume();
    // 10 steps before the pause and 19 after it make 29 of the 30 that 0.5 s needs; the 20 paused
    // ones do not count.
    step(19);
    EXPECT_LT(node->getPositionX(), 30);
    step();
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
}

TEST_F(Action, NodeBoundActionsWaitForEntryAndPauseOnExit) {
    auto* node = WatchedNode::create();
    node->retain();  // kept outside the tree between steps
    ProbeLog& log = newLog();
    node->runAction(Probe::create(1, log));
    EXPECT_EQ(log.starts, 1);  // started at once, stepped only while running
    step(3);
    EXPECT_EQ(log.updates, 0);
    scene->addChild(node);
    step();
    EXPECT_EQ(log.updates, 1);
    // Without cleanup the action stays with the node but is paused until the node enters the scene
    // again.
    node->removeFromParentAndCleanup(false);
    step(3);
    EXPECT_EQ(log.updates, 1);
    scene->addChild(node);
    node->release();
    step();
    EXPECT_EQ(log.updates, 2);
    EXPECT_EQ(log.stops, 0);
}

TEST_F(Action, RemoveSelfMidPassIsSafe) {
    bool destroyed = false;
    auto* doomed = addNode(&destroyed);
    auto* other = addNode();
    bool calledAfter = false;
    ProbeLog& doomedLater = newLog();
    ProbeLog& otherLog = newLog();
    // The 0.02 s delay ends in step 3. RemoveSelf then drops the scene's hold on the node, which
    // is destroyed with its actions inside the action phase: the CallFunc behind it does not run,
    // and the later probe is stopped with the one update from step 2. The other node still gets
    // its turn in both steps.
    doomed->runAction(pf::Sequence::create(pf::DelayTime::create(0.02f), pf::RemoveSelf::create(),
                                           pf::CallFunc::create([&] { calledAfter = true; }), nullptr));
    doomed->runAction(Probe::create(1, doomedLater));
    other->runAction(Probe::create(1, otherLog));
    step(2);  // step 3: the sequence removes its node in the middle of the phase
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(calledAfter);
    EXPECT_EQ(doomedLater.updates, 1);
    EXPECT_EQ(doomedLater.stops, 1);
    EXPECT_EQ(otherLog.updates, 2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(Action, RepeatForeverRotateByNeverDrifts) {
    auto* node = addNode();
    // 9 degrees per 0.025 s (one and a half steps): 360 degrees a second.
    node->runAction(pf::RepeatForever::create(pf::RotateBy::create(0.025f, 9)));
    // 600 steps are 10 s, or 3600 degrees, as long as the time left over at the end of a loop goes
    // into the next. If it were lost, a loop would take two steps and the result would be 2700.
    step(600);
    EXPECT_NEAR(node->getRotation(), 3600.0f, 0.01f);
    step(30);
    EXPECT_NEAR(node->getRotation(), 3780.0f, 0.01f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Action, RepeatForeverStopsAndRestartsEachLoop) {
    auto* node = addNode();
    ProbeLog& log = newLog();
    pf::Action* repeat = node->runAction(pf::RepeatForever::create(Probe::create(0.05f, log)));
    step(9);  // three loops of three steps
    EXPECT_EQ(log.stops, 3);
    // The end of the third loop starts the fourth at once, so there is one start more than there
    // are stops until the repeat itself is stopped.
    EXPECT_EQ(log.starts, 4);
    node->stopAction(repeat);
    EXPECT_EQ(log.stops, 4);
}

TEST_F(Action, SpawnRunsChildrenTogetherForTheLongest) {
    auto* node = addNode();
    ProbeLog& shortLog = newLog();
    node->runAction(pf::Spawn::create(pf::MoveTo::create(0.1f, pf::Vec2(60, 0)),
                                      Probe::create(0.05f, shortLog), nullptr));
    step(3);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3);
    EXPECT_EQ(shortLog.stops, 1);
    EXPECT_FLOAT_EQ(shortLog.lastT, 1);
    step(2);
    EXPECT_EQ(shortLog.updates, 3);  // not updated after its end
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step();
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Action, FadeToTruncatesThroughVirtualSetOpacity) {
    auto* node = addNode();
    node->setOpacity(0);
    node->opacityWrites = 0;
    node->runAction(pf::FadeTo::create(0.1f, 100));
    step();
    EXPECT_EQ(node->getOpacity(), 16);  // 16.67 truncated
    EXPECT_EQ(node->opacityWrites, 1);
    step(5);
    EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(Action, FadeInAndFadeOutGoFromTheCurrentOpacity) {
    auto* node = addNode();
    node->setOpacity(200);
    // FadeOut takes three steps from 200 to 0. FadeIn then goes on from 0 and ends at 255, not at
    // the 200 the node had at first.
    node->runAction(pf::Sequence::create(pf::FadeOut::create(0.05f), pf::FadeIn::create(0.05f), nullptr));
    step(3);
    EXPECT_EQ(node->getOpacity(), 0);
    step(3);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(Action, MoveByComposesWithOtherMoves) {
    auto* node = addNode();
    auto* move = pf::MoveBy::create(0.1f, pf::Vec2(12, 0));
    node->runAction(move);
    // The moves have to add their own share instead of writing an absolute position: 12 + 12 gives
    // 24. A clone is run because an action instance carries its own progress and target.
    node->runAction(move->clone());
    node->runAction(pf::MoveBy::create(0.05f, pf::Vec2(0, -6)));
    step(6);
    EXPECT_NEAR(node->getPositionX(), 24.0f, 1e-4);
    EXPECT_NEAR(node->getPositionY(), -6.0f, 1e-4);
}

TEST_F(Action, PropertyActionsInterpolateLinearly) {
    auto* node = addNode();
    node->setRotation(10);
    node->runAction(pf::ScaleTo::create(0.1f, 2, 4));
    node->runAction(pf::RotateBy::create(0.1f, 90));
    // The arguments pair a start with a change: radius 1 + 0, z angle 0 + 180, x angle 0 - 90.
    // Halfway that is 1, 90 and -45, next to scales of 1.5 and 2.5 and a rotation of 10 + 45.
    node->runAction(pf::OrbitCamera::create(0.1f, 1, 0, 0, 180, 0, -90));
    step(3);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 2.5f, 1e-4);
    EXPECT_NEAR(node->getRotation(), 55.0f, 1e-3);
    EXPECT_NEAR(node->getOrbitAngleZ(), 90.0f, 1e-3);
    EXPECT_NEAR(node->getOrbitAngleX(), -45.0f, 1e-3);
    EXPECT_FLOAT_EQ(node->getOrbitRadius(), 1);
    step(3);
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getRotation(), 100);
    EXPECT_FLOAT_EQ(node->getOrbitAngleZ(), 180);
}

TEST_F(Action, AnOvershootingLastStepLeavesExactlyTheEndValue) {
    struct Case {
        const char* name;
        std::function<void(pf::Node*)> setStart;
        std::function<pf::Action*()> make;
        std::function<std::vector<float>(const pf::Node*)> read;
        std::vector<float> end;
    };
    const auto position = [](const pf::Node* n) {
        return std::vector<float>{n->getPositionX(), n->getPositionY()};
    };
    const auto scale = [](const pf::Node* n) { return std::vector<float>{n->getScaleX(), n->getScaleY()}; };
    const auto opacity = [](const pf::Node* n) { return std::vector<float>{float(n->getOpacity())}; };
    // 0.11 s ends inside the 7th step of 1/60 s; the values do not add up exactly in floats.
    const Case cases[] = {
        {"move",
         [](pf::Node* n) { n->setPosition(0.1f, 0.3f); },
         [] { return pf::MoveTo::create(0.11f, pf::Vec2(0.7f, -1.9f)); },
         position,
         {0.7f, -1.9f}},
        {"scale",
         [](pf::Node* n) { n->setScale(0.3f, 0.1f); },
         [] { return pf::ScaleTo::create(0.11f, 1.7f, 0.7f); },
         scale,
         {1.7f, 0.7f}},
        {"rotate",
         [](pf::Node* n) { n->setRotation(0.1f); },
         [] { return pf::RotateBy::create(0.11f, 0.6f); },
         [](const pf::Node* n) { return std::vector<float>{n->getRotation()}; },
         {0.1f + 0.6f}},
        {"fade",
         [](pf::Node* n) { n->setOpacity(10); },
         [] { return pf::FadeTo::create(0.11f, 101); },
         opacity,
         {101}},
        {"fade out",
         [](pf::Node* n) { n->setOpacity(200); },
         [] { return pf::FadeOut::create(0.11f); },
         opacity,
         {0}},
    };
    for (const Case& c : cases) {
        auto* node = addNode();
        c.setStart(node);
        node->runAction(c.make());
        step(6);
        EXPECT_NE(c.read(node), c.end) << c.name << " ended early";
        step();
        // Compared without tolerance: in floats, start + (end - start) can miss the end by a
        // rounding error, which this would show.
        EXPECT_EQ(c.read(node), c.end) << c.name;
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
    }
}

TEST_F(Action, EaseSineOutFeedsTheSineOfProgress) {
    auto* node = addNode();
    node->runAction(pf::EaseSineOut::create(pf::MoveTo::create(0.1f, pf::Vec2(100, 0))));
    step(3);
    // Half the time gives a progress of sin(pi/4) = 0.707, so the node is at 70.7 instead of 50.
    EXPECT_NEAR(node->getPositionX(), 100 * std::sin(0.25 * 3.14159265358979), 1e-3);
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(Action, ShowAndTargetedActionActOnTheirNodes) {
    auto* node = addNode();
    auto* other = addNode();
    other->setVisible(false);
    // node runs both actions, but they act on other, which is hidden first so that Show has
    // something to change.
    node->runAction(pf::TargetedAction::create(other, pf::Show::create()));
    node->runAction(pf::TargetedAction::create(other, pf::MoveTo::create(0.05f, pf::Vec2(9, 9))));
    step(3);
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(other->getPosition(), pf::Vec2(9, 9));
    EXPECT_EQ(node->getPosition(), pf::Vec2());
}

TEST_F(Action, GetActionByTagFindsTheFirstRunning) {
    auto* node = addNode();
    ProbeLog& log = newLog();
    pf::Action* first = node->runAction(Probe::create(1, log));
    pf::Action* second = node->runAction(Probe::create(1, log));
    first->setTag(3);
    second->setTag(3);
    EXPECT_EQ(node->getActionByTag(3), first);
    // Just the first match is stopped, which makes second the one the same tag finds next.
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), second);
    EXPECT_EQ(node->getActionByTag(4), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(Action, SequenceReverseAndCloneKeepDurations) {
    auto* sequence =
        pf::Sequence::create(pf::MoveBy::create(0.1f, pf::Vec2(5, 0)), pf::DelayTime::create(0.2f), nullptr);
    ASSERT_NE(sequence, nullptr);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(sequence->clone()->getDuration(), 0.3f);
    auto* node = addNode();
    // There and back takes 0.6 s, or 36 steps, so 40 see it through: +5 from the sequence and -5
    // from its reverse.
    node->runAction(pf::Sequence::create(sequence, sequence->reverse(), nullptr));
    step(40);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4);
    // The null pointer ends the argument list at once, and a sequence without children comes back
    // as null; the cast gives the argument its pointer type.
    EXPECT_EQ(pf::Sequence::create(static_cast<pf::FiniteTimeAction*>(nullptr)), nullptr);
}

// A 2×2 PNG header: enough for a texture's size.
pf::Texture2D* tinyTexture() {
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0,
                                           13,   'I', 'H', 'D', 'R',  0,    0,    0,    2, 0, 0,
                                           0,    2,   8,   6,   0,    0,    0,    0,    0, 0, 0};
    return pf::Texture2D::createWithImageData("tiny.png", png);
}

TEST_F(Action, AnimateShowsFrameByElapsedTimeAndEndsOnTheLast) {
    pf::Texture2D* texture = tinyTexture();
    ASSERT_NE(texture, nullptr);
    std::vector<pf::SpriteFrame*> frames;
    // The three frames have the same texture and rectangle but are separate objects, and the
    // checks compare pointers, so the indices can be told apart.
    for (int i = 0; i < 3; ++i)
        frames.push_back(pf::SpriteFrame::createWithTexture(texture, pf::Rect(0, 0, 1, 1)));
    auto* animation = pf::Animation::createWithSpriteFrames(frames, 0.05f, 2);
    EXPECT_FLOAT_EQ(animation->getDuration(), 0.3f);
    auto* sprite = pf::Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(pf::Animate::create(animation));
    // Pairs of step and frame index. A frame lasts 0.05 s, three steps: 3 shows 1, 6 shows 2 and 9
    // starts the second loop at 0. At 18 the time is 0.3 s, where counting on would give 0 again,
    // but the last frame stays.
    const std::vector<std::pair<int, int>> expected = {{1, 0},  {2, 0},  {3, 1},  {6, 2}, {9, 0},
                                                       {12, 1}, {15, 2}, {17, 2}, {18, 2}};
    int stepped = 0;
    for (const auto& [at, index] : expected) {
        step(at - stepped);
        stepped = at;
        EXPECT_EQ(sprite->getSpriteFrame(), frames[static_cast<std::size_t>(index)]) << "step " << at;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

}  // namespace
