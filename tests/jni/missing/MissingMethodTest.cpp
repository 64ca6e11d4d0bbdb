// Calls into a Java part that lacks the bridge class, a method, or whose method
// throws: nothing happens, the default comes back and no exception stays pending.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "FacadeCalls.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Utils/Notifications.h"
#include "jni/GamePlatformDelegate.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/jni/JniHelper.h"
#include "pf/scene/Director.h"

using pf::jni::JavaStandIn;

namespace {

// JNI forbids most calls while an exception is pending, so one left behind by the bridge would
// break the next call into Java.
bool exceptionPending() { return pf::jni::getEnv()->ExceptionCheck() != JNI_FALSE; }

}  // namespace

TEST(MissingMethod, MissingMethodIsSilentNoOpReturningEmpty) {
    pf::LogRecorder::clear();
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "");
    EXPECT_FALSE(exceptionPending());
    EXPECT_FALSE(pf::LogRecorder::contains("jni:"));
    EXPECT_TRUE(JavaStandIn::takeCalls().empty()) << "nothing reached Java";
}

// getUniId exists in this Java part and throws. The call is recorded although it throws, the
// method's name is logged and the caller gets the empty default.
TEST(MissingMethod, ThrowingMethodLogsAndReturnsDefault) {
    JavaStandIn::takeCalls();
    pf::LogRecorder::clear();
    EXPECT_EQ(PlatformSupport::getUniId(), "");
    EXPECT_FALSE(exceptionPending());
    EXPECT_TRUE(pf::LogRecorder::contains("jni: exception in getUniId"));
    EXPECT_EQ(JavaStandIn::takeCalls(), std::vector<std::string>{R"({"method":"getUniId","args":[]})"});
}

TEST(MissingMethod, MissingBridgeClassIsSilentNoOp) {
    const std::string saved = pf::config().javaBridgeClass;
    // The test relies on the name being looked up when a call is made, so that the change takes
    // effect at once. getUniId is the telling call: with the real class it would throw and log.
    pf::config().javaBridgeClass = "app/bridge/NoSuchBridge";
    pf::LogRecorder::clear();
    EXPECT_EQ(PlatformSupport::getUniId(), "");
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "");
    EXPECT_FALSE(exceptionPending());
    EXPECT_FALSE(pf::LogRecorder::contains("jni:"));
    // The EXPECT checks above do not end the test, so this line is reached even when one fails,
    // and later tests find the real class again.
    pf::config().javaBridgeClass = saved;
    EXPECT_TRUE(JavaStandIn::takeCalls().empty()) << "the real bridge class was not called";
}

TEST(MissingMethod, MissingStandInControlsDoNothing) {
    // Neither of these first two calls has a result to check, so the exception check at the end is
    // what covers them.
    JavaStandIn::setAnswer("getUniId", "x");
    JavaStandIn::setCallLog("/nonexistent/log");
    EXPECT_FALSE(JavaStandIn::loadAnswers("/nonexistent/answers.json"));
    EXPECT_FALSE(JavaStandIn::invokeNative("NcheckToken", {"1"}).has_value());
    EXPECT_FALSE(exceptionPending());
}

namespace {

// The game's side of the facade installed, as the native entry point does in the game.
class MissingFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformSupport::setDelegate(GamePlatformDelegate::getInstance());
        JavaStandIn::takeCalls();
        pf::LogRecorder::clear();
    }
    void TearDown() override {
        // The listeners' callbacks hold this fixture's address while the dispatcher outlives the
        // test, so they must be gone before the fixture is destroyed.
        for (pf::EventListener* listener : listeners_) dispatcher()->removeEventListener(listener);
        // A purchase raises the shared indicator's request count, and the reset keeps that from
        // carrying over into the next test.
        ActivityIndicator::getInstance()->resetForTests();
        PlatformSupport::setDelegate(nullptr);
    }

    static pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }
    // Records `event` (with whether it had user data) until the test ends.
    void observe(const char* event) {
        pf::EventListenerCustom* listener =
            pf::EventListenerCustom::create(event, [this](pf::EventCustom* e) {
                // The suffix lets an exact comparison with the bare name prove that no user data
                // came along.
                seen.push_back(e->getEventName() + (e->getUserData() ? " with data" : ""));
            });
        dispatcher()->addEventListenerWithFixedPriority(listener, -1000);
        listeners_.push_back(listener);
    }

    std::vector<std::string> seen;

