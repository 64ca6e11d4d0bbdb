/*
 * Reads JSON values so that bad input ends in a fallback and a log line instead of a failed
 * assertion. The readX functions go through readMember, which looks the member up and passes it to
 * the matching asX function; type and range are checked there, so members and bare values obey the
 * same rules. Array and object readers hand out pointers into the caller's document, or null.
 */
#include "Utils/JsonRead.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "pf/base/Log.h"

namespace {

void logWrongType(const char* what, const char* expected) {
    pf::log("JsonRead: \"%s\" is not %s, default used", what, expected);
}

void logOutOfRange(const char* what, const char* expected) {
    pf::log("JsonRead: \"%s\" is out of the %s range, default used", what, expected);
}

// Reads member `key` through `read` (one of the asX functions), or logs it missing.
template <typename T, typename Read>
T readMember(const rapidjson::Value& object, const char* key, T fallback, Read read) {
    // A member holding JSON null is found, so it is reported by `read` as a wrong type and not as
    // missing.
    const rapidjson::Value* member = findMember(object, key);
    if (!member) {
        logMissingMember(key);
        return fallback;
    }
    // `read` is a function pointer here, so the default arguments of the asX functions do not
    // apply and all three are passed.
    return read(*member, key, fallback);
}

// `array` must already be known to be an array; both callers check. The result has one entry per
// element, with 0 in place of a bad one, so indices match the JSON: [4, "x", 6] gives 4, 0, 6.
std::vector<int> intsOf(const rapidjson::Value& array, const char* what) {
    std::vector<int> result;
    result.reserve(array.Size());
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i) {
        const rapidjson::Value& element = array[i];
        if (element.IsInt()) {
            result.push_back(element.GetInt());
            continue;
        }
        // The element's name is built only for the log line of a bad element.
        const std::string name = std::string(what) + "[" + std::to_string(i) + "]";
        result.push_back(asInt(element, name.c_str()));
    }
    return result;
}

}  // namespace

void logMissingMember(const char* key) { pf::log("JsonRead: member \"%s\" is missing, default used", key); }

int asInt(const rapidjson::Value& value, const char* what, int fallback) {
    if (value.IsInt()) return value.GetInt();
    // Reached only by integers that do not fit an int, such as 3000000000. A number written with a
    // fraction, even 3.0, is held as a double and falls through to the wrong-type line.
    if (value.IsInt64() || value.IsUint64()) {
        logOutOfRange(what, "int");
        return fallback;
    }
    logWrongType(what, "an integer");
    return fallback;
}

std::int64_t asInt64(const rapidjson::Value& value, const char* what, std::int64_t fallback) {
    if (value.IsInt64()) return value.GetInt64();
    // Only integers above the int64 maximum get here, from 9223372036854775808 up.
    if (value.IsUint64()) {
        logOutOfRange(what, "int64");
        return fallback;
    }
    logWrongType(what, "an integer");
    return fallback;
}

std::uint64_t asUint64(const rapidjson::Value& value, const char* what, std::uint64_t fallback) {
    if (value.IsUint64()) return value.GetUint64();
    // Only negative integers get here, such as -1. An integer too large even for uint64 is stored
    // by RapidJSON as a double, so it is logged as a wrong type.
    if (value.IsInt64()) {
        logOutOfRange(what, "uint64");
        return fallback;
    }
    logWrongType(what, "an integer");
    return fallback;
}

std::string asString(const rapidjson::Value& value, const char* what, const std::string& fallback) {
    if (value.IsString()) return std::string(value.GetString(), value.GetStringLength());
    logWrongType(what, "a string");
    return fallback;
}

bool asBool(const rapidjson::Value& value, const char* what, bool fallback) {
    if (value.IsBool()) return value.GetBool();
    logWrongType(what, "a boolean");
    return fallback;
}

double asDouble(const rapidjson::Value& value, const char* what, double fallback) {
    // Integers count as numbers too: 5 reads as 5.0, and integers beyond 2^53 may be rounded.
    if (value.IsNumber()) return value.GetDouble();
    logWrongType(what, "a number");
    return fallback;
}

float asFloat(const rapidjson::Value& value, const char* what, float fallback) {
    // The float fallback survives the trip through double unchanged.
    return static_cast<float>(asDouble(value, what, fallback));
}

int readInt(const rapidjson::Value& object, const char* key, int fallback) {
    return readMember(object, key, fallback, asInt);
}

std::int64_t readInt64(const rapidjson::Value& object, const char* key, std::int64_t fallback) {
    return readMember(object, key, fallback, asInt64);
}

std::uint64_t readUint64(const rapidjson::Value& object, const char* key, std::uint64_t fallback) {
    return readMember(object, key, fallback, asUint64);
}

std::string readString(const rapidjson::Value& object, const char* key, const std::string& fallback) {
    return readMember(object, key, fallback, asString);
}

bool readBool(const rapidjson::Value& object, const char* key, bool fallback) {
    return readMember(object, key, fallback, asBool);
}

float readFloat(const rapidjson::Value& object, const char* key, float fallback) {
    return readMember(object, key, fallback, asFloat);
}

double readDouble(const rapidjson::Value& object, const char* key, double fallback) {
    return readMember(object, key, fallback, asDouble);
}

const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key) {
    // RapidJSON's FindMember asserts on a value that is not an object, so this test has to come
    // first.
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(key);
    // The pointer leads into `object` itself and is good only while its document lives and that
    // member is not moved or removed.
    return it == object.MemberEnd() ? nullptr : &it->value;
}

const rapidjson::Value* readArray(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    if (!member) {
        logMissingMember(key);
        return nullptr;
    }
    // An empty array passes and returns non-null, so callers can tell it from a missing one.
    if (!member->IsArray()) {
        logWrongType(key, "an array");
        return nullptr;
    }
    return member;
}

const rapidjson::Value* readObject(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* member = findMember(object, key);
    if (!member) {
        logMissingMember(key);
        return nullptr;
    }
    if (!member->IsObject()) {
        logWrongType(key, "an object");
        return nullptr;
    }
    return member;
}

std::vector<int> readIntArray(const rapidjson::Value& object, const char* key) {
    const rapidjson::Value* array = readArray(object, key);
    // On null readArray has already logged the reason, so nothing more is logged here.
    return array ? intsOf(*array, key) : std::vector<int>();
}

std::vector<int> asIntArray(const rapidjson::Value& value, const char* what) {
    if (value.IsArray()) return intsOf(value, what);
    logWrongType(what, "an array");
    return {};
}

std::string compactJson(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // Accept walks the value and feeds each part to the writer, which adds no whitespace: { "a" :
    // 1 } becomes {"a":1}.
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}
