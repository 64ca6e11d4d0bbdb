// Every call the game makes into the Java part, as the stand-in bridge class records it:
// its method, its JNI signature and its converted arguments; and what the facade adds to
// the plain forwarding (events, the deferred call, the checks, the busy indicator).

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Bridge/AndroidSupport.h"
#include "Bridge/PlatformSupport.h"
#include "FacadeCalls.h"
#include "Game/Popup/ActivityIndicator.h"
#include "JavaCalls.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "jni/GamePlatformDelegate.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/jni/JniHelper.h"
#include "pf/scene/Director.h"

using namespace bridge_test;
using pf::jni::JavaStandIn;

namespace {

pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }

class PlatformSupportCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaStandIn::reset();
        // With 0 a share goes through and with 1 it is refused, so sharing starts out permitted in
        // each test and the refusal test has to switch it off itself.
        User::getInstance()->setRequestPublishActionResult(0);
        User::getInstance()->setCurrentLevel(12);
    }
    void TearDown() override {
        // The callbacks hold the fixture or a test's locals by reference, and the dispatcher
        // outlives both. A listener left behind would write into dead objects at the next event.
        for (pf::EventListener* listener : listeners_) dispatcher()->removeEventListener(listener);
        ActivityIndicator::getInstance()->resetForTests();
        User::getInstance()->setRequestPublishActionResult(1);
        User::getInstance()->setThirdUserInfo(ThirdUserInfo());
        JavaStandIn::reset();
    }

    // Listens to `event` ahead of the game's own listeners (the login manager's come early)
    // until the test ends.
    void listen(const char* event, pf::EventListenerCustom::Callback callback) {
        pf::EventListenerCustom* listener = pf::EventListenerCustom::create(event, std::move(callback));
        dispatcher()->addEventListenerWithFixedPriority(listener, -1000);
        listeners_.push_back(listener);
    }
    // Records each observed event with the Java calls already made when it was dispatched.
    void observe() {
        for (const char* event : kObserved) {
            listen(event, [this](pf::EventCustom* e) {
                // Taking the calls empties the list, so a Java call is noted under the first
                // observed event that follows it and not again later. A call made after its event
                // would turn up under the next one, or nowhere, and fail the comparison.
                seen.push_back(e->getEventName() + (e->getUserData() ? " with data" : ""));
                for (const std::string& call : JavaStandIn::takeCalls()) seen.push_back("  after " + call);
            });
        }
    }

    // The purchase failure is listed so that the buying test can show that it is not posted at
    // once.
    static constexpr const char* kObserved[] = {
        NOTIFICATION_GOOGLE_LOGOUT_FINISH, NOTIFICATION_FACEBOOK_LOGOUT_FINISH,
        NOTIFICATION_THIRD_LOGOUT_FINISH, NOTIFICATION_WECHAT_LOGOUT_FINISH, NOTIFICATION_PURCHASED_FAILED};
    std::vector<std::string> seen;

private:
    std::vector<pf::EventListener*> listeners_;
};

TEST_F(PlatformSupportCallsTest, EveryJavaStaticIsCalledWithItsSignatureAndConvertedArguments) {
    std::set<std::string> methods;
    for (const FacadeCall& c : facadeCalls()) {
        methods.insert(c.method);
        c.call();
        // Comparing with a one-element vector also catches a second, unwanted call. The recorded
        // text holds no signature, which is why the lookup below checks that separately.
        EXPECT_EQ(JavaStandIn::takeCalls(), std::vector<std::string>{recordedCall(c.method, c.args)})
            << c.method;
        pf::jni::MethodInfo info;
        ASSERT_TRUE(pf::jni::getStaticMethodInfo(info, c.method, c.signature))
            << c.method << " " << c.signature;
        pf::jni::LocalRef cls(info.env, info.classID);
    }
    // The set counts a method once however many rows it has, so this number must change when a
    // method is added or removed, not when a row is.
    EXPECT_EQ(methods.size(), 39u) << "one row per static method of the bridge class";
}

