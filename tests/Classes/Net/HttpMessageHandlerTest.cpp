/*
 * Checks how HttpMessageHandler sends commands and downloads and what it reports back, against a
 * loopback server. A test sets the server's reply, sends through a handler subclass and steps the
 * director, as replies are delivered during steps; the hooks write into a journal that the test
 * then compares. Beside the journal, the tests count shares of the activity indicator, which stays
 * up while a share is held, and look at open dialogs and the log. The download tests reuse this
 * set-up and add a temporary directory. Time is driven at 60 steps a second, so a reply held for
 * 100 ms needs about 6 steps.
 */
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Game/Scene/LoginScene.h"
#include "Net/HttpMessageHandler.h"
#include "Utils/Language.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/net/HttpClient.h"
#include "pf/ui/Button.h"
#include "pf/ui/Text.h"
#include "support/TestEnvironment.h"

namespace {

// What a handler was told, kept outside the handler so that it outlives it.
struct Journal {
    struct Message {
        // The full command URL the request was sent to, not just the command name.
        std::string tag;
        std::string value;  // "value" of the reply, as compact JSON
        // Indicator shares at the moment of the call; 0 means the request's own share was given
        // back before the hook ran.
        int sharesDuringCall;
    };
    std::vector<Message> messages;
    std::vector<std::string> rawBodies;
    // Command URL and errorcode of each refused reply, in order of arrival.
    std::vector<std::pair<std::string, int>> errorcodes;
    std::vector<std::string> downloaded;
    std::vector<std::string> failedDownloads;
};

// The writer puts out no whitespace and keeps the members in document order, so the result can be
// compared with a literal such as {"gold":5,"items":[1,2]}.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// Overrides the hooks only to note their arguments; sending, indicator and dialogs stay those of
// the base class. It holds a reference, so the journal must outlive the handler.
class RecordingHandler : public HttpMessageHandler {
public:
    explicit RecordingHandler(Journal& journal) : journal_(journal) {}

    void handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const rapidjson::Value& reply,
                           const std::string& tag) override {
        // FindMember needs an object. That holds here because a reply whose root is an array or a
        // string has no errorcode and is refused before this hook.
        const auto value = reply.FindMember("value");
        // A reply without "value" is noted as an empty string, while a JSON string keeps its
        // quotes: "ok" is stored with them, so the two stay distinct.
        journal_.messages.push_back({tag, value == reply.MemberEnd() ? "" : compact(value->value),
                                     ActivityIndicator::getInstance()->getRequestCount()});
    }
    void handleHttpRawMessage(pf::net::HttpClient*, pf::net::HttpResponse*, const std::string& body,
                              const std::string&, int) override {
        journal_.rawBodies.push_back(body);
    }
    void handleHttpErrorcode(const std::string& tag, int errorcode) override {
        journal_.errorcodes.emplace_back(tag, errorcode);
    }
    void handleHttpDownloadMessage(const std::string& url) override { journal_.downloaded.push_back(url); }
    void handleHttpDownloadFailed(const std::string& url) override {
        journal_.failedDownloads.push_back(url);
    }

private:
    Journal& journal_;
};

class HttpMessageHandlerTest : public HttpFixture {
protected:
    void SetUp() override {
        // The base set-up comes first: it starts the scene and points the base URL at the loopback
        // server before a handler exists.
        HttpFixture::SetUp();
        handler_ = std::make_unique<RecordingHandler>(journal_);
    }
    void TearDown() override {
        // The handler goes before the base tears down, because the base still steps twice and
        // replies arriving then must not reach the journal or open dialogs.
        handler_.reset();
        HttpFixture::TearDown();
    }

    // Bodies of the requests the server received for the command, in order of arrival, which need
    // not be the order of sending when transfers overlap.
    std::vector<std::string> bodiesTo(const std::string& command) const {
        std::vector<std::string> bodies;
        for (const auto& request : server_.requestsTo(commandPath(command))) bodies.push_back(request.body);
        return bodies;
    }
    // The one open dialog (null, with a test failure, when there is not exactly one).
    CommonDialogLayer* onlyDialog() const {
        const auto dialogs = openDialogs();
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.size() == 1 ? dialogs[0] : nullptr;
    }

    // Declared before handler_ so that it is destroyed after it, as the handler writes through a
    // reference to it.
    Journal journal_;
    std::unique_ptr<RecordingHandler> handler_;
};

