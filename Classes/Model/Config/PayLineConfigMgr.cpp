/*
 * Loads the pay-line cells for three window shapes and answers single lines by id. Table i belongs
 * to entry i of ReelWindowShape::all(), and both init and get rely on that order. After a failure
 * init may be called again: filled tables are skipped and reading resumes at the empty ones.
 */
#include "Model/Config/PayLineConfigMgr.h"

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/FieldCursor.h"
#include "Model/Config/ReelWindowShape.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"

namespace {

// The integers of "Line"; a missing or non-array member gives no cells, a non-integer 0
// (both logged).
PayLineConfig readLine(const rapidjson::Value& row) {
    PayLineConfig line;
    const rapidjson::Value* cells = FieldCursor(row).readArray("Line");
    // A line without cells is still stored under its id, so get finds it and returns it without an
    // assertion.
    if (!cells) return line;
    line.cells.reserve(cells->Size());
    for (const rapidjson::Value& cell : cells->GetArray()) line.cells.push_back(asInt(cell, "Line"));
    return line;
}

}  // namespace

bool PayLineConfigMgr::init() {
    const auto& shapes = ReelWindowShape::all();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        Table& table = tables_[i];
        if (!table.empty()) continue;
        ConfigDocument file;
        if (!file.load(shapes[i].payLineFile)) {
            PF_ASSERT(false, "");
            return false;
        }
        ConfigDocument::forEachKeyedRow(
            file.document(), [&table](int id, const rapidjson::Value& row) { table[id] = readLine(row); });
    }
    return true;
}

PayLineConfig PayLineConfigMgr::get(int lineId, int rows, int reels) const {
    const int shape = ReelWindowShape::indexOf(rows, reels);
    if (shape < 0) {
        PF_ASSERT(false, "");
        return PayLineConfig{{0}};
    }
    const Table& table = tables_[shape];
    const auto it = table.find(lineId);
    // Returns a copy, which stays usable whatever later happens to the table.
    if (it != table.end()) return it->second;
    PF_ASSERT(false, "not found payline");
    return PayLineConfig();
}

PayLineConfigMgr* GetPayLineConfigMgr() {
    static PayLineConfigMgr manager;
    return &manager;
}
