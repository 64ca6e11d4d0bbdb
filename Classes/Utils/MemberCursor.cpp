#include "Utils/MemberCursor.h"

#include <cstring>

#include "Utils/JsonRead.h"

namespace {

const rapidjson::Value& emptyObject() {
    static const rapidjson::Value empty(rapidjson::kObjectType);
    return empty;
}

const rapidjson::Value& objectOrEmpty(const rapidjson::Value& value) {
    return value.IsObject() ? value : emptyObject();
}

}  // namespace

MemberCursor::MemberCursor(const rapidjson::Value& object)
    : begin_(objectOrEmpty(object).MemberBegin()), end_(objectOrEmpty(object).MemberEnd()), next_(begin_) {}

const rapidjson::Value* MemberCursor::find(std::string_view key) {
    const auto matches = [key](Iterator it) {
        return it->name.GetStringLength() == key.size() &&
               std::memcmp(it->name.GetString(), key.data(), key.size()) == 0;
    };
    const auto hit = [this](Iterator it) {
        next_ = it + 1;
        return &it->value;
    };
    for (Iterator it = next_; it != end_; ++it)
        if (matches(it)) return hit(it);
    for (Iterator it = begin_; it != next_; ++it)
        if (matches(it)) return hit(it);
    return nullptr;
}

template <typename T, typename As>
T MemberCursor::read(std::string_view key, T fallback, As as) {
    const rapidjson::Value* member = find(key);
    // Keys are literals: their text ends in a zero, as the log lines need.
    if (!member) {
        logMissingMember(key.data());
        return fallback;
    }
    return as(*member, key.data(), fallback);
}

int MemberCursor::readInt(std::string_view key, int fallback) { return read(key, fallback, asInt); }

std::int64_t MemberCursor::readInt64(std::string_view key, std::int64_t fallback) {
    return read(key, fallback, asInt64);
}

std::string MemberCursor::readString(std::string_view key, const std::string& fallback) {
    return read<std::string>(key, fallback, asString);
}

bool MemberCursor::readBool(std::string_view key, bool fallback) { return read(key, fallback, asBool); }

float MemberCursor::readFloat(std::string_view key, float fallback) { return read(key, fallback, asFloat); }