// The player id is the pair "c", left out while the id is empty. It is form-encoded: "a b&c=9"
// becomes "a+b%26c%3D9", as a raw "&" or "=" would otherwise add a false pair to the body.
TEST_F(HttpMessageHandlerTest, CommonParametersCarryThePlayerIdOnlyAfterLogin) {
    const std::string version = UrlEncodeFormValue(PlatformSupport::getAppVersionName());
    EXPECT_EQ(HttpMessageHandler::getCommonParams(), "a=28&b=" + version + "&d=ANDROID&e=ZH");
    User::getInstance()->setUserId("1001");
    EXPECT_EQ(HttpMessageHandler::getCommonParams(), "a=28&b=" + version + "&c=1001&d=ANDROID&e=ZH");
    User::getInstance()->setUserId("a b&c=9");
    EXPECT_EQ(HttpMessageHandler::getCommonParams(), "a=28&b=" + version + "&c=a+b%26c%3D9&d=ANDROID&e=ZH");
}

TEST_F(HttpMessageHandlerTest, RequestBodiesAreTheCommandsPairsThenTheCommonPairs) {
    struct Case {
        std::string userId;
        std::string params;
        std::string expected;
    };
    const std::string sceneParams = BuildHttpPostParams({{"sceneId", "3"}, {"fieldID", "1"}});
    // Empty parameters must not leave a leading "&": the body is then the common pairs alone. With
    // parameters, one "&" joins the two parts.
    const std::vector<Case> cases = {
        {"", "", commonPairs()},
        {"", sceneParams, "sceneId=3&fieldID=1&" + commonPairs()},
        {"1001", "", commonPairs("1001")},
        {"1001", sceneParams, "sceneId=3&fieldID=1&" + commonPairs("1001")},
    };
    server_.setReply(commandPath("global"), json(R"({"errorcode":0,"value":{}})"));
    for (const Case& c : cases) {  // one at a time: concurrent transfers may arrive in any order
        User::getInstance()->setUserId(c.userId);
        handler_->sendHttpMessage(commandUrl("global"), c.params);
        // The step completes this transfer before the next send, so requests[i] belongs to
        // cases[i] and the player id is changed only between requests.
        step();
    }
    const auto requests = server_.requestsTo(commandPath("global"));
    ASSERT_EQ(requests.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(requests[i].method, "POST");
        EXPECT_EQ(requests[i].body, cases[i].expected) << i;
        EXPECT_EQ(requests[i].contentType, "application/x-www-form-urlencoded");
    }
    EXPECT_EQ(journal_.messages.size(), cases.size());
}

// The arguments after the empty parameters are fade, hide on reply and a delay of 0, so the
// indicator is up as soon as the call returns. The share is released before the hook runs, which
// leaves the hook free to show an indicator of its own without losing it to this reply.
TEST_F(HttpMessageHandlerTest, SuccessReachesTheHandlerParsedAfterTheIndicatorWentDown) {
    server_.setReply(commandPath("shopitem"), json(R"({"errorcode":0,"value":{"gold":5,"items":[1,2]}})"));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("shopitem"), "", true, true, 0);
    EXPECT_TRUE(indicatorShowing());
    EXPECT_EQ(handler_->getCurrentRunningRequestCount(), 1u);
    step();
    ASSERT_EQ(journal_.messages.size(), 1u);
    EXPECT_EQ(journal_.messages[0].tag, commandUrl("shopitem"));
    EXPECT_EQ(journal_.messages[0].value, R"({"gold":5,"items":[1,2]})");
    EXPECT_EQ(journal_.messages[0].sharesDuringCall, 0);
    EXPECT_FALSE(indicatorShowing());
    EXPECT_EQ(handler_->getCurrentRunningRequestCount(), 0u);
    EXPECT_TRUE(journal_.errorcodes.empty());
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(HttpMessageHandlerTest, ErrorcodeWithATextShowsTheOopsDialogAndTellsOnlyTheErrorHook) {
    // The address is taken from the global values, so it has to be set before the reply arrives;
    // the dialog adds it to the server's text in a second line.
    setGlobals(R"({"EmailAddress":"help@example.com"})");
    server_.setReply(commandPath("spin"), json(R"({"errorcode":3,"value":"Not enough gold"})"));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("spin"), "", true, true, 0);
    step();
    // A nonzero errorcode goes to the errorcode hook alone, with the server's number unchanged;
    // the message hook is not called.
    EXPECT_TRUE(journal_.messages.empty());
    ASSERT_EQ(journal_.errorcodes.size(), 1u);
    EXPECT_EQ(journal_.errorcodes[0], std::make_pair(commandUrl("spin"), 3));
    EXPECT_EQ(shares(), 0);
    CommonDialogLayer* dialog = onlyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getMessageText()->getString(),
              "Not enough gold\nIf the problem persists, please contact help@example.com.");
    EXPECT_EQ(dialog->getTitleText()->getString(), "OOPS");
    EXPECT_TRUE(pf::LogRecorder::contains("http response err"));
}

