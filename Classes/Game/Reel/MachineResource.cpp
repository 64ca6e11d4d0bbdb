/*
 * Builds names and pictures for whichever machine is running. The id is looked up through
 * GameUIGlobal at each call and nothing is cached, so a path kept by a caller goes stale when the
 * machine changes.
 */
#include "Game/Reel/MachineResource.h"

#include "Game/Scene/GameScene.h"
#include "Game/Scene/GameUIGlobal.h"
#include "Game/Widget/LayoutNodeProtocol.h"
#include "Utils/WidgetUtils.h"
#include "pf/base/Log.h"
#include "pf/graphics/Sprite.h"
#include "pf/loader/LayoutLoader.h"

int runningMachineId() { return GameUIGlobal::getInstance()->getGameSceneID(); }

std::string runningFieldId() {
    const GameScene* game = GameUIGlobal::getInstance()->getGameScene();
    return game ? game->getSceneInfo().fieldId : std::string();
}

std::string machinePicturePath(const std::string& name) {
    return "GameRes/Game" + std::to_string(runningMachineId()) + "/" + name;
}

std::string machineSoundPath(const std::string& name) {
    return "Game" + std::to_string(runningMachineId()) + "/" + name;
}

pf::Node* buildMachinePicture(const std::string& path) {
    pf::Node* picture = nullptr;
    // The path is used as given, with no machine folder added. A layout that fails to load is not
    // retried as a sprite; both failures end in the log line below.
    if (path.find(".csb") != std::string::npos) {
        picture = pf::LayoutLoader::createNode(path, csbNodeLoadCallback);
    } else if (pf::SpriteFrame* frame = createSpriteFrameByName(path)) {
        picture = pf::Sprite::createWithSpriteFrame(frame);
    }
    if (!picture) pf::log("reel symbol: cannot build %s", path.c_str());
    return picture;
}
