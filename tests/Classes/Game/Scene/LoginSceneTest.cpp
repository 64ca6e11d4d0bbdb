/*
 * Drives the real login scene step by step against a loopback server and checks what is on the
 * stage, which requests were sent and what remains in the shared singletons. SetUp queues replies
 * under which a guest login succeeds, so a test replaces just the reply it is about, before the
 * matching request goes out. Entering the scene sends "global"; one further step applies its
 * reply, which is what makes the guest button usable. The lobby follows once the default machine,
 * the login and the preload are all done. Progress is read from the log, the server's request list
 * and the scene's flags.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Manager/LoginFixture.h"
#include "Game/Layer/HomeLayer.h"
#include "Game/Scene/LoginScene.h"
#include "Manager/TextureManager.h"
#include "Utils/Language.h"
#include "Utils/Notifications.h"
#include "pf/audio/SimpleAudio.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/files/UserDefault.h"
#include "pf/ui/Button.h"
#include "pf/ui/Helper.h"
#include "pf/ui/Layout.h"
#include "pf/ui/Text.h"

namespace {

class LoginSceneTest : public LoginFixture {
protected:
    void SetUp() override {
        LoginFixture::SetUp();
        // lobbyBuilt() searches this log, so a lobby line left by an earlier test would make it
        // true at once.
        pf::LogRecorder::clear();
        // The stored version equals the "9" that the "enterbonusversion" reply below carries.
        pf::FileUtils::getInstance()->writeStringToFile("9", versionFile());
        // With -1 the scene becomes ready although no machine package is served here; a value such
        // as 77 makes it ask for Game77.zip.
        server_.setReply(commandPath("global"), globalReply(R"({"DefuleGameID":"28=-1"})"));
        server_.setReply(commandPath("login"), loginReply({}));
        server_.setReply(commandPath("enterbonusversion"), versionReply("9"));
    }

    // Builds the login scene and lets it run; the "global" request goes out on entry.
    LoginScene* enterLoginScene() {
        gotoLoginScene();
        step();
        // The pointer is good only while this scene runs, and is null when another kind of scene
        // is running.
        return dynamic_cast<LoginScene*>(director()->getRunningScene());
    }
    // Searches the scene running at the moment of the call, so look a widget up again after a
    // scene change. A missing tag or a widget of another type gives null.
    template <class T = pf::ui::Widget>
    static T* widget(int tag) {
        return dynamic_cast<T*>(
            pf::ui::Helper::seekWidgetByTag(pf::Director::getInstance()->getRunningScene(), tag));
    }
    static pf::ui::Button* guestButton() { return widget<pf::ui::Button>(LoginScene::kGuestButtonTag); }
    static pf::ui::Layout* buttonPanel() { return widget<pf::ui::Layout>(LoginScene::kButtonPanelTag); }
    // Taps the guest button and lets the press delay pass: the login has started.
    void pressGuest() {
        tapOn(guestButton());
        // The cast drops the fraction, so a quotient just under 30 becomes 29; the two extra steps
        // make up for that and let the delayed action run.
        step(static_cast<int>(LoginScene::kPressDelay / kFrame) + 2);
    }
    static HomeLayer* runningLobby() {
        pf::Scene* running = pf::Director::getInstance()->getRunningScene();
        for (pf::Node* child : running->getChildren())
            if (auto* lobby = dynamic_cast<HomeLayer*>(child)) return lobby;
        return nullptr;
    }
    // The pointers are gathered before they are returned, so a caller may remove dialogs while
    // looping over the result without disturbing the child list being walked.
    static std::vector<CommonDialogLayer*> dialogsOnStage() {
        std::vector<CommonDialogLayer*> dialogs;
        for (pf::Node* child : pf::Director::getInstance()->getRunningScene()->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }

    // True once a lobby has been built (its set-up logs the machine count).
    static bool lobbyBuilt() { return pf::LogRecorder::contains("HomeLayer: lobby with "); }
};

TEST_F(LoginSceneTest, TheGuestButtonIsShownOnlyWhenTheServerAllowsIt) {
    struct Case {
        const char* globals;
        bool shown;
    };
    // The first case leaves the key out and expects the button, just as with 1; an explicit 0
    // hides it.
    const Case cases[] = {
        {R"({"DefuleGameID":"28=-1"})", true},
        {R"({"DefuleGameID":"28=-1","GuestLoginEnabled":1})", true},
        {R"({"DefuleGameID":"28=-1","GuestLoginEnabled":0})", false},
    };
    for (const Case& c : cases) {
        server_.setReply(commandPath("global"), globalReply(c.globals));
        ASSERT_NE(enterLoginScene(), nullptr);
        ASSERT_NE(guestButton(), nullptr);
        EXPECT_FALSE(guestButton()->isVisible()) << c.globals;  // before the global values
        EXPECT_TRUE(widget(LoginScene::kFacebookButtonTag)->isVisible());
        EXPECT_TRUE(widget(LoginScene::kGooglePlayButtonTag)->isVisible());
        EXPECT_FALSE(widget(LoginScene::kWeChatButtonTag)->isVisible());
        // The "global" reply takes effect in this step, which is why the button is checked as
        // hidden before it and against the case after it.
        step();
        EXPECT_EQ(guestButton()->isVisible(), c.shown) << c.globals;
    }
}

TEST_F(LoginSceneTest, AGuestLoginHandsOverToTheLobbyWhenEverythingIsReady) {
    LoginScene* scene = enterLoginScene();
    ASSERT_NE(scene, nullptr);
    step();
    EXPECT_TRUE(scene->isDefaultSceneReady());
    pressGuest();
    EXPECT_FALSE(buttonPanel()->isVisible());
    ASSERT_TRUE(stepUntil([] { return lobbyBuilt(); }, "lobby ready"));
    // The flags are read before the next step, because that step swaps the lobby in and the login
    // scene may not outlive it.
    EXPECT_TRUE(scene->isLoginFinished());
    EXPECT_TRUE(scene->isResourceLoaded());
    step();
    ASSERT_NE(runningLobby(), nullptr);
    EXPECT_TRUE(lobbyBuilt());
    // Zero shares means that each show of the busy indicator during the login was matched by a
    // hide.
    EXPECT_EQ(shares(), 0);
    // Comparing with a one-element list checks the body and also that the request was sent exactly
    // once. The bonus request must already carry the player id from the login reply.
    EXPECT_EQ(bodiesTo("global"), std::vector<std::string>{commonPairs()});
    EXPECT_EQ(bodiesTo("login"), std::vector<std::string>{guestLoginBody()});
    EXPECT_EQ(bodiesTo("enterbonusversion"), std::vector<std::string>{commonPairs("u-1001")});
    EXPECT_EQ(User::getInstance()->getUserId(), "u-1001");
    const pf::Size win = director()->getWinSize();
    EXPECT_EQ(runningLobby()->getContentSize().width, win.width);
    EXPECT_EQ(runningLobby()->getPosition().x, win.width / 2);
    EXPECT_EQ(runningLobby()->getPosition().y, win.height / 2);
}

TEST_F(LoginSceneTest, AMissingDefaultMachineHoldsTheLobbyAndOffersARetry) {
    setGlobals(R"({"EmailAddress":"help@x.example"})");
    server_.setReply(commandPath("global"),
                     globalReply(R"({"DefuleGameID":"28=77","EmailAddress":"help@x.example"})"));
    // The package request fails, so the default machine can't become ready in this test.
    server_.setReply("/game/Game77/Game77.zip", {404, "missing", "text/plain"});
    LoginScene* scene = enterLoginScene();
    ASSERT_TRUE(stepUntil([] { return !dialogsOnStage().empty(); }, "LOAD_RESOURCE_FALIED dialog"));
    EXPECT_FALSE(scene->isDefaultSceneReady());
    CommonDialogLayer* dialog = dialogsOnStage()[0];
    EXPECT_EQ(dialog->getMessageText()->getString(),
              Language::sharedLanguage()->formatByKey("LOAD_RESOURCE_FALIED", "help@x.example"));
    // Lets the pop-in finish first, so that the tap meets the confirm button at its resting place.
    step(kPopInSteps);
    tapOn(dialog->getConfirmButton());  // retry: the package is asked for again
    // Two requests are the first download and the one caused by the retry.
    ASSERT_TRUE(
        stepUntil([this] { return server_.requestsTo("/game/Game77/Game77.zip").size() == 2u; }, "retry"));
    ASSERT_TRUE(stepUntil([] { return !dialogsOnStage().empty(); }, "second LOAD_RESOURCE_FALIED dialog"));
    // Starts the login without the button, so no touch has to get past the open dialog.
    scene->startLogin(User::THIRD_LOGIN_GUEST);
    ASSERT_TRUE(stepUntil([scene] { return scene->isLoginFinished(); }, "login finished"));
    // A finished login alone must not bring the lobby; the extra steps give a wrongly started one
    // time to show up in the log.
    step(30);
    EXPECT_FALSE(lobbyBuilt());
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(LoginSceneTest, ErrorRepliesGiveTheButtonsBackAndANewPressLogsInAgain) {
    struct Case {
        const char* what;
        pf::test::LoopbackServer::Reply reply;
    };
    const Case cases[] = {
        {"refused", json(R"({"errorcode":3,"value":"no"})")},
        {"not JSON", {200, "<html>busy</html>", "text/html"}},
    };
    for (const Case& c : cases) {
        // Requests pile up across the cases: without this the second case would count four logins
        // instead of two.
        server_.clearRequests();
        server_.setReply(commandPath("login"), c.reply);
        LoginScene* scene = enterLoginScene();
        step();
        tapOn(guestButton());
        // The failed login has to give back its own share and leave this one, hence the count of 1
        // below, not 0.
        ActivityIndicator::getInstance()->showHud(false);  // another request's share
        // The panel is still visible right after the tap, so waiting for it to hide comes first;
        // otherwise the next wait would succeed before the login had even started.
        ASSERT_TRUE(stepUntil([] { return !buttonPanel()->isVisible(); }, c.what));
        ASSERT_TRUE(stepUntil([] { return buttonPanel()->isVisible(); }, c.what));
        EXPECT_EQ(shares(), 1) << c.what;
        ActivityIndicator::getInstance()->hiddenHud();
        EXPECT_FALSE(scene->isLoginFinished()) << c.what;
        EXPECT_EQ(director()->getRunningScene(), scene) << c.what;  // no return to a new login scene
        // An error dialog left open could take the touch meant for the guest button.
        for (CommonDialogLayer* dialog : dialogsOnStage()) dialog->removeDialog();
        server_.setReply(commandPath("login"), loginReply({}));
        pressGuest();
        ASSERT_TRUE(stepUntil([] { return lobbyBuilt(); }, c.what));
        EXPECT_EQ(bodiesTo("login").size(), 2u) << c.what;
        // Without this the next case would find the lobby line of this one and stop waiting
        // immediately.
        pf::LogRecorder::clear();
    }
}

TEST_F(LoginSceneTest, ADoubleTapStartsOneLogin) {
    enterLoginScene();
    step();
    tapOn(guestButton());
    step();
    tapOn(guestButton());
    ASSERT_TRUE(stepUntil([] { return lobbyBuilt(); }, "lobby ready"));
    // Counted only once the lobby is built, so a second request sent late in the login would be
    // caught too.
    EXPECT_EQ(bodiesTo("login").size(), 1u);
}

TEST_F(LoginSceneTest, TheLastUserLabelShowsTheStoredPlayerId) {
    enterLoginScene();
    auto* label = widget<pf::ui::Text>(LoginScene::kLastUserLabelTag);
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
    pf::UserDefault::getInstance()->setStringForKey("UserDefaultKey_LastLoginUserID", "1001");
    enterLoginScene();
    // The earlier label belonged to the replaced scene, so it is looked up again.
    label = widget<pf::ui::Text>(LoginScene::kLastUserLabelTag);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "VY-ZH:1001");
}

TEST_F(LoginSceneTest, EveryEntryStoresNoLoginKindAndEmptiesThePlayerId) {
    User::getInstance()->setUserId("u-7");
    pf::UserDefault::getInstance()->setIntegerForKey("UserDefaultKey_LastThirdLoginType", 2);
    enterLoginScene();
    // The fallback passed is 0, so reading -1 proves that the value was stored and not merely
    // absent.
    EXPECT_EQ(pf::UserDefault::getInstance()->getIntegerForKey("UserDefaultKey_LastThirdLoginType", 0), -1);
    EXPECT_EQ(User::getInstance()->getLastThirdLoginType(), -1);
    EXPECT_EQ(User::getInstance()->getUserId(), "");
}

TEST_F(LoginSceneTest, ADestroyedSceneDetachesItsOwnPreloadCallbackOnly) {
    enterLoginScene();
    step();
    pressGuest();
    EXPECT_TRUE(static_cast<bool>(TextureManager::getInstance()->getProgressCallback()));
    runScene(pf::Scene::create());  // the login scene is destroyed
    step();
    EXPECT_FALSE(static_cast<bool>(TextureManager::getInstance()->getProgressCallback()));

    enterLoginScene();
    // Puts a foreign callback in place while a login scene that never started a login is running;
    // destroying that scene must leave it alone.
    TextureManager::getInstance()->loadAllFileInDirectory(
        "", [](float) {}, "Other");
    runScene(pf::Scene::create());
    step();
    EXPECT_TRUE(static_cast<bool>(TextureManager::getInstance()->getProgressCallback()));
}

TEST_F(LoginSceneTest, TheLoginPreloadsThePackagedPicturesAndSoundsAndTheLobbyWaitsForThem) {
    // What the package holds under "res/": every picture and every sound.
    std::size_t pictures = 0;
    std::vector<std::string> sounds;
    const std::string root = pf::config().resourceRoot;
    // The expected set is read from disk, so adding a picture or sound needs no change here. The
    // extension match is case-sensitive.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root + "res")) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".png") ++pictures;
        if (extension == ".mp3") sounds.push_back(entry.path().string());
    }
    // Guards against a wrong root, where comparing nothing with nothing would pass.
    ASSERT_GT(pictures, 0u);
    ASSERT_FALSE(sounds.empty());

    LoginScene* scene = enterLoginScene();
    step();
    pf::audio::SimpleAudio::clearRecordedCalls();
    auto* textures = TextureManager::getInstance();
    tapOn(guestButton());
    ASSERT_TRUE(
        stepUntil([textures] { return static_cast<bool>(textures->getProgressCallback()); }, "preload"));
    std::vector<std::string> preloaded;
    for (const pf::audio::AudioCall& call : pf::audio::SimpleAudio::recordedCalls())
        if (call.call.rfind("preload", 0) == 0) preloaded.push_back(call.path);
    // Neither order is fixed, so both lists are sorted; comparing whole lists also catches a sound
    // preloaded twice.
    std::sort(preloaded.begin(), preloaded.end());
    std::sort(sounds.begin(), sounds.end());
    EXPECT_EQ(preloaded, sounds);

    // The scene's progress callback is held back here and reported by hand: the login
    // finishes first, and only the report of 1.0 lets the lobby come.
    const TextureManager::ProgressCallback progress = textures->getProgressCallback();
    textures->clearProgressCallback();
    ASSERT_TRUE(stepUntil([scene] { return scene->isLoginFinished(); }, "login finished"));
    step(5);
    EXPECT_FALSE(lobbyBuilt());
    progress(0.5f);
    step();
    EXPECT_FALSE(lobbyBuilt());
    progress(1.0f);
    // No step lies between the report and this check: the lobby is built inside the callback
    // itself.
    EXPECT_TRUE(lobbyBuilt());
    const auto& cached = TextureManager::getInstance()->getCached();
    // Only entries tagged "Common" are counted, and their number must equal the .png files found
    // on disk.
    EXPECT_EQ(std::count_if(cached.begin(), cached.end(),
                            [](const TextureManager::CacheFile& file) { return file.cacheFrom == "Common"; }),
              static_cast<std::ptrdiff_t>(pictures));
    EXPECT_TRUE(pf::LogRecorder::contains("----------------allFilePath = "));
    EXPECT_FALSE(pf::LogRecorder::contains("----------------allFilePath = 0"));
}

}  // namespace
