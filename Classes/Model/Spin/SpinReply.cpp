/*
 * Reads a spin reply in three steps with different strictness. The stop symbols come first and are
 * all or nothing, because one bad reel makes the whole reply unplayable. The results follow, where
 * a bad entry is dropped alone, and the extras come last and cannot fail the read. Symbols, lines
 * and rows are checked against the machine's configuration.
 */
#include "Model/Spin/SpinReply.h"

#include <algorithm>

#include "Model/Config/SceneConfig.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

// Tests the type before GetInt, which RapidJSON allows only on an int, then searches the symbol
// table linearly.
bool isMachineSymbol(const rapidjson::Value& id, const SceneConfig& machine) {
    if (!id.IsInt()) return false;
    const int symbol = id.GetInt();
    return std::any_of(machine.symbols.begin(), machine.symbols.end(),
                       [symbol](const SlotConfig& config) { return config.symbolId == symbol; });
}

// With 3 rows, 0 to 2 pass and 3 or -1 fails; an empty list passes.
bool rowsFit(const std::vector<std::int32_t>& rows, int rowCount) {
    return std::all_of(rows.begin(), rows.end(),
                       [rowCount](std::int32_t row) { return row >= 0 && row < rowCount; });
}

bool singleLineFits(const SingleLineResult& line, const SceneConfig& machine) {
    const std::size_t reels = static_cast<std::size_t>(machine.reels);
    // There have to be at least as many flags as rows, so every reel that has a row also has its
    // flag; surplus flags are accepted.
    return line.lineId >= 1 && line.lineId <= machine.maxLines && line.payLineConfig.size() <= reels &&
           line.isSlotActive.size() >= line.payLineConfig.size() && rowsFit(line.payLineConfig, machine.rows);
}

bool allScreenFits(const AllScreenResult& all, const SceneConfig& machine) {
    if (all.activeIndex.size() > static_cast<std::size_t>(machine.reels)) return false;
    return std::all_of(
        all.activeIndex.begin(), all.activeIndex.end(),
        [&machine](const std::vector<std::int32_t>& rows) { return rowsFit(rows, machine.rows); });
}

}  // namespace

bool SpinReply::fitsMachine(const LineCheckResult& result, const SceneConfig& machine) {
    return result.isSingleLineResult ? singleLineFits(result.singleLineResult, machine)
                                     : allScreenFits(result.allScreenResult, machine);
}

bool SpinReply::read(const rapidjson::Value& value, const SceneConfig& machine) {
    stopSlotIds.clear();
    results.clear();
    if (!value.IsObject()) {
        pf::log("spin reply refused: \"value\" is not an object");
        return false;
    }
    if (!readStops(value, machine)) {
        // A refusal in the middle of the list leaves the reels before it filled, so they are
        // cleared again; results is still empty then, and the extras keep their former values.
        stopSlotIds.clear();
        return false;
    }
    readResults(value, machine);
    readExtras(value);
    return true;
}

bool SpinReply::readStops(const rapidjson::Value& value, const SceneConfig& machine) {
    const auto stops = value.FindMember("stopSlotId");
    if (stops == value.MemberEnd() || !stops->value.IsArray() ||
        stops->value.Size() != static_cast<rapidjson::SizeType>(machine.reels)) {
        pf::log("spin reply refused: \"stopSlotId\" is not one list per reel (%d reels)", machine.reels);
        return false;
    }
    stopSlotIds.reserve(stops->value.Size());
    for (const rapidjson::Value& reel : stops->value.GetArray()) {
        if (!reel.IsArray()) {
            pf::log("spin reply refused: a reel's stop symbols are not a list");
            return false;
        }
        // The reference is used only until the next emplace_back, and the reserve above already
        // prevents a reallocation.
        std::vector<int>& ids = stopSlotIds.emplace_back();
        ids.reserve(reel.Size());
        for (const rapidjson::Value& id : reel.GetArray()) {
            if (!isMachineSymbol(id, machine)) {
                pf::log("spin reply refused: a stop symbol is not in the machine's symbol table");
                return false;
            }
            ids.push_back(id.GetInt());
        }
    }
    return true;
}

void SpinReply::readResults(const rapidjson::Value& value, const SceneConfig& machine) {
    const rapidjson::Value* entries = readArray(value, "result");
    if (!entries) return;
    results.reserve(entries->Size());
    for (const rapidjson::Value& entry : entries->GetArray()) {
        // The entry is read in place to avoid a copy. A refused one is the last element, so
        // pop_back removes exactly that one and the order of the others stays.
        LineCheckResult& result = results.emplace_back();
        if (LineCheckResult::read(entry, result) && fitsMachine(result, machine)) continue;
        pf::log("spin result dropped: it does not fit the machine");
        results.pop_back();
    }
}

void SpinReply::readExtras(const rapidjson::Value& value) {
    addExp = readUint64(value, "addExp");
    isUpgrade = readBool(value, "isUpgrade");
    // Without a level-up the amount is set to 0, so a reused record cannot show an earlier reward.
    upgradeGold = isUpgrade ? readInt(value, "upgradeGold") : 0;
    const rapidjson::Value* offer = findMember(value, "Sales");
    // Without an offer sales is left as it was, so hasSales has to be tested before it is used.
    hasSales = offer != nullptr;
    if (!offer) return;
    sales.Gold = readInt64(*offer, "Gold");
    sales.Price = static_cast<float>(readDouble(*offer, "Price"));
    sales.BundleID = readString(*offer, "BundleID");
    sales.Gift = readDouble(*offer, "Gift");
    sales.ShopType = readInt(*offer, "ShopType");
}
