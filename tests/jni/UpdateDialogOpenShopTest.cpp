// The store page of the update offer reaches the Java part through "openUrlString".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "GameApplication.h"
#include "Model/User.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/event/TouchInjector.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/AppGlue.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"

using pf::jni::JavaStandIn;

namespace {

class UpdateDialogOpenShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaStandIn::reset();
        pf::Director::getInstance()->resetForTests();
        pf::TouchInjector::reset();
        registAllLayoutReaders();
        scene_ = pf::Scene::create();
        pf::Director::getInstance()->runWithScene(scene_);
        UIStackManager::getInstance()->changeScene(scene_);
        pf::Director::getInstance()->step(1.0f / 60);
    }
    void TearDown() override {
        User::getInstance()->setAppInfo(AppInfo());
        UIStackManager::getInstance()->changeScene(nullptr);
        pf::TouchInjector::reset();
        pf::Director::getInstance()->resetForTests();
        JavaStandIn::reset();
    }

    static void setUpdate(const std::string& url) {
        AppInfo info;
        info.showUpdateDialog = true;
        info.updateUrl = url;
        User::getInstance()->setAppInfo(info);
    }
    static std::vector<std::string> openUrlCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : JavaStandIn::takeCalls())
            if (call.find("\"openUrlString\"") != std::string::npos) calls.push_back(call);
        return calls;
    }

    GameApplication app_;
    pf::Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(UpdateDialogOpenShopTest, OpenShopCallsOpenUrlStringWithTheAddress) {
    PlatformSupport::openShop("https://store.example/app?id=7&x=1");
    PlatformSupport::openShop(nullptr);
    EXPECT_EQ(JavaStandIn::takeCalls(),
              (std::vector<std::string>{
                  R"({"method":"openUrlString","args":["https://store.example/app?id=7&x=1"]})",
                  R"({"method":"openUrlString","args":[""]})"}));
}

TEST_F(UpdateDialogOpenShopTest, UpdateButtonOpensTheAddressThePlayerModelHoldsAtThePress) {
    setUpdate("https://store.example/old");
    pf::AppGlue::onPause();
    pf::AppGlue::onResume();
    EXPECT_TRUE(openUrlCalls().empty());

    CommonDialogLayer* dialog = nullptr;
    for (pf::Node* child : scene_->getChildren())
        if (auto* found = dynamic_cast<CommonDialogLayer*>(child)) dialog = found;
    ASSERT_NE(dialog, nullptr);
    setUpdate("https://store.example/new");
    pf::ui::Button* update = dialog->getConfirmButton();
    const pf::Size size = update->getContentSize();
    pf::TouchInjector::tap(update->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));
    EXPECT_EQ(openUrlCalls(),
              std::vector<std::string>{R"({"method":"openUrlString","args":["https://store.example/new"]})"});
}
