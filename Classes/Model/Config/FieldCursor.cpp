/*
 * Reads typed fields by trying the member at the cursor first and falling back to a search of the
 * whole object by name. The public reads share next(), which alone moves the cursor.
 */
#include "Model/Config/FieldCursor.h"

#include <cstring>

#include "Utils/JsonRead.h"

const rapidjson::Value* FieldCursor::next(const char* key) {
    if (!object_.IsObject() || cursor_ >= object_.MemberCount()) return nullptr;
    const auto member = object_.MemberBegin() + cursor_;
    const std::size_t length = std::strlen(key);
    if (member->name.GetStringLength() != length || std::memcmp(member->name.GetString(), key, length) != 0) {
        // The cursor stays put on a mismatch. With members Name, Gold, asking for Gold first uses
        // the search, and a later read of Name still matches at once.
        return nullptr;
    }
    ++cursor_;
    return &member->value;
}

int FieldCursor::readInt(const char* key) {
    const rapidjson::Value* value = next(key);
    // The "::" is needed to reach the free function, which the method of the same name hides.
    return value ? asInt(*value, key) : ::readInt(object_, key);
}

std::uint64_t FieldCursor::readUint64(const char* key) {
    const rapidjson::Value* value = next(key);
    return value ? asUint64(*value, key) : ::readUint64(object_, key);
}

float FieldCursor::readFloat(const char* key) {
    const rapidjson::Value* value = next(key);
    return value ? asFloat(*value, key) : ::readFloat(object_, key);
}

std::string FieldCursor::readString(const char* key) {
    const rapidjson::Value* value = next(key);
    return value ? asString(*value, key) : ::readString(object_, key);
}

const rapidjson::Value* FieldCursor::readObject(const char* key) {
    const rapidjson::Value* value = next(key);
    // A member of the wrong type has already moved the cursor; the free function then decides the
    // result.
    return value && value->IsObject() ? value : ::readObject(object_, key);
}

const rapidjson::Value* FieldCursor::readArray(const char* key) {
    const rapidjson::Value* value = next(key);
    return value && value->IsArray() ? value : ::readArray(object_, key);
}
