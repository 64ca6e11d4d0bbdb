/*
 * Checks armature loading and the timing of movement events. SetUp writes a texture, a sprite
 * sheet and an XML description to disk and registers them with the shared data manager. Tests
 * create armatures from that data, start movements and step the director, while a callback notes
 * the type, movement and step of each event. Timing is counted from the step in which play was
 * called: START comes in the next step, and a movement of N frames at normal speed completes N
 * steps after the call. Most expectations are therefore written relative to a frame() value saved
 * beforehand.
 */
#include <gtest/gtest.h>

#include "ResourceFixture.h"
#include "pf/graphics/Armature.h"
#include "pf/graphics/ArmatureDataManager.h"
#include "pf/graphics/SpriteFrameCache.h"
#include "pf/scene/Scene.h"

namespace {

using pf::Armature;
using pf::ArmatureDataManager;
using pf::MovementEventType;

// The movement order matters, because tests also address movements by index. The frame counts set
// the expected event steps: 48 and 60 for the long movements, and 1 for the case where START and
// COMPLETE fall in the same step.
const char* const kUpgradeXml =
    "<armature name=\"upgrade\" width=\"200\" height=\"150\">"
    "<movement name=\"once\" frames=\"48\" loop=\"0\"/>"
    "<movement name=\"idle\" frames=\"60\" loop=\"1\"/>"
    "<movement name=\"blink\" frames=\"1\" loop=\"0\"/>"
    "</armature>";

// Loads "Particle/upgrade" and runs a scene; records every movement event with its step.
class ArmatureTest : public pf::test::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        write("Particle/upgrade.png", pf::test::pngBytes(64, 32));
        write("Particle/upgrade.plist",
              "<plist><dict><key>frames</key><dict><key>upgrade_0.png</key><dict><key>frame</key>"
              "<string>{{0,0},{32,32}}</string></dict></dict></dict></plist>");
        write("Particle/upgrade.xml", kUpgradeXml);
        // The XML path given here is also the key by which removeArmatureFileInfo later drops
        // everything loaded by this call.
        ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "Particle/upgrade.png", "Particle/upgrade.plist", "Particle/upgrade.xml");
        scene_ = pf::Scene::create();
        director()->runWithScene(scene_);
        step();
    }
    void TearDown() override {
        // The manager is shared between tests, so its data has to go before the next SetUp
        // registers it again. Where a test has already removed it, this is a repeated removal.
        ArmatureDataManager::getInstance()->removeArmatureFileInfo("Particle/upgrade.xml");
        ResourceFixture::TearDown();
    }

    // A running armature that records its events as "TYPE@step".
    Armature* addArmature() {
        Armature* armature = Armature::create("upgrade");
        scene_->addChild(armature);
        armature->getAnimation()->setMovementEventCallFunc(
            [this](Armature*, MovementEventType type, const std::string& id) {
                // Indexed by the enum's numeric value, so the names must stay in the order START
                // 0, COMPLETE 1, LOOP_COMPLETE 2.
                static const char* kNames[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
                events_.push_back(std::string(kNames[static_cast<int>(type)]) + ":" + id + "@" +
                                  std::to_string(frame()));
            });
        return armature;
    }

    pf::Scene* scene_ = nullptr;
    // Shared by all armatures from addArmature, so a test using several must clear it and remove
    // the old armature between them.
    std::vector<std::string> events_;
};

TEST_F(ArmatureTest, ManagerLoadsDescriptionTextureAndFrames) {
    pf::AnimationData* data = ArmatureDataManager::getInstance()->getAnimationData("upgrade");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getSize(), pf::Size(200, 150));
    ASSERT_EQ(data->getMovementCount(), 3u);
    EXPECT_EQ(data->getMovements()[0].frames, 48);
    EXPECT_FALSE(data->getMovements()[0].loop);
    EXPECT_TRUE(data->getMovement("idle")->loop);
    EXPECT_NE(pf::TextureCache::getInstance()->getTextureForKey("Particle/upgrade.png"), nullptr);
    EXPECT_NE(pf::SpriteFrameCache::getInstance()->getSpriteFrameByName("upgrade_0.png"), nullptr);

    Armature* armature = Armature::create("upgrade");
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getContentSize(), pf::Size(200, 150));
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 3);

    // Removal takes the description and its sprite frames out of the shared caches, so a new
    // create fails with a log entry, while the armature made earlier still works from what it
    // holds.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("Particle/upgrade.xml");
    EXPECT_EQ(ArmatureDataManager::getInstance()->getAnimationData("upgrade"), nullptr);
    EXPECT_EQ(pf::SpriteFrameCache::getInstance()->getSpriteFrameByName("upgrade_0.png"), nullptr);
    EXPECT_EQ(armature->getArmatureName(), "upgrade");  // the armature keeps its description
    EXPECT_EQ(Armature::create("upgrade"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("armature: no data named upgrade"));
}

