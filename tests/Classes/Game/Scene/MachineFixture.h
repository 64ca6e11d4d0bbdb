#pragma once
// Fixture for the tests that enter and play a slot machine: the loopback server as game
// server, the default machine's package (res-src/Game1/Game1) unpacked into the writable
// "Download/GameRes/Game<id>" as the login leaves it, the writable search paths the
// application adds at launch, the pack-aware file utilities, and a player with gold.

#include <rapidjson/document.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Net/HttpFixture.h"
#include "Game/Layer/HomeLayer.h"
#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Scene/LoadingScene.h"
#include "Model/User.h"
#include "Utils/PackFileUtils.h"
#include "pf/base/JsonParse.h"
#include "pf/event/EventDispatcher.h"
#include "pf/event/EventListenerCustom.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "support/TestEnvironment.h"

class MachineFixture : public HttpFixture {
protected:
    static constexpr unsigned long long kStartGold = 100000;

    void SetUp() override {
        PackFileUtils::install();
        HttpFixture::SetUp();
        auto* files = pf::FileUtils::getInstance();
        const std::string download = files->getWritablePath() + "Download";
        std::filesystem::remove_all(download);
        std::filesystem::create_directories(download + "/GameRes");
        std::filesystem::create_directories(download + "/SceneIcon");
        for (const std::string& path : {download, files->getWritablePath() + "/Download/GameRes"}) {
            const std::vector<std::string> paths = files->getSearchPaths();
            if (std::find(paths.begin(), paths.end(), path + "/") == paths.end()) files->addSearchPath(path);
        }
        files->clearFullPathCache();
        User::getInstance()->setGold(kStartGold);
        server_.setReply(commandPath("sceneinfo"),
                         json(readSource("tools/devserver/fixtures/sceneinfo.json")));
        GameUIGlobal::getInstance()->setGameScene(nullptr);
    }
    void TearDown() override {
        HttpFixture::TearDown();
        GameUIGlobal::getInstance()->setGameScene(nullptr);
    }

    // Unpacks the default machine's package as machine `id`.
    static void installMachine(int id) {
        const std::string target =
            pf::FileUtils::getInstance()->getWritablePath() + "Download/GameRes/Game" + std::to_string(id);
        std::filesystem::copy(
            pf::test::sourceDir() + "res-src/Game1/Game1", target,
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        pf::FileUtils::getInstance()->clearFullPathCache();
    }
    static std::string readSource(const std::string& relative) {
        return pf::FileUtils::getInstance()->getStringFromFile(pf::test::sourceDir() + relative);
    }
    // The development server's enter reply, or `text` when given.
    static rapidjson::Document enterReply(const std::string& text = "") {
        rapidjson::Document reply;
        const std::string body = text.empty() ? readSource("tools/devserver/fixtures/enterscene.json") : text;
        pf::parseJson(&reply, body);
        return reply;
    }
    static SceneInfo sceneInfo(int id, const std::string& fieldId = "1") {
        SceneInfo info;
        info.sceneId = id;
        info.fieldId = fieldId;
        info.open = true;
        return info;
    }
    // A loading scene built from its layout on its way into machine `id`, running now.
    LoadingScene* enter(int id, const rapidjson::Value& reply, const std::string& matchText = "") {
        LoadingScene* loading = LoadingScene::createFromLayout();
        EXPECT_NE(loading, nullptr);
        if (!loading) return nullptr;
        loading->setInGameScene(id, reply, sceneInfo(id), matchText);
        runScene(loading);
        return loading;
    }
    template <class T>
    static T* running() {
        return dynamic_cast<T*>(pf::Director::getInstance()->getRunningScene());
    }
    static HomeLayer* runningLobby() {
        pf::Scene* scene = pf::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (pf::Node* child : scene->getChildren())
            if (auto* lobby = dynamic_cast<HomeLayer*>(child)) return lobby;
        return nullptr;
    }
    // Steps until `condition` holds, at most `limit` steps; the steps taken, or -1.
    template <class Fn>
    int stepUntil(Fn&& condition, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return i;
            step();
        }
        return condition() ? limit : -1;
    }
    static int countOf(const std::vector<std::string>& list, const std::string& item) {
        return static_cast<int>(std::count(list.begin(), list.end(), item));
    }
};
