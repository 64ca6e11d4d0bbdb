#pragma once
// The level table: rows "1", "2", ... of "Config/Upgrade.json" (each {"Exp", "MaxBetId"}),
// read once and answered from memory. One instance through GetUpgradeConfigMgr(). Main
// thread.

#include <map>

#include "Model/Config/UpgradeConfig.h"

class UpgradeConfigMgr {
public:
    // Reads the table unless it already holds rows. Rows are read from "1" upwards until
    // the first missing number, each stored under its number as the level; a field that is
    // missing or not an integer reads 0 (logged). False, with the table unchanged, when the
    // file is missing or not a JSON object.
    bool init();
    // The row of `level`. A missing level reports a failed assertion (logged only), adds a
    // row of zeros under that level and returns it. The reference lives as long as the
    // manager.
    const UpgradeConfig& get(int level);
    // The highest level of the table; 0 when it is empty.
    int getMaxLevel() const;

    // Forgets the table: the next init reads it again (tests).
    void resetForTests() { *this = UpgradeConfigMgr(); }

private:
    std::map<int, UpgradeConfig> levels_;
};

// The one level table, created on the first call and destroyed at process exit.
UpgradeConfigMgr* GetUpgradeConfigMgr();
