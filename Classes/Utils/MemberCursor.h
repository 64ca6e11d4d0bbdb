#pragma once
// Reads the members of one JSON object in about the order they are stored: each lookup
// starts after the member found last and wraps around once, so reading the members in
// the order the server writes them costs one name comparison each, and any order still
// finds every member. Reads are typed as in JsonRead.h: a missing or wrong-typed member
// gives the fallback and one log line. An `object` that is not a JSON object reads as if
// every member were missing.
//
// Ownership: refers to `object`, which must outlive the cursor. Not thread-safe.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <string_view>

class MemberCursor {
public:
    explicit MemberCursor(const rapidjson::Value& object);

    // Member `key`, or null when there is none (not logged: for optional members). Keys
    // are string literals (their length is known where they are written).
    const rapidjson::Value* find(std::string_view key);

    int readInt(std::string_view key, int fallback = 0);
    std::int64_t readInt64(std::string_view key, std::int64_t fallback = 0);
    std::string readString(std::string_view key, const std::string& fallback = "");
    bool readBool(std::string_view key, bool fallback = false);
    float readFloat(std::string_view key, float fallback = 0.0f);

private:
    using Iterator = rapidjson::Value::ConstMemberIterator;

    // Member `key` through `as` (one of JsonRead's asX), or the logged fallback.
    template <typename T, typename As>
    T read(std::string_view key, T fallback, As as);

    Iterator begin_{};
    Iterator end_{};
    Iterator next_{};
};