// The dialog needs a string in "value". With an object there is no text to show, yet the hook is
// still told the code 3 and the share is still given back.
TEST_F(HttpMessageHandlerTest, ErrorcodeWithAnObjectShowsNoDialog) {
    server_.setReply(commandPath("spin"), json(R"({"errorcode":3,"value":{"reason":"x"}})"));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("spin"), "", true, true, 0);
    step();
    EXPECT_TRUE(journal_.messages.empty());
    EXPECT_EQ(journal_.errorcodes, (std::vector<std::pair<std::string, int>>{{commandUrl("spin"), 3}}));
    EXPECT_EQ(shares(), 0);
    EXPECT_TRUE(openDialogs().empty());
}

TEST_F(HttpMessageHandlerTest, ErrorcodeMissingOrNotAnIntegerIsAFailureWithoutDialog) {
    // Only a JSON integer that fits an int counts as an errorcode. So "0" is a string, 0.0 a
    // floating-point number and 99999999999 exceeds the 32-bit range, while an array or a string
    // at the root has no members at all. Several bodies carry a text in "value" to show that even
    // then no dialog opens.
    const std::vector<std::string> bodies = {
        R"({"value":"text"})",
        R"({"errorcode":"0","value":"text"})",
        R"({"errorcode":0.0,"value":"text"})",
        R"({"errorcode":null})",
        R"([0])",
        R"("errorcode")",
        R"({"errorcode":99999999999,"value":"text"})",
    };
    for (const std::string& body : bodies) {
        // Journal and log are emptied in each round, so that a hook call or log line of an earlier
        // body cannot satisfy the checks of this one.
        journal_ = Journal();
        pf::LogRecorder::clear();
        server_.setReply(commandPath("spin"), json(body));
        // The request is sent without an indicator, so the refusal has to release the share taken
        // here: 1 before the reply, 0 after it.
        ActivityIndicator::getInstance()->showHud(false);  // the sender's own indicator
        handler_->sendHttpMessage(commandUrl("spin"), "");
        step();
        EXPECT_TRUE(journal_.messages.empty()) << body;
        EXPECT_EQ(journal_.errorcodes, (std::vector<std::pair<std::string, int>>{
                                           {commandUrl("spin"), HttpMessageHandler::kMalformedErrorcode}}))
            << body;
        EXPECT_EQ(shares(), 0) << body;
        EXPECT_TRUE(openDialogs().empty()) << body;
        EXPECT_TRUE(pf::LogRecorder::contains("\"errorcode\" missing or not an integer")) << body;
    }
}

// A refused sender gets no message in which to hide its indicator, so the handler releases a share
// for it. In both cases the count goes from 2 to 1: a second release would take the other
// request's share and hide the indicator under it.
TEST_F(HttpMessageHandlerTest, ARefusedReplyGivesBackExactlyOneShare) {
    struct Case {
        const char* name;
        bool withRecordIndicator;  // sent with (fade, hideOnReply, delay 0), else without indicator
        int sharesAfter;           // another request's share stays up in both cases
    };
    const Case cases[] = {{"record's own share", true, 1}, {"sender's own share", false, 1}};
    server_.setReply(commandPath("login"), json(R"({"errorcode":1,"value":{}})"));
    for (const Case& c : cases) {
        // Each round starts from zero shares, so the count of 2 below is made up of exactly the
        // two taken here.
        ActivityIndicator::getInstance()->resetForTests();
        ActivityIndicator::getInstance()->showHud(false);  // held by another request
        if (c.withRecordIndicator) {
            handler_->sendHttpMessageWhileShowHUD(commandUrl("login"), "", true, true, 0);
        } else {
            ActivityIndicator::getInstance()->showHud(false);  // the sender's own indicator
            handler_->sendHttpMessage(commandUrl("login"), "");
        }
        EXPECT_EQ(shares(), 2) << c.name;
        step();
        EXPECT_EQ(shares(), c.sharesAfter) << c.name;
        EXPECT_TRUE(indicatorShowing()) << c.name;
    }
}

