// The remove-machine popups from their packaged layouts: the confirmation shows the texts
// its opener hands in, runs the delete action once with the button sound and closes; a
// delete before any texts were handed in only closes; cancel and the information popup
// close through the popup base's button.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Popup/DialogFixture.h"
#include "Game/Popup/RemoveGameInfo.h"
#include "Game/Popup/RemoveGameLayer.h"
#include "Model/User.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "pf/ui/TextBMFont.h"

namespace {

class RemoveGameLayerTest : public DialogFixture {
protected:
    RemoveGameLayer* openConfirmation() { return open<RemoveGameLayer>("RemoveGameLayer.csb"); }
    // Gives null when no descendant has that name or when it is not a button, so callers assert on
    // the result before tapping it.
    static pf::ui::Button* closeButtonOf(pf::Node* popup) {
        return dynamic_cast<pf::ui::Button*>(pf::findDescendantByName(popup, "CloseButton"));
    }
};

// The title handed to setText is not shown: the title node keeps the layout's string, while the
// other three strings go to the two texts and the delete button.
TEST_F(RemoveGameLayerTest, SetTextShowsTheSecondThirdAndFourthStringsAndKeepsTheTitle) {
    struct Case {
        const char* title;
        const char* first;
        const char* second;
        const char* button;
    };
    // The row of empty strings checks that an empty text is written too and does not leave the
    // layout's own text standing.
    const Case cases[] = {
        {"REMOVE", "Remove Lucky Seven?", "You can download it again later.", "DELETE"},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        RemoveGameLayer* popup = openConfirmation();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->getTitleText(), nullptr);
        ASSERT_NE(popup->getFirstText(), nullptr);
        ASSERT_NE(popup->getSecondText(), nullptr);
        ASSERT_NE(popup->getDeleteButton(), nullptr);
        // Read before setText, since afterwards there would be nothing to compare the title with.
        const std::string layoutTitle = popup->getTitleText()->getString();
        popup->setText(c.title, c.first, c.second, c.button, nullptr);
        EXPECT_EQ(popup->getFirstText()->getString(), c.first);
        EXPECT_EQ(popup->getSecondText()->getString(), c.second);
        EXPECT_EQ(popup->getDeleteButton()->getTitleText(), c.button);
        EXPECT_EQ(popup->getTitleText()->getString(), layoutTitle);
        // Closes this row's popup so that the next row does not open on top of it.
        popup->removeUI();
    }
}

TEST_F(RemoveGameLayerTest, DeleteRunsTheActionOnceWithTheButtonSoundThenCloses) {
    RemoveGameLayer* popup = openConfirmation();
    ASSERT_NE(popup, nullptr);
    int deletes = 0;
    // Set from inside the action, this records the order of steps: a popup that closed first would
    // have no parent by then and the flag would stay false.
    bool openWhileDeleting = false;
    // The action captures locals by reference, which holds because it runs only while this test's
    // frame is alive.
    popup->setText("t", "a", "b", "DELETE", [&] {
        ++deletes;
        openWhileDeleting = popup->getParent() != nullptr;
    });
    step(kPopInSteps);
    tapOn(popup->getDeleteButton());
    // The handler is called directly because a closed popup can no longer be tapped. The sound
    // count of 1 below shows that this call is silent as well.
    popup->deleteButtonButtonPressed(nullptr);  // a late second call does nothing
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(openWhileDeleting);
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
}

// With no setText there is no action to run, so the press has to cope with its absence and still
// close with the button sound.
TEST_F(RemoveGameLayerTest, DeleteBeforeSetTextOnlyCloses) {
    RemoveGameLayer* popup = openConfirmation();
    ASSERT_NE(popup, nullptr);
    step(kPopInSteps);
    tapOn(popup->getDeleteButton());
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(RemoveGameLayerTest, CancelAndTheInformationPopupCloseThroughTheCloseButton) {
    int deletes = 0;
    RemoveGameLayer* confirm = openConfirmation();
    ASSERT_NE(confirm, nullptr);
    // The action only counts, so a count of 0 at the end proves that cancelling never reaches it.
    confirm->setText("t", "a", "b", "DELETE", [&] { ++deletes; });
    RemoveGameInfo* info = open<RemoveGameInfo>("RemoveGameInfo.csb");
    ASSERT_NE(info, nullptr);
    step(kPopInSteps);
    // The information popup was opened last and lies on top, so it is closed first and the
    // confirmation's button is tapped once nothing covers it.
    for (pf::Node* popup : {static_cast<pf::Node*>(info), static_cast<pf::Node*>(confirm)}) {
        ASSERT_NE(closeButtonOf(popup), nullptr);
        tapOn(closeButtonOf(popup));
    }
    EXPECT_EQ(deletes, 0);
    // One sound for each of the two close buttons.
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_TRUE(stack()->getStack().empty());
}

}  // namespace