private:
    std::vector<pf::EventListener*> listeners_;
};

}  // namespace

TEST_F(MissingFacadeTest, EveryCallOfAMissingMethodDoesNothing) {
    for (const bridge_test::FacadeCall& c : bridge_test::facadeCalls()) {
        if (std::string(c.method) == "getUniId") continue;  // present here, and throwing
        c.call();
        // Checked inside the loop so that a failure names the method; takeCalls also empties the
        // record for the next one.
        EXPECT_TRUE(JavaStandIn::takeCalls().empty()) << c.method;
        EXPECT_FALSE(exceptionPending()) << c.method;
    }
    EXPECT_FALSE(pf::LogRecorder::contains("jni:")) << "a missing method is an ordinary do-nothing";
}

TEST_F(MissingFacadeTest, EveryCallWithoutTheBridgeClassDoesNothing) {
    const std::string saved = pf::config().javaBridgeClass;
    pf::config().javaBridgeClass = "app/bridge/NoSuchBridge";
    // getUniId is not skipped here: without the class it cannot be reached, so it neither throws
    // nor logs.
    for (const bridge_test::FacadeCall& c : bridge_test::facadeCalls()) {
        c.call();
        EXPECT_FALSE(exceptionPending()) << c.method;
    }
    pf::config().javaBridgeClass = saved;
    EXPECT_TRUE(JavaStandIn::takeCalls().empty()) << "the reduced class was not called either";
    EXPECT_FALSE(pf::LogRecorder::contains("jni:"));
}

TEST_F(MissingFacadeTest, AnswersAreEmptyAndFalse) {
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "");
    EXPECT_FALSE(PlatformSupport::canSendEmail());
    EXPECT_FALSE(PlatformSupport::canSendMessage());
    // The facade writes the answer to the log as a number, so false appears as 0.
    EXPECT_TRUE(pf::LogRecorder::contains("canSendMessage = 0"));
    EXPECT_FALSE(PlatformSupport::isHaveFBPublishActions());
    EXPECT_FALSE(AndroidSupport::copyStringToPasteboard("text"));
    const LocalPrice price = PlatformSupport::getLocalPriceAndSymbol("coins.1");
    EXPECT_EQ(price.price, "");
    EXPECT_EQ(price.symbol, "");
}

TEST_F(MissingFacadeTest, BuyingWithoutAStorePostsTheFailureAtOnce) {
    observe(NOTIFICATION_PURCHASED_FAILED);
    // The indicator is shared, so the count is compared with its value before the call rather than
    // with a fixed number.
    const int shares = ActivityIndicator::getInstance()->getRequestCount();
    PlatformSupport::buyProduct("coins.1", "0.99");
    EXPECT_EQ(ActivityIndicator::getInstance()->getRequestCount(), shares + 1) << "shown first";
    // No step runs between the call and this check, so the failure event must be posted before
    // buyProduct returns. The count stays one higher because this path does not lower it again.
    EXPECT_EQ(seen, std::vector<std::string>{NOTIFICATION_PURCHASED_FAILED}) << "no user data";
    EXPECT_TRUE(
        pf::LogRecorder::contains("PlatformSupport::buyProduct: the store cannot be reached for coins.1"));
}

TEST_F(MissingFacadeTest, LogoutsStillPostTheirEvents) {
    const char* const events[] = {NOTIFICATION_GOOGLE_LOGOUT_FINISH, NOTIFICATION_FACEBOOK_LOGOUT_FINISH,
                                  NOTIFICATION_THIRD_LOGOUT_FINISH, NOTIFICATION_WECHAT_LOGOUT_FINISH};
    for (const char* event : events) observe(event);
    PlatformSupport::logoutGooglePlay();
    PlatformSupport::logoutFacebook();
    PlatformSupport::logoutThird();
    PlatformSupport::logoutWechat();
    // The four calls follow the order of the events array, so comparing the whole list checks that
    // each logout posts its own event, once and before it returns.
    EXPECT_EQ(seen, std::vector<std::string>(std::begin(events), std::end(events)));
}
