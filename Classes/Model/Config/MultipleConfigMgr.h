#pragma once
// The multiplier table: rows "1", "2", ... of "Config/MultipleConfig.json" (each
// {"Multiple"}), read once and answered from memory. One instance through
// GetMultipleConfigMgr(). Main thread.

#include <unordered_map>

#include "Model/Config/MultipleConfig.h"

class MultipleConfigMgr {
public:
    // Reads the table unless it already holds rows; rows from "1" up to the first missing
    // number, a non-integer "Multiple" reading 0 (logged). False, with the table unchanged,
    // when the file is missing or not a JSON object.
    bool init();
    // The row `id`; a missing id adds a row with multiple 0 under it and returns that. The
    // reference lives as long as the manager.
    const MultipleConfig& get(int id);

    // Forgets the table: the next init reads it again (tests).
    void resetForTests() { *this = MultipleConfigMgr(); }

private:
    std::unordered_map<int, MultipleConfig> multiples_;
};

// The one multiplier table, created on the first call and destroyed at process exit.
MultipleConfigMgr* GetMultipleConfigMgr();
