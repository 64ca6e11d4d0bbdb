#pragma once
// The bet table of one machine at a time: rows "1", "2", ... of
// "GameRes/Game%d/Config/BetConfig.json" (each {"Bet"}), kept as bet id -> bet and as the
// list of bet values in ascending order. Reloaded whenever a machine's scene table is read
// for the first time, so it holds the table of that machine. One instance through
// GetBetConfigMgr(). Main thread.

#include <unordered_map>
#include <vector>

#include "Model/Config/BetConfig.h"

class BetConfigMgr {
public:
    // Reads the machine's bet table, replacing what was held; a non-integer "Bet" reads 0
    // (logged). False, with the table unchanged, when the file is missing or not a JSON
    // object. True with an empty table when the file holds no row "1".
    bool init(int machineId);
    // The bet of `betId`; 0 when the id is not in the table.
    int get(int betId) const;
    // The smallest / largest bet; 0 when the table is empty.
    int getMin() const;
    int getMax() const;
    // The lowest bet id whose bet equals `bet`; none: a failed assertion (logged only) and -1.
    int getBetIdByBet(int bet) const;
    // Every bet value, ascending.
    const std::vector<int>& getSortedBets() const { return sortedBets_; }

private:
    std::vector<int> sortedBets_;
    std::unordered_map<int, BetConfig> bets_;
};

// The one bet table, created on the first call and destroyed at process exit.
BetConfigMgr* GetBetConfigMgr();
