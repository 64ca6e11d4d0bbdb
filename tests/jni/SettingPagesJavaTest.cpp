// The settings and about pages against the Java stand-in in a real JVM: the invitations and
// the support e-mail with their exact texts, what a Java part that cannot send mail or
// messages leaves touchable, and the social sign-in and sign-out of each platform through
// the whole login sequence with a loopback game server, a failing sign-in included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Layer/AboutLayer.h"
#include "Game/Layer/SettingLayer.h"
#include "Game/Web/WebImageView.h"
#include "JavaCalls.h"
#include "JavaLoginFixture.h"
#include "Utils/Notifications.h"
#include "pf/ui/Text.h"

using pf::jni::JavaStandIn;

namespace {

constexpr char kSubject[] = "你喜欢赌博游戏对吧? 来陪我一起玩Fortulo吧";
// Ends in the download address that SetUp puts into the app info, so the two must be changed
// together.
constexpr char kBody[] = "来陪我一起玩Fortulo吧! 完全免费的! https://dl.example.test/fortulo";

class SettingPagesJavaTest : public JavaLoginFixture {
protected:
    void SetUp() override {
        JavaLoginFixture::SetUp();
        User::getInstance()->setIsPlaySound(true);
        AppInfo info;
        info.downloadUrl = "https://dl.example.test/fortulo";
        User::getInstance()->setAppInfo(info);
        JavaStandIn::setAnswer("isHaveFBPublishActions", "true");
    }
    void TearDown() override {
        User::getInstance()->setAppInfo(AppInfo());
        JavaLoginFixture::TearDown();
    }
    // A missing page is only reported here and null is returned, so callers assert before they use
    // the result.
    template <class Page>
    Page* openPage() {
        Page* page = Page::open();
        EXPECT_NE(page, nullptr);
        step(kPopInSteps);
        return page;
    }
    // Called before the page is opened, so that the buttons are built with these answers in place.
    static void allowSending(bool mail, bool messages) {
        JavaStandIn::setAnswer("canSendEmail", mail ? "true" : "false");
        JavaStandIn::setAnswer("canSendMessage", messages ? "true" : "false");
    }
    // Both halves are needed: the indicator alone may be hidden before the login has begun, and
    // the request alone is already there while its reply is still being handled.
    bool loginDone() { return !indicatorShowing() && !server_.requestsTo(commandPath("login")).empty(); }
};

TEST_F(SettingPagesJavaTest, TheInvitationsReachTheJavaPartWithTheirExactTexts) {
    allowSending(true, true);
    SettingLayer* page = openPage<SettingLayer>();
    ASSERT_NE(page, nullptr);
    JavaStandIn::takeCalls();
    tapOn(page->getEmailButton());
    EXPECT_EQ(takeCallsOf("email"),
              std::vector<std::string>{
                  recordedCall("email", std::string("[\"\",\"") + kSubject + "\",\"" + kBody + "\"]")});
    tapOn(page->getTextButton());
    EXPECT_EQ(takeCallsOf("message"),
              std::vector<std::string>{recordedCall("message", std::string("[\"") + kBody + "\"]")});
}

TEST_F(SettingPagesJavaTest, TheReviewButtonOpensTheRatingAddressOnlyWithTheRateUsSwitchOn) {
    for (bool on : {false, true}) {
        AppInfo info;
        info.showRateUsDialog = on;
        info.rateUsUrl = "market://details?id=fortulo";
        User::getInstance()->setAppInfo(info);
        SettingLayer* page = openPage<SettingLayer>();
        ASSERT_NE(page, nullptr);
        JavaStandIn::takeCalls();
        // The handler is called directly, so this checks the switch and not whether the button can
        // be touched.
        page->reviewButtonButtonPressed(page->getReviewButton());
        const std::vector<std::string> opened = takeCallsOf("openUrlString");
        if (on) {
            EXPECT_EQ(opened, std::vector<std::string>{
                                  recordedCall("openUrlString", R"(["market://details?id=fortulo"])")});
        } else {
            EXPECT_TRUE(opened.empty());
        }
        page->removeUI();
    }
}

TEST_F(SettingPagesJavaTest, AnInvitationTheJavaPartCannotSendIsGreyAndTakesNoTouches) {
    struct Case {
        bool mail, messages;
    };
    // The case where both can be sent is covered by the invitation test above. With mail only, for
    // example, the e-mail tap must reach Java and the message tap must not.
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{false, false}}) {
        allowSending(c.mail, c.messages);
        SettingLayer* page = openPage<SettingLayer>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getEmailButton()->isTouchEnabled(), c.mail);
        EXPECT_EQ(page->getTextButton()->isTouchEnabled(), c.messages);
        JavaStandIn::takeCalls();
        tapOn(page->getEmailButton());
        tapOn(page->getTextButton());
        // Taken once and then searched twice, because taking the calls for the first method would
        // also throw away those for the second.
        const std::vector<std::string> calls = JavaStandIn::takeCalls();
        const auto has = [&calls](const char* method) { return !callsOf(calls, method).empty(); };
        EXPECT_EQ(has("email"), c.mail) << c.mail << c.messages;
        EXPECT_EQ(has("message"), c.messages) << c.mail << c.messages;
        page->removeUI();
    }
}

TEST_F(SettingPagesJavaTest, TheSupportEmailGoesToTheShownAddressWithThePlayersId) {
    struct Case {
        const char* globals;
        const char* recipient;
    };
    // Without an address in the globals the recipient is empty, yet the button stays touchable and
    // the mail is still handed over.
    const Case cases[] = {
        {R"({"EmailAddress": "help@example.test"})", "help@example.test"},
        {"{}", ""},
    };
    User::getInstance()->setUserId("u-42");
    for (const Case& c : cases) {
        allowSending(true, false);
        setGlobals(c.globals);
        AboutLayer* page = openPage<AboutLayer>();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->getEmailButton()->isTouchEnabled());
        JavaStandIn::takeCalls();
        tapOn(page->getEmailButton());
        EXPECT_EQ(takeCallsOf("email"), std::vector<std::string>{recordedCall(
                                            "email", std::string("[\"") + c.recipient +
                                                         R"(","Support for Fortulo","My User Id: u-42"])")})
            << c.globals;
        page->removeUI();
    }
}

// One platform's sign-in through the page: its button, the Java call that starts it, how
// the stand-in answers a success and a failure, its sign-out call and the login kind.
struct Platform {
    const char* name;
    // A pointer to the getter rather than to a button, since each round opens a new page.
    pf::ui::Button* (SettingLayer::*button)() const;
    User::ThirdLoginType type;
    const char* loginCall;
    // The native that reports a login result. For Facebook it also reports success, with 0, before
    // the account is fetched.
    const char* failNative;
    const char* logoutCall;
};

const Platform kPlatforms[] = {
    {"Facebook", &SettingLayer::getFacebookButton, User::THIRD_LOGIN_FACEBOOK, "loginToFacebook",
     "NnotifyFBLoginFinishToGame", "logoutFacebook"},
    {"Google Play", &SettingLayer::getGoogleplayButton, User::THIRD_LOGIN_GOOGLE_PLAY, "loginToGooglePlay",
     "NnotifyGPLoginFinishToGame", "logoutGooglePlay"},
};

// The stand-in signs the player in as "Ann Lee" (account "acc-7") when asked to log in.
void answerWithAccount(const Platform& platform) {
    // In order: account id, first name, last name, picture address and the silhouette flag. The
    // picture address is on the loopback interface, so no outside host is contacted.
    const std::vector<std::string> account = {"acc-7", "Ann", "Lee", "http://127.0.0.1:1/ann.jpg", "false"};
    if (platform.type == User::THIRD_LOGIN_FACEBOOK) {
        // Facebook takes several steps: the login reports 0, the request for the user's details
        // then delivers the account, and the query for requests gets an empty list. The other
        // platform delivers the account in direct answer to its login call.
        JavaStandIn::addReaction(platform.loginCall, platform.failNative, {"0"});
        JavaStandIn::addReaction("initFacebookUserInfo", "NsetThirdUserInfo", account);
        JavaStandIn::addReaction("queryFacebookRequest", "NqueryFacebookRequest", {R"({"data":[]})"});
        return;
    }
    JavaStandIn::addReaction(platform.loginCall, "NsetThirdUserInfo", account);
}

TEST_F(SettingPagesJavaTest, EachPlatformSignsInThroughTheLoginSequenceAndOutOnlyAfterConfirming) {
    for (const Platform& p : kPlatforms) {
        // Clears the reactions of the platform before, and with them the answers from SetUp, which
        // is why the publish permission is answered again.
        JavaStandIn::reset();
        JavaStandIn::setAnswer("isHaveFBPublishActions", "true");
        // A login request left from the round before would make loginDone() true too early.
        server_.clearRequests();
        server_.setReply(commandPath("login"), loginReply({}, 2));
        User::getInstance()->setUserId("");  // as before a first login
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        answerWithAccount(p);
        SettingLayer* page = openPage<SettingLayer>();
        ASSERT_NE(page, nullptr);
        JavaStandIn::takeCalls();
        tapOn((page->*p.button)());
        EXPECT_EQ(takeCallsOf(p.loginCall), std::vector<std::string>{recordedCall(p.loginCall)}) << p.name;
        ASSERT_TRUE(stepUntil([this] { return loginDone(); }, p.name));
        // Exactly one login request is expected, with the account id from the reaction and the
        // platform's own type number; the device id is form-encoded because it goes into the body
        // as a value.
        EXPECT_EQ(bodiesTo("login"),
                  std::vector<std::string>{"deviceId=" + UrlEncodeFormValue(PlatformSupport::getUniId()) +
                                           "&thirdLoginType=" + std::to_string(p.type) +
                                           "&thirdUserId=acc-7&" + commonPairs()})
            << p.name;
        EXPECT_EQ(User::getInstance()->getThirdLoginType(), p.type) << p.name;
        EXPECT_TRUE(page->getHeadImage()->isVisible()) << p.name;
        EXPECT_EQ(page->getNameText()->getString(), "Ann Lee") << p.name;
        EXPECT_EQ(page->getHeadImage()->getUrl(), "http://127.0.0.1:1/ann.jpg") << p.name;
        EXPECT_TRUE((page->*p.button)()->isVisible()) << p.name;

        JavaStandIn::takeCalls();
        // The same button now signs out, and asks first: the tap opens a dialog and does not call
        // Java by itself.
        tapOn((page->*p.button)());
        ASSERT_EQ(openDialogs().size(), 1u) << p.name;
        step(kPopInSteps);
        tapOn(openDialogs()[0]->getCancelButton());
        EXPECT_TRUE(takeCallsOf(p.logoutCall).empty()) << p.name;
        tapOn((page->*p.button)());
        // A count of one also shows that cancelling closed the first dialog.
        ASSERT_EQ(openDialogs().size(), 1u) << p.name;
        step(kPopInSteps);
        tapOn(openDialogs()[0]->getConfirmButton());
        EXPECT_EQ(takeCallsOf(p.logoutCall), std::vector<std::string>{recordedCall(p.logoutCall)}) << p.name;
        // The player is a guest again right after the confirming tap, with no step in between.
        EXPECT_EQ(User::getInstance()->getThirdLoginType(), User::THIRD_LOGIN_GUEST) << p.name;
        EXPECT_FALSE(page->getHeadImage()->isVisible()) << p.name;
        EXPECT_TRUE(page->getLoginText()->isVisible()) << p.name;
        page->removeUI();
    }
}

TEST_F(SettingPagesJavaTest, AFailedSignInEndsTheLoginAndThePageShowsAGuest) {
    for (const Platform& p : kPlatforms) {
        JavaStandIn::reset();
        server_.clearRequests();
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        // Any result but success would do for the sign-in; here the native reports 2 and no
        // account follows.
        JavaStandIn::addReaction(p.loginCall, p.failNative, {"2"});
        SettingLayer* page = openPage<SettingLayer>();
        ASSERT_NE(page, nullptr);
        JavaStandIn::takeCalls();
        tapOn((page->*p.button)());
        EXPECT_EQ(takeCallsOf(p.loginCall), std::vector<std::string>{recordedCall(p.loginCall)}) << p.name;
        // Only the indicator is waited for, as loginDone() also wants a login request and a failed
        // sign-in sends none.
        ASSERT_TRUE(stepUntil([] { return !indicatorShowing(); }, p.name));
        EXPECT_TRUE(server_.requestsTo(commandPath("login")).empty()) << p.name;
        EXPECT_NE(User::getInstance()->getThirdLoginType(), p.type) << p.name;
        EXPECT_FALSE(page->getHeadImage()->isVisible()) << p.name;
        EXPECT_TRUE(page->getLoginText()->isVisible()) << p.name;
        EXPECT_EQ(page->getFacebookCaption()->getString(), "CONNECT") << p.name;
        ASSERT_EQ(openDialogs().size(), 1u) << p.name;  // the login's error dialog
        EXPECT_EQ(openDialogs()[0]->getMessageText()->getString(), "An error occurred.") << p.name;
        // Removed so that the next platform's count of open dialogs starts from zero.
        openDialogs()[0]->removeDialog();
        page->removeUI();
    }
}

TEST_F(SettingPagesJavaTest, TheWeChatSignInShowsTheFirstNameOrAGuestWhenItFails) {
    for (bool succeeds : {true, false}) {
        JavaStandIn::reset();
        server_.clearRequests();
        server_.setReply(commandPath("login"), loginReply({}, 2));
        User::getInstance()->setUserId("");
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        // Success delivers the account straight from the login call, and failure reports 2 through
        // the login result native instead.
        if (succeeds)
            JavaStandIn::addReaction("loginToWechat", "NsetThirdUserInfo",
                                     {"wx-3", "Ann", "Lee", "http://127.0.0.1:1/ann.jpg", "true"});
        else
            JavaStandIn::addReaction("loginToWechat", "NnotifyWechatLoginFinishToGame", {"2"});
        SettingLayer* page = openPage<SettingLayer>();
        ASSERT_NE(page, nullptr);
        JavaStandIn::takeCalls();
        // Called without a sender, so the handler must not depend on the button that was pressed.
        page->weChatButtonButtonPressed(nullptr);
        EXPECT_EQ(takeCallsOf("loginToWechat"), std::vector<std::string>{recordedCall("loginToWechat")})
            << succeeds;
        ASSERT_TRUE(stepUntil([] { return !indicatorShowing(); }, "WeChat login"));
        // The game server hears of the login only when the platform has supplied an account.
        EXPECT_EQ(server_.requestsTo(commandPath("login")).size(), succeeds ? 1u : 0u) << succeeds;
        EXPECT_EQ(page->getHeadImage()->isVisible(), succeeds) << succeeds;
        if (succeeds) {
            // The first name stands alone here, where the same account's name shows as "Ann Lee"
            // on the other platforms.
            EXPECT_EQ(page->getNameText()->getString(), "Ann");
            EXPECT_EQ(page->getHeadImage()->getUrl(),
                      "http://127.0.0.1:1/ann.jpg");  // the silhouette is shown too
        } else {
            ASSERT_EQ(openDialogs().size(), 1u);  // the login's error dialog
            openDialogs()[0]->removeDialog();
        }
        page->removeUI();
    }
}

}  // namespace