// The three files are handled independently: a missing texture or sheet is logged but does not
// stop the XML from registering. One XML file may hold several armatures, here a1 and a2.
TEST_F(ArmatureTest, MissingFilesAreLoggedAndDescriptionsStillRegister) {
    write("Particle/solo.xml",
          "<skeletons><armature name=\"a1\" width=\"10\" height=\"10\"><movement name=\"m\" frames=\"5\"/>"
          "</armature><armature name=\"a2\" width=\"20\" height=\"20\"/></skeletons>");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("Particle/solo.png", "Particle/solo.plist",
                                                            "Particle/solo.xml");
    EXPECT_TRUE(pf::LogRecorder::contains("armature: missing Particle/solo.png"));
    EXPECT_TRUE(pf::LogRecorder::contains("armature: missing Particle/solo.plist"));
    EXPECT_NE(ArmatureDataManager::getInstance()->getAnimationData("a1"), nullptr);
    EXPECT_EQ(ArmatureDataManager::getInstance()->getAnimationData("a2")->getSize(), pf::Size(20, 20));

    // The movement element is never closed, so parsing fails and the name "bad" is not registered.
    write("Particle/bad.xml", "<armature name=\"bad\"><movement></armature>");
    ArmatureDataManager::getInstance()->addArmatureFileInfo("", "", "Particle/bad.xml");
    EXPECT_TRUE(pf::LogRecorder::contains("armature: cannot parse Particle/bad.xml"));
    EXPECT_EQ(ArmatureDataManager::getInstance()->getAnimationData("bad"), nullptr);
    // TearDown removes only upgrade.xml, so this test clears its own entry.
    ArmatureDataManager::getInstance()->removeArmatureFileInfo("Particle/solo.xml");
    EXPECT_EQ(ArmatureDataManager::getInstance()->getAnimationData("a1"), nullptr);
}

TEST_F(ArmatureTest, StartNextStepCompleteAfterTheLastFrame) {
    Armature* armature = addArmature();
    const std::uint64_t n = frame();
    armature->getAnimation()->play("once");
    EXPECT_TRUE(events_.empty());  // play never calls back
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "once");
    step();
    EXPECT_EQ(events_, std::vector<std::string>{"START:once@" + std::to_string(n + 1)});
    // Now at step n + 47, one short of the end: still playing, with only START sent.
    step(46);
    EXPECT_EQ(events_.size(), 1u);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    step();
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[1], "COMPLETE:once@" + std::to_string(n + 48));
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    EXPECT_TRUE(armature->getAnimation()->isComplete());
    // Frame indexes start at 0, so the last of 48 frames is 47, and it stays there after
    // completion.
    EXPECT_EQ(armature->getAnimation()->getCurrentFrameIndex(), 47);
    step(100);
    EXPECT_EQ(events_.size(), 2u);
    EXPECT_EQ(armature->getAnimation()->getCurrentFrameIndex(), 47);
}

TEST_F(ArmatureTest, PlayDuringAStepStartsInTheNext) {
    Armature* armature = addArmature();
    // Without this step the armature's update would be registered later than the one below, and
    // the order within the step would not be the one under test.
    step();  // the armature's update is registered now
    std::uint64_t playedAt = 0;
    // An earlier update than the armature's, so its own update of this step comes after the play.
    director()->getScheduler()->scheduleUpdate(this, -1, false, [&](float) {
        // Doubles as a "done" flag, so play is called once although this update runs in all 49
        // steps.
        if (playedAt) return;
        playedAt = frame();
        armature->getAnimation()->play("once");
    });
    // The first step only calls play and the remaining 48 carry the movement, so COMPLETE falls in
    // the last one.
    step(49);  // the play happens in the first of these steps
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0], "START:once@" + std::to_string(playedAt + 1));
    EXPECT_EQ(events_[1], "COMPLETE:once@" + std::to_string(playedAt + 48));
    director()->getScheduler()->unscheduleUpdate(this);
}

