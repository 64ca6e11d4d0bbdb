/*
 * Builds one record per machine from its scene file and from the little-game, symbol and bet
 * managers. init fills a local record and moves it into scenes_ only after the last check, so a
 * machine that fails leaves no partial record here. get only looks up, so init must have succeeded
 * for that machine first.
 */
#include "Model/Config/SceneConfigMgr.h"

#include "Model/Config/BetConfigMgr.h"
#include "Model/Config/ConfigDocument.h"
#include "Model/Config/LittleGameConfigMgr.h"
#include "Model/Config/MachineConfigPath.h"
#include "Model/Config/SlotConfigMgr.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

// Symbol ids a machine may use: 0 to 19.
constexpr int kSymbolIdCount = 20;

void readSceneKeys(const rapidjson::Value& root, SceneConfig* scene) {
    scene->rows = readInt(root, "Line");
    scene->reels = readInt(root, "Column");
    scene->winType = readInt(root, "WinType");
    scene->maxLines = readInt(root, "MaxLine");
    scene->minLines = readInt(root, "MinLine");
    scene->maxMultipleId = readInt(root, "MaxMultipleId");
    scene->minBetId = readInt(root, "MinBetId");
    scene->anywhereBonus = readBool(root, "AnywhereBonus");
}

// The entry named by the first element of "LittleGameConfigId"; none (logged) leaves the
// default entry.
void loadLittleGame(const rapidjson::Value& root, int machineId, SceneConfig* scene) {
    const rapidjson::Value* ids = readArray(root, "LittleGameConfigId");
    if (!ids || ids->Empty()) {
        pf::log("machine %d names no little game", machineId);
        return;
    }
    const int entryId = asInt((*ids)[0], "LittleGameConfigId[0]");
    LittleGameConfigMgr* littleGames = GetLittleGameConfigMgr();
    // The result is not needed here: if the entry cannot be loaded, get answers an all-zero one
    // and the machine still loads.
    littleGames->init(entryId, machineId);
    scene->littleGame = littleGames->get(entryId, machineId);
}

// Ids may have gaps: a table holding 0, 1 and 5 gives three symbols, with 5 at index 2, so a
// position in the list is not a symbol id. The list holds copies, so changes to them do not reach
// the symbol manager.
void loadSymbols(int machineId, SceneConfig* scene) {
    SlotConfigMgr* slots = GetSlotConfigMgr();
    for (int id = 0; id < kSymbolIdCount; ++id) {
        if (slots->init(id, machineId)) scene->symbols.push_back(slots->get(id, machineId));
    }
}

// Reloads the bet manager with the machine's table and copies it; false when it cannot be
// read or holds no bet.
bool loadBets(int machineId, SceneConfig* scene) {
    BetConfigMgr* bets = GetBetConfigMgr();
    if (!bets->init(machineId) || bets->getSortedBets().empty()) return false;
    // Copied because the bet manager is reloaded for each new machine, while this record must keep
    // its own bets.
    scene->betConfigVec = bets->getSortedBets();
    scene->maxBet = bets->getMax();
    scene->minBet = bets->getMin();
    return true;
}

}  // namespace

bool SceneConfigMgr::init(int machineId) {
    // Returning here also leaves the bet manager alone, so it may still hold the table of another
    // machine loaded later.
    if (scenes_.count(machineId)) return true;
    ConfigDocument file;
    if (!file.load(MachineConfigPath(machineId, "Scene.json"))) {
        PF_ASSERT(false, "");
        return false;
    }
    SceneConfig scene;
    readSceneKeys(file.document(), &scene);
    loadLittleGame(file.document(), machineId, &scene);
    loadSymbols(machineId, &scene);
    if (!loadBets(machineId, &scene)) {
        pf::log("machine %d has no readable bet table", machineId);
        return false;
    }
    if (scene.symbols.empty() || scene.rows <= 0 || scene.reels <= 0) {
        pf::log("machine %d has no symbols or no reel window", machineId);
        return false;
    }
    scene.machineId = machineId;
    scenes_.emplace(machineId, std::move(scene));
    return true;
}

SceneConfig& SceneConfigMgr::get(int machineId) {
    const auto it = scenes_.find(machineId);
    if (it != scenes_.end()) return it->second;
    PF_ASSERT(false, "not found scene");
    // Callers get a writable reference, so the record is cleared to drop whatever was written
    // after an earlier miss.
    missing_ = SceneConfig();
    return missing_;
}

SceneConfigMgr* GetSceneConfigMgr() {
    static SceneConfigMgr manager;
    return &manager;
}