TEST_F(PlatformSupportCallsTest, AnswersComeBackConverted) {
    // Answers are given as text and converted on the way back: both "true" and "1" come out as
    // true.
    JavaStandIn::setAnswer("canSendEmail", "true");
    JavaStandIn::setAnswer("canSendMessage", "1");
    JavaStandIn::setAnswer("isHaveFBPublishActions", "true");
    // Emptied first, so that the line found below was logged by this test's own call.
    pf::LogRecorder::clear();
    EXPECT_TRUE(PlatformSupport::canSendEmail());
    EXPECT_TRUE(PlatformSupport::canSendMessage());
    EXPECT_TRUE(pf::LogRecorder::contains("canSendMessage = 1"));
    EXPECT_TRUE(PlatformSupport::isHaveFBPublishActions());
    EXPECT_FALSE(AndroidSupport::copyStringToPasteboard("x")) << "no answer set: false";
}

TEST_F(PlatformSupportCallsTest, LocalPriceIsSplitAtTheDash) {
    struct Case {
        const char* answer;
        const char* price;
        const char* symbol;
    };
    // The answer is cut at dashes, empty pieces are skipped, the first piece left is the price and
    // the second the symbol. "0.99 - $" therefore also loses its spaces, an answer that starts
    // with a dash yields its symbol as the price, and in the last row the double dash counts as
    // one cut and "more" is dropped.
    const Case cases[] = {
        {"0.99 - $", "0.99", "$"},
        {"0.99", "0.99", ""},
        {"", "", ""},
        {"-\xE2\x82\xAC", "\xE2\x82\xAC", ""},
        {"1,99--\xE2\x82\xAC-more", "1,99", "\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        JavaStandIn::setAnswer("getLocalPriceAndSymbol", c.answer);
        const LocalPrice price = PlatformSupport::getLocalPriceAndSymbol("coins.1");
        EXPECT_EQ(price.price, c.price) << c.answer;
        EXPECT_EQ(price.symbol, c.symbol) << c.answer;
    }
}

TEST_F(PlatformSupportCallsTest, LogoutsPostTheirEventAfterTheJavaCall) {
    observe();
    PlatformSupport::logoutGooglePlay();
    PlatformSupport::logoutFacebook();
    PlatformSupport::logoutThird();
    PlatformSupport::logoutWechat();
    // Each event is followed by the one call that came before it. The last event has no such line,
    // so a Java call made for it would fail here.
    const std::vector<std::string> expected = {
        NOTIFICATION_GOOGLE_LOGOUT_FINISH,   "  after " + recordedCall("logoutGooglePlay", "[]"),
        NOTIFICATION_FACEBOOK_LOGOUT_FINISH, "  after " + recordedCall("logoutFacebook", "[]"),
        NOTIFICATION_THIRD_LOGOUT_FINISH,    "  after " + recordedCall("logoutThird", "[]"),
        NOTIFICATION_WECHAT_LOGOUT_FINISH,
    };
    EXPECT_EQ(seen, expected) << "WeChat has no Java logout";
}

TEST_F(PlatformSupportCallsTest, KeepingTheScreenOnIsCalledAtTheNextStep) {
    // Both calls wait for the next step and both arrive, in order: the second neither replaces nor
    // cancels the first.
    PlatformSupport::idleTimerDisabled(true);
    PlatformSupport::idleTimerDisabled(false);
    EXPECT_TRUE(JavaStandIn::takeCalls().empty());
    step();
    EXPECT_EQ(JavaStandIn::takeCalls(),
              (std::vector<std::string>{recordedCall("idleTimerDisabled", "[true]"),
                                        recordedCall("idleTimerDisabled", "[false]")}));
}

TEST_F(PlatformSupportCallsTest, ARefusedPublishPermissionSharesNothing) {
    User::getInstance()->setRequestPublishActionResult(1);
    PlatformSupport::shareWithContent(FB_SHARE_LEVEL_UP, "Level 5", "");
    EXPECT_TRUE(JavaStandIn::takeCalls().empty());
}

TEST_F(PlatformSupportCallsTest, BuyingPutsTheIndicatorUpAndWaitsForTheStore) {
    observe();
    // The count is compared with its value before the purchase, as the indicator is shared and
    // need not start at zero.
    const int shares = ActivityIndicator::getInstance()->getRequestCount();
    PlatformSupport::buyProduct("coins.3", "4.99");
    EXPECT_EQ(ActivityIndicator::getInstance()->getRequestCount(), shares + 1);
    EXPECT_TRUE(seen.empty()) << "the store answers later, through the natives";
}

TEST_F(PlatformSupportCallsTest, AFailedLoginGoesBackToGuestBeforeItsEvent) {
    struct Case {
        void (*notify)(int);
        const char* event;
    };
    const Case cases[] = {
        {PlatformSupport::notifyFBLoginFinishToGame, NOTIFICATION_FACEBOOK_LOGIN_FINISH},
        {PlatformSupport::notifyGPLoginFinishToGame, NOTIFICATION_GOOGLE_LOGIN_FINISH},
        {PlatformSupport::notifyWechatLoginFinishToGame, NOTIFICATION_WECHAT_LOGIN_FINISH},
        {PlatformSupport::notifyThirdLoginFinishToGame, NOTIFICATION_THIRD_LOGIN_FINISH},
    };
    std::string received;
    for (const Case& c : cases) {
        // The event carries a pointer to the result, so the value and the player's state are
        // copied to text during the dispatch, while both are as a game listener would see them.
        listen(c.event, [&received](pf::EventCustom* e) {
            const User* user = User::getInstance();
            received = std::to_string(*static_cast<int*>(e->getUserData())) + " type " +
                       std::to_string(user->getThirdLoginType()) + " first name '" +
                       user->getThirdUserInfo().firstName + "'";
        });
    }
    for (const Case& c : cases) {
        // Set again for each case, because the case before it left the player a guest and a type
        // of 0 would then prove nothing.
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_WECHAT);
        received.clear();
        c.notify(5);
        EXPECT_EQ(received, "5 type 0 first name ''") << c.event;
    }
    EXPECT_TRUE(JavaStandIn::takeCalls().empty());
}

