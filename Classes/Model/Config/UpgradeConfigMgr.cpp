/*
 * Loads the level rows into an ordered map, whose last key is the top level. init has to run
 * before the first get: the row of zeros that get adds for a missing level makes the map
 * non-empty, so a later init would return without reading the file.
 */
#include "Model/Config/UpgradeConfigMgr.h"

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/FieldCursor.h"
#include "pf/base/Log.h"

namespace {

constexpr char kUpgradeFile[] = "Config/Upgrade.json";

}  // namespace

bool UpgradeConfigMgr::init() {
    if (!levels_.empty()) return true;
    ConfigDocument file;
    if (!file.load(kUpgradeFile)) {
        PF_ASSERT(false, "");
        return false;
    }
    ConfigDocument::forEachKeyedRow(file.document(), [this](int level, const rapidjson::Value& row) {
        FieldCursor fields(row);
        levels_[level] = UpgradeConfig{fields.readInt("Exp"), fields.readInt("MaxBetId")};
    });
    return true;
}

const UpgradeConfig& UpgradeConfigMgr::get(int level) {
    const auto it = levels_.find(level);
    if (it != levels_.end()) return it->second;
    PF_ASSERT(false, "");
    return levels_[level];
}

int UpgradeConfigMgr::getMaxLevel() const { return levels_.empty() ? 0 : levels_.rbegin()->first; }

UpgradeConfigMgr* GetUpgradeConfigMgr() {
    static UpgradeConfigMgr manager;
    return &manager;
}
