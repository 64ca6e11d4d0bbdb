/*
 * Turns a JSON text into records through one shared walk: forEachDataElement parses the text,
 * finds the "data" array and passes its elements one by one to a lambda, which appends what
 * readFriend or readAppRequest builds. Those readers fetch members through the optional helpers,
 * so a missing or mistyped member leaves a default in the record instead of ending the walk. The
 * output vector is appended to and not cleared, so a caller that reuses one keeps its earlier
 * records.
 */
#include "Bridge/SocialJson.h"

#include <rapidjson/document.h>

#include "Utils/JsonRead.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"

namespace {

// The member's text; "" when missing, "" and a log line when it is not a string.
std::string optionalString(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    return member ? asString(*member, key) : std::string();
}

bool optionalBool(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    return member && asBool(*member, key);
}

// The member when it is an object; null when missing, null and a log line otherwise.
const rapidjson::Value* optionalObject(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    // Both a missing member (null) and a real object pass through here unchanged; only a member of
    // another type reaches the log line.
    if (!member || member->IsObject()) return member;
    pf::log("SocialJson: \"%s\" is not an object, read as missing", key);
    return nullptr;
}

// Parses `json` and calls `readElement` on every element of its "data" array, in order.
// An element that is not an object is read as an empty object. False when not JSON.
template <typename ReadElement>
bool forEachDataElement(const std::string& json, const char* nativeName, ReadElement readElement) {
    // The empty text must leave before the parser, because RapidJSON treats an empty document as a
    // parse error and the result would be false.
    if (json.empty()) return true;
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = pf::parseJson(&document, json);
    if (!parsed) {
        pf::log("%s解析json出错:%d", nativeName, static_cast<int>(parsed.Code()));
        return false;
    }
    const rapidjson::Value* data = readArray(document, "data");
    // Valid JSON without a usable array is still a success with no records; false is kept for text
    // that does not parse.
    if (!data) return true;
    // Lookups in this object find nothing, so a bad element still yields a record with default
    // fields and later records keep their positions.
    const rapidjson::Value empty(rapidjson::kObjectType);
    for (const rapidjson::Value& element : data->GetArray()) {
        if (!element.IsObject())
            pf::log("SocialJson: an element of \"data\" is not an object, read as empty");
        readElement(element.IsObject() ? element : empty);
    }
    return true;
}

ThirdUserInfo readFriend(const rapidjson::Value& element) {
    ThirdUserInfo info;
    info.id = optionalString(element, "id");
    info.firstName = optionalString(element, "first_name");
    info.lastName = optionalString(element, "last_name");
    const rapidjson::Value* picture = optionalObject(element, "picture");
    // The "data" here is an object inside "picture", unlike the array at the root. With either
    // level absent, the record keeps its names and id, an empty pictureUrl and isSilhouette false.
    const rapidjson::Value* data = picture ? optionalObject(*picture, "data") : nullptr;
    if (!data) return info;
    info.pictureUrl = optionalString(*data, "url");
    info.isSilhouette = optionalBool(*data, "is_silhouette");
    return info;
}

FBRequestInfo readAppRequest(const rapidjson::Value& element) {
    FBRequestInfo info;
    info.data = optionalString(element, "data");
    if (const rapidjson::Value* from = optionalObject(element, "from")) {
        info.fromId = optionalString(*from, "id");
        info.fromName = optionalString(*from, "name");
    }
    const std::string id = optionalString(element, "id");
    // Without "_" find gives npos and substr takes the whole id. "123_456" gives "123", "123"
    // stays "123", and "_456" gives the empty text.
    info.requestId = id.substr(0, id.find('_'));
    return info;
}

}  // namespace

bool SocialJson::parseFriends(const std::string& json, const char* nativeName,
                              std::vector<ThirdUserInfo>* friends) {
    return forEachDataElement(json, nativeName,
                              [friends](const rapidjson::Value& e) { friends->push_back(readFriend(e)); });
}

bool SocialJson::parseAppRequests(const std::string& json, std::vector<FBRequestInfo>* requests) {
    return forEachDataElement(json, "NqueryFacebookRequest", [requests](const rapidjson::Value& e) {
        requests->push_back(readAppRequest(e));
    });
}
