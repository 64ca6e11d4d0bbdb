/*
 * Parses a machine's symbol file once and answers its symbols by id. init has readMachine load the
 * file on the first request, then checks the stored map, so asking for an id the file lacks does
 * not read it again. machines_ holds the symbols and readMachines_ marks the finished files; both
 * change only after a file has loaded.
 */
#include "Model/Config/SlotConfigMgr.h"

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/MachineConfigPath.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

// The id a member name stands for: decimal digits without leading zeros within the int
// range; -1 for any other name.
int symbolIdOf(const rapidjson::Value& name) {
    const char* text = name.GetString();
    const rapidjson::SizeType length = name.GetStringLength();
    // The largest int, 2147483647, has ten digits. "0" passes but "01" does not, so two different
    // names cannot give the same id.
    if (length == 0 || length > 10 || (text[0] == '0' && length > 1)) return -1;
    long value = 0;
    for (rapidjson::SizeType i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value > 0x7fffffffL ? -1 : static_cast<int>(value);
}

// A text member that may be null: null and a missing member read as the empty text, the
// latter logged.
std::string readTextOrNull(const rapidjson::Value& symbol, const char* key) {
    const rapidjson::Value* member = findMember(symbol, key);
    // Null is a valid "none" for these fields, so it is answered before readString sees it.
    if (member && member->IsNull()) return std::string();
    return readString(symbol, key);
}

SlotConfig readSymbol(int id, const rapidjson::Value& symbol) {
    SlotConfig slot;
    slot.symbolId = id;
    slot.symbolType = readInt(symbol, "SlotType");
    slot.picture = readString(symbol, "FileName");
    slot.hitSound = readTextOrNull(symbol, "HitSound");
    slot.hitAnimation = readTextOrNull(symbol, "HitAnimation");
    slot.activeSound = readTextOrNull(symbol, "ActiveSound");
    slot.activeAnimation = readTextOrNull(symbol, "ActiveAnimation");
    slot.bigPicture = readTextOrNull(symbol, "BigPic");
    return slot;
}

}  // namespace

bool SlotConfigMgr::init(int symbolId, int machineId) {
    if (!readMachines_.count(machineId) && !readMachine(machineId)) return false;
    const auto machine = machines_.find(machineId);
    return machine != machines_.end() && machine->second.count(symbolId) > 0;
}

bool SlotConfigMgr::readMachine(int machineId) {
    ConfigDocument file;
    if (!file.load(MachineConfigPath(machineId, "SlotConfig.json"))) {
        PF_ASSERT(false, "");
        return false;
    }
    auto& symbols = machines_[machineId];
    for (const auto& member : file.document().GetObject()) {
        const int id = symbolIdOf(member.name);
        // Names that are not ids are skipped, and when a name occurs twice the first one is kept.
        if (id >= 0 && !symbols.count(id)) symbols.emplace(id, readSymbol(id, member.value));
    }
    // Marked only now, so a file that failed to load is tried again on the next init.
    readMachines_.insert(machineId);
    return true;
}

// References stay valid while other machines are loaded, because an unordered_map does not move
// its elements when it grows.
SlotConfig& SlotConfigMgr::get(int symbolId, int machineId) {
    const auto machine = machines_.find(machineId);
    if (machine != machines_.end()) {
        const auto symbol = machine->second.find(symbolId);
        if (symbol != machine->second.end()) return symbol->second;
    }
    PF_ASSERT(false, "");
    // Clears anything a caller wrote into the scratch symbol after an earlier miss.
    missing_ = SlotConfig();
    return missing_;
}

SlotConfigMgr* GetSlotConfigMgr() {
    static SlotConfigMgr manager;
    return &manager;
}
