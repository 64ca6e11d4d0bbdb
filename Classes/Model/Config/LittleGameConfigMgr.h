#pragma once
// The bonus mini-game entries of every machine entered so far: entry id -> entry, per
// machine, read from "GameRes/Game%d/Config/LittleGameConfig.json" on the first request
// of each entry and kept for the rest of the run. One instance through
// GetLittleGameConfigMgr(). Main thread.

#include <unordered_map>

#include "Model/Config/LittleGameConfig.h"

class LittleGameConfigMgr {
public:
    // Stores entry `entryId` of the machine unless it is stored already: "BonusType"
    // (integer) and "SpecialItemMultiple" (integer, 0 when absent). False, nothing stored,
    // when the file is missing or not a JSON object, or has no such entry (logged).
    bool init(int entryId, int machineId);
    // The stored entry; a missing machine or entry reports a failed assertion (logged
    // only) and answers an all-zero entry. The reference lives as long as the manager.
    const LittleGameConfig& get(int entryId, int machineId) const;
    // Forgets every stored entry: the next init reads the file again (tests).
    void resetForTests() { *this = LittleGameConfigMgr(); }

private:
    std::unordered_map<int, std::unordered_map<int, LittleGameConfig>> machines_;
    LittleGameConfig missing_;  // the answer for ids that are not stored
};

// The one little-game table, created on the first call and destroyed at process exit.
LittleGameConfigMgr* GetLittleGameConfigMgr();
