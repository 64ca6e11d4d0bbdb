// The network layer's screen interfaces reach the screens' own popups once the library is
// loaded: the busy indicator is the game's one, and the dialogs it opens are the game's
// message dialog and notice box on the running scene.

#include <gtest/gtest.h>

#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/CommonDialogLittleLayer.h"
#include "Net/BusyIndicator.h"
#include "Net/MessageDialogs.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

class ScreenInterfaces : public SceneFixture {};

TEST_F(ScreenInterfaces, TheBusyIndicatorIsTheGamesOne) {
    EXPECT_EQ(BusyIndicator::get(), static_cast<BusyIndicator*>(ActivityIndicator::getInstance()));
    BusyIndicator::get()->showHud(false);
    EXPECT_TRUE(ActivityIndicator::getInstance()->isShowing());
    EXPECT_EQ(ActivityIndicator::getInstance()->getParent(), scene_);
}

TEST_F(ScreenInterfaces, AMessageOpensTheGamesDialogWithItsTextsAndOrder) {
    MessageDialogs::Message message;
    message.message = "Lost";
    message.title = "Oops";
    message.confirmTitle = "RECONNECT";
    message.hideCloseButton = true;
    message.localZOrder = BusyIndicator::kZOrder + 1;
    pf::Node* opened = MessageDialogs::get()->openMessage(message);
    ASSERT_EQ(openDialogs().size(), 1u);
    CommonDialogLayer* dialog = openDialogs()[0];
    EXPECT_EQ(opened, dialog);
    EXPECT_TRUE(MessageDialogs::get()->isMessage(opened));
    EXPECT_EQ(dialog->getLocalZOrder(), BusyIndicator::kZOrder + 1);
    EXPECT_EQ(dialog->getMessageText()->getString(), "Lost");
    EXPECT_EQ(dialog->getTitleText()->getString(), "OOPS");
    EXPECT_EQ(dialog->getConfirmButton()->getTitleText(), "RECONNECT");
    EXPECT_FALSE(dialog->getCancelButton()->isVisible());
}

TEST_F(ScreenInterfaces, ANoticeOpensTheGamesBoxWithoutButtons) {
    pf::Node* opened = MessageDialogs::get()->openNotice("Unpacking");
    auto* box = dynamic_cast<CommonDialogLittleLayer*>(opened);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), scene_);
    EXPECT_FALSE(MessageDialogs::get()->isMessage(opened));
    EXPECT_EQ(box->getMessageText()->getString(), "Unpacking");
}

}  // namespace
