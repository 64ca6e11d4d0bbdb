// The update offer on every return to the foreground.

#include <gtest/gtest.h>

#include <vector>

#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "GameApplication.h"
#include "Model/User.h"
#include "Reader/LayoutReaderRegistry.h"
#include "pf/base/Clock.h"
#include "pf/base/Log.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/AppGlue.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class GameApplicationForegroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Director::getInstance()->resetForTests();
        pf::VirtualClock::reset();
        pf::TouchInjector::reset();
        pf::LogRecorder::clear();
        registAllLayoutReaders();
        scene_ = pf::Scene::create();
        pf::Director::getInstance()->runWithScene(scene_);
        UIStackManager::getInstance()->changeScene(scene_);
        pf::Director::getInstance()->step(kFrame);
    }
    void TearDown() override {
        User::getInstance()->setAppInfo(AppInfo());
        UIStackManager::getInstance()->changeScene(nullptr);
        pf::TouchInjector::reset();
        pf::Director::getInstance()->resetForTests();
    }

    static void askForUpdate(bool ask) {
        AppInfo info;
        info.showUpdateDialog = ask;
        info.updateUrl = "https://store.example/app";
        User::getInstance()->setAppInfo(info);
    }
    static void backgroundAndBack() {
        pf::AppGlue::onPause();
        pf::AppGlue::onResume();
    }
    std::vector<CommonDialogLayer*> openDialogs() const {
        std::vector<CommonDialogLayer*> dialogs;
        for (pf::Node* child : scene_->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }

    GameApplication app_;
    pf::Scene* scene_ = nullptr;
};

}  // namespace

TEST_F(GameApplicationForegroundTest, TwoReturnsWithTheUpdateFlagStackTwoUpdateDialogs) {
    askForUpdate(true);
    backgroundAndBack();
    backgroundAndBack();
    EXPECT_TRUE(pf::Director::getInstance()->isAnimating());
    const std::vector<CommonDialogLayer*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    for (CommonDialogLayer* dialog : dialogs) {
        EXPECT_EQ(dialog->getMessageText()->getString(), "Your app version is too low, please update.");
        EXPECT_EQ(dialog->getTitleText()->getString(), "");
        EXPECT_EQ(dialog->getConfirmButton()->getTitleText(), "UPDATE");
        EXPECT_TRUE(dialog->getConfirmButton()->isVisible());
        EXPECT_EQ(dialog->getCancelButton()->getTitleText(), "");
    }
    EXPECT_EQ(UIStackManager::getInstance()->getStack().size(), 2u);
}

TEST_F(GameApplicationForegroundTest, UpdateButtonClosesItsDialogOnly) {
    askForUpdate(true);
    backgroundAndBack();
    backgroundAndBack();
    std::vector<CommonDialogLayer*> dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    pf::ui::Button* update = dialogs[1]->getConfirmButton();
    const pf::Size size = update->getContentSize();
    pf::TouchInjector::tap(update->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));
    dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
}

TEST_F(GameApplicationForegroundTest, WithoutTheFlagReturningShowsNothing) {
    askForUpdate(false);
    backgroundAndBack();
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(pf::Director::getInstance()->isAnimating());
}
