/*
 * Turns one element of the reply's result array into a record, stopping at the first required
 * member that is missing or mistyped. read takes the common members first, then IsSingleLineResult
 * decides which of the two detail readers runs. The small member helpers log the refusal
 * themselves, so a caller only passes the false or null on. Only JSON types are checked here;
 * whether lines and rows exist on the machine is tested later by SpinReply::fitsMachine.
 */
#include "Model/Spin/LineCheckResult.h"

#include <string_view>

#include "Utils/JsonRead.h"
#include "Utils/MemberCursor.h"
#include "pf/base/Log.h"

namespace {

// The debug log of each value read: a debug build writes it, a release build (NDEBUG)
// leaves it out, so reading a reply costs little more than parsing it.
template <class... Args>
void debugLog(const char* format, Args... args) {
    // The branch is dropped at compile time in a release build, but the arguments of each call are
    // still evaluated, so they have to stay cheap and free of side effects.
    if constexpr (LineCheckResult::kLogsValues) pf::log(format, args...);
}

// Members are read through a cursor in the order the server writes them: one name
// comparison each. Keys are string literals (zero-terminated, as the log lines need).

// Logs that `what` is missing or of another type; false.
bool refuse(const char* what) {
    pf::log("spin result: \"%s\" missing or of another type", what);
    return false;
}

// The member `key` when it is present and an int; logs and gives null otherwise.
const rapidjson::Value* intMember(MemberCursor& members, std::string_view key) {
    const rapidjson::Value* found = members.find(key);
    if (found && found->IsInt()) return found;
    refuse(key.data());
    return nullptr;
}

// RapidJSON has separate types for true and false, so kTrueType stands here for either boolean;
// without the IsBool test a false value would be refused as mistyped.
const rapidjson::Value* typedMember(MemberCursor& members, std::string_view key, rapidjson::Type type) {
    const rapidjson::Value* found = members.find(key);
    const bool typed =
        found && (found->GetType() == type || (type == rapidjson::kTrueType && found->IsBool()));
    if (typed) return found;
    refuse(key.data());
    return nullptr;
}

const rapidjson::Value* arrayMember(MemberCursor& members, std::string_view key) {
    return typedMember(members, key, rapidjson::kArrayType);
}

bool readInt(MemberCursor& members, std::string_view key, std::int32_t& out) {
    const rapidjson::Value* value = intMember(members, key);
    if (!value) return false;
    out = value->GetInt();
    return true;
}

bool readSingleLine(MemberCursor& entry, SingleLineResult& out) {
    const rapidjson::Value* line = typedMember(entry, "SingleLineResult", rapidjson::kObjectType);
    if (!line) return false;
    MemberCursor members(*line);
    if (!readInt(members, "LineId", out.lineId)) return false;
    // Both lists are looked up before either is tested, so a reply lacking both gets a log line
    // for each.
    const rapidjson::Value* cells = arrayMember(members, "PayLineConfig");
    const rapidjson::Value* active = arrayMember(members, "IsSlotActive");
    if (!cells || !active) return false;
    out.payLineConfig.reserve(cells->Size());
    // The two lists may differ in length at this point; singleLineFits compares them afterwards.
    out.isSlotActive.reserve(active->Size());
    for (const rapidjson::Value& cell : cells->GetArray()) {
        if (!cell.IsInt()) return refuse("PayLineConfig[]");
        out.payLineConfig.push_back(cell.GetInt());
        debugLog("singleLineResult.payLineConfig.push_back==%d", cell.GetInt());
    }
    for (const rapidjson::Value& flag : active->GetArray()) {
        if (!flag.IsBool()) return refuse("IsSlotActive[]");
        out.isSlotActive.push_back(flag.GetBool());
        debugLog("singleLineResult.isSlotActive.push_back==%d", flag.GetBool() ? 1 : 0);
    }
    return true;
}

bool readAllScreen(MemberCursor& entry, AllScreenResult& out) {
    const rapidjson::Value* all = typedMember(entry, "AllScreenResult", rapidjson::kObjectType);
    if (!all) return false;
    MemberCursor members(*all);
    const rapidjson::Value* reels = arrayMember(members, "ActiveIndex");
    if (!reels) return false;
    out.activeIndex.reserve(reels->Size());
    for (const rapidjson::Value& reel : reels->GetArray()) {
        if (!reel.IsArray()) return refuse("ActiveIndex[]");
        std::vector<std::int32_t> rows;
        rows.reserve(reel.Size());
        for (const rapidjson::Value& row : reel.GetArray()) {
            if (!row.IsInt()) return refuse("ActiveIndex[][]");
            rows.push_back(row.GetInt());
            debugLog("vec==%d", row.GetInt());
        }
        out.activeIndex.push_back(std::move(rows));
        // The size is taken from the stored list, because rows has just been moved from.
        debugLog("allScreenResult.activeIndex.push_back==%d",
                 static_cast<int>(out.activeIndex.back().size()));
    }
    return true;
}

}  // namespace

LineCheckResult::LineCheckResult(const rapidjson::Value& entry) { read(entry, *this); }

// The cell, flag and reel lists are appended to and not cleared, so out has to be a fresh record,
// as it is in the constructor and in SpinReply::readResults.
bool LineCheckResult::read(const rapidjson::Value& entry, LineCheckResult& out) {
    out.isPlayed = false;
    out.extData.clear();
    if (!entry.IsObject()) return refuse("result[]");
    MemberCursor members(entry);
    std::int32_t type = 0;
    if (!readInt(members, "WinType", type)) return false;
    out.winType = static_cast<SlotWinType>(type);
    debugLog("winType==%d", type);
    if (!readInt(members, "WinMultiple", out.winMultiple)) return false;
    debugLog("winMultiple==%d", out.winMultiple);
    if (!readInt(members, "SameCount", out.sameCount)) return false;
    debugLog("sameCount==%d", out.sameCount);
    // ExtData is the one optional member: its absence leaves the text empty and does not fail the
    // read.
    const rapidjson::Value* ext = members.find("ExtData");
    if (ext) out.extData = compactJson(*ext);
    const rapidjson::Value* single = typedMember(members, "IsSingleLineResult", rapidjson::kTrueType);
    if (!single) return false;
    out.isSingleLineResult = single->GetBool();
    debugLog("isSingleLineResult==%d", out.isSingleLineResult ? 1 : 0);
    // Only the detail that matches the flag is read; the other one keeps its default.
    return out.isSingleLineResult ? readSingleLine(members, out.singleLineResult)
                                  : readAllScreen(members, out.allScreenResult);
}