// With hide on reply set to false, an accepted reply leaves the share to the sender: 2 stays 2
// until the sender hides it. A refused reply takes it from 2 to 1 by itself.
TEST_F(HttpMessageHandlerTest, AnIndicatorKeptAfterTheReplyIsGivenBackOnceForItsSender) {
    struct Case {
        const char* name;
        const char* reply;
        int sharesAfterReply;  // another request's share stays up in both cases
    };
    // Accepted: the sender gives its share back itself; refused: the refusal gives it back.
    const Case cases[] = {{"accepted", R"({"errorcode":0,"value":{}})", 2},
                          {"refused", R"({"errorcode":1,"value":{}})", 1}};
    for (const Case& c : cases) {
        server_.setReply(commandPath("collect"), json(c.reply));
        ActivityIndicator::getInstance()->resetForTests();
        ActivityIndicator::getInstance()->showHud(false);  // held by another request
        handler_->sendHttpMessageWhileShowHUD(commandUrl("collect"), "", false, false, 0);
        EXPECT_EQ(shares(), 2) << c.name;
        step();
        EXPECT_EQ(shares(), c.sharesAfterReply) << c.name;
        if (c.sharesAfterReply == 2) ActivityIndicator::getInstance()->hiddenHud();  // the sender's
        EXPECT_EQ(shares(), 1) << c.name;
        // A few more steps show that nothing is released a second time later on, which would drop
        // the count to 0.
        step(5);
        EXPECT_EQ(shares(), 1) << c.name;
        EXPECT_TRUE(indicatorShowing()) << c.name;
    }
}

// A reply that is not JSON, such as a proxy's error page with status 200, goes unchanged to the
// raw hook while the login scene runs. The log is expected to carry the source position as fixed
// text.
TEST_F(HttpMessageHandlerTest, NonJsonOnTheLoginSceneGoesRawToTheHandler) {
    runScene(LoginScene::create());
    const std::string page = "<html><body>502 Bad Gateway</body></html>";
    server_.setReply(commandPath("login"), {200, page, "text/html"});
    handler_->sendHttpMessage(commandUrl("login"), "");
    step();
    EXPECT_EQ(journal_.rawBodies, std::vector<std::string>{page});
    EXPECT_TRUE(journal_.messages.empty());
    EXPECT_TRUE(pf::LogRecorder::contains("http response 解析json出错:"));
    EXPECT_TRUE(
        pf::LogRecorder::contains("Classes/Net/HttpMessageHandler function:onHttpRequestComplete line:108"));
    // The extra step is the one in which a scene change would take effect; on the login scene
    // there must be none.
    step();
    EXPECT_EQ(director()->getRunningScene(), scene_);
}

// Away from the login scene the raw hook is not called. The reply only requests the change of
// scene: after the first step the old scene still runs, and the login scene is in place after the
// second.
TEST_F(HttpMessageHandlerTest, NonJsonElsewhereReturnsToTheLoginSceneAtTheNextStep) {
    server_.setReply(commandPath("ping"), {200, "<html>maintenance</html>", "text/html"});
    handler_->sendHttpMessage(commandUrl("ping"), "");
    step();
    EXPECT_TRUE(journal_.rawBodies.empty());
    EXPECT_TRUE(journal_.messages.empty());
    EXPECT_TRUE(pf::LogRecorder::contains("line:108"));
    EXPECT_EQ(director()->getRunningScene(), scene_);
    step();
    ASSERT_NE(dynamic_cast<LoginScene*>(director()->getRunningScene()), nullptr);
    EXPECT_EQ(director()->getRunningScene()->getTag(), LoginScene::kTag);
}