// A looping movement sends START once and then LOOP_COMPLETE every 60 steps, never COMPLETE, and
// it keeps playing.
TEST_F(ArmatureTest, LoopingSendsLoopCompleteAtEachMultiple) {
    Armature* armature = addArmature();
    const std::uint64_t n = frame();
    armature->getAnimation()->play("idle");
    step(180);
    const std::vector<std::string> expected{
        "START:idle@" + std::to_string(n + 1), "LOOP_COMPLETE:idle@" + std::to_string(n + 60),
        "LOOP_COMPLETE:idle@" + std::to_string(n + 120), "LOOP_COMPLETE:idle@" + std::to_string(n + 180)};
    EXPECT_EQ(events_, expected);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, LoopArgumentSpeedAndPauseChangeTheEnd) {
    struct Case {
        const char* movement;
        int loop;
        float speed;
        int pausedSteps;
        int completeAfter;
    };
    // A loop value of -1 keeps the setting from the data, while 0 forces a single run. The end is
    // frames divided by speed, plus paused steps: 48 / 2 = 24, 48 / 0.5 = 96, and 48 + 10 = 58.
    const Case cases[] = {
        {"idle", 0, 1, 0, 60},   // looping data played once
        {"once", -1, 2, 0, 24},  // double speed
        {"once", -1, 0.5f, 0, 96},
        {"once", 0, 1, 10, 58},  // ten paused steps
    };
    for (const Case& c : cases) {
        events_.clear();
        Armature* armature = addArmature();
        const std::uint64_t n = frame();
        armature->getAnimation()->setSpeedScale(c.speed);
        // The 5 is only reported back by getDurationTo; it does not shift the completion step.
        armature->getAnimation()->play(c.movement, 5, c.loop);
        EXPECT_EQ(armature->getAnimation()->getDurationTo(), 5);
        step(5);
        armature->getAnimation()->pause();
        step(c.pausedSteps);
        armature->getAnimation()->resume();
        // Runs at least ten steps past the expected end, so a late or repeated event would break
        // the count of two.
        step(c.completeAfter + 10);
        ASSERT_EQ(events_.size(), 2u) << c.movement << " " << c.speed;
        EXPECT_EQ(events_[1],
                  std::string("COMPLETE:") + c.movement + "@" + std::to_string(n + c.completeAfter))
            << c.movement << " " << c.speed;
        // Otherwise this armature would stay in the scene during the next case and could still
        // write to events_.
        armature->removeFromParent();
    }
}

TEST_F(ArmatureTest, StopAndUnknownMovementSendNothing) {
    Armature* armature = addArmature();
    armature->getAnimation()->play("once");
    step(10);
    armature->getAnimation()->stop();
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
    step(100);
    EXPECT_EQ(events_.size(), 1u);  // only START
    armature->getAnimation()->play("nope");
    EXPECT_TRUE(pf::LogRecorder::contains("armature: upgrade has no movement nope"));
    // Only indexes 0 to 2 exist, so 9 is refused and logged as an unknown name is; index 2 is
    // "blink", the third in the XML.
    armature->getAnimation()->playWithIndex(9);
    EXPECT_TRUE(pf::LogRecorder::contains("armature: upgrade has no movement 9"));
    armature->getAnimation()->playWithIndex(2);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "blink");
}

TEST_F(ArmatureTest, CallbackMayDestroyItsArmature) {
    Armature* armature = addArmature();
    // Replaces the recorder installed by addArmature, so only this callback writes to events_.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* a, MovementEventType type, const std::string&) {
            events_.push_back(type == MovementEventType::START ? "START" : "OTHER");
            a->removeFromParent();
        });
    armature->getAnimation()->play("blink");  // one frame: START and COMPLETE would share a step
    // The callback removes the armature on START, so the COMPLETE due in the same step must not
    // follow. The local pointer is not used after this.
    step(3);
    EXPECT_EQ(events_, std::vector<std::string>{"START"});
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ArmatureTest, CallbackMayPlayAgain) {
    Armature* armature = addArmature();
    const std::uint64_t n = frame();
    armature->getAnimation()->setMovementEventCallFunc([this, n](Armature* a, MovementEventType type,
                                                                 const std::string& id) {
        events_.push_back(std::to_string(static_cast<int>(type)) + id + "@" + std::to_string(frame() - n));
        // Calls play from within the event being delivered. "blink" ends at step 1, so "once"
        // starts at step 2 and completes at 1 + 48 = 49.
        if (type == MovementEventType::COMPLETE && id == "blink") a->getAnimation()->play("once");
    });
    armature->getAnimation()->play("blink");
    step(60);
    EXPECT_EQ(events_, (std::vector<std::string>{"0blink@1", "1blink@1", "0once@2", "1once@49"}));
}

TEST_F(ArmatureTest, NothingAdvancesBeforeEntry) {
    Armature* armature = Armature::create("upgrade");
    // No parent holds the armature during the 100 steps below, so the test keeps its own reference
    // and releases it at the end.
    armature->retain();
    int calls = 0;
    armature->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType, const std::string&) { ++calls; });
    armature->getAnimation()->play("once");
    step(100);
    EXPECT_EQ(calls, 0);
    const std::uint64_t entered = frame();
    scene_->addChild(armature);
    std::uint64_t completeAt = 0;
    armature->getAnimation()->setMovementEventCallFunc(
        [&](Armature*, MovementEventType type, const std::string&) {
            if (type == MovementEventType::COMPLETE) completeAt = frame();
        });
    step(60);
    // The play call made before entry stays pending, and its 48 frames count from the step in
    // which the node joined the scene.
    EXPECT_EQ(completeAt, entered + 48);
    armature->release();
}

}  // namespace
