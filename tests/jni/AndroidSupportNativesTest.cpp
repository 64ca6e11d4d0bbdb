// Natives called by Java threads: converted on the Java thread, run on the main thread
// at the next frame step, in call order, posting their events with the right user data;
// the social JSON texts read with type checks; the player id answered on the Java thread.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "Bridge/FBRequestInfo.h"
#include "Bridge/PlatformSupport.h"
#include "Bridge/SentFreeCoin.h"
#include "Bridge/ThirdUserInfo.h"
#include "Manager/SpecialBonusManager.h"
#include "Model/User.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/jni/JavaStandIn.h"
#include "pf/scene/Director.h"

using pf::jni::JavaStandIn;

namespace {

using Describe = std::string (*)(const void*);

// The payload is an untyped pointer, so each describer must cast to exactly the type its event
// posts; a wrong pairing in kObserved would read foreign memory instead of failing to compile.
std::string asText(const void* data) { return *static_cast<const std::string*>(data); }
std::string asInt(const void* data) { return std::to_string(*static_cast<const int*>(data)); }
// Reads a single byte and prints it as a number, so a true result shows as "1" and not as a
// character.
std::string asByte(const void* data) {
    return std::to_string(static_cast<int>(*static_cast<const unsigned char*>(data)));
}
// For events expected to carry no payload: the listener prints "null" for those itself, so the
// word "data" in the log means that a payload came after all.
std::string asNothing(const void*) { return "data"; }

// An empty list still gives the bare word "friends", which keeps it apart from an event posted
// with null.
std::string asFriends(const void* data) {
    std::string text = "friends";
    for (const ThirdUserInfo& f : *static_cast<const std::vector<ThirdUserInfo>*>(data))
        text += " [" + f.id + "|" + f.firstName + "|" + f.lastName + "|" + f.pictureUrl + "|" +
                (f.isSilhouette ? "1" : "0") + "]";
    return text;
}

std::string asRequests(const void* data) {
    std::string text = "requests";
    for (const FBRequestInfo& r : *static_cast<const std::vector<FBRequestInfo>*>(data))
        text += " [" + r.data + "|" + r.fromId + "|" + r.fromName + "|" + r.requestId + "]";
    return text;
}

std::string asSentFreeCoin(const void* data) {
    const auto* sent = static_cast<const SentFreeCoin*>(data);
    std::string text = "to";
    for (const std::string& id : sent->recipientIds) text += " " + id;
    return text + " request " + sent->requestId;
}

struct Observed {
    const char* event;
    Describe describe;
};

// Pairs each event with the describer for its payload type. An event left out of this table gets
// no listener, so its dispatch would go unnoticed by these tests.
const Observed kObserved[] = {
    {NOTIFICATION_FACEBOOK_LOGIN_FINISH, asInt},
    {NOTIFICATION_GOOGLE_LOGIN_FINISH, asInt},
    {NOTIFICATION_WECHAT_LOGIN_FINISH, asInt},
    {NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS, asInt},
    {NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, asRequests},
    {NOTIFICATION_REQUEST_INVITABLE_FRIENDS, asFriends},
    {NOTIFICATION_REQUEST_USEDAPP_FRIENDS, asFriends},
    {NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, asText},
    {NOTIFICATION_INVITE_FRIEND_SUCCESS, asNothing},
    {NOTIFICATION_SEND_FREECOIN_SUCCESS, asSentFreeCoin},
    {NOTIFICATION_CHECK_SHARE_GOLD, asNothing},
    {NOTIFICATION_PURCHASED_FAILED, asText},
    {NOTIFICATION_UMSHARE_FINISH, asByte},
    {NOTIFICATION_LOGIN_CHECK_TOKEN, asInt},
    {NOTIFICATION_THIRD_PAY_SUCCESS, asNothing},
    {NOTIFICATION_THIRD_PAY_FAILED, asNothing},
};

// Every observed dispatch is logged as "seen EVENT: data" (or "- null"), so the log holds
// the natives' events and their other traces (the order manager's line) in one order.
class AndroidSupportNativesTest : public ::testing::Test {
protected:
    // Listeners go in before the log is cleared, so each test starts with an empty record and with
    // every observed event covered.
    void SetUp() override {
        JavaStandIn::reset();
        for (const Observed& o : kObserved) {
            pf::EventListenerCustom* listener =
                pf::EventListenerCustom::create(o.event, [this, o](pf::EventCustom* event) {
                    const void* data = event->getUserData();
                    // A dispatch on the wrong thread or in the wrong frame is logged as an extra
                    // line. It starts with "seen " too, so traced() picks it up and the comparison
                    // with the expected lines fails.
                    if (std::this_thread::get_id() != mainThread_ || frame() != expectedFrame_)
                        pf::log("seen off the main thread or in another step: %s", o.event);
                    pf::log("seen %s: %s", o.event, data ? o.describe(data).c_str() : "null");
                });
            dispatcher()->addEventListenerWithFixedPriority(listener, -1000);
            // Kept so that TearDown can remove it: the callback holds this fixture, which is gone
            // after the test, while the dispatcher lives on.
            listeners_.push_back(listener);
        }
        pf::LogRecorder::clear();
    }