TEST_F(HttpMessageHandlerTest, TransportFailureOffersReconnectWhichResendsTheIdenticalBody) {
    struct Case {
        const char* name;
        bool withIndicator;
    };
    for (const Case& c : {Case{"without indicator", false}, Case{"with indicator", true}}) {
        server_.clearRequests();
        // The queued reply is used once and the set reply answers from then on, so the first try
        // fails and the resent one succeeds.
        server_.queueReply(commandPath("freecoins"), {500, "oops"});
        server_.setReply(commandPath("freecoins"), json(R"({"errorcode":0,"value":"ok"})"));
        User::getInstance()->setUserId("7");
        const std::string params =
            BuildHttpPostParams({{"gold", "100"}, {"reason", "daily bonus"}, {"day", "3"}});
        if (c.withIndicator)
            handler_->sendHttpMessageWhileShowHUD(commandUrl("freecoins"), params, true, true, 0);
        else
            handler_->sendHttpMessage(commandUrl("freecoins"), params);
        step();
        // A failed transfer gives back the share that the handler itself had taken, so no
        // indicator stays up behind the dialog.
        EXPECT_EQ(shares(), 0) << c.name;
        EXPECT_TRUE(pf::LogRecorder::contains("HttpResponse failed")) << c.name;
        EXPECT_TRUE(pf::LogRecorder::contains("response code = 500")) << c.name;
        CommonDialogLayer* dialog = onlyDialog();
        ASSERT_NE(dialog, nullptr) << c.name;
        // One above the indicator's order, so the button can be reached even while an indicator is
        // up.
        EXPECT_EQ(dialog->getLocalZOrder(), ActivityIndicator::kZOrder + 1);
        EXPECT_EQ(dialog->getTitleText()->getString(), "CONNECTION LOST");
        EXPECT_EQ(dialog->getMessageText()->getString(),
                  "Oops,the connection was lost.\nPlease click below to reconnect.");
        EXPECT_EQ(dialog->getConfirmButton()->getTitleText(), "RECONNECT");
        EXPECT_FALSE(dialog->getCancelButton()->isVisible());
        // The buttons stand in place only after the pop-in: 0.34 s at 60 steps a second is 20.4,
        // hence 21 steps.
        step(kPopInSteps);
        tapOn(dialog->getConfirmButton());
        EXPECT_TRUE(openDialogs().empty()) << c.name;
        // The resend repeats the indicator settings of the first send: with them a share is taken
        // again at once, without them the count stays 0.
        EXPECT_EQ(shares(), c.withIndicator ? 1 : 0) << c.name;
        step();
        const auto bodies = bodiesTo("freecoins");
        ASSERT_EQ(bodies.size(), 2u) << c.name;
        // The body is resent byte for byte, with the common pairs not appended a second time.
        EXPECT_EQ(bodies[1], bodies[0]) << c.name;
        EXPECT_EQ(bodies[1], "gold=100&reason=daily+bonus&day=3&" + commonPairs("7")) << c.name;
        EXPECT_EQ(shares(), 0) << c.name;
        ASSERT_FALSE(journal_.messages.empty()) << c.name;
        EXPECT_EQ(journal_.messages.back().value, "\"ok\"") << c.name;
        journal_ = Journal();
    }
}

// Nothing listens on the port, so there is no HTTP status and the code is logged as 0. The handler
// treats this like a failing status such as 500.
TEST_F(HttpMessageHandlerTest, AConnectionThatCannotBeMadeAlsoOffersReconnect) {
    setBaseURL("http://127.0.0.1:" + std::to_string(pf::test::LoopbackServer::unusedPort()) + "/");
    handler_->sendHttpMessage(commandUrl("global"), "");
    step();
    EXPECT_TRUE(pf::LogRecorder::contains("response code = 0"));
    CommonDialogLayer* dialog = onlyDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getTitleText()->getString(), "CONNECTION LOST");
}

// Here the share belongs to the sender, not to the request. Unlike a refused reply, a failed
// transfer leaves such a share alone, because the reconnect may still bring the answer the sender
// waits for. The button therefore has to work with the indicator showing.
TEST_F(HttpMessageHandlerTest, ReconnectCanBePressedWhileTheIndicatorIsUp) {
    server_.queueReply(commandPath("purchased"), {500, ""});
    server_.setReply(commandPath("purchased"), json(R"({"errorcode":0,"value":{"gold":1000}})"));
    ActivityIndicator::getInstance()->showHud(false);  // the purchase's own indicator
    handler_->sendHttpMessage(commandUrl("purchased"), "token=abc");
    step();
    ASSERT_TRUE(indicatorShowing());
    CommonDialogLayer* dialog = onlyDialog();
    ASSERT_NE(dialog, nullptr);
    step(kPopInSteps);
    tapOn(dialog->getConfirmButton());
    EXPECT_TRUE(openDialogs().empty());
    EXPECT_TRUE(indicatorShowing());  // stays until the resent request's reply
    step();
    EXPECT_EQ(bodiesTo("purchased").size(), 2u);
    ASSERT_EQ(journal_.messages.size(), 1u);
    EXPECT_EQ(journal_.messages[0].value, R"({"gold":1000})");
}

// A delay of 2.5 s is 150 steps: nothing after 149, the indicator at the next one. The reply is
// held for 5 s, or 300 steps, so it cannot come first.
TEST_F(HttpMessageHandlerTest, DelayedIndicatorComesAfterExactlyItsDelayOfDrivenTime) {
    server_.setReply(commandPath("friends"), held(R"({"errorcode":0,"value":[]})", 5000));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("friends"), "", false, true, 2.5f);
    step(149);
    EXPECT_FALSE(indicatorShowing());
    EXPECT_EQ(shares(), 0);
    step();
    EXPECT_TRUE(indicatorShowing());
    EXPECT_EQ(shares(), 1);
    // The request passed false for fade, yet a delayed indicator still fades in, so its opacity is
    // below full at this step.
    EXPECT_LT(ActivityIndicator::getInstance()->getOpacity(), 255);  // fading in, whatever fade said
    // 150 steps are done; 160 more make 310, past the 300 for which the reply is held.
    step(160);
    ASSERT_EQ(journal_.messages.size(), 1u);
    EXPECT_EQ(shares(), 0);
    EXPECT_FALSE(indicatorShowing());
}

