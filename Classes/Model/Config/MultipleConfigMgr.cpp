/*
 * Fills a map from row id to multiplier out of one JSON file, and answers lookups from that map.
 */
#include "Model/Config/MultipleConfigMgr.h"

#include "Model/Config/ConfigDocument.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

constexpr char kMultipleFile[] = "Config/MultipleConfig.json";

}  // namespace

bool MultipleConfigMgr::init() {
    if (!multiples_.empty()) return true;
    ConfigDocument file;
    if (!file.load(kMultipleFile)) {
        PF_ASSERT(false, "");
        return false;
    }
    ConfigDocument::forEachKeyedRow(file.document(), [this](int id, const rapidjson::Value& row) {
        multiples_[id] = MultipleConfig{readInt(row, "Multiple")};
    });
    return true;
}

// Call init first: a miss here inserts a zero row, and init returns early once the map holds any
// row.
const MultipleConfig& MultipleConfigMgr::get(int id) { return multiples_[id]; }

MultipleConfigMgr* GetMultipleConfigMgr() {
    static MultipleConfigMgr manager;
    return &manager;
}
