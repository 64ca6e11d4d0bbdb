// Natives called by Java threads: converted on the Java thread, run on the main thread
// at the next frame step, in call order, posting their events with the right user data.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Utils/Notifications.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Director.h"

using pf::jni::JavaStandIn;

namespace {

// One observed dispatch: which event, on which thread, at which frame, with what data.
struct Received {
    std::string event;
    std::thread::id thread;
    std::uint64_t frame = 0;
    std::string data;  // "null" for no user data, otherwise the payload as text
};

using Describe = std::string (*)(void*);

std::string asText(void* data) { return *static_cast<std::string*>(data); }
std::string asInt(void* data) { return std::to_string(*static_cast<int*>(data)); }
std::string asByte(void* data) {
    return std::to_string(static_cast<int>(*static_cast<unsigned char*>(data)));
}
std::string asNothing(void*) { return "data"; }

struct Observed {
    const char* event;
    Describe describe;
};

const Observed kObserved[] = {
    {NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, asText},
    {NOTIFICATION_INVITE_FRIEND_SUCCESS, asNothing},
    {NOTIFICATION_PURCHASED_FAILED, asText},
    {NOTIFICATION_UMSHARE_FINISH, asByte},
    {NOTIFICATION_LOGIN_CHECK_TOKEN, asInt},
    {NOTIFICATION_THIRD_PAY_SUCCESS, asNothing},
    {NOTIFICATION_THIRD_PAY_FAILED, asNothing},
};

class AndroidSupportNativesTest : public ::testing::Test {
protected:
    void SetUp() override {
        JavaStandIn::reset();
        auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
        for (const Observed& o : kObserved) {
            dispatcher->addCustomEventListener(o.event, [this, o](pf::EventCustom* event) {
                void* data = event->getUserData();
                received.push_back({event->getEventName(), std::this_thread::get_id(), frame(),
                                    data ? o.describe(data) : "null"});
            });
        }
    }

    void TearDown() override {
        auto* dispatcher = pf::Director::getInstance()->getEventDispatcher();
        for (const Observed& o : kObserved) dispatcher->removeCustomEventListeners(o.event);
        JavaStandIn::reset();
    }

    static std::uint64_t frame() { return pf::Director::getInstance()->getTotalFrames(); }
    static void step() { pf::Director::getInstance()->step(1.0f / 60); }

    void invoke(const std::string& native, const std::vector<std::string>& args) {
        ASSERT_TRUE(JavaStandIn::invokeNative(native, args).has_value()) << native;
    }

    std::vector<Received> received;
};

}  // namespace

TEST_F(AndroidSupportNativesTest, NativesRunOnMainThreadAtNextStepInCallOrder) {
    invoke("NcheckToken", {"1"});
    invoke("NumShareCallBack", {"true"});
    invoke("NthirdPaySuccess", {});
    invoke("NcheckToken", {"2"});
    EXPECT_TRUE(received.empty()) << "nothing runs before the next step";

    const std::uint64_t stepFrame = frame() + 1;
    step();

    const std::vector<std::string> order = {NOTIFICATION_LOGIN_CHECK_TOKEN, NOTIFICATION_UMSHARE_FINISH,
                                            NOTIFICATION_THIRD_PAY_SUCCESS, NOTIFICATION_LOGIN_CHECK_TOKEN};
    ASSERT_EQ(received.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(received[i].event, order[i]);
        EXPECT_EQ(received[i].thread, std::this_thread::get_id()) << "runs on the main thread";
        EXPECT_EQ(received[i].frame, stepFrame);
    }
    EXPECT_EQ(received[0].data, "1");
    EXPECT_EQ(received[3].data, "2");
    step();
    EXPECT_EQ(received.size(), order.size()) << "each closure runs once";
}

TEST_F(AndroidSupportNativesTest, ReactionCallsNativeBeforeJavaCallReturns) {
    JavaStandIn::addReaction("getAppVersionName", "NcheckToken", {"7"});
    JavaStandIn::addReaction("getAppVersionName", "NthirdPayFailed", {});
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "1.0.0");
    EXPECT_TRUE(received.empty());

    step();

    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].event, NOTIFICATION_LOGIN_CHECK_TOKEN);
    EXPECT_EQ(received[0].data, "7");
    EXPECT_EQ(received[1].event, NOTIFICATION_THIRD_PAY_FAILED);
    EXPECT_EQ(received[1].thread, std::this_thread::get_id());
}

TEST_F(AndroidSupportNativesTest, EachNativePostsItsEventWithItsUserData) {
    struct Case {
        const char* native;
        std::vector<std::string> args;
        const char* event;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"NdeleteFacebookRequest", {"123_456"}, NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, "123_456"},
        {"NsendInviteFriendRequest", {}, NOTIFICATION_INVITE_FRIEND_SUCCESS, "null"},
        {"NumShareCallBack", {"true"}, NOTIFICATION_UMSHARE_FINISH, "1"},
        {"NumShareCallBack", {"false"}, NOTIFICATION_UMSHARE_FINISH, "0"},
        {"NcheckToken", {"-3"}, NOTIFICATION_LOGIN_CHECK_TOKEN, "-3"},
        {"NthirdPaySuccess", {}, NOTIFICATION_THIRD_PAY_SUCCESS, "null"},
        {"NthirdPayFailed", {}, NOTIFICATION_THIRD_PAY_FAILED, "null"},
    };
    for (const Case& c : cases) {
        received.clear();
        invoke(c.native, c.args);
        step();
        ASSERT_EQ(received.size(), 1u) << c.native;
        EXPECT_EQ(received[0].event, c.event) << c.native;
        EXPECT_EQ(received[0].data, c.data) << c.native;
    }
}

TEST_F(AndroidSupportNativesTest, BuyProductFailedPostsReasonOnlyWhenNotEmpty) {
    struct Case {
        std::string reason;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"", "null"},
        {"user cancelled", "user cancelled"},
        {"\xE5\x8F\x96\xE6\xB6\x88 \xF0\x9F\x98\x80", "\xE5\x8F\x96\xE6\xB6\x88 \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        received.clear();
        invoke("NbuyProductFailed", {c.reason});
        step();
        ASSERT_EQ(received.size(), 1u) << c.reason;
        EXPECT_EQ(received[0].event, NOTIFICATION_PURCHASED_FAILED);
        EXPECT_EQ(received[0].data, c.data);
    }
}
