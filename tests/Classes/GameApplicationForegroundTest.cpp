// The update offer on every return to the foreground.

#include <gtest/gtest.h>

#include <vector>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "GameApplication.h"
#include "Model/User.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/AppGlue.h"
#include "pf/scene/Director.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

class GameApplicationForegroundTest : public SceneFixture {
protected:
    // The app info sits in the shared User and would outlast the test, so a default one replaces
    // it before the base fixture tears down.
    void TearDown() override {
        User::getInstance()->setAppInfo(AppInfo());
        SceneFixture::TearDown();
    }

    // Replaces the whole AppInfo, so fields other than these two go back to their defaults. Call
    // it before backgroundAndBack(), because the flag is looked at on the return.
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

    // No test here launches it or calls it directly; pause and resume come in through the static
    // AppGlue functions.
    GameApplication app_;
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
    // The old vector still holds two pointers, one of them to the dialog just closed, so the list
    // must be fetched again before it is counted.
    dialogs = openDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
}

TEST_F(GameApplicationForegroundTest, WithoutTheFlagReturningShowsNothing) {
    askForUpdate(false);
    backgroundAndBack();
    // The flag alone decides: the update address is set in this case too, and still no dialog
    // opens.
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(pf::Director::getInstance()->isAnimating());
}
