/*
 * Converts app-request JSON into FBRequestInfo records, appending to the caller's list without
 * clearing it. The parse comes before any append, so a failure leaves the list untouched.
 */
#include "FacebookRequestReader.h"

#include "Utils/JsonRead.h"
#include "pf/base/JsonParse.h"
#include "pf/base/Log.h"

bool parseFacebookRequests(const std::string& json, std::vector<FBRequestInfo>* requests) {
    if (json.empty()) return true;
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = pf::parseJson(&document, json);
    if (!parsed) {
        pf::log("NqueryFacebookRequest解析json出错:%d", static_cast<int>(parsed.Code()));
        return false;
    }
    const rapidjson::Value* data = readArray(document, "data");
    // Valid JSON without a "data" array counts as success with no requests.
    if (!data) return true;
    for (const rapidjson::Value& element : data->GetArray()) {
        FBRequestInfo info;
        if (findMember(element, "data")) info.data = readString(element, "data");
        if (const rapidjson::Value* from = findMember(element, "from")) {
            info.fromId = readString(*from, "id");
            info.fromName = readString(*from, "name");
        }
        const std::string id = readString(element, "id");
        // "123_456" gives "123". Without an underscore find returns npos, and substr then keeps
        // the whole id.
        info.requestId = id.substr(0, id.find('_'));
        requests->push_back(std::move(info));
    }
    return true;
}
