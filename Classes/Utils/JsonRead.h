#pragma once
// Typed reads of server replies and table files. A member that is missing, holds another
// JSON type, or holds an integer outside the result's range gives the caller's fallback
// and one log line naming the key ("JsonRead: ..."); nothing here asserts or throws.
// Stateless; safe from any thread. Documents come from pf::parseJson (pf/base/JsonParse.h),
// which bounds their nesting.
//
//   readX(object, key, fallback)  member `key` of `object` (an `object` that is not a
//                                 JSON object reads as if the member were missing)
//   asX(value, what, fallback)    a value itself, e.g. an array element; `what` names it
//                                 in the log line
//
// Types: Int = JSON integer in the int32 range; Int64 / Uint64 = JSON integer in that
// range; String = JSON string; Bool = true/false; Float / Double = any JSON number.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

// The log line of a missing member `key` ("JsonRead: member ... is missing, default used").
void logMissingMember(const char* key);

int readInt(const rapidjson::Value& object, const char* key, int fallback = 0);
std::int64_t readInt64(const rapidjson::Value& object, const char* key, std::int64_t fallback = 0);
std::uint64_t readUint64(const rapidjson::Value& object, const char* key, std::uint64_t fallback = 0);
std::string readString(const rapidjson::Value& object, const char* key, const std::string& fallback = "");
bool readBool(const rapidjson::Value& object, const char* key, bool fallback = false);
float readFloat(const rapidjson::Value& object, const char* key, float fallback = 0.0f);
double readDouble(const rapidjson::Value& object, const char* key, double fallback = 0.0);

int asInt(const rapidjson::Value& value, const char* what, int fallback = 0);
std::int64_t asInt64(const rapidjson::Value& value, const char* what, std::int64_t fallback = 0);
std::uint64_t asUint64(const rapidjson::Value& value, const char* what, std::uint64_t fallback = 0);
std::string asString(const rapidjson::Value& value, const char* what, const std::string& fallback = "");
bool asBool(const rapidjson::Value& value, const char* what, bool fallback = false);
float asFloat(const rapidjson::Value& value, const char* what, float fallback = 0.0f);
double asDouble(const rapidjson::Value& value, const char* what, double fallback = 0.0);

// Member `key` of `object`, or null when `object` is not an object or has no such
// member. Never logs: for optional members.
const rapidjson::Value* findMember(const rapidjson::Value& object, const char* key);
// Member `key` when it is an array / an object; null plus a log line when it is missing
// or of another type.
const rapidjson::Value* readArray(const rapidjson::Value& object, const char* key);
const rapidjson::Value* readObject(const rapidjson::Value& object, const char* key);
// The elements of the array member `key` read by asInt ("key[i]" in log lines); empty,
// with a log line, when the member is missing or not an array.
std::vector<int> readIntArray(const rapidjson::Value& object, const char* key);
// The elements of the array `value` read by asInt; empty, with a log line naming `what`,
// when `value` is not an array.
std::vector<int> asIntArray(const rapidjson::Value& value, const char* what);

// `value` written back as compact JSON text.
std::string compactJson(const rapidjson::Value& value);