// The reply arrives within the delay, so the waiting indicator is cancelled. As it never took a
// share, the reply must not release one either: the other request's share stays at 1.
TEST_F(HttpMessageHandlerTest, DelayedIndicatorNeverComesWhenTheReplyIsFirstAndTakesNoShare) {
    server_.setReply(commandPath("friends"), json(R"({"errorcode":0,"value":[]})"));
    ActivityIndicator::getInstance()->showHud(false);  // another request's share
    handler_->sendHttpMessageWhileShowHUD(commandUrl("friends"), "", true, true, 2.5f);
    step();
    ASSERT_EQ(journal_.messages.size(), 1u);
    EXPECT_EQ(shares(), 1);
    ActivityIndicator::getInstance()->hiddenHud();
    // 200 steps are about 3.3 s, longer than the 2.5 s delay, so a timer left running would show
    // up within the loop.
    for (int i = 0; i < 200; ++i) {
        step();
        ASSERT_FALSE(indicatorShowing()) << "step " << i;
    }
}

// An accepted reply to a request sent without an indicator leaves the count alone. This differs
// from a refused one, which would take a share.
TEST_F(HttpMessageHandlerTest, RequestWithoutIndicatorShowsAndHidesNone) {
    server_.setReply(commandPath("ping"), json(R"({"errorcode":0,"value":{}})"));
    ActivityIndicator::getInstance()->showHud(false);
    handler_->sendHttpMessage(commandUrl("ping"), "");
    EXPECT_EQ(shares(), 1);
    step(200);
    EXPECT_EQ(journal_.messages.size(), 1u);
    EXPECT_EQ(shares(), 1);
}

// Records are matched by URL and not by transfer, so the oldest record for the URL is used up by
// whichever reply arrives first. Here the second request's reply overtakes the held one and
// consumes the first record, which hides the indicator although the first request is still
// running.
TEST_F(HttpMessageHandlerTest, TwoRequestsToOneUrlConsumeTheirRecordsInSendingOrder) {
    server_.queueReply(commandPath("spin"), held(R"({"errorcode":0,"value":"first"})", 100));
    server_.queueReply(commandPath("spin"), json(R"({"errorcode":0,"value":"second"})"));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("spin"), "n=1", true, true, 0);
    step();  // the first request is at the server, its reply held
    EXPECT_TRUE(journal_.messages.empty());
    handler_->sendHttpMessage(commandUrl("spin"), "n=2");
    EXPECT_EQ(handler_->getCurrentRunningRequestCount(), 2u);
    step();
    // The first reply to arrive takes the first record, whose indicator it hides.
    ASSERT_EQ(journal_.messages.size(), 1u);
    EXPECT_EQ(journal_.messages[0].value, "\"second\"");
    EXPECT_EQ(shares(), 0);
    EXPECT_EQ(handler_->getCurrentRunningRequestCount(), 1u);
    // 100 ms are 6 steps, so 10 are enough for the held reply. It takes the remaining record,
    // which has no indicator, and the count of running requests reaches 0.
    step(10);
    ASSERT_EQ(journal_.messages.size(), 2u);
    EXPECT_EQ(journal_.messages[1].value, "\"first\"");
    EXPECT_EQ(handler_->getCurrentRunningRequestCount(), 0u);
    const auto bodies = bodiesTo("spin");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], "n=1&" + commonPairs());
    EXPECT_EQ(bodies[1], "n=2&" + commonPairs());
}

// Two requests run but only the first holds a share, so destruction brings the count from 1 to 0
// and not below. The transfers themselves go on: the server still sees both requests, while their
// replies cause no hook call and no log line.
TEST_F(HttpMessageHandlerTest, DestroyedWithARequestInFlightNothingArrivesAndItsShareIsBack) {
    server_.setReply(commandPath("shopitem"), held(R"({"errorcode":0,"value":{}})", 100));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("shopitem"), "", true, true, 0);
    handler_->sendHttpMessage(commandUrl("shopitem"), "");
    EXPECT_EQ(shares(), 1);
    handler_.reset();
    EXPECT_EQ(shares(), 0);
    // Emptied after the destruction, so the checks below cover only what the late replies would
    // log.
    pf::LogRecorder::clear();
    step(20);
    EXPECT_EQ(server_.requestsTo(commandPath("shopitem")).size(), 2u);
    EXPECT_TRUE(journal_.messages.empty());
    EXPECT_FALSE(pf::LogRecorder::contains("HttpResponse"));
    EXPECT_FALSE(pf::LogRecorder::contains("res = "));
}

