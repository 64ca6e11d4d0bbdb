/*
 * Exercises the JSON read helpers, which return a fallback and write a "JsonRead:" log line when a
 * value is missing, of the wrong type or out of range. A table runs each typed member read against
 * small documents, and later tests cover element reads, integer arrays, and object and array
 * lookups. The log recorder is shared state, so it is cleared before the checks that depend on
 * what was logged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Utils/JsonRead.h"
#include "pf/base/Log.h"
#include "support/JsonText.h"

namespace {

using pf::test::parseJsonText;

// One member read: the member's JSON, what the read returns (as text), and whether a
// "JsonRead:" log line is written.
struct Case {
    const char* member;
    // Receives the whole parsed document, not the member, and returns text so that reads of
    // different types fit one table.
    std::function<std::string(const rapidjson::Value&)> read;
    std::string expected;
    bool logs;
};

std::string text(long long n) { return std::to_string(n); }

}  // namespace

TEST(JsonRead, TypedMemberReadsGiveTheFallbackAndLogOnMissingWrongTypeOrOutOfRange) {
    // The fallbacks in these lambdas differ from what the good rows hold, so a returned fallback
    // cannot pass for a value that was read.
    const auto i = [](const rapidjson::Value& o) { return text(readInt(o, "k", -7)); };
    const auto i64 = [](const rapidjson::Value& o) { return text(readInt64(o, "k", -7)); };
    const auto u64 = [](const rapidjson::Value& o) { return std::to_string(readUint64(o, "k", 7)); };
    const auto s = [](const rapidjson::Value& o) { return readString(o, "k", "dflt"); };
    const auto b = [](const rapidjson::Value& o) { return std::string(readBool(o, "k", true) ? "T" : "F"); };
    const auto f = [](const rapidjson::Value& o) { return std::to_string(readFloat(o, "k", -1.0f)); };
    // The integer rows sit on the type limits: 2147483648 is one above the largest int and
    // 9223372036854775808 one above the largest int64, so both give -7. 4.0 is refused as an int
    // because the parser keeps it as a double, while the integer 3 is accepted as a float. An
    // empty string is a valid value and logs nothing. The last row has an array as its root, which
    // counts as a missing member.
    const std::vector<Case> cases = {
        {R"({"k": 42})", i, "42", false},
        {R"({"k": -2147483648})", i, "-2147483648", false},
        {R"({"k": 2147483648})", i, "-7", true},
        {R"({"k": "42"})", i, "-7", true},
        {R"({"k": 4.0})", i, "-7", true},
        {R"({"other": 1})", i, "-7", true},
        {R"({"k": null})", i, "-7", true},
        {R"({"k": -9223372036854775808})", i64, "-9223372036854775808", false},
        {R"({"k": 9223372036854775808})", i64, "-7", true},
        {R"({"k": 18446744073709551615})", u64, "18446744073709551615", false},
        {R"({"k": 4294967296})", u64, "4294967296", false},
        {R"({"k": -1})", u64, "7", true},
        {R"({"k": true})", u64, "7", true},
        {R"({"k": "text"})", s, "text", false},
        {R"({"k": ""})", s, "", false},
        {R"({"k": 5})", s, "dflt", true},
        {R"({"k": null})", s, "dflt", true},
        {R"({"k": false})", b, "F", false},
        {R"({"k": 0})", b, "T", true},
        {R"({"k": 0.5})", f, std::to_string(0.5f), false},
        {R"({"k": 3})", f, std::to_string(3.0f), false},
        {R"({"k": "0.5"})", f, std::to_string(-1.0f), true},
        {R"([1, 2])", i, "-7", true},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier row would satisfy or spoil the check of the
        // current one.
        pf::LogRecorder::clear();
        const rapidjson::Document doc = parseJsonText(c.member);
        EXPECT_EQ(c.read(doc), c.expected) << c.member;
        EXPECT_EQ(pf::LogRecorder::contains("JsonRead: "), c.logs) << c.member;
    }
}

TEST(JsonRead, ValueReadsNameTheValueInTheLogLine) {
    const rapidjson::Document doc = parseJsonText(R"([7, "x", 5000000000])");
    pf::LogRecorder::clear();
    EXPECT_EQ(asInt(doc[0], "list[0]"), 7);
    EXPECT_FALSE(pf::LogRecorder::contains("JsonRead: "));
    EXPECT_EQ(asInt(doc[1], "list[1]", 3), 3);
    EXPECT_TRUE(pf::LogRecorder::contains("\"list[1]\" is not an integer"));
    // No fallback is passed here, so the result is the default, 0. The same element fits an int64
    // and is read whole below.
    EXPECT_EQ(asInt(doc[2], "list[2]"), 0);
    EXPECT_TRUE(pf::LogRecorder::contains("\"list[2]\" is out of the int range"));
    EXPECT_EQ(asInt64(doc[2], "big"), 5000000000LL);
    EXPECT_EQ(asString(doc[1], "s"), "x");
}

TEST(JsonRead, IntArraysReadEachElementTypedAndMissingArraysAreEmpty) {
    const rapidjson::Document doc = parseJsonText(R"({"ids": [1, "two", 3, 4.5], "notArray": 5})");
    // A bad element becomes 0 instead of being dropped, so the others keep their index: "two" and
    // 4.5 turn into the zeros at positions 1 and 3.
    EXPECT_EQ(readIntArray(doc, "ids"), (std::vector<int>{1, 0, 3, 0}));
    pf::LogRecorder::clear();
    EXPECT_TRUE(readIntArray(doc, "notArray").empty());
    EXPECT_TRUE(pf::LogRecorder::contains("\"notArray\" is not an array"));
    pf::LogRecorder::clear();
    EXPECT_TRUE(readIntArray(doc, "absent").empty());
    EXPECT_TRUE(pf::LogRecorder::contains("member \"absent\" is missing"));
    EXPECT_TRUE(asIntArray(doc["notArray"], "notArray").empty());
}

TEST(JsonRead, FindMemberIsSilentAndObjectAndArrayReadsCheckTheType) {
    const rapidjson::Document doc = parseJsonText(R"({"o": {"a": 1}, "a": [1], "n": null})");
    pf::LogRecorder::clear();
    EXPECT_EQ(findMember(doc, "absent"), nullptr);
    // The value searched here is an array; asking it for a member gives null.
    EXPECT_EQ(findMember(doc["a"], "x"), nullptr);
    // A member holding JSON null is still found, so null from findMember means absent. The
    // assertion stops the test before the pointer is used.
    ASSERT_NE(findMember(doc, "n"), nullptr);
    EXPECT_TRUE(findMember(doc, "n")->IsNull());
    // Has to come before the typed reads below, since the mismatches among them write log lines.
    EXPECT_TRUE(pf::LogRecorder::lines().empty());
    ASSERT_NE(readObject(doc, "o"), nullptr);
    EXPECT_EQ(readInt(*readObject(doc, "o"), "a"), 1);
    EXPECT_EQ(readObject(doc, "a"), nullptr);
    ASSERT_NE(readArray(doc, "a"), nullptr);
    EXPECT_EQ(readArray(doc, "o"), nullptr);
    // Present but null is not enough for an array read.
    EXPECT_EQ(readArray(doc, "n"), nullptr);
    EXPECT_TRUE(pf::LogRecorder::contains("\"o\" is not an array"));
}
