// The store page of the update offer reaches the Java part through "openUrlString".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "JavaCalls.h"
#include "JavaSceneFixture.h"
#include "Model/User.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/AppGlue.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"

using pf::jni::JavaStandIn;

namespace {

class UpdateDialogOpenShopTest : public JavaSceneFixture {
protected:
    void TearDown() override {
        // The player model is one shared instance, so a test's update info is replaced with a
        // default AppInfo here; otherwise it would still be set when the next test starts.
        User::getInstance()->setAppInfo(AppInfo());
        JavaSceneFixture::TearDown();
    }

    static void setUpdate(const std::string& url) {
        AppInfo info;
        info.showUpdateDialog = true;
        info.updateUrl = url;
        User::getInstance()->setAppInfo(info);
    }
};

}  // namespace

TEST_F(UpdateDialogOpenShopTest, OpenShopCallsOpenUrlStringWithTheAddress) {
    PlatformSupport::openShop("https://store.example/app?id=7&x=1");
    // A null address still makes the call and arrives in Java as an empty string.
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
    // Pausing and resuming with showUpdateDialog set brings the dialog up; showing it must not
    // open the store by itself.
    EXPECT_TRUE(takeCallsOf("openUrlString").empty());

    ASSERT_FALSE(openDialogs().empty());
    // The address changes while the dialog is open, so a button that had kept the one it was built
    // with would send /old and fail.
    setUpdate("https://store.example/new");
    tapOn(openDialogs().back()->getConfirmButton());
    EXPECT_EQ(takeCallsOf("openUrlString"),
              std::vector<std::string>{R"({"method":"openUrlString","args":["https://store.example/new"]})"});
}
