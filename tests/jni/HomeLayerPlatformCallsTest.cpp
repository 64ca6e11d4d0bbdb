// What the lobby asks of the Java part: the re-check of unfinished orders when it is built,
// and the exit dialog on the back key only.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Layer/HomeLayer.h"
#include "JavaCalls.h"
#include "JavaSceneFixture.h"
#include "Model/User.h"
#include "pf/event/KeyInjector.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Scene.h"

using pf::jni::JavaStandIn;

namespace {

class HomeLayerPlatformCallsTest : public JavaSceneFixture {
protected:
    void SetUp() override {
        JavaSceneFixture::SetUp();
        User::getInstance()->setValidSceneVec({});
    }
};

TEST_F(HomeLayerPlatformCallsTest, TheLobbyRechecksOrdersAndTheBackKeyAsksForTheExitDialog) {
    JavaStandIn::takeCalls();
    HomeLayer* lobby = HomeLayer::createFromLayout();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(takeCallsOf("startCheckOrder").size(), 1u);
    pf::Scene* scene = pf::Scene::create();
    scene->addChild(lobby);
    runScene(scene);
    JavaStandIn::takeCalls();
    lobby->onKeyReleased(5, nullptr);
    EXPECT_TRUE(takeCallsOf("showExitGameDialog").empty()) << "only the back key";
    pf::KeyInjector::back();
    step();
    EXPECT_EQ(takeCallsOf("showExitGameDialog"),
              std::vector<std::string>{R"({"method":"showExitGameDialog","args":[]})"});
}

}  // namespace