// A forced hide drops all shares, including the one this handler took. The handler must notice
// that its share is from before the hide; releasing one regardless would take the count from 1 to
// 0 at the cost of the new holder.
TEST_F(HttpMessageHandlerTest, DestroyedAfterAForcedHideGivesBackNoOlderShare) {
    server_.setReply(commandPath("shopitem"), held(R"({"errorcode":0,"value":{}})", 100));
    handler_->sendHttpMessageWhileShowHUD(commandUrl("shopitem"), "", true, true, 0);
    ActivityIndicator::getInstance()->forceHiddenHud();
    ActivityIndicator::getInstance()->showHud(false);  // a share of the new generation
    handler_.reset();
    EXPECT_EQ(shares(), 1);
    step(10);  // the held reply is delivered to nobody
    EXPECT_EQ(shares(), 1);
}

// The dialog's button resends through the handler, so the dialog must not stay open once the
// handler is gone.
TEST_F(HttpMessageHandlerTest, DestroyedHandlerClosesItsReconnectDialog) {
    server_.setReply(commandPath("global"), {500, ""});
    handler_->sendHttpMessage(commandUrl("global"), "");
    step();
    ASSERT_EQ(openDialogs().size(), 1u);
    handler_.reset();
    EXPECT_TRUE(openDialogs().empty());
}

// Three requests show the life of a cookie: the first carries none and receives sid=abc, the
// second sends it back, and the third, after the deletion, carries none again. So deleting the
// file also has to clear the cookies the client holds in memory.
TEST_F(HttpMessageHandlerTest, DeletingTheCookieFileDropsTheServersCookies) {
    server_.queueReply(
        commandPath("global"),
        {200, R"({"errorcode":0,"value":{}})", "application/json", {{"Set-Cookie", "sid=abc; Path=/"}}});
    server_.setReply(commandPath("global"), json(R"({"errorcode":0,"value":{}})"));
    // Removes cookies that an earlier test may have left, as the first request is expected to
    // carry none.
    HttpMessageHandler::deleteCookieFile();
    handler_->sendHttpMessage(commandUrl("global"), "");
    step();
    handler_->sendHttpMessage(commandUrl("global"), "");
    step();
    const std::string cookieFile = pf::net::HttpClient::getInstance()->getCookieFilename();
    EXPECT_EQ(cookieFile, pf::FileUtils::getInstance()->getWritablePath() + "cookies.txt");
    EXPECT_TRUE(pf::FileUtils::getInstance()->isFileExist(cookieFile));
    HttpMessageHandler::deleteCookieFile();
    EXPECT_FALSE(pf::FileUtils::getInstance()->isFileExist(cookieFile));
    handler_->sendHttpMessage(commandUrl("global"), "");
    step();
    const auto requests = server_.requestsTo(commandPath("global"));
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].cookie, "");
    EXPECT_NE(requests[1].cookie.find("sid=abc"), std::string::npos);
    EXPECT_EQ(requests[2].cookie, "");
}

// Adds paired helpers for a download's URL and the path under which the server sees it. The two
// must stay in step: a file "a.png" is requested through the download base and arrives as
// /game/file/a.png.
class HttpDownloadTest : public HttpMessageHandlerTest {
protected:
    std::string fileUrl(const std::string& name) const { return getDownUrlBase() + "file/" + name; }
    static std::string filePath(const std::string& name) { return "/game/file/" + name; }
    static std::string read(const std::string& path) {
        return pf::FileUtils::getInstance()->getStringFromFile(path);
    }
    static bool exists(const std::string& path) { return pf::FileUtils::getInstance()->isFileExist(path); }
    // Steps until the handler heard of every download (at most 60 steps).
    void stepUntilAnswered(std::size_t answers) {
        // Successes and failures both count as answers. The limit of 60 steps, one second of
        // driven time, keeps a download that never reports from hanging the test; the caller's own
        // checks fail then.
        for (int i = 0; i < 60 && journal_.downloaded.size() + journal_.failedDownloads.size() < answers; ++i)
            step();
    }

    // Lives until the test object is destroyed, which is after TearDown has reset the handler, so
    // no download is written into a removed directory.
    pf::test::TempDir dir_;
};

// When the hook has reported, the target is complete and the temporary file with the added ".part"
// is gone. The request carries no cookie, unlike commands, which send the stored ones.
TEST_F(HttpDownloadTest, ASuccessfulDownloadIsInPlaceBeforeTheHookRuns) {
    server_.setReply(filePath("EnterBonus.lua"), {200, "return 1\n", "text/plain"});
    const std::string target = dir_.path() + "EnterBonus.lua";
    handler_->downloadFile(fileUrl("EnterBonus.lua"), target);
    stepUntilAnswered(1);
    EXPECT_EQ(journal_.downloaded, std::vector<std::string>{fileUrl("EnterBonus.lua")});
    EXPECT_EQ(read(target), "return 1\n");
    EXPECT_FALSE(exists(target + ".part"));
    EXPECT_TRUE(server_.requestsTo(filePath("EnterBonus.lua"))[0].cookie.empty());
}

