#pragma once
// What the reel layer takes from the "value" of a "spin" reply: the stop symbols of every
// reel, the results that fit the machine, the experience gained, the level-up and the
// timed offer. Read once from the parsed reply; a plain value record.

#include <rapidjson/document.h>

#include <cstdint>
#include <vector>

#include "Model/ShopItemData.h"
#include "Model/Spin/LineCheckResult.h"

struct SceneConfig;

class SpinReply {
public:
    // Reads `value` for `machine` (its reels, rows, "MaxLine" and symbol table). False,
    // logged, when the reply cannot be played: `value` is not an object, "stopSlotId" is
    // not an array of exactly one array per reel, or holds an id that is not an integer of
    // the machine's symbol table (a list of another length than the rows is kept). Result
    // entries that are malformed or do not fit the machine are dropped and logged; the
    // others keep their order. The other members read as their defaults when missing.
    bool read(const rapidjson::Value& value, const SceneConfig& machine);
    // True when `result` fits `machine`: a single-line result names a pay line 1 ...
    // "MaxLine", has at most one row per reel and at least as many active flags as rows;
    // an all-screen result has at most one list per reel; every row lies in 0 ... rows - 1.
    static bool fitsMachine(const LineCheckResult& result, const SceneConfig& machine);

    // "stopSlotId": per reel, left to right, the symbol ids from the lowest visible row up.
    std::vector<std::vector<int>> stopSlotIds;
    // "result", in order, without the dropped entries.
    std::vector<LineCheckResult> results;
    // "addExp".
    std::uint64_t addExp = 0;
    // "isUpgrade" and "upgradeGold" (read only with isUpgrade).
    bool isUpgrade = false;
    int upgradeGold = 0;
    // "Sales" is present; `sales` holds its "Gold", "Price", "BundleID", "Gift", "ShopType".
    bool hasSales = false;
    ShopItemData sales;

private:
    bool readStops(const rapidjson::Value& value, const SceneConfig& machine);
    void readResults(const rapidjson::Value& value, const SceneConfig& machine);
    void readExtras(const rapidjson::Value& value);
};
