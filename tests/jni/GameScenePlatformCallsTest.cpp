// The game scene's call into the Java part: leaving the machine lets the screen sleep
// again (on the next tick), as the stand-in bridge class records it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"

using pf::jni::JavaStandIn;

namespace {

class GameScenePlatformCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Director::getInstance()->resetForTests();
        JavaStandIn::reset();
    }
    void TearDown() override {
        GameUIGlobal::getInstance()->setGameScene(nullptr);
        JavaStandIn::reset();
        pf::Director::getInstance()->resetForTests();
    }
    static void step() { pf::Director::getInstance()->step(1.0f / 60); }
};

TEST_F(GameScenePlatformCallsTest, LeavingTheMachineLetsTheScreenSleepAgain) {
    GameScene* game = GameScene::createWithSceneId(1, SceneInfo());
    ASSERT_NE(game, nullptr);
    pf::Director::getInstance()->runWithScene(game);
    step();
    JavaStandIn::takeCalls();  // whatever the machine's own set-up asked for

    pf::Director::getInstance()->replaceScene(pf::Scene::create());
    step();  // the swap: the game scene leaves the stage
    step();  // the deferred Java call
    const std::vector<std::string> calls = JavaStandIn::takeCalls();
    EXPECT_EQ(calls, std::vector<std::string>{R"({"method":"idleTimerDisabled","args":[false]})"});
}

}  // namespace