// One first try and up to three retries make four requests at most. Three failures still succeed
// on the fourth request; four failures end in a single call of the failure hook, with neither the
// target nor a ".part" file left behind.
TEST_F(HttpDownloadTest, FailuresAreRetriedAtMostThreeTimes) {
    struct Case {
        int failures;
        bool succeeds;
        std::size_t requests;
    };
    const Case cases[] = {{0, true, 1}, {3, true, 4}, {4, false, 4}};
    for (const Case& c : cases) {
        journal_ = Journal();
        server_.clearRequests();
        // A name of its own for each round keeps queued replies and files of one case out of the
        // next.
        const std::string name = "pic" + std::to_string(c.failures) + ".png";
        for (int i = 0; i < c.failures; ++i)
            server_.queueReply(filePath(name), {404, "missing", "text/plain"});
        server_.setReply(filePath(name), {c.failures < 4 ? 200 : 500, "PNG", "image/png"});
        const std::string target = dir_.path() + name;
        handler_->downloadFile(fileUrl(name), target);
        stepUntilAnswered(1);
        EXPECT_EQ(server_.requestsTo(filePath(name)).size(), c.requests) << c.failures;
        EXPECT_EQ(journal_.downloaded.size(), c.succeeds ? 1u : 0u) << c.failures;
        EXPECT_EQ(journal_.failedDownloads.size(), c.succeeds ? 0u : 1u) << c.failures;
        EXPECT_EQ(exists(target), c.succeeds) << c.failures;
        EXPECT_FALSE(exists(target + ".part")) << c.failures;
    }
}

// Only status 200 counts as a complete file, so even 206, a partial one, is tried four times and
// then reported as failed. The target is replaced only on success, which is why the earlier
// content "kept" survives.
TEST_F(HttpDownloadTest, AnotherSuccessStatusThan200FailsAndLeavesTheFileInPlace) {
    for (int status : {201, 203, 204, 206}) {
        journal_ = Journal();
        const std::string name = "pic" + std::to_string(status) + ".png";
        const std::string target = dir_.path() + name;
        dir_.write(name, "kept");
        // A 204 reply has no body by definition, so it is given an empty one.
        server_.setReply(filePath(name), {status, status == 204 ? "" : "partial", "image/png"});
        handler_->downloadFile(fileUrl(name), target);
        stepUntilAnswered(1);
        EXPECT_EQ(server_.requestsTo(filePath(name)).size(), 4u) << status;
        EXPECT_TRUE(journal_.downloaded.empty()) << status;
        EXPECT_EQ(journal_.failedDownloads, std::vector<std::string>{fileUrl(name)}) << status;
        EXPECT_EQ(read(target), "kept") << status;
        EXPECT_FALSE(exists(target + ".part")) << status;
    }
}

// The server answers 200, but the missing directory makes the write fail. That ends in the failure
// hook like a bad status, with the cause in the log.
TEST_F(HttpDownloadTest, AnUnwritableTargetCountsAsAFailedTry) {
    server_.setReply(filePath("icon.png"), {200, "PNG", "image/png"});
    handler_->downloadFile(fileUrl("icon.png"), dir_.path() + "no-such-dir/icon.png");
    stepUntilAnswered(1);
    EXPECT_EQ(journal_.failedDownloads, std::vector<std::string>{fileUrl("icon.png")});
    EXPECT_TRUE(journal_.downloaded.empty());
    EXPECT_TRUE(pf::LogRecorder::contains("write data to disk failed"));
    EXPECT_TRUE(pf::LogRecorder::contains(
        "Classes/Net/HttpMessageHandler function:onHttpDownloadFileComplete line:262"));
}

// The reply is held for 100 ms, about 6 steps, and the handler is destroyed before it comes.
// Twenty steps go well past that point, and neither hook may have been called.
TEST_F(HttpDownloadTest, DownloadsAreDroppedWithTheirHandler) {
    server_.setReply(filePath("big.bin"), held("data", 100));
    const std::string target = dir_.path() + "big.bin";
    handler_->downloadFile(fileUrl("big.bin"), target);
    handler_.reset();
    step(20);
    EXPECT_TRUE(journal_.downloaded.empty());
    EXPECT_TRUE(journal_.failedDownloads.empty());
}

}  // namespace
