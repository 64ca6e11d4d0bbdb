/*
 * Reads a configuration file into a buffer, parses it there, and finds numbered rows by position
 * first and by name second. Callers use the document only after load returns true.
 */
#include "Model/Config/ConfigDocument.h"

#include <charconv>
#include <cstring>

#include "Utils/ReadUtils.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"

bool ConfigDocument::load(const std::string& path) {
    text_ = ReadUtils::getInstance()->readConfigFromFile(path);
    // Parsing in place rewrites text_ and leaves the document's strings pointing into it, so text_
    // must stay untouched while the document is used.
    const rapidjson::ParseResult parsed = pf::parseJsonInsitu(&document_, text_.data());
    if (!parsed) {
        pf::log("解析json出错:%d,config name = %s", static_cast<int>(parsed.Code()), path.c_str());
        return false;
    }
    if (!document_.IsObject()) {
        pf::log("config root is not an object, config name = %s", path.c_str());
        return false;
    }
    return true;
}

const rapidjson::Value* ConfigDocument::findIdMember(const rapidjson::Value& object, int id, unsigned hint) {
    if (!object.IsObject() || id < 0) return nullptr;
    char name[16];
    const int length = static_cast<int>(std::to_chars(name, name + sizeof name, id).ptr - name);
    if (hint < object.MemberCount()) {
        const auto member = object.MemberBegin() + hint;
        const rapidjson::Value& key = member->name;
        // Lengths are compared first, so "1" does not match "10". Id 3 with hint 2 normally
        // succeeds here without a search.
        if (key.GetStringLength() == static_cast<unsigned>(length) &&
            std::memcmp(key.GetString(), name, length) == 0) {
            return &member->value;
        }
    }
    const rapidjson::Value key(rapidjson::StringRef(name, static_cast<rapidjson::SizeType>(length)));
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}
