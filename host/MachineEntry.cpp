#include "MachineEntry.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Game/Scene/LoadingScene.h"
#include "Manager/SceneManager.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace {

std::string enterUrl() { return getRightServer() + "api/enterscene"; }

// {"MatchInfo": <the reply's tournament>} as compact text.
std::string matchText(const rapidjson::Value& matchInfo) {
    rapidjson::Document match(rapidjson::kObjectType);
    rapidjson::Value copy(matchInfo, match.GetAllocator());
    match.AddMember("MatchInfo", copy, match.GetAllocator());
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    match.Accept(writer);
    return text.GetString();
}

}  // namespace

void MachineEntry::send(int sceneId) {
    sceneId_ = sceneId;
    const std::string version =
        pf::FileUtils::getInstance()->getStringFromFile("Game" + std::to_string(sceneId) + "/version");
    if (version.empty()) {
        refuse("machine " + std::to_string(sceneId) + " has no installed version");
        return;
    }
    state_ = State::Waiting;
    const SceneInfo info = User::getInstance()->getSceneInfoBySceneID(sceneId);
    sendHttpMessageWhileShowHUD(
        enterUrl(),
        BuildHttpPostParams(
            {{"sceneid", std::to_string(sceneId)}, {"sceneversion", version}, {"fieldID", info.fieldId}}),
        true, true, 0);
}

void MachineEntry::handleHttpMessage(pf::net::HttpClient*, pf::net::HttpResponse*,
                                     const rapidjson::Value& reply, const std::string& tag) {
    if (tag != enterUrl()) return;
    const rapidjson::Value* value = readObject(reply, "value");
    if (!value || !readBool(*value, "canEnter")) {
        pf::log("enter scene failed");
        refuse("the server did not let the player in");
        return;
    }
    const rapidjson::Value* openMatch = findMember(*value, "OpenMatch");
    const bool tournament = openMatch && openMatch->IsBool() && openMatch->GetBool();
    const rapidjson::Value* matchInfo = tournament ? findMember(*value, "MatchInfo") : nullptr;
    const int sceneId = readInt(*value, "sceneId", sceneId_);
    LoadingScene* loading = LoadingScene::createFromLayout();
    if (!loading) {
        refuse("the loading scene cannot be built");
        return;
    }
    loading->setInGameScene(sceneId, reply, User::getInstance()->getSceneInfoBySceneID(sceneId),
                            matchInfo ? matchText(*matchInfo) : std::string());
    SceneManager::getInstance()->runScene(loading);
    state_ = State::Entered;
}

void MachineEntry::handleHttpErrorcode(const std::string& tag, int errorcode) {
    if (tag == enterUrl()) refuse("the server answered error " + std::to_string(errorcode));
}

void MachineEntry::refuse(const std::string& why) {
    pf::log("MachineEntry: %s", why.c_str());
    reason_ = why;
    state_ = State::Refused;
}
