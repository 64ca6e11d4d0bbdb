/*
 * Drives the login sequence against a loopback server and checks its outcome, the player model,
 * the stored files and the busy indicator's share count. A test first prepares the version file
 * and the server's replies, then starts a login or dispatches a platform event, and steps frames
 * so that replies arrive and the next command goes out. A guest login sends "login" and
 * "enterbonusversion" and fetches missing icons and a newer script before its callback. A Facebook
 * login also waits for platform answers, which the tests post as events. Callback results collect
 * in outcomes_, which is compared as a whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Manager/LoginFixture.h"
#include "Manager/SpecialBonusManager.h"
#include "Utils/Notifications.h"
#include "pf/scene/Layer.h"
#include "pf/ui/Text.h"

namespace {

class LoginManagerTest : public LoginFixture {
protected:
    LoginManager* manager() const { return LoginManager::getInstance(); }

    // Starts a guest login whose outcomes are appended to outcomes_.
    void startGuestLogin(bool showHud = false, pf::Node* node = nullptr) {
        // The callback captures this, so it must have run or been dropped before the test object
        // goes away; the fixture resets the manager in TearDown.
        manager()->startLogin(
            User::THIRD_LOGIN_GUEST, [this](bool loggedIn) { outcomes_.push_back(loggedIn); }, showHud, node);
    }
    // A Facebook login of account "fb-9" up to the platform's answers: the login and
    // version replies are in, the requests and the permission are still awaited.
    void startFacebookLogin() {
        // Stored and replied version are both "9", so no script download comes between the version
        // reply and the platform's answers.
        pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
        server_.setReply(commandPath("login"), loginReply({}));
        server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
        for (const char* name : kSharePictures)
            server_.setReply(std::string("/game/file/") + name + ".png", png(name));
        manager()->startLogin(
            User::THIRD_LOGIN_FACEBOOK, [this](bool loggedIn) { outcomes_.push_back(loggedIn); }, false,
            nullptr);
        // The account is filled in after startLogin and before the finish event, because the
        // "login" command that this event sets off carries its id as thirdUserId.
        ThirdUserInfo account;
        account.id = "fb-9";
        User::getInstance()->setThirdUserInfo(account);
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_FACEBOOK);
        // Platform results travel as a pointer to an int, with 0 for success. A local variable is
        // enough because the dispatch runs its handlers before it returns.
        int success = 0;
        post(NOTIFICATION_FACEBOOK_LOGIN_FINISH, &success);
        // The first step delivers the "login" reply and sends "enterbonusversion", the second
        // delivers that reply.
        step(2);
    }
    // True for a failed login as well, so a test that waits on this still has to check the value.
    // Loops clear outcomes_ before each attempt, or the wait would end at once.
    bool finished() const { return !outcomes_.empty(); }

    // These names serve both as the server's file names and as the bodies it returns, so a picture
    // stored under the wrong name shows up in the text comparison.
    static constexpr const char* kSharePictures[] = {"DICEBONUS", "BONUSGAME", "LEVELUP"};
    void post(const char* event, void* data = nullptr) {
        director()->getEventDispatcher()->dispatchCustomEvent(event, data);
    }

    // One entry per callback run. Comparing with {true} therefore checks the result and also that
    // the callback ran exactly once.
    std::vector<bool> outcomes_;
};

TEST_F(LoginManagerTest, GlobalValuesAreStoredAndTheFinishEventFollowsTheReply) {
    int finishes = 0;
    countEvent(NOTIFICATION_GETGLOBAL_FINISH, &finishes);
    server_.setReply(commandPath("global"),
                     globalReply(R"({"GuestLoginEnabled":0,"EmailAddress":"help@x.example"})"));
    manager()->getGlobal();
    // The request takes an indicator share as soon as it is sent and gives it back when its reply
    // is handled.
    EXPECT_EQ(shares(), 1);
    EXPECT_EQ(finishes, 0);
    step();
    EXPECT_EQ(bodiesTo("global"), std::vector<std::string>{commonPairs()});
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(shares(), 0);
    EXPECT_EQ(User::getIntByGlobalValues("GuestLoginEnabled"), 0);
    EXPECT_EQ(User::getStringByGlobalValues("EmailAddress"), "help@x.example");
}

TEST_F(LoginManagerTest, MatchingCheckVersionRedirectsAndAsksTheNewServerAgain) {
    pf::test::LoopbackServer target;
    const std::string version = PlatformSupport::getAppVersionName();
    int finishes = 0;
    countEvent(NOTIFICATION_GETGLOBAL_FINISH, &finishes);
    // A CheckVersion equal to the app's own version turns the reply into a redirect: RightServer
    // becomes the server address and "global" is sent there again. The target answers with
    // "other", which ends the chain.
    server_.setReply(commandPath("global"), globalReply(R"({"CheckVersion":")" + version +
                                                        R"(","RightServer":")" + target.baseUrl() + "\"}"));
    target.setReply(commandPath("global"), globalReply(R"({"CheckVersion":"other","RightServer":""})"));
    manager()->getGlobal();
    step();
    EXPECT_EQ(getRightServer(), target.baseUrl());
    // The finish event is held back during a redirect, so listeners are told once, after the last
    // server has answered.
    EXPECT_EQ(finishes, 0);
    step();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(server_.requestsTo(commandPath("global")).size(), 1u);
    ASSERT_EQ(target.requestsTo(commandPath("global")).size(), 1u);
    EXPECT_EQ(target.requestsTo(commandPath("global"))[0].body, commonPairs());
}

// The chain runs server_ to first, first to second and second to first, which makes three
// redirects in three steps. The fourth reply, again from first, points to second and is ignored,
// but it still posts the finish event. Without a limit, first and second would send the app back
// and forth for ever.
TEST_F(LoginManagerTest, AFourthRedirectIsNotFollowedAndTheButtonsAreOfferedAnyway) {
    pf::test::LoopbackServer first;
    pf::test::LoopbackServer second;
    const std::string version = PlatformSupport::getAppVersionName();
    auto redirectTo = [&version](const pf::test::LoopbackServer& server) {
        return globalReply(R"({"CheckVersion":")" + version + R"(","RightServer":")" + server.baseUrl() +
                           "\"}");
    };
    int finishes = 0;
    countEvent(NOTIFICATION_GETGLOBAL_FINISH, &finishes);
    server_.setReply(commandPath("global"), redirectTo(first));
    first.setReply(commandPath("global"), redirectTo(second));
    second.setReply(commandPath("global"), redirectTo(first));
    manager()->getGlobal();
    step(3);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(getRightServer(), first.baseUrl());  // three redirects followed
    step();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(getRightServer(), first.baseUrl());  // the fourth one was not
    // One request came from server_'s redirect and one from second's, while second was asked only
    // by first.
    EXPECT_EQ(first.requestsTo(commandPath("global")).size(), 2u);
    EXPECT_EQ(second.requestsTo(commandPath("global")).size(), 1u);
    step(5);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(shares(), 0);
}

TEST_F(LoginManagerTest, ARedirectToAnInvalidAddressIsNotFollowed) {
    const std::string version = PlatformSupport::getAppVersionName();
    int finishes = 0;
    countEvent(NOTIFICATION_GETGLOBAL_FINISH, &finishes);
    // Among the refused addresses are an ftp scheme, a space in the path and an address without
    // its closing slash.
    for (const char* target : {"", "ftp://x.example/", "http://x.example/a b/", "http://x.example"}) {
        server_.setReply(commandPath("global"), globalReply(R"({"CheckVersion":")" + version +
                                                            R"(","RightServer":")" + target + "\"}"));
        manager()->getGlobal();
        step();
        EXPECT_EQ(getRightServer(), server_.baseUrl()) << target;
    }
    // Each refused redirect still ends in a finish event, one for each of the four rounds, so a
    // bad address does not leave the login screen waiting.
    EXPECT_EQ(finishes, 4);
}

TEST_F(LoginManagerTest, GuestLoginSendsItsBodyAndFillsThePlayerModel) {
    server_.setReply(commandPath("login"), loginReply({}));
    // The fixture emptied the Download folder, so no version is stored and the script has to be
    // fetched before the callback.
    server_.setReply(commandPath("enterbonusversion"), versionReply("7"));
    server_.setReply("/game/file/EnterBonus.lua", {200, "return 7", "text/plain"});
    startGuestLogin();
    EXPECT_EQ(User::getInstance()->getThirdLoginType(), User::THIRD_LOGIN_GUEST);
    ASSERT_TRUE(stepUntil([this] { return finished(); }, "login callback"));
    EXPECT_EQ(bodiesTo("login"), std::vector<std::string>{guestLoginBody()});
    // This command already carries the player id that the "login" reply delivered, so it cannot go
    // out before that reply is handled.
    EXPECT_EQ(bodiesTo("enterbonusversion"), std::vector<std::string>{commonPairs("u-1001")});
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    const User* user = User::getInstance();
    EXPECT_EQ(user->getUserId(), "u-1001");
    EXPECT_EQ(user->getGold(), 7500u);
    EXPECT_EQ(user->getNickName(), "Guest Player");
    EXPECT_EQ(user->getLoginTime(), 2);
    EXPECT_EQ(SpecialBonusManager::getInstance()->getGold(), 300);
    // The reply names a GreenCount of 9, and the manager stores its maximum instead.
    EXPECT_EQ(SpecialBonusManager::getInstance()->getGreenCount(), SpecialBonusManager::kMaxGreenCount);
    EXPECT_FALSE(manager()->hasLoginCallback());
}

TEST_F(LoginManagerTest, MissingIconsAndANewBonusScriptAreFetchedBeforeTheCallback) {
    std::filesystem::create_directories(writable() + "Download/SceneIcon");
    // Scene 1 already has its icon on disk, so of the lobby's scenes 1, 2 and 3 only the last two
    // are queued.
    pf::FileUtils::getInstance()->writeStringToFile("icon", writable() + "Download/SceneIcon/SceneIcon1.png");
    // Stored version 6 against 7 in the reply is what makes the script download necessary.
    pf::FileUtils::getInstance()->writeStringToFile("6", versionFile());
    server_.setReply(commandPath("login"), loginReply({1, 2, 3}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("7"));
    server_.setReply(iconPath(2), png("icon-2"));
    server_.setReply(iconPath(3), png("icon-3"));
    server_.setReply("/game/file/EnterBonus.lua", {200, "return 7", "text/plain"});
    startGuestLogin();
    step();  // the login reply: two icons queued
    EXPECT_FALSE(finished());
    ASSERT_EQ(manager()->getPendingSceneIcons().size(), 2u);
    EXPECT_EQ(manager()->getPendingSceneIcons()[0].sceneId, 2);
    EXPECT_EQ(manager()->getPendingSceneIcons()[1].sceneId, 3);
    ASSERT_TRUE(stepUntil([this] { return finished(); }, "login callback"));
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_TRUE(manager()->getPendingSceneIcons().empty());
    EXPECT_TRUE(server_.requestsTo(iconPath(1)).empty());
    EXPECT_EQ(readText(writable() + "Download/SceneIcon/SceneIcon2.png"), "icon-2");
    EXPECT_EQ(readText(writable() + "Download/SceneIcon/SceneIcon3.png"), "icon-3");
    EXPECT_EQ(readText(scriptFile()), "return 7");
    // The version file moves from 6 to 7 along with the new script, so the next login finds it
    // current.
    EXPECT_EQ(readText(versionFile()), "7");
    EXPECT_EQ(manager()->getEnterBonusVersion(), "7");
    EXPECT_EQ(server_.requestsTo("/game/file/QRCODEandroid28.png").size(), 1u);
    EXPECT_EQ(server_.requestsTo("/game/file/DICEBONUS.png").size(), 0u);  // Facebook logins only
}

TEST_F(LoginManagerTest, CurrentScriptAndIconsPresentCompleteWithTheVersionReply) {
    pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
    server_.setReply(commandPath("login"), loginReply({}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    startGuestLogin();
    step();  // the login reply: "enterbonusversion" goes out
    EXPECT_FALSE(finished());
    step();  // its reply: the stored version is current
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_TRUE(server_.requestsTo("/game/file/EnterBonus.lua").empty());
}

// The share taken at the start has to last across both commands and be returned once. A missing
// release would leave the indicator up for good.
TEST_F(LoginManagerTest, TheIndicatorOfTheSequenceComesDownAtTheCompletion) {
    pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
    server_.setReply(commandPath("login"), loginReply({}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    startGuestLogin(true);
    EXPECT_EQ(shares(), 1);
    step(2);
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_EQ(shares(), 0);
}

TEST_F(LoginManagerTest, RefusedLoginStepsEndTheAttemptWithFalse) {
    struct Case {
        const char* refused;
    };
    // Each round sets good replies for both commands and then replaces the one under test, so the
    // refusal from the round before does not linger.
    for (const Case& c : {Case{"login"}, Case{"enterbonusversion"}}) {
        outcomes_.clear();
        server_.setReply(commandPath("login"), loginReply({}));
        server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
        server_.setReply(commandPath(c.refused), json(R"({"errorcode":12,"value":"denied"})"));
        ActivityIndicator::getInstance()->showHud(false);  // another request's share
        startGuestLogin(true);
        // A refused "login" ends after one reply and a refused "enterbonusversion" after two,
        // hence a wait rather than a fixed number of steps.
        ASSERT_TRUE(stepUntil([this] { return finished(); }, c.refused));
        EXPECT_EQ(outcomes_, std::vector<bool>{false}) << c.refused;
        // The attempt gives back its own share only. A count of 0 would mean it had also taken
        // down the indicator of the other request.
        EXPECT_EQ(shares(), 1) << c.refused;
        ActivityIndicator::getInstance()->hiddenHud();
        EXPECT_FALSE(manager()->hasLoginCallback());
        for (CommonDialogLayer* dialog : openDialogs()) dialog->removeDialog();
    }
}

TEST_F(LoginManagerTest, AnIconThatCannotBeFetchedIsDroppedAndTheLoginGoesOn) {
    pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
    server_.setReply(commandPath("login"), loginReply({4}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    server_.setReply(iconPath(4), {404, "missing", "text/plain"});
    startGuestLogin();
    ASSERT_TRUE(stepUntil([this] { return finished(); }, "login callback"));
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    // The first try plus every permitted retry: a 404 is retried like other failures before the
    // icon is given up.
    EXPECT_EQ(server_.requestsTo(iconPath(4)).size(), 1u + HttpMessageHandler::kMaxDownloadRetries);
    EXPECT_FALSE(pf::FileUtils::getInstance()->isFileExist(writable() + "Download/SceneIcon/SceneIcon4.png"));
}

// Unlike an icon, the script is required, so its failure ends the login. The stored version must
// stay at 6: had 7 been written without the script, the next login would take the old state for
// current and not fetch it.
TEST_F(LoginManagerTest, ABonusScriptThatCannotBeFetchedEndsTheAttemptAndKeepsTheStoredVersion) {
    pf::FileUtils::getInstance()->writeStringToFile("6", versionFile());
    server_.setReply(commandPath("login"), loginReply({}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("7"));
    server_.setReply("/game/file/EnterBonus.lua", {404, "missing", "text/plain"});
    startGuestLogin();
    ASSERT_TRUE(stepUntil([this] { return finished(); }, "login callback"));
    EXPECT_EQ(outcomes_, std::vector<bool>{false});
    EXPECT_EQ(readText(versionFile()), "6");
    EXPECT_FALSE(pf::FileUtils::getInstance()->isFileExist(scriptFile()));
}

TEST_F(LoginManagerTest, TheCallbackRunsOnceAndIsDroppedAfterwards) {
    pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
    server_.setReply(commandPath("login"), loginReply({}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    startGuestLogin();
    step(2);
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    int cancelled = 1;
    // With a login still waiting, a result of 1 would report false, so an unchanged outcomes_
    // shows that the callback is gone.
    post(NOTIFICATION_GOOGLE_LOGIN_FINISH, &cancelled);  // a result the platform reports on its own
    post(NOTIFICATION_FACEBOOK_LOGIN_FINISH, &cancelled);
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
}

TEST_F(LoginManagerTest, TheIndicatorNodeIsHeldWeakly) {
    // The node is held by the autorelease pool, by the retain below and by its parent. The test
    // drops the last two and leaves the pool's reference to the next step.
    auto* node = pf::Layer::create();
    node->retain();
    scene_->addChild(node);
    manager()->startLogin(User::THIRD_LOGIN_PLATFORM_VIEW, nullptr, false, node);  // asks no server
    EXPECT_EQ(manager()->getHudParent(), node);
    node->removeFromParent();
    node->release();
    step();  // the pool lets go of the last reference: the node is destroyed
    // Had the manager retained the node, this would still return it; a plain pointer would now
    // dangle. Null shows that the reference is cleared when the node dies.
    EXPECT_EQ(manager()->getHudParent(), nullptr);
}

TEST_F(LoginManagerTest, AFailedPlatformLoginClearsTheAccountAndReportsFalse) {
    struct Case {
        User::ThirdLoginType type;
        const char* event;
        int result;
        bool dialog;
    };
    // Result 1 is a cancelled login and ends without a dialog, while other failure codes such as 3
    // and 5 open one. Both kinds report false to the callback.
    const Case cases[] = {
        {User::THIRD_LOGIN_GOOGLE_PLAY, NOTIFICATION_GOOGLE_LOGIN_FINISH, 5, true},
        {User::THIRD_LOGIN_WECHAT, NOTIFICATION_WECHAT_LOGIN_FINISH, 1, false},
        {User::THIRD_LOGIN_FACEBOOK, NOTIFICATION_FACEBOOK_LOGIN_FINISH, 3, true},
        {User::THIRD_LOGIN_FACEBOOK, NOTIFICATION_FACEBOOK_LOGIN_FINISH, 1, false},
    };
    for (const Case& c : cases) {
        outcomes_.clear();
        ThirdUserInfo account;
        account.id = "fb-9";
        // An account is stored beforehand so that the check for an empty id below can tell whether
        // it was cleared.
        User::getInstance()->setThirdUserInfo(account);
        manager()->startLogin(
            c.type, [this](bool loggedIn) { outcomes_.push_back(loggedIn); }, false, nullptr);
        int result = c.result;
        post(c.event, &result);
        // No step lies between the event and this check, so the failure is reported during the
        // dispatch itself.
        EXPECT_EQ(outcomes_, std::vector<bool>{false}) << c.event << " " << c.result;
        EXPECT_EQ(openDialogs().size(), c.dialog ? 1u : 0u) << c.event << " " << c.result;
        if (c.dialog) {
            EXPECT_EQ(User::getInstance()->getThirdLoginType(), User::THIRD_LOGIN_NONE);
            EXPECT_EQ(User::getInstance()->getThirdUserInfo().id, "");
        }
        // A dialog left open would be counted in the next case, two of which expect none.
        for (CommonDialogLayer* dialog : openDialogs()) dialog->removeDialog();
    }
    EXPECT_TRUE(server_.requestsTo(commandPath("login")).empty());
}

// The callback needs three things: the server replies, the answer to the request query and the
// answer to the permission question. The test supplies them in turn and checks that outcomes_
// stays empty until the last one. An empty request list counts as an answer.
TEST_F(LoginManagerTest, AFacebookLoginWaitsForTheRequestsAndThePermissionAndFetchesTheSharePictures) {
    int facebookDone = 0;
    countEvent(NOTIFICATION_LOGIN_WITH_FACEBOOK, &facebookDone);
    startFacebookLogin();
    EXPECT_TRUE(outcomes_.empty());  // the platform has not answered yet
    std::vector<FBRequestInfo> none;
    post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &none);
    EXPECT_TRUE(outcomes_.empty());
    int success = 0;
    post(NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS, &success);
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    EXPECT_EQ(facebookDone, 1);
    EXPECT_EQ(bodiesTo("login"),
              std::vector<std::string>{"deviceId=" + UrlEncodeFormValue(PlatformSupport::getUniId()) +
                                       "&thirdLoginType=1&thirdUserId=fb-9&" + commonPairs()});
    // The callback has already run here, and the pictures may still be on their way, so the test
    // waits for their queue separately.
    ASSERT_TRUE(stepUntil([this] { return manager()->getPendingSharePics().empty(); }, "share pictures"));
    for (const char* name : kSharePictures)
        EXPECT_EQ(readText(writable() + "Download/ShareIcon/" + name + ".png"), name);
}

TEST_F(LoginManagerTest, SharePicturesAlreadyPresentAreNotFetchedAgain) {
    struct Case {
        std::vector<std::string> present;
        std::vector<std::string> fetched;
    };
    // With LEVELUP on disk, for example, only DICEBONUS and BONUSGAME are requested, and LEVELUP
    // keeps its "old" content. With all three present, none is requested.
    const Case cases[] = {
        {{}, {"DICEBONUS", "BONUSGAME", "LEVELUP"}},
        {{"LEVELUP"}, {"DICEBONUS", "BONUSGAME"}},
        {{"DICEBONUS", "BONUSGAME", "LEVELUP"}, {}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(writable() + "Download/ShareIcon");
        std::filesystem::create_directories(writable() + "Download/ShareIcon");
        for (const std::string& name : c.present)
            pf::FileUtils::getInstance()->writeStringToFile(
                "old", writable() + "Download/ShareIcon/" + name + ".png");
        // Requests pile up over the whole test, so without this a later case would see the
        // pictures fetched by an earlier one.
        server_.clearRequests();
        outcomes_.clear();
        startFacebookLogin();
        ASSERT_TRUE(stepUntil([this] { return manager()->getPendingSharePics().empty(); }, "share pictures"));
        std::vector<std::string> fetched;
        for (const char* name : kSharePictures)
            if (!server_.requestsTo(std::string("/game/file/") + name + ".png").empty())
                fetched.push_back(name);
        EXPECT_EQ(fetched, c.fetched);
        for (const std::string& name : c.present)
            EXPECT_EQ(readText(writable() + "Download/ShareIcon/" + name + ".png"), "old") << name;
        EXPECT_EQ(server_.requestsTo("/game/file/QRCODEandroid28.png").size(), 1u);
        // The two platform answers finish this attempt, so that the next round does not start
        // while a login is still waiting.
        std::vector<FBRequestInfo> none;
        post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &none);
        int success = 0;
        post(NOTIFICATION_FACEBOOK_REQUEST_PUBLISH_ACTIONS, &success);
        EXPECT_EQ(outcomes_, std::vector<bool>{true});
    }
}

TEST_F(LoginManagerTest, ATransportFailureOfTheLoginOffersReconnectWhichResendsTheSameBody) {
    pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
    // The queued reply is used for the first request only. The retry then gets the standing reply
    // set below.
    server_.queueReply(commandPath("login"), {500, "oops"});
    server_.setReply(commandPath("login"), loginReply({}));
    server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    ActivityIndicator::getInstance()->showHud(true);  // the login scene's own share
    startGuestLogin();
    step();
    // The login itself asked for no indicator, yet the failure takes down the caller's share so
    // that the dialog is not covered. Choosing reconnect puts that share back, which is why the
    // count returns to 1 after the tap.
    EXPECT_EQ(shares(), 0);
    ASSERT_EQ(openDialogs().size(), 1u);
    CommonDialogLayer* dialog = openDialogs()[0];
    EXPECT_EQ(dialog->getTitleText()->getString(), "CONNECTION LOST");
    EXPECT_TRUE(outcomes_.empty());
    // The dialog has to finish its pop-in before its button is tapped.
    step(kPopInSteps);
    tapOn(dialog->getConfirmButton());
    EXPECT_EQ(shares(), 1);
    ASSERT_TRUE(stepUntil([this] { return finished(); }, "login callback"));
    EXPECT_EQ(outcomes_, std::vector<bool>{true});
    const std::vector<std::string> bodies = bodiesTo("login");
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1], bodies[0]);
    EXPECT_EQ(bodies[0], guestLoginBody());
    EXPECT_EQ(shares(), 1);  // still the caller's, given back when its screen is ready
    ActivityIndicator::getInstance()->hiddenHud();
}

TEST_F(LoginManagerTest, InviteRequestsAreDeletedAndReportedInOneCommand) {
    // The two invites come from senders 11 and 12 and go out as one comma-separated list, where
    // the comma is form-encoded as %2C. The coin gift from 13 is not part of it and is counted as
    // a gift instead.
    std::vector<FBRequestInfo> requests = {
        {"INVITE FRIENDS", "11", "Ann", "r1"},
        {"SEND_FREE_COINS", "13", "Bob", "r2"},
        {"INVITE FRIENDS", "12", "Cy", "r3"},
    };
    post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &requests);
    step();
    EXPECT_EQ(bodiesTo("invitedfriendloginin"), std::vector<std::string>{"from=11%2C12&" + commonPairs()});
    EXPECT_EQ(manager()->getFBRequestInfos().size(), 3u);
    EXPECT_EQ(manager()->getFBRequestGiftInfoCount(), 1);
    std::string deleted = "r1";
    // An entry leaves the list only when the platform confirms its deletion by request id.
    // Removing r1 leaves r2 and r3 in their order.
    post(NOTIFICATION_DELETE_FACEBOOK_REQUEST_FINISH, &deleted);
    ASSERT_EQ(manager()->getFBRequestInfos().size(), 2u);
    EXPECT_EQ(manager()->getFBRequestInfos()[0].requestId, "r2");

    // This list holds a gift but no invite, so there is no sender to report and no command is
    // sent.
    std::vector<FBRequestInfo> none = {{"SEND_FREE_COINS", "14", "Di", "r4"}};
    server_.clearRequests();
    post(NOTIFICATION_QUERY_FACEBOOK_REQUEST_FINISH, &none);
    step();
    EXPECT_TRUE(server_.requestsTo(commandPath("invitedfriendloginin")).empty());
}

TEST_F(LoginManagerTest, ShareLinkGoldIsPaidOnceAndTheActionCleared) {
    User* user = User::getInstance();
    user->setUserId("u-1001");
    user->setFBShareActionType("LEVELUP");
    // The space in the id shows the form encoding: "act 1" is sent as act+1.
    user->setFBShareActionID("act 1");
    server_.setReply(commandPath("loginbyshare"),
                     json(R"({"errorcode":0,"value":{"ResultCode":0,"Gold":500}})"));
    post(NOTIFICATION_CHECK_SHARE_GOLD);
    EXPECT_EQ(shares(), 1);
    step();
    EXPECT_EQ(bodiesTo("loginbyshare"),
              std::vector<std::string>{"actiontype=LEVELUP&actionid=act+1&" + commonPairs("u-1001")});
    EXPECT_EQ(user->getFBShareActionID(), "");
    EXPECT_EQ(user->getFBShareActionType(), "");
    EXPECT_EQ(shares(), 0);
    // Clearing the stored action is what keeps a repeated check from claiming the same link again;
    // the request count below stays at 1.
    post(NOTIFICATION_CHECK_SHARE_GOLD);  // nothing stored any more: no request
    step();
    EXPECT_EQ(server_.requestsTo(commandPath("loginbyshare")).size(), 1u);
}

TEST_F(LoginManagerTest, ShareLinkResultCodesPickTheirDialogAndOnlySuccessPays) {
    struct Case {
        const char* value;  // the reply's "value" members
        const char* message;
        const char* title;  // as the dialog shows it, in capitals
        std::uint64_t gold;
    };
    // Every reply carries 500 gold, so the result code alone decides about the payment. Codes 1
    // and 7, a missing code and the string "0" show nothing and pay nothing: only the number 0
    // counts as success.
    const Case cases[] = {
        {R"("ResultCode":0,"Gold":500)", "You got 500 gold from shared link", "CONGRATULATIONS", 500},
        {R"("ResultCode":1,"Gold":500)", nullptr, nullptr, 0},
        {R"("ResultCode":2,"Gold":500)", "The shared link has been collected", "YOU CAME LATE", 0},
        {R"("ResultCode":3,"Gold":500)", "You have already collected the shared link gold", "OOPS", 0},
        {R"("ResultCode":7,"Gold":500)", nullptr, nullptr, 0},
        {R"("Gold":500)", nullptr, nullptr, 0},
        {R"("ResultCode":"0","Gold":500)", nullptr, nullptr, 0},
    };
    User* user = User::getInstance();
    user->setUserId("u-1001");
    for (const Case& c : cases) {
        user->setGold(0);
        // The action is stored again for each case, because handling a reply may clear it and a
        // check without one sends no request.
        user->setFBShareActionType("LEVELUP");
        user->setFBShareActionID("act 1");
        server_.setReply(commandPath("loginbyshare"),
                         json(std::string(R"({"errorcode":0,"value":{)") + c.value + "}}"));
        post(NOTIFICATION_CHECK_SHARE_GOLD);
        step();
        EXPECT_EQ(user->getGold(), c.gold) << c.value;
        const std::vector<CommonDialogLayer*> dialogs = openDialogs();
        ASSERT_EQ(dialogs.size(), c.message ? 1u : 0u) << c.value;
        if (!c.message) continue;
        EXPECT_EQ(dialogs[0]->getMessageText()->getString(), c.message) << c.value;
        EXPECT_EQ(dialogs[0]->getTitleText()->getString(), c.title) << c.value;
        // The next case counts open dialogs from zero, so this one has to go.
        dialogs[0]->removeFromParent();
    }
}

}  // namespace
