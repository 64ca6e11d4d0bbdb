#pragma once
// Fixture for tests of server communication, one rung above the scene fixture: a loopback
// server as the game server (its base replaces the built-in address, restored afterwards),
// no redirect, no player id, no global values and no notices.

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "Bridge/PlatformSupport.h"
#include "Classes/Game/Scene/SceneFixture.h"
#include "Game/Popup/ActivityIndicator.h"
#include "Game/Popup/CommonDialogLayer.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "pf/ui/Button.h"
#include "support/LoopbackServer.h"

class HttpFixture : public SceneFixture {
protected:
    // Steps of the dialog's pop-in (0.34 s), after which its buttons stand in place.
    static constexpr int kPopInSteps = 21;

    void SetUp() override {
        SceneFixture::SetUp();
        savedBase_ = getBaseURL();
        setBaseURL(server_.baseUrl());
        setRightServer("");
        User::getInstance()->setUserId("");
        setGlobals("{}");
        // The top bar starts notice polling; by default the server has no notices.
        server_.setReply(commandPath("ping"), json(R"({"errorcode": 0, "value": {"notices": []}})"));
    }
    void TearDown() override {
        // Two more steps: a login scene still waiting to enter asks for the global values,
        // and the replies still in flight are delivered and freed (ending the director
        // drops undelivered replies, whose transfers would then never be freed).
        step(2);
        setRightServer("");
        setBaseURL(savedBase_);
        User::getInstance()->setUserId("");
        setGlobals("{}");
        SceneFixture::TearDown();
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

    pf::test::LoopbackServer server_;

private:
    std::string savedBase_;
};
