#pragma once
// The reel symbols of every machine entered so far: symbol id -> symbol, per machine, from
// "GameRes/Game%d/Config/SlotConfig.json", whose root holds one member per symbol named by
// its id in decimal ("0", "1", ...). A machine's file is parsed once, on the first request
// that succeeds, and its symbols are kept for the rest of the run. One instance through
// GetSlotConfigMgr(). Main thread.

#include <unordered_map>
#include <unordered_set>

#include "Model/Config/SlotConfig.h"

class SlotConfigMgr {
public:
    // True when the machine's table holds `symbolId`. The first call for a machine reads
    // the file and stores every symbol of it: "SlotType" (integer), "FileName" (string),
    // "HitSound", "HitAnimation", "ActiveSound", "ActiveAnimation" and "BigPic" (string, or
    // null for none); a missing or wrong-typed field reads as 0 / empty (logged). When the
    // file is missing or not a JSON object: false, nothing stored, and the next call tries
    // the file again.
    bool init(int symbolId, int machineId);
    // The stored symbol; the caller may fill its column list. A missing machine or symbol
    // reports a failed assertion (logged only) and answers a default symbol (a scratch
    // record reset on every miss). The reference lives as long as the manager.
    SlotConfig& get(int symbolId, int machineId);
    // Forgets every stored machine: the next init reads its file again (tests).
    void resetForTests() { *this = SlotConfigMgr(); }

private:
    // Reads the machine's file into machines_; false on a missing or malformed file.
    bool readMachine(int machineId);

    std::unordered_map<int, std::unordered_map<int, SlotConfig>> machines_;
    std::unordered_set<int> readMachines_;  // machines whose file was read
    SlotConfig missing_;
};

// The one symbol table, created on the first call and destroyed at process exit.
SlotConfigMgr* GetSlotConfigMgr();