// Before the game's side is installed the facade shares nothing, shows no indicator and
// leaves the player model alone, while its own events still go out.
TEST_F(PlatformSupportCallsTest, WithoutTheGamesSideNothingOfTheGameIsTouched) {
    // The delegate is shared by the process, so it is put back before the checks and not after
    // them; later tests would otherwise run without the game's side.
    PlatformSupport::setDelegate(nullptr);
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_WECHAT);
    std::string received;
    listen(NOTIFICATION_WECHAT_LOGIN_FINISH, [&received](pf::EventCustom* e) {
        received = std::to_string(*static_cast<int*>(e->getUserData())) + " type " +
                   std::to_string(User::getInstance()->getThirdLoginType());
    });
    const int shares = ActivityIndicator::getInstance()->getRequestCount();

    // SetUp has permitted sharing, so the missing share call can only come from the missing
    // delegate.
    PlatformSupport::shareWithContent(FB_SHARE_BONUS_GAME, "won", "5");
    PlatformSupport::buyProduct("coins.1", "0.99");
    PlatformSupport::notifyWechatLoginFinishToGame(8);
    PlatformSupport::setDelegate(GamePlatformDelegate::getInstance());

    EXPECT_EQ(JavaStandIn::takeCalls(),
              std::vector<std::string>{recordedCall("buyProduct", R"(["coins.1","0.99"])")});
    EXPECT_EQ(ActivityIndicator::getInstance()->getRequestCount(), shares);
    EXPECT_EQ(received, "8 type 3") << "not reset to guest before the event";
}

}  // namespace
