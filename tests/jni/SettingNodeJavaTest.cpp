// The top bar's settings menu against the Java stand-in: with the rate-us switch on its top
// button opens the server's rate page through "openUrlString" and marks the version the
// Java part names; with the switch off the same button reaches no store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Game/Node/SettingNode.h"
#include "Game/Node/TopNode.h"
#include "GameApplication.h"
#include "JavaCalls.h"
#include "Model/User.h"
#include "pf/files/UserDefault.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/loader/LayoutLoader.h"
#include "pf/ui/Button.h"

using pf::jni::JavaStandIn;

namespace {

constexpr char kVersionKey[] = "RATEUS_2.0.1";

class SettingNodeJavaTest : public HttpFixture {
protected:
    void SetUp() override {
        JavaStandIn::reset();
        HttpFixture::SetUp();
        JavaStandIn::setAnswer("getAppVersionName", "2.0.1");
        forgetRating();
    }
    void TearDown() override {
        forgetRating();
        User::getInstance()->setAppInfo(AppInfo());
        HttpFixture::TearDown();
        JavaStandIn::reset();
    }
    static void forgetRating() {
        pf::UserDefault::getInstance()->deleteValueForKey(kVersionKey);
        pf::UserDefault::getInstance()->flush();
    }
    // Closes the open pages, then presses the top button of an unfolded menu of a new top
    // bar; the store visits the press made.
    std::vector<std::string> pressTopButton(bool rateUsSwitch) {
        for (PopupUILayer* popup : std::vector<PopupUILayer*>(UIStackManager::getInstance()->getStack()))
            popup->removeUI();
        AppInfo info;
        info.showRateUsDialog = rateUsSwitch;
        info.rateUsUrl = "https://store.example/rate?id=7";
        User::getInstance()->setAppInfo(info);
        auto* bar = dynamic_cast<TopNode*>(pf::LayoutLoader::createNode("TopNode.csb", csbNodeLoadCallback));
        EXPECT_NE(bar, nullptr);
        if (!bar) return {};
        bar->initAfterCreateNode();
        bar->setPosition(pf::Vec2(0, 550));
        scene_->addChild(bar);
        auto* menu = dynamic_cast<SettingNode*>(pf::findDescendantByTag(bar, 29));
        EXPECT_NE(menu, nullptr);
        if (!menu || menu->getButtons().empty()) return {};
        menu->setVisible(true);
        JavaStandIn::takeCalls();
        tapOn(menu->getButtons().front());
        return takeCallsOf("openUrlString");
    }

    GameApplication app_;
};

TEST_F(SettingNodeJavaTest, TheTopButtonOpensTheRatePageOnlyWithTheRateUsSwitchOn) {
    EXPECT_TRUE(pressTopButton(false).empty());
    EXPECT_FALSE(pf::UserDefault::getInstance()->getBoolForKey(kVersionKey, false));
    EXPECT_EQ(
        pressTopButton(true),
        std::vector<std::string>{R"({"method":"openUrlString","args":["https://store.example/rate?id=7"]})"});
    pf::UserDefault::getInstance()->resetForRestart();
    EXPECT_TRUE(pf::UserDefault::getInstance()->getBoolForKey(kVersionKey, false));
}

}  // namespace
