/*
 * Serves simulated players from a map filled once from the packaged table, and writes changed
 * values to a separate copy. init and get work on the map, while set reads the packaged file
 * afresh and leaves the map alone, so a change passed to set is not seen by get.
 */
#include "Model/Config/EasyUserConfigMgr.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "Model/Config/ConfigDocument.h"
#include "Model/Config/FieldCursor.h"
#include "Utils/JsonRead.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"

namespace {

// The packaged table. The resource root is the packaged resource folder, so the relative
// name through the search paths finds it; the write-back copy lies outside them.
constexpr char kEasyUserFile[] = "Config/EasyUser.json";

// The reads follow the field order Name, Gold, HeadPic, GameID, which lets the cursor take each
// one without a search when the file uses that order.
EasyUserConfig readUser(const rapidjson::Value& row) {
    FieldCursor fields(row);
    EasyUserConfig user;
    user.name = fields.readString("Name");
    user.gold = fields.readUint64("Gold");
    user.headPicture = fields.readInt("HeadPic");
    user.gameId = fields.readInt("GameID");
    return user;
}

// Sets member `key` of `row` to `value` when the row has it (a row lacking it gains it).
template <typename T>
void setMember(rapidjson::Value& row, const char* key, T value,
               rapidjson::Document::AllocatorType& allocator) {
    const auto member = row.FindMember(key);
    if (member != row.MemberEnd()) {
        member->value = value;
        return;
    }
    // StringRef keeps the pointer without copying the text, so the key must outlive the document;
    // the callers pass literals.
    row.AddMember(rapidjson::StringRef(key), value, allocator);
}

}  // namespace

bool EasyUserConfigMgr::init() {
    // A table that already has a player is not read again, so this must run before the first get:
    // a default player added there would count as a loaded table.
    if (!users_.empty()) return true;
    ConfigDocument file;
    if (!file.load(kEasyUserFile)) {
        PF_ASSERT(false, "");
        return false;
    }
    ConfigDocument::forEachKeyedRow(file.document(), [this](int id, const rapidjson::Value& row) {
        // Ids arrive in ascending order, so the end is the right hint and each insertion avoids a
        // tree search.
        users_.emplace_hint(users_.end(), static_cast<unsigned>(id), readUser(row));
    });
    return true;
}

const EasyUserConfig& EasyUserConfigMgr::get(unsigned id) {
    const auto it = users_.find(id);
    if (it != users_.end()) return it->second;
    PF_ASSERT(false, "");
    // Inserts the default player, so a second request for the same id finds it without an
    // assertion. Map nodes do not move, so references given out earlier stay valid.
    return users_[id];
}

int EasyUserConfigMgr::getEasyUserCount() const { return static_cast<int>(users_.size()); }

void EasyUserConfigMgr::set(const std::vector<unsigned>& ids,
                            const std::vector<EasyUserConfig>& records) const {
    ConfigDocument file;
    if (!file.load(kEasyUserFile)) {
        PF_ASSERT(false, "");
        return;
    }
    rapidjson::Document& doc = file.document();
    // With 3 ids and 2 records, only the first 2 pairs are written.
    const std::size_t count = std::min(ids.size(), records.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto row = doc.FindMember(std::to_string(ids[i]).c_str());
        // Ids match by decimal name, so id 7 looks for "7". A row that is not an object is
        // skipped, as members cannot be set on it.
        if (row == doc.MemberEnd() || !row->value.IsObject()) continue;
        setMember(row->value, "Gold", records[i].gold, doc.GetAllocator());
        setMember(row->value, "HeadPic", records[i].headPicture, doc.GetAllocator());
        setMember(row->value, "GameID", records[i].gameId, doc.GetAllocator());
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    doc.Accept(writer);
    pf::log("%s", buffer.GetString());
    pf::FileUtils* files = pf::FileUtils::getInstance();
    // The folder has to exist before the file inside it can be written.
    files->createDirectory(files->getWritablePath() + "Config");
    if (!files->writeStringToFile(buffer.GetString(), writeBackPath())) {
        pf::log("could not store the simulated players, path = %s", writeBackPath().c_str());
    }
}

std::string EasyUserConfigMgr::writeBackPath() {
    return pf::FileUtils::getInstance()->getWritablePath() + "Config/EasyUser.json";
}

EasyUserConfigMgr* GetEasyUserConfigMgr() {
    static EasyUserConfigMgr manager;
    return &manager;
}
