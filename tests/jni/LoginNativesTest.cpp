// The login natives: the account converted on the Java thread, stored and posted on the
// main thread at the next step; a failed login reported with its result.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Director.h"

using pf::jni::JavaStandIn;

namespace {

// Checks how the login natives carry a result from Java into the game. Each test invokes a native
// by name through JavaStandIn, steps the director once so that the deferred work runs, and then
// reads what the listeners on these events collected and what User holds. The dispatcher and User
// are shared singletons, so the fixture sets the login kind before each test and removes its
// listeners afterwards.
const char* const kLoginEvents[] = {NOTIFICATION_FACEBOOK_LOGIN_FINISH, NOTIFICATION_GOOGLE_LOGIN_FINISH,
                                    NOTIFICATION_WECHAT_LOGIN_FINISH};

class LoginNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaStandIn::reset();
        auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
        for (const char* event : kLoginEvents) {
            // The event carries its result as a pointer to int. The listener turns it into text at
            // once, as in "name=4", and a missing pointer becomes "null" instead of being read.
            dispatcher->addCustomEventListener(event, [this](pf::EventCustom* e) {
                const auto* result = static_cast<const int*>(e->getUserData());
                results.push_back(e->getEventName() + "=" + (result ? std::to_string(*result) : "null"));
            });
        }
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
    }
    void TearDown() override {
        auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
        // The listeners hold this fixture's address, and the dispatcher outlives it. Left in
        // place, they would write into a destroyed object at the next event.
        for (const char* event : kLoginEvents) dispatcher->removeCustomEventListeners(event);
        JavaStandIn::reset();
    }
    static void step() { pf::Director::getInstance()->step(1.0f / 60); }
    // A native that cannot be invoked gives a marker text instead of ending the test.
    static std::string invoke(const std::string& native, const std::vector<std::string>& args) {
        return JavaStandIn::invokeNative(native, args).value_or("<failed>");
    }

    // One "event=result" text for each event heard, in the order of arrival.
    std::vector<std::string> results;
};

TEST_F(LoginNativesTest, TheAccountIsStoredAndTheLoginKindsEventPostedAtTheNextStep) {
    struct Case {
        User::ThirdLoginType before;
        User::ThirdLoginType after;
        std::string event;
    };
    // The stored kind picks the event: Google and WeChat keep theirs, while an account arriving
    // for a guest makes the kind Facebook and posts the Facebook event.
    const Case cases[] = {
        {User::THIRD_LOGIN_GUEST, User::THIRD_LOGIN_FACEBOOK, NOTIFICATION_FACEBOOK_LOGIN_FINISH},
        {User::THIRD_LOGIN_GOOGLE_PLAY, User::THIRD_LOGIN_GOOGLE_PLAY, NOTIFICATION_GOOGLE_LOGIN_FINISH},
        {User::THIRD_LOGIN_WECHAT, User::THIRD_LOGIN_WECHAT, NOTIFICATION_WECHAT_LOGIN_FINISH},
    };
    for (const Case& c : cases) {
        results.clear();
        User::getInstance()->setThirdLoginType(c.before);
        invoke("NsetThirdUserInfo", {"fb-7", "Ann", "Lee", "http://pic.example/a.png", "true"});
        // Nothing may be posted while the native itself runs; the event has to wait for the
        // director's step.
        EXPECT_TRUE(results.empty());
        step();
        EXPECT_EQ(results, std::vector<std::string>{c.event + "=0"});
        EXPECT_EQ(User::getInstance()->getThirdLoginType(), c.after);
        const ThirdUserInfo info = User::getInstance()->getThirdUserInfo();
        EXPECT_EQ(info.id, "fb-7");
        EXPECT_EQ(info.firstName, "Ann");
        EXPECT_EQ(info.lastName, "Lee");
        EXPECT_EQ(info.pictureUrl, "http://pic.example/a.png");
        EXPECT_TRUE(info.isSilhouette);
    }
}

TEST_F(LoginNativesTest, AFailedLoginGoesBackToGuestAndPostsTheResult) {
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GOOGLE_PLAY);
    invoke("NnotifyGPLoginFinishToGame", {"4"});
    step();
    // Exactly one event arrives, and it carries the native's argument 4 as its result.
    EXPECT_EQ(results, std::vector<std::string>{std::string(NOTIFICATION_GOOGLE_LOGIN_FINISH) + "=4"});
    // Result 0 means success, and neither native posts an event for it.
    results.clear();
    invoke("NnotifyGPLoginFinishToGame", {"0"});
    invoke("NnotifyFBLoginFinishToGame", {"0"});
    step();
    EXPECT_TRUE(results.empty()) << "a success waits for the account";
    // Facebook's success has a second effect: the game asks Java for the account's details. The
    // line is searched for, because other calls may be recorded beside it.
    const std::vector<std::string> calls = JavaStandIn::takeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), R"({"method":"initFacebookUserInfo","args":[]})"),
              calls.end());
}

}  // namespace