    void TearDown() override {
        for (pf::EventListener* listener : listeners_) dispatcher()->removeEventListener(listener);
        User::getInstance()->setUserId("");
        JavaStandIn::reset();
    }

    static pf::EventDispatcher* dispatcher() { return pf::Director::getInstance()->getEventDispatcher(); }
    static std::uint64_t frame() { return pf::Director::getInstance()->getTotalFrames(); }
    // The expected frame is set before stepping, because the listeners run inside step() and see
    // the counter already raised: from frame 41, events must arrive while it reads 42.
    void step() {
        expectedFrame_ = frame() + 1;
        pf::Director::getInstance()->step(1.0f / 60);
    }

    // Arguments are passed as text whatever the native's parameter type, as in "-3" or "true". A
    // failed assertion leaves only this helper, so the calling test goes on.
    static void invoke(const std::string& native, const std::vector<std::string>& args) {
        ASSERT_TRUE(JavaStandIn::invokeNative(native, args).has_value()) << native;
    }

    // The recorded lines that start with one of `prefixes`, in order.
    static std::vector<std::string> traced(const std::vector<std::string>& prefixes = {"seen "}) {
        // The outer loop runs over the log, not over the prefixes, so lines of different prefixes
        // stay in the order in which they were written.
        std::vector<std::string> lines;
        for (const std::string& line : pf::LogRecorder::lines())
            for (const std::string& prefix : prefixes)
                if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
        return lines;
    }
    static std::string seen(const char* event, const std::string& data) {
        return std::string("seen ") + event + ": " + data;
    }
    // One JSON case of a native: `posted` is the event's described payload, or "" when the
    // text is not JSON and only the native's parse error is logged.
    struct JsonCase {
        const char* json;
        std::string posted;
    };
    // Checks both sides of a case: the event with its payload, and whether the parse error was
    // logged. Exactly one of the two is expected, so an event posted after a parse error fails,
    // and so does an error logged for accepted text.
    void expectJsonCase(const char* native, const char* event, const JsonCase& c) {
        pf::LogRecorder::clear();
        invoke(native, {c.json});
        step();
        const std::vector<std::string> expected =
            c.posted.empty() ? std::vector<std::string>{} : std::vector<std::string>{seen(event, c.posted)};
        EXPECT_EQ(traced(), expected) << native << " " << c.json;
        EXPECT_EQ(pf::LogRecorder::contains(std::string(native) + "解析json出错:"), c.posted.empty())
            << c.json;
    }

private:
    std::vector<pf::EventListener*> listeners_;
    // Taken when the fixture is built, on the thread that runs the test and steps the director.
    std::thread::id mainThread_ = std::this_thread::get_id();
    std::uint64_t expectedFrame_ = 0;
};

TEST_F(AndroidSupportNativesTest, EveryNativeRunsOnTheMainThreadAtTheNextStepInCallOrder) {
    // With a user id set, NcreateWithFacebookAction posts NOTIFICATION_CHECK_SHARE_GOLD; the test
    // of an action before login makes the same call without one and expects no event.
    User::getInstance()->setUserId("u-1");
    User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GOOGLE_PLAY);
    invoke("NcheckToken", {"-3"});
    invoke("NrequestUsedAppFriendsList",
           {R"({"data":[{"id":"f1","first_name":"Ann","last_name":"Lee",)"
            R"("picture":{"data":{"url":"http://p/1.jpg","is_silhouette":true}}}]})"});
    // The recipients come as one text joined by "&" and are split into a list: "f1&f2" gives f1
    // and f2.
    invoke("NsendFriendGiftRequest", {"f1&f2", "req-7"});
    invoke("NbuyProductSuccess", {"coins.1", "token-1"});
    invoke("NbuyProductFailed", {"declined"});
    invoke("NcreateWithFacebookAction", {"og.likes", "act-1"});
    invoke("NnotifyGPLoginFinishToGame", {"3"});
    invoke("NdeleteFacebookRequest", {"123_456"});
    invoke("NumShareCallBack", {"true"});
    invoke("NrepairOrderSuccess", {"coins.2"});
    invoke("NthirdPayFailed", {});
    invoke("NnotifyFBPublishActionResultToGame", {"2"});
    // Posts a Facebook login result of 0 by itself. The last call below posts the same event with
    // 6, and after it the name "Bo" stored here is gone.
    invoke("NsetThirdUserInfo", {"fb-7", "Bo", "Ray", "http://p/2.jpg", "false"});
    invoke("NqueryFacebookRequest",
           {R"({"data":[{"data":"SEND_FREE_COINS","from":{"id":"9","name":"Cy"},"id":"r1_2"}]})"});
    invoke("NrequestInvitableFriendsList", {""});
    invoke("NsendInviteFriendRequest", {});
    invoke("NthirdPaySuccess", {});
    invoke("NnotifyWechatLoginFinishToGame", {"5"});
    invoke("NnotifyFBLoginFinishToGame", {"6"});
    EXPECT_TRUE(traced().empty()) << "nothing runs before the next step";

    step();

    // The same order as the calls above, one line for each. The two purchase natives post no
    // observed event, so the order manager's log line stands in for them; isBudan tells the bought
    // order (false) from the repaired one (true).
    const std::vector<std::string> expected = {
        seen(NOTIFICATION_LOGIN_CHECK_TOKEN, "-3"),
        seen(NOTIFICATION_REQUEST_USEDAPP_FRIENDS, "friends [f1|Ann|Lee|http://p/1.jpg|1]"),
        seen(NOTIFICATION_SEND_FREECOIN_SUCCESS, "to f1 f2 request req-7"),
        "OrderRequestManager: order of coins.1 received (isBudan false), not verified yet",
        seen(NOTIFICATION_PURCHASED_FAILED, "declined"),
        seen(NOTIFICATION_CHECK_SHARE_GOLD, "null"),
        seen(NOTIFICATION_GOOGLE_LOGIN_FINISH, "3"),
        seen(NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, "123_456"),
        seen(NOTIFICATION_UMSHARE_FINISH, "1"),
        "OrderRequestManager: order of coins.2 received (isBudan true), not verified yet",
        seen(NOTIFICATION_THIRD_PAY_FAILED, "null"),
        seen(NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS, "2"),
        seen(NOTIFICATION_FACEBOOK_LOGIN_FINISH, "0"),
        seen(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, "requests [SEND_FREE_COINS|9|Cy|r1]"),
        seen(NOTIFICATION_REQUEST_INVITABLE_FRIENDS, "friends"),
        seen(NOTIFICATION_INVITE_FRIEND_SUCCESS, "null"),
        seen(NOTIFICATION_THIRD_PAY_SUCCESS, "null"),
        seen(NOTIFICATION_WECHAT_LOGIN_FINISH, "5"),
        seen(NOTIFICATION_FACEBOOK_LOGIN_FINISH, "6"),
    };
    EXPECT_EQ(traced({"seen ", "OrderRequestManager:"}), expected);
    EXPECT_FALSE(pf::LogRecorder::contains("token-1")) << "a purchase token is never logged";
    EXPECT_EQ(User::getInstance()->getFBShareActionType(), "og.likes");
    EXPECT_EQ(User::getInstance()->getFBShareActionID(), "act-1");
    EXPECT_EQ(User::getInstance()->getThirdUserInfo().firstName, "")
        << "the failed Facebook login cleared it";

    pf::LogRecorder::clear();
    step();
    EXPECT_TRUE(traced().empty()) << "each closure runs once";
}

// The reactions call natives while the Java call is still running, here on the main thread itself.
// Even so the events wait for the next step, so game code never receives them in the middle of its
// own call, and two reactions to one method keep the order in which they were added.
TEST_F(AndroidSupportNativesTest, ReactionCallsNativeBeforeJavaCallReturns) {
    JavaStandIn::addReaction("getAppVersionName", "NcheckToken", {"7"});
    JavaStandIn::addReaction("getAppVersionName", "NthirdPayFailed", {});
    EXPECT_EQ(PlatformSupport::getAppVersionName(), "1.0.0");
    EXPECT_TRUE(traced().empty());
    step();
    EXPECT_EQ(traced(), (std::vector<std::string>{seen(NOTIFICATION_LOGIN_CHECK_TOKEN, "7"),
                                                  seen(NOTIFICATION_THIRD_PAY_FAILED, "null")}));
}

TEST_F(AndroidSupportNativesTest, BuyProductFailedPostsTheReasonOnlyWhenNotEmpty) {
    struct Case {
        std::string reason;
        std::string data;
    };
    // An empty reason arrives as null user data, not as a pointer to an empty string, so receivers
    // must check for null. The last text holds a four-byte UTF-8 character, which Java keeps as a
    // surrogate pair and which must come back as the same four bytes.
    const Case cases[] = {
        {"", "null"},
        {"user cancelled", "user cancelled"},
        {"\xE5\x8F\x96\xE6\xB6\x88 \xF0\x9F\x98\x80", "\xE5\x8F\x96\xE6\xB6\x88 \xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        pf::LogRecorder::clear();
        invoke("NbuyProductFailed", {c.reason});
        step();
        EXPECT_EQ(traced(), std::vector<std::string>{seen(NOTIFICATION_PURCHASED_FAILED, c.data)})
            << c.reason;
    }
}

// No user id is set here, so the action is only remembered in the user model for later.
TEST_F(AndroidSupportNativesTest, FacebookActionBeforeLoginIsStoredAndPostsNothing) {
    invoke("NcreateWithFacebookAction", {"og.shares", "act-2"});
    step();
    EXPECT_TRUE(traced().empty());
    EXPECT_EQ(User::getInstance()->getFBShareActionType(), "og.shares");
    EXPECT_EQ(User::getInstance()->getFBShareActionID(), "act-2");
}

TEST_F(AndroidSupportNativesTest, ShopPricesReplaceThePriceTableAtTheNextStep) {
    User::getInstance()->setAPIShopPrices("old=1");
    // The literal is split because a hex escape takes in every hex digit after it, so the "4"
    // would become part of the last byte. The comma belongs to the price; only "&" and "="
    // separate.
    invoke("NreslutGoogleShopPrices", {"coins.1=0.99&coins.2=\xE2\x82\xAC"
                                       "4,99"});
    EXPECT_EQ(User::getInstance()->getAPIShopPrice("old", "none"), "1");
    step();
    // The new text replaces the whole table and is not merged into it, so a product it does not
    // name falls back to the caller's default.
    EXPECT_EQ(User::getInstance()->getAPIShopPrice("old", "none"), "none");
    EXPECT_EQ(User::getInstance()->getAPIShopPrice("coins.1", "none"), "0.99");
    EXPECT_EQ(User::getInstance()->getAPIShopPrice("coins.2", "none"),
              "\xE2\x82\xAC"
              "4,99");
}

TEST_F(AndroidSupportNativesTest, LocalNotificationAsksTheDiceBonusThenThePlayerModel) {
    // A bonus with 600 seconds still to run makes the dice reminder due; one that can already be
    // collected schedules none.
    rapidjson::Document bonus;
    bonus.Parse(R"({"Gold": 100, "RemainCollectSecond": 600, "GreenCount": 1})");
    SpecialBonusManager::getInstance()->parseSpecialBonus(bonus);
    invoke("NaddLocalNotification", {});
    EXPECT_TRUE(JavaStandIn::takeCalls().empty());
    step();
    std::vector<std::string> ids;
    // The id is the last argument, so the text after the last comma is the id with the closing
    // brackets of the recorded call, such as "100]}".
    for (const std::string& call : JavaStandIn::takeCalls()) ids.push_back(call.substr(call.rfind(',') + 1));
    EXPECT_EQ(ids, (std::vector<std::string>{"100]}", "102]}"})) << "no come-back reminder before login";
    // The manager is shared between tests, so the countdown is cleared for those that follow.
    bonus.Parse(R"({"Gold": 0, "RemainCollectSecond": 0, "GreenCount": 0})");
    SpecialBonusManager::getInstance()->parseSpecialBonus(bonus);
}

TEST_F(AndroidSupportNativesTest, FriendListsAreReadWithTypeChecks) {
    // Empty text counts as an empty list, while broken JSON posts nothing. A "data" that is not an
    // array gives no friends. Inside the array each element yields one friend, even a bare 5, and
    // a member that is absent or of the wrong type becomes "" or false: the text "true" for
    // is_silhouette gives 0. So the last case has five friends, of which only the fifth has any
    // text.
    const JsonCase cases[] = {
        {"", "friends"},
        {"{\"data\": [", ""},
        {"[1, 2]", "friends"},
        {R"({"data": {"id": "f1"}})", "friends"},
        {R"({"data": []})", "friends"},
        {R"({"data": [{"id": "f1", "first_name": "A\u00e9", "last_name": "", "picture": {"data": )"
         R"({"url": "http://p/f1.jpg", "is_silhouette": false}}}, {"id": "f2", "picture": {"data": )"
         R"({"is_silhouette": true}}}]})",
         "friends [f1|A\xC3\xA9||http://p/f1.jpg|0] [f2||||1]"},
        {R"({"data": [5, {"id": 7, "first_name": ["x"], "last_name": null, "picture": "http://p"},)"
         R"( {"picture": {"data": {"url": 3, "is_silhouette": "true"}}}, {"picture": {"data": "x"}},)"
         R"( {"first_name": "Cy"}]})",
         "friends [||||0] [||||0] [||||0] [||||0] [|Cy|||0]"},
    };
    struct Native {
        const char* name;
        const char* event;
    };
    const Native natives[] = {{"NrequestInvitableFriendsList", NOTIFICATION_REQUEST_INVITABLE_FRIENDS},
                              {"NrequestUsedAppFriendsList", NOTIFICATION_REQUEST_USEDAPP_FRIENDS}};
    for (const Native& n : natives)
        for (const JsonCase& c : cases) expectJsonCase(n.name, n.event, c);
}

TEST_F(AndroidSupportNativesTest, AppRequestsAreReadWithTypeChecks) {
    // The request id is cut at its first underscore: "r1_99_2" gives r1, "r2" stays whole and
    // "_r3" gives an empty id. Wrong types blank only their own field, so a sender with the
    // numeric id 5 keeps the name Bo.
    const JsonCase cases[] = {
        {"", "requests"},
        {"not json", ""},
        {R"("text")", "requests"},
        {R"({"data": 3})", "requests"},
        {R"({"data": [{"data": "INVITE FRIENDS", "from": {"id": "11", "name": "Ann"}, "id": "r1_99_2"},)"
         R"( {"id": "r2"}, {"id": "_r3"}]})",
         "requests [INVITE FRIENDS|11|Ann|r1] [|||r2] [|||]"},
        {R"({"data": [7, {"data": 1, "from": "Ann", "id": 99}, {"from": {"id": 5, "name": "Bo"}}]})",
         "requests [|||] [|||] [||Bo|]"},
    };
    for (const JsonCase& c : cases)
        expectJsonCase("NqueryFacebookRequest", NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, c);
}

// This native cannot wait for a frame step because Java needs its return value, so it reads the id
// while the main thread may be writing it. Each answer must be one of the two whole ids, never a
// mix.
TEST_F(AndroidSupportNativesTest, ThePlayerIdIsAnsweredOnTheJavaThreadWhileTheMainThreadChangesIt) {
    // Long ids, so that a torn read could not hide in a small-string buffer.
    const std::string first(64, 'a');
    const std::string second(80, 'b');
    User::getInstance()->setUserId(first);
    std::atomic<bool> done{false};
    std::vector<std::string> answers;
    // The thread works on locals by reference and is the only one to touch answers until join(),
    // so the list is read only after that. A failed call adds "<failed>", which matches neither id
    // and is reported below.
    std::thread javaCaller([&] {
        for (int i = 0; i < 200; ++i)
            answers.push_back(JavaStandIn::invokeNative("NgetUserID", {}).value_or("<failed>"));
        done = true;
    });
    // Odd changes write the second id and even ones the first, so the value really differs at
    // every write.
    int changes = 0;
    while (!done) User::getInstance()->setUserId(++changes % 2 ? second : first);
    javaCaller.join();
    ASSERT_EQ(answers.size(), 200u);
    for (const std::string& answer : answers) EXPECT_TRUE(answer == first || answer == second) << answer;
    EXPECT_GT(changes, 0);
    User::getInstance()->setUserId("u-5");
    EXPECT_EQ(JavaStandIn::invokeNative("NgetUserID", {}).value_or(""), "u-5") << "at once, no step";
}

}  // namespace
