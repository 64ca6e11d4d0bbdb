// Replies nested 100,000 levels deep, as the whole body, as "value" and as a member of
// "value", reach every handler of the login sequence and the notices as a parse error:
// logged, the waiting step ends and the game goes on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Bridge/FBRequestInfo.h"
#include "Classes/Manager/LoginFixture.h"
#include "Manager/NoticeInfoManager.h"
#include "Utils/Notifications.h"
#include "pf/base/Log.h"
#include "pf/scene/Scene.h"

namespace {

constexpr int kDepth = 100000;

// Every bracket is closed, so the text is well formed and its depth alone makes it unreadable. A
// depth of 2 would give "[[]]".
std::string deepArrays() { return std::string(kDepth, '[') + std::string(kDepth, ']'); }
std::string deepObjects() {
    std::string text;
    // Five characters open a level and one closes it, plus the single 1 in the middle: 600,001 in
    // all. A depth of 2 would give {"a":{"a":1}}.
    text.reserve(6 * kDepth + 1);
    for (int i = 0; i < kDepth; ++i) text += R"({"a":)";
    text += "1";
    return text + std::string(kDepth, '}');
}

class DeepReplyTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // On the login scene an unreadable reply goes to the handler's own raw hook.
        pf::Scene* login = pf::Scene::create();
        login->setTag(HttpMessageHandler::kLoginSceneTag);
        runScene(login);
        notices_ = std::make_unique<NoticeInfoManager>();
    }
    void TearDown() override {
        // Destroyed before the base tear-down, the reverse of set-up, so it never outlives what
        // the login fixture provides.
        notices_.reset();
        LoginFixture::TearDown();
    }
    void post(const char* event, void* data = nullptr) {
        director()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }
    // The end of an attempt adds one value to outcomes_, so the vector tells both how many
    // attempts ended and how.
    void startGuestLogin() {
        LoginManager::getInstance()->startLogin(
            User::THIRD_LOGIN_GUEST, [this](bool loggedIn) { outcomes_.push_back(loggedIn); }, true, nullptr);
    }

    std::unique_ptr<NoticeInfoManager> notices_;
    std::vector<bool> outcomes_;
};

TEST_F(DeepReplyTest, EveryHandlerLogsTheParseErrorAndTheGameGoesOn) {
    struct Command {
        const char* name;
        const char* member;  // a member of "value" the handler reads
        bool endsLogin;      // a login step: the attempt ends with false
        std::function<void()> send;
    };
    // Six commands, two nestings and three places make 36 rounds. "login" and "enterbonusversion"
    // are started by the same call, since they are two steps of one attempt; which reply is
    // unreadable decides the step that fails.
    const std::vector<Command> commands = {
        {"global", "GlobalValues", false, [] { LoginManager::getInstance()->getGlobal(); }},
        {"login", "user", true, [this] { startGuestLogin(); }},
        {"enterbonusversion", "version", true, [this] { startGuestLogin(); }},
        {"loginbyshare", "Gold", false,
         [this] {
             User::getInstance()->setFBShareActionType("LEVELUP");
             User::getInstance()->setFBShareActionID("act 1");
             post(NOTIFICATION_CHECK_SHARE_GOLD);
         }},
        {"invitedfriendloginin", "from", false,
         [this] {
             // The event gets only the address of this local vector, so listeners must be done
             // with it before the dispatch returns.
             std::vector<FBRequestInfo> requests = {{"INVITE FRIENDS", "11", "Ann", "r1"}};
             post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &requests);
         }},
        {"ping", "notices", false, [this] { notices_->updatePing(0); }},
    };
    struct Nesting {
        const char* name;
        std::string text;
    };
    const std::vector<Nesting> nestings = {{"arrays", deepArrays()}, {"objects", deepObjects()}};
    for (const Command& command : commands) {
        for (const Nesting& nesting : nestings) {
            // The same text moves inwards: first as the whole reply, then inside a readable
            // envelope, then inside the member the handler reads. All three must fail alike.
            const std::vector<std::pair<const char*, std::string>> bodies = {
                {"body", nesting.text},
                {"value", R"({"errorcode":0,"value":)" + nesting.text + "}"},
                {"member",
                 R"({"errorcode":0,"value":{")" + std::string(command.member) + "\":" + nesting.text + "}}"},
            };
            for (const auto& [where, body] : bodies) {
                const std::string label = std::string(command.name) + " " + nesting.name + " as " + where;
                pf::LogRecorder::clear();
                outcomes_.clear();
                server_.clearRequests();
                // The readable replies go in first so that the unreadable one replaces just the
                // step under test. For "enterbonusversion" the login reply has to stay readable,
                // or the attempt would end before reaching that step.
                server_.setReply(commandPath("login"), loginReply({}));
                server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
                server_.setReply(commandPath(command.name), json(body));
                command.send();
                ASSERT_TRUE(
                    stepUntil([] { return pf::LogRecorder::contains("http response 解析json出错:16"); },
                              label.c_str()));
                // One more step lets whatever follows from the reply happen before the checks,
                // such as a login outcome or a change of scene.
                step();
                // Exactly one request means that an unreadable reply does not make the game send
                // the command again.
                EXPECT_EQ(server_.requestsTo(commandPath(command.name)).size(), 1u) << label;
                EXPECT_TRUE(pf::LogRecorder::contains("function:onHttpRequestComplete line:108")) << label;
                if (command.endsLogin) {
                    EXPECT_TRUE(pf::LogRecorder::contains("解析json出错:16")) << label;
                    // One false and nothing else: the attempt ends once, and its callback is not
                    // left waiting.
                    EXPECT_EQ(outcomes_, std::vector<bool>{false}) << label;
                }
                EXPECT_EQ(shares(), 0) << label;
                EXPECT_EQ(director()->getRunningScene(), scene_) << label;
            }
        }
    }
    // Still serving: a readable reply afterwards is handled as ever.
    outcomes_.clear();
    // The stored version and the one in the reply are both 9, so this last attempt meets no
    // version difference and can end with true.
    pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
    server_.setReply(commandPath("login"), loginReply({}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    startGuestLogin();
    ASSERT_TRUE(stepUntil([this] { return !outcomes_.empty(); }, "a readable login"));
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
}

}  // namespace
