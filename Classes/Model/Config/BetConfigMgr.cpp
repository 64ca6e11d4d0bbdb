/*
 * Holds one machine's bets in two forms filled from the same rows: a map for lookups by id and a
 * sorted list for the smallest and largest bet. init must run before the getters give real values.
 */
#include "Model/Config/BetConfigMgr.h"

#include <algorithm>

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/MachineConfigPath.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

bool BetConfigMgr::init(int machineId) {
    ConfigDocument file;
    // Parsed into a local document before anything is cleared, so a failed load keeps the old
    // table.
    if (!file.load(MachineConfigPath(machineId, "BetConfig.json"))) {
        PF_ASSERT(false, "");
        return false;
    }
    sortedBets_.clear();
    bets_.clear();
    ConfigDocument::forEachKeyedRow(file.document(), [this](int id, const rapidjson::Value& row) {
        const int bet = readInt(row, "Bet");
        bets_[id] = BetConfig{bet};
        sortedBets_.push_back(bet);
    });
    std::sort(sortedBets_.begin(), sortedBets_.end());
    return true;
}

int BetConfigMgr::get(int betId) const {
    const auto it = bets_.find(betId);
    return it == bets_.end() ? 0 : it->second.bet;
}

int BetConfigMgr::getMin() const { return sortedBets_.empty() ? 0 : sortedBets_.front(); }

int BetConfigMgr::getMax() const { return sortedBets_.empty() ? 0 : sortedBets_.back(); }

int BetConfigMgr::getBetIdByBet(int bet) const {
    int found = -1;
    for (const auto& [id, row] : bets_) {
        // The map has no fixed order, so the lowest id is tracked: if ids 2 and 5 both bet 100,
        // the answer is 2.
        if (row.bet == bet && (found < 0 || id < found)) found = id;
    }
    PF_ASSERT(found >= 0, "");
    return found;
}

BetConfigMgr* GetBetConfigMgr() {
    static BetConfigMgr manager;
    return &manager;
}
