/*
 * Reads single mini-game entries on demand and keeps them by machine and entry id. init has to
 * succeed for a pair before get can return its values, and each new pair reads the machine's file
 * again.
 */
#include "Model/Config/LittleGameConfigMgr.h"

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/MachineConfigPath.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

bool LittleGameConfigMgr::init(int entryId, int machineId) {
    auto& entries = machines_[machineId];
    if (entries.count(entryId)) return true;
    const std::string path = MachineConfigPath(machineId, "LittleGameConfig.json");
    ConfigDocument file;
    if (!file.load(path)) {
        PF_ASSERT(false, "");
        return false;
    }
    // Hint 0 suits entry 1 at the front of the file; other ids are normally found by name.
    const rapidjson::Value* entry = ConfigDocument::findIdMember(file.document(), entryId, 0);
    if (!entry) {
        pf::log("little game entry %d is missing, config name = %s", entryId, path.c_str());
        return false;
    }
    // This field is optional, so it is looked up separately and its absence gives 0.
    const rapidjson::Value* special = findMember(*entry, "SpecialItemMultiple");
    entries[entryId] = LittleGameConfig{entryId, readInt(*entry, "BonusType"),
                                        special ? asInt(*special, "SpecialItemMultiple") : 0};
    return true;
}

const LittleGameConfig& LittleGameConfigMgr::get(int entryId, int machineId) const {
    const auto machine = machines_.find(machineId);
    if (machine != machines_.end()) {
        const auto entry = machine->second.find(entryId);
        if (entry != machine->second.end()) return entry->second;
    }
    PF_ASSERT(false, "");
    // Unknown pairs share this one default record, and nothing is added to the table.
    return missing_;
}

LittleGameConfigMgr* GetLittleGameConfigMgr() {
    static LittleGameConfigMgr manager;
    return &manager;
}
