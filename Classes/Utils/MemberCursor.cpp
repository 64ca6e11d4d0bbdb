/*
 * Finds JSON members by scanning on from a remembered position instead of restarting each time.
 * Every typed reader goes through read, which calls find and hands the member to a converter from
 * JsonRead. After construction only a hit in find moves the position, so a failed lookup leaves
 * the next one starting where it was.
 */
#include "Utils/MemberCursor.h"

#include <cstddef>

#include "Utils/JsonRead.h"

MemberCursor::MemberCursor(const rapidjson::Value& object) {
    if (!object.IsObject()) return;  // empty range: every member reads as missing
    begin_ = object.MemberBegin();
    end_ = object.MemberEnd();
    next_ = begin_;
}

const rapidjson::Value* MemberCursor::find(std::string_view key) {
    // Names are short: a byte loop beats a library call here.
    const auto matches = [key](Iterator it) {
        if (it->name.GetStringLength() != key.size()) return false;
        const char* name = it->name.GetString();
        for (std::size_t i = 0; i < key.size(); ++i)
            if (name[i] != key[i]) return false;
        return true;
    };
    const auto hit = [this](Iterator it) {
        next_ = it + 1;
        return &it->value;
    };
    // With members a, b, c and next_ at c, a search for b tests c, a, b and leaves next_ at c
    // again. A miss compares each member once. Of duplicate names, the first one met from next_
    // onwards wins. After the last member next_ equals end_, so this loop is empty and the second
    // covers the object.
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
