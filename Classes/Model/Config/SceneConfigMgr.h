#pragma once
// The configuration of every machine entered so far, machine id -> SceneConfig, each put
// together once per run from the machine's tables under "GameRes/Game%d/Config/" (found
// through the search paths, resource packs included): "Scene.json", and through the other
// managers "SlotConfig.json", "LittleGameConfig.json" and "BetConfig.json". One instance
// through GetSceneConfigMgr(). Main thread.

#include <unordered_map>

#include "Model/Config/SceneConfig.h"

class SceneConfigMgr {
public:
    // Loads the machine unless it is stored already (then true at once). Reads "Line",
    // "Column", "WinType", "MaxLine", "MinLine", "MaxMultipleId", "MinBetId" (integers),
    // "AnywhereBonus" (boolean) and the first element of "LittleGameConfigId"; a missing or
    // wrong-typed key reads 0 / false (logged). Then the little-game entry, the symbols 0 to
    // 19 the symbol table holds, and the bet table (which becomes the bet manager's table).
    // False, with nothing stored, when the scene table is missing or not a JSON object, the
    // bet table cannot be read or holds no bet, no symbol loads, or rows or reels are not
    // positive: such a machine cannot be played.
    bool init(int machineId);
    // The stored machine; the loading scene fills the symbols' column lists through it. A
    // machine that is not stored reports the failed assertion "not found scene" (logged
    // only) and answers an empty record (a scratch record reset on every miss). The
    // reference lives as long as the manager.
    SceneConfig& get(int machineId);
    // Forgets every stored machine: the next init reads its tables again (tests).
    void resetForTests() { *this = SceneConfigMgr(); }

private:
    std::unordered_map<int, SceneConfig> scenes_;
    SceneConfig missing_;
};

// The one machine table, created on the first call and destroyed at process exit.
SceneConfigMgr* GetSceneConfigMgr();
