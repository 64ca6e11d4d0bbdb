#pragma once
// Fixture for the login tests: the loopback server as game and download server, a fresh
// login sequence (its listeners registered again after the director's reset), an empty
// writable "Download" folder on the search path, no stored last user, the publish
// permission never asked for, and helpers that build the login commands' replies and step
// frames until a condition holds.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Manager/LoginManager.h"
#include "pf/event/EventCustom.h"
#include "pf/event/EventDispatcher.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"

class LoginFixture : public HttpFixture {
protected:
    // Steps a login may take at most in these tests (10 s of game time).
    static constexpr int kMaxSteps = 600;

    void SetUp() override {
        HttpFixture::SetUp();
        LoginManager::getInstance()->resetForTests();
        auto* files = pf::FileUtils::getInstance();
        const std::string download = files->getWritablePath() + "Download";
        std::filesystem::remove_all(download);
        for (const char* folder : {"", "/SceneIcon", "/ShareIcon", "/GameRes"})
            std::filesystem::create_directories(download + folder);
        const std::vector<std::string> paths = files->getSearchPaths();
        if (std::find(paths.begin(), paths.end(), download + "/") == paths.end())
            files->addSearchPath(download);
        files->clearFullPathCache();
        pf::UserDefault::getInstance()->deleteValueForKey("UserDefaultKey_LastLoginUserID");
        // The publish permission never asked for: no answer kept, no refusal date stored.
        User::getInstance()->setRequestPublishActionResult(1);
        pf::UserDefault::getInstance()->deleteValueForKey("UserDefaultKey_FB_Permission_Date");
        User::getInstance()->setThirdLoginType(User::THIRD_LOGIN_GUEST);
        User::getInstance()->setThirdUserInfo(ThirdUserInfo());
        User::getInstance()->setGold(0);
        server_.setReply(commandPath("invitedfriendloginin"), json(R"({"errorcode":0,"value":""})"));
        server_.setReply("/game/file/QRCODEandroid28.png", png());
    }
    void TearDown() override {
        // Replies still in flight are delivered and freed; a reply may send the next
        // command, so this repeats while the sequence waits for one.
        for (int i = 0; i < 10 && LoginManager::getInstance()->getCurrentRunningRequestCount() > 0; ++i)
            step();
        LoginManager::getInstance()->resetForTests();
        HttpFixture::TearDown();
    }

    // Steps until `condition` holds; false (with a failure) when it did not within kMaxSteps.
    bool stepUntil(const std::function<bool()>& condition, const char* what) {
        for (int i = 0; i < kMaxSteps; ++i) {
            if (condition()) return true;
            step();
        }
        ADD_FAILURE() << "never happened: " << what;
        return false;
    }
    // Counts the dispatches of `event` from now on into `count`.
    void countEvent(const char* event, int* count) {
        director()->getEventDispatcher()->addCustomEventListener(event,
                                                                 [count](pf::EventCustom*) { ++*count; });
    }

    // A "global" reply with the global values object `values` (JSON text).
    static pf::test::LoopbackServer::Reply globalReply(const std::string& values) {
        return json(R"({"errorcode":0,"value":{"GlobalValues":)" + values + "}}");
    }
    // A "login" reply whose lobby lists `sceneIds` (room "1"), for player `userId`.
    static pf::test::LoopbackServer::Reply loginReply(const std::vector<int>& sceneIds, int loginTimes = 2,
                                                      const std::string& userId = "u-1001") {
        std::string ids;
        std::string scenes;
        for (int id : sceneIds) {
            const std::string text = std::to_string(id);
            ids += (ids.empty() ? "" : ",") + text;
            scenes += std::string(scenes.empty() ? "" : ",") + R"({"SceneId":)" + text +
                      R"(,"SceneVersion":"1.0.)" + text + R"(","RequireMinAppVersion":"1.0.0","Open":true,)" +
                      R"("NeedLevel":1,"SceneName":"Machine )" + text + R"(","Price":0.0,"BuyID":""})";
        }
        return json(
            R"({"errorcode":0,"value":{"user":{"Gold":7500,"Exp":0,"UserId":")" + userId +
            R"(","LoginTimes":)" + std::to_string(loginTimes) +
            R"(,"Name":"Guest Player","profile":2},"app":{},)" +
            R"("fieldList":[{"FieldID":"1","FieldName":"Room 1","MinGold":0,"MaxGold":999999,)" +
            R"("MinBetID":1,"MaxBetID":10,"SceneIDs":[)" + ids + "]}],\"sceneList\":[" + scenes +
            R"(],"freeCoin":[],"userCoin":[],"AllBundleID":[],)" +
            R"("SpecialBonus":{"Gold":300,"RemainCollectSecond":60,"GreenCount":9},"fortuneWheel":{}}})");
    }
    // An "enterbonusversion" reply naming `version`.
    static pf::test::LoopbackServer::Reply versionReply(const std::string& version) {
        return json(R"({"errorcode":0,"value":")" + version + "\"}");
    }
    // A small file body for the download paths.
    static pf::test::LoopbackServer::Reply png(const std::string& bytes = "\x89PNG-test") {
        return {200, bytes, "image/png"};
    }
    static std::string iconPath(int id) {
        return "/game/Game" + std::to_string(id) + "/SceneIcon" + std::to_string(id) + ".png";
    }

    static std::string writable() { return pf::FileUtils::getInstance()->getWritablePath(); }
    static std::string versionFile() { return writable() + "Download/GameRes/EnterBonusVersion"; }
    static std::string scriptFile() { return writable() + "Download/GameRes/EnterBonus.lua"; }
    static std::string readText(const std::string& path) {
        return pf::FileUtils::getInstance()->getStringFromFile(path);
    }

    // The bodies the server received for `command`, in order.
    std::vector<std::string> bodiesTo(const std::string& command) const {
        std::vector<std::string> bodies;
        for (const auto& request : server_.requestsTo(commandPath(command))) bodies.push_back(request.body);
        return bodies;
    }
    // The "login" body of a guest on this device, without player id.
    static std::string guestLoginBody() {
        return "deviceId=" + UrlEncodeFormValue(PlatformSupport::getUniId()) +
               "&thirdLoginType=0&thirdUserId=&" + commonPairs();
    }
};
