#pragma once
// Fixture for tests of server communication: a loopback server as the game server (its
// base replaces the built-in address, restored afterwards), no redirect, no player id, a
// running scene with the game's readers, a fresh busy indicator and frames of 1/60 s.

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Game/Popup/UIStackManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Reader/LayoutReaderRegistry.h"
#include "Utils/HttpPostParams.h"
#include "pf/event/TouchInjector.h"
#include "pf/scene/Scene.h"
#include "pf/ui/Button.h"
#include "platform/FrameFixture.h"
#include "support/LoopbackServer.h"

class HttpFixture : public pf::test::FrameFixture {
protected:
    // Steps of the dialog's pop-in (0.34 s), after which its buttons stand in place.
    static constexpr int kPopInSteps = 21;

    void SetUp() override {
        FrameFixture::SetUp();
        pf::TouchInjector::reset();
        savedBase_ = getBaseURL();
        setBaseURL(server_.baseUrl());
        setRightServer("");
        User::getInstance()->setUserId("");
        setGlobals("{}");
        ActivityIndicator::getInstance()->resetForTests();
        registAllLayoutReaders();
        runScene(pf::Scene::create());
    }
    void TearDown() override {
        // Two more steps: a login scene still waiting to enter asks for the global values,
        // and the replies still in flight are delivered and freed (ending the director
        // drops undelivered replies, whose transfers would then never be freed).
        step(2);
        ActivityIndicator::getInstance()->resetForTests();
        UIStackManager::getInstance()->changeScene(nullptr);
        setRightServer("");
        setBaseURL(savedBase_);
        User::getInstance()->setUserId("");
        setGlobals("{}");
        FrameFixture::TearDown();
    }

    // Makes `scene` the running scene now (one step).
    void runScene(pf::Scene* scene) {
        scene_ = scene;
        if (director()->getRunningScene())
            director()->replaceScene(scene);
        else
            director()->runWithScene(scene);
        UIStackManager::getInstance()->changeScene(scene);
        step();
    }
    // Replaces the server's global values with the JSON object `json`.
    static void setGlobals(const std::string& json) {
        rapidjson::Document document;
        document.Parse(json.c_str());
        User::getInstance()->setGlobalValues(document);
    }
    // The command URL of `command` and the server path it reaches.
    static std::string commandUrl(const std::string& command) { return getRightServer() + "api/" + command; }
    static std::string commandPath(const std::string& command) { return "/api/" + command; }
    // The common pairs every command ends with, for the player id `userId`.
    static std::string commonPairs(const std::string& userId = "") {
        const std::string version = UrlEncodeFormValue(PlatformSupport::getAppVersionName());
        const std::string player = userId.empty() ? "" : "&c=" + UrlEncodeFormValue(userId);
        return "a=28&b=" + version + player + "&d=ANDROID&e=ZH";
    }
    // A JSON reply with status 200.
    static pf::test::LoopbackServer::Reply json(const std::string& body) { return {200, body}; }
    // The same held for `ms` of game time.
    static pf::test::LoopbackServer::Reply held(const std::string& body, long ms) {
        pf::test::LoopbackServer::Reply reply(200, body);
        reply.delayMs = ms;
        return reply;
    }
    static int shares() { return ActivityIndicator::getInstance()->getRequestCount(); }
    static bool indicatorShowing() { return ActivityIndicator::getInstance()->isShowing(); }
    // The message dialogs on the running scene, in child order.
    std::vector<CommonDialogLayer*> openDialogs() const {
        std::vector<CommonDialogLayer*> dialogs;
        for (pf::Node* child : scene_->getChildren())
            if (auto* dialog = dynamic_cast<CommonDialogLayer*>(child)) dialogs.push_back(dialog);
        return dialogs;
    }
    // Taps the centre of `widget` in world space.
    static void tapOn(pf::Node* widget) {
        const pf::Size size = widget->getContentSize();
        pf::TouchInjector::tap(widget->convertToWorldSpace(pf::Vec2(size.width / 2, size.height / 2)));
    }

    pf::test::LoopbackServer server_;
    pf::Scene* scene_ = nullptr;

private:
    std::string savedBase_;
};
