/*
 * Sends one enter request for a machine and turns the answer into a state that the driver polls:
 * Waiting once the request is on its way, then Entered or Refused. send() must run first, because
 * the reply handler falls back on the scene id it stored. Both handlers compare the tag with
 * enterUrl(), so the request's URL doubles as its identity.
 */
#include "MachineEntry.h"

#include "Game/Scene/LoadingScene.h"
#include "Model/User.h"
#include "Net/ServerAddress.h"
#include "Utils/HttpPostParams.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace {

std::string enterUrl() { return getRightServer() + "api/enterscene"; }

}  // namespace

void MachineEntry::send(int sceneId) {
    sceneId_ = sceneId;
    const std::string version =
        pf::FileUtils::getInstance()->getStringFromFile("Game" + std::to_string(sceneId) + "/version");
    if (version.empty()) {
        refuse("machine " + std::to_string(sceneId) + " has no installed version");
        return;
    }
    // Set before the request goes out, so that a handler running during the call could not have
    // its result overwritten by Waiting.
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
    // The reply may name another machine than the one asked for; the requested id is the fallback.
    const int sceneId = readInt(*value, "sceneId", sceneId_);
    if (!LoadingScene::enterMachine(sceneId, reply, User::getInstance()->getSceneInfoBySceneID(sceneId))) {
        refuse("the loading scene cannot be built");
        return;
    }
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
