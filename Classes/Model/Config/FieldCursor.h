#pragma once
// Typed reads of one JSON object's members for files that write them in a fixed order:
// each read first tries the member after the one read last, so reading the members in
// file order costs one name comparison each. A member found elsewhere is read the same;
// a missing or wrong-typed one gives the default and the log line of the JsonRead
// functions. Read-only; the object must outlive the cursor.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

class FieldCursor {
public:
    explicit FieldCursor(const rapidjson::Value& object) : object_(object) {}

    int readInt(const char* key);
    std::uint64_t readUint64(const char* key);
    float readFloat(const char* key);
    std::string readString(const char* key);
    // The member when it is an object / an array; null (logged) otherwise.
    const rapidjson::Value* readObject(const char* key);
    const rapidjson::Value* readArray(const char* key);

private:
    // The member at the cursor when it is named `key` (the cursor then moves past it).
    const rapidjson::Value* next(const char* key);

    const rapidjson::Value& object_;
    rapidjson::SizeType cursor_ = 0;
};
