#pragma once
// Loads the tables that do not depend on a machine (pay lines, multipliers, pay-line
// drawings, levels, the word filter, simulated players) when the login scene is built.
// Tables that already hold rows are not read again; one that failed is tried again at the
// next call. Main thread.

#include "Utils/Singleton.h"

class GameConfigManager : public Singleton<GameConfigManager> {
public:
    // Loads every global table; see initAllConfig().
    bool initData();
    // Runs, in order, the pay-line, multiplier, polyline, level, word-filter and
    // simulated-player loads, each regardless of the others; the result is the last one's.
    bool initAllConfig();
    // Holds nothing of its own; nothing to release.
    void clear();

private:
    friend class Singleton<GameConfigManager>;
    GameConfigManager();
    ~GameConfigManager() override;
};
