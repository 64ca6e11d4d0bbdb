// A "matchinfo" reply body applied by the machine HUD (built from the packaged layout,
// tournaments open): the standings read, the ranking list kept, the panel fed. The server
// address has a scheme the client refuses, so a fresh standings request an ended
// tournament makes fails at once, and the step after each input delivers that failure.
#include <cstddef>
#include <cstdint>

#include "Game/Hud/GameUILayer.h"
#include "KeptLayoutNode.h"
#include "Model/AppInfo.h"
#include "Model/User.h"
#include "Utils/JsonRead.h"
#include "pf/base/JsonParse.h"
#include "pf/scene/Director.h"

namespace {

// The HUD, built once and kept for the whole run.
GameUILayer* hud() {
    static GameUILayer* const layer = [] {
        AppInfo info = User::getInstance()->getAppInfo();
        info.openMatch = true;
        User::getInstance()->setAppInfo(info);
        return buildKeptLayoutNode<GameUILayer>("GameUILayer.csb");
    }();
    return layer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GameUILayer* layer = hud();
    rapidjson::Document reply;
    if (!pf::parseJson(&reply, reinterpret_cast<const char*>(data), size)) return 0;
    const rapidjson::Value* value = findMember(reply, "value");
    layer->parseMatchInfo(value ? *value : reply);
    pf::Director::getInstance()->step(1.0f / 60);
    return 0;
}
