// The notice dialog from its packaged layout: the heading and the login reply's notice it
// shows, read afresh at each opening, and its one button, which closes it with the
// button sound.

#include <gtest/gtest.h>

#include <string>

#include "Classes/Game/Popup/DialogFixture.h"
#include "Game/Popup/NoticeLayer.h"
#include "Model/User.h"
#include "pf/base/Log.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"

namespace {

class NoticeLayerTest : public DialogFixture {
protected:
    // Replaces the user's whole AppInfo, so fields other than these two return to their defaults.
    // Call it before openNotice(), because the dialog takes its texts when it opens.
    static void setNotice(const std::string& title, const std::string& message) {
        AppInfo info;
        info.noticeTitle = title;
        info.noticeMessage = message;
        User::getInstance()->setAppInfo(info);
    }
    NoticeLayer* openNotice() { return open<NoticeLayer>("NoticeLayer.csb"); }
};

TEST_F(NoticeLayerTest, ShowsTheHeadingAndTheNoticeOfTheLoginReplyEvenWhenEmpty) {
    struct Case {
        const char* title;
        const char* message;
    };
    // The order matters: the last case follows one with a title, so text carried over from an
    // earlier opening would show up. Empty strings must blank the widgets and not leave whatever
    // the layout holds.
    const Case cases[] = {
        {"Maintenance", "The servers restart at 02:00.\nSee you soon!"},
        {"", "A message without a title"},
        {"A title without a message", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        // Names the title and message in any failure below, since the same checks run for each
        // case.
        SCOPED_TRACE(std::string(c.title) + "|" + c.message);
        setNotice(c.title, c.message);
        NoticeLayer* notice = openNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(stack()->hasUILayer(notice));
        ASSERT_NE(notice->getHeadingText(), nullptr);
        ASSERT_NE(notice->getTitleText(), nullptr);
        ASSERT_NE(notice->getMessageText(), nullptr);
        EXPECT_EQ(notice->getHeadingText()->getString(), "NOTICE");
        EXPECT_EQ(notice->getTitleText()->getString(), c.title);
        EXPECT_EQ(notice->getMessageText()->getString(), c.message);
        // Closes this notice before the next case so they do not pile up on the stack. The object
        // itself lives on until TearDown, as open() retained it.
        notice->removeUI();
    }
    // The text means "not found": no lookup may have logged a missing widget in any of the
    // openings.
    EXPECT_FALSE(pf::LogRecorder::contains("没有找到"));
}

TEST_F(NoticeLayerTest, ItsButtonClosesTheDialogWithTheButtonSound) {
    setNotice("Title", "Message");
    NoticeLayer* notice = openNotice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getDescription(), "NoticeLayer");
    auto* close = dynamic_cast<pf::ui::Button*>(pf::findDescendantByName(notice, "CloseButton"));
    ASSERT_NE(close, nullptr);
    // Lets the pop-in finish, so the button stands at its final place when the tap is aimed at it.
    step(kPopInSteps);
    tapOn(close);
    // Reading the closed notice is valid because the fixture still holds a reference.
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(NoticeLayerTest, ConfirmHandlerClosesLikeTheCloseButton) {
    NoticeLayer* notice = openNotice();
    ASSERT_NE(notice, nullptr);
    // Calls the handler directly with a null sender, so it must work without a button. The
    // expected sound count of 1 shows that the handler plays the sound itself.
    notice->confirmButtonButtonPressed(nullptr);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_TRUE(stack()->getStack().empty());
    EXPECT_EQ(buttonSounds(), 1);
}

}  // namespace
