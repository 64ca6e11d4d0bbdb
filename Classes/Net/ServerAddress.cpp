#include "Net/ServerAddress.h"

#include "BuildSettings.h"
#include "Game/Scene/LoginScene.h"
#include "pf/Config.h"
#include "pf/Director.h"

namespace {

std::string& baseUrlOverride() {
    static std::string url;
    return url;
}

}  // namespace

std::string getBaseURL() {
    if (!baseUrlOverride().empty()) return baseUrlOverride();
    return std::string(GAME_SERVER_SCHEME) + "://" + GAME_SERVER_HOST + ":" + std::to_string(GAME_SERVER_PORT) + "/";
}

void setBaseURL(const std::string& url) { baseUrlOverride() = pf::withTrailingSlash(url); }

void gotoLoginScene() {
    auto* scene = LoginScene::create();
    if (!scene) return;
    auto* director = pf::Director::getInstance();
    if (director->getRunningScene() || director->getNextScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
}
