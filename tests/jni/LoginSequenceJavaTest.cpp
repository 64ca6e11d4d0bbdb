// The login sequence against the Java stand-in: the platform logins and what the Java
// part is told, with a loopback game server.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "JavaCalls.h"
#include "JavaLoginFixture.h"
#include "Utils/Notifications.h"

using pf::jni::JavaStandIn;

namespace {

// Runs whole logins through LoginManager with the Java part and the game server both simulated. A
// test starts a login, reads which platform call Java received, then plays the platform's part by
// storing an account and posting the finish event. The login request then goes to the loopback
// server, and the end of the sequence shows up in outcomes_. Since takeCalls empties the record,
// each check sees only the calls made since the previous take.
class LoginSequenceJavaTest : public JavaLoginFixture {
protected:
    // Forgets earlier outcomes, so an empty outcomes_ means that this login is still under way.
    // The callback holds the fixture's address and adds one entry when the login ends.
    void start(User::ThirdLoginType type) {
        outcomes_.clear();
        LoginManager::getInstance()->startLogin(
            type, [this](bool loggedIn) { outcomes_.push_back(loggedIn); }, false, nullptr);
    }
    // The listeners get the address of this parameter, which is valid only until the dispatch
    // returns.
    void post(const char* event, int result) {
        director()->getEventDispatcher()->dispatchCustomEvent(event, &result);
    }
    // For events that carry something other than an int. A literal 0 still picks the overload
    // above, because an exact match to int beats the conversion to a null pointer.
    void post(const char* event, void* data) {
        director()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }
    // Stands for the platform handing over an account; only the id is filled in.
    static void signIn(const std::string& id) {
        ThirdUserInfo account;
        account.id = id;
        User::getInstance()->setThirdUserInfo(account);
    }
    // Looks for a whole recorded line, arguments included, wherever it stands among the calls.
    static bool called(const std::vector<std::string>& calls, const std::string& line) {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    }

    std::vector<bool> outcomes_;
};

TEST_F(LoginSequenceJavaTest, PlatformLoginsAskTheirPlatformThenLogInWithTheirKind) {
    struct Case {
        User::ThirdLoginType type;
        const char* platformCall;
        const char* finishEvent;
        const char* kindName;  // as the first login's event names it
    };
    const Case cases[] = {
        {User::THIRD_LOGIN_GOOGLE_PLAY, "loginToGooglePlay", NOTIFICATION_GOOGLE_LOGIN_FINISH, "GOOGLEPLAY"},
        {User::THIRD_LOGIN_WECHAT, "loginToWechat", NOTIFICATION_WECHAT_LOGIN_FINISH, "WECHAT"},
        {User::THIRD_LOGIN_PLATFORM_VIEW, "showThirdLoginView", NOTIFICATION_THIRD_LOGIN_FINISH, ""},
    };
    for (const Case& c : cases) {
        // The kind's number as text. It serves as the thirdLoginType value, as the ending of the
        // account id and as the label of a failed check.
        const std::string kind = std::to_string(static_cast<int>(c.type));
        // Without this the bodies compared below would include the previous round's login.
        server_.clearRequests();
        server_.setReply(commandPath("login"), loginReply({}, 1));
        User::getInstance()->setUserId("");  // as on the login scene
        start(c.type);
        // Starting makes exactly one call to Java, and this take also removes it from the later
        // check.
        EXPECT_EQ(JavaStandIn::takeCalls(), std::vector<std::string>{recordedCall(c.platformCall)}) << kind;
        step(2);
        EXPECT_TRUE(server_.requestsTo(commandPath("login")).empty()) << kind;  // the platform answers first
        signIn("tp-" + kind);
        post(c.finishEvent, 0);
        ASSERT_TRUE(stepUntil([this] { return !outcomes_.empty(); }, c.platformCall));
        EXPECT_EQ(outcomes_, std::vector<bool>{true}) << kind;
        // The whole body is compared, so the order of the fields counts: the encoded device id,
        // the kind, the account id, then the common pairs.
        EXPECT_EQ(bodiesTo("login"),
                  std::vector<std::string>{"deviceId=" + UrlEncodeFormValue(PlatformSupport::getUniId()) +
                                           "&thirdLoginType=" + kind + "&thirdUserId=tp-" + kind + "&" +
                                           commonPairs()})
            << kind;
        // The pieces join to an argument array such as ["u-1001","WECHAT"].
        EXPECT_EQ(callsOf(JavaStandIn::takeCalls(), "accountLoginEvent"),
                  std::vector<std::string>{
                      recordedCall("accountLoginEvent", std::string(R"(["u-1001",")") + c.kindName + "\"]")})
            << kind;
    }
}

TEST_F(LoginSequenceJavaTest, OnlyTheFirstLoginIsReportedToTheJavaPart) {
    struct Case {
        int loginTimes;
        bool reported;
    };
    // The report depends on the count being exactly 1: 0 is not reported, and neither are 2 and 7.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{7, false}}) {
        server_.setReply(commandPath("login"), loginReply({}, c.loginTimes));
        // Drops what the previous round left, so a report can only come from this login.
        JavaStandIn::takeCalls();
        start(User::THIRD_LOGIN_GUEST);
        ASSERT_TRUE(stepUntil([this] { return !outcomes_.empty(); }, "guest login"));
        const std::vector<std::string> events = callsOf(JavaStandIn::takeCalls(), "accountLoginEvent");
        if (c.reported)
            EXPECT_EQ(events,
                      std::vector<std::string>{recordedCall("accountLoginEvent", R"(["u-1001","GUEST"])")});
        else
            EXPECT_TRUE(events.empty()) << c.loginTimes;
    }
}

TEST_F(LoginSequenceJavaTest, AFacebookLoginWithThePublishPermissionGrantedAsksForNoPermission) {
    JavaStandIn::setAnswer("isHaveFBPublishActions", "true");
    server_.setReply(commandPath("login"), loginReply({}, 1));
    // Starts from a value other than 0, so that the 0 expected below proves the login wrote it.
    User::getInstance()->setRequestPublishActionResult(-1);
    start(User::THIRD_LOGIN_FACEBOOK);
    EXPECT_EQ(JavaStandIn::takeCalls(), std::vector<std::string>{recordedCall("loginToFacebook")});
    signIn("fb-9");
    // The event is posted directly here, not through a native, so the test itself stores the
    // account and the kind beforehand.
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_FACEBOOK);
    post(NOTIFICATION_FACEBOOK_LOGIN_FINISH, 0);
    // No step is needed before this take: the listener runs inside the dispatch and makes its Java
    // calls there.
    const std::vector<std::string> calls = JavaStandIn::takeCalls();
    EXPECT_TRUE(called(calls, recordedCall("queryFacebookRequest")));
    EXPECT_TRUE(called(calls, recordedCall("isHaveFBPublishActions")));
    // Java answered that the permission is already granted, so it is queried but not requested.
    EXPECT_FALSE(called(calls, recordedCall("requestFacebookPublishAction")));
    EXPECT_EQ(User::getInstance()->getRequestPublishActionResult(), 0);
    step(2);                         // login and version replies
    EXPECT_TRUE(outcomes_.empty());  // the requests are still awaited
    std::vector<FBRequestInfo> none;
    // The answer is an empty request list, passed by address. The login ends inside this dispatch,
    // as the outcome is checked without another step.
    post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &none);
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_EQ(callsOf(JavaStandIn::takeCalls(), "accountLoginEvent"),
              std::vector<std::string>{recordedCall("accountLoginEvent", R"(["u-1001","FACEBOOK"])")});
}

}  // namespace
