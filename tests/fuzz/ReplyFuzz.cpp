// A server reply body: the envelope, every typed read over its members, and the player
// model's parse of the login and global replies, with the lobby's ordering of the
// machines' app versions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Manager/SpecialBonusManager.h"
#include "Model/User.h"
#include "Utils/JsonRead.h"
#include "Utils/VersionText.h"
#include "pf/base/JsonParse.h"

namespace {

// Levels of the reply walked with the typed reads; enough for every reply's shape.
constexpr int kReadDepth = 6;

const rapidjson::Value& memberOrNull(const rapidjson::Value& object, const char* key) {
    static const rapidjson::Value null;
    const rapidjson::Value* member = findMember(object, key);
    return member ? *member : null;
}

void readAsEveryType(const rapidjson::Value& value) {
    asInt(value, "v");
    asInt64(value, "v");
    asUint64(value, "v");
    asString(value, "v");
    asBool(value, "v");
    asFloat(value, "v");
    asDouble(value, "v");
    asIntArray(value, "v");
}

void readMembersAsEveryType(const rapidjson::Value& object, const char* key) {
    readInt(object, key);
    readInt64(object, key);
    readUint64(object, key);
    readString(object, key);
    readBool(object, key);
    readFloat(object, key);
    readDouble(object, key);
    readIntArray(object, key);
    readArray(object, key);
    readObject(object, key);
}

void walk(const rapidjson::Value& value, int depth) {
    readAsEveryType(value);
    if (depth == kReadDepth) return;
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            readMembersAsEveryType(value, member.name.GetString());
            walk(member.value, depth + 1);
        }
    } else if (value.IsArray()) {
        for (const rapidjson::Value& element : value.GetArray()) walk(element, depth + 1);
    }
}

void parseLoginValue(const rapidjson::Value& value) {
    using Parse = void (User::*)(const rapidjson::Value&);
    struct Section {
        const char* key;
        Parse parse;
    };
    // In the order the login reply is read (rooms before the machines that name them).
    static const Section sections[] = {
        {"user", &User::parseUserInfo},           {"app", &User::parseAppInfo},
        {"fieldList", &User::parseFieldMap},      {"sceneList", &User::parseSceneVec},
        {"freeCoin", &User::parseFreeCoinInfo},   {"userCoin", &User::parseUserCoinInfo},
        {"AllBundleID", &User::parseAllBundleID}, {"fortuneWheel", &User::parseFortuneWheels},
    };
    User* user = User::getInstance();
    for (const Section& section : sections) (user->*section.parse)(memberOrNull(value, section.key));
    SpecialBonusManager::getInstance()->parseSpecialBonus(memberOrNull(value, "SpecialBonus"));
    // The lobby's tiles order each machine's lowest app version against the app's.
    for (const SceneInfo& scene : user->getValidSceneVec()) {
        const std::string& needed = scene.requireMinAppVersion;
        if (compareVersionText(needed, needed) != 0) __builtin_trap();
        if (compareVersionText(needed, "1.10") != -compareVersionText("1.10", needed)) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rapidjson::Document reply;
    if (!pf::parseJson(&reply, reinterpret_cast<const char*>(data), size)) return 0;
    walk(reply, 0);
    if (readInt(reply, "errorcode", -1) != 0) return 0;
    const rapidjson::Value& value = memberOrNull(reply, "value");
    parseLoginValue(value);
    User::getInstance()->setGlobalValues(memberOrNull(value, "GlobalValues"));
    User::getIntByGlobalValues("RightServer");
    User::getFloatByGlobalValues("CheckVersion");
    User::getInstance()->getDefuleSceneID();
    return 0;
}
