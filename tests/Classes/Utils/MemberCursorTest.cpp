/*
 * Checks a reader that looks up members of one JSON object and remembers where the last hit was.
 * Reads may come in any order and may repeat, because a search that reaches the end wraps around
 * to the start. Typed reads fall back and log as the plain JSON helpers do, while a bare find
 * stays silent.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utils/MemberCursor.h"
#include "pf/base/Log.h"
#include "support/JsonText.h"

namespace {

using pf::test::parseJsonText;

TEST(MemberCursor, FindsEveryMemberInAnyOrderAndRepeatedly) {
    const rapidjson::Document doc = parseJsonText(R"({"a":1,"b":"two","c":true,"d":4.5,"e":5000000000})");
    MemberCursor members(doc);
    EXPECT_EQ(members.readString("b"), "two");
    EXPECT_EQ(members.readInt("a"), 1);  // before the last hit: found by wrapping around
    EXPECT_EQ(members.readInt64("e"), 5000000000);
    EXPECT_TRUE(members.readBool("c"));
    EXPECT_EQ(members.readFloat("d"), 4.5f);
    EXPECT_EQ(members.readFloat("d"), 4.5f);  // the member just read
    EXPECT_EQ(members.readInt("a"), 1);
    // An absent name must end the search after one full round and not keep wrapping.
    EXPECT_EQ(members.find("f"), nullptr);
}

TEST(MemberCursor, MissingOrWrongTypedMembersGiveTheFallbackWithALogLine) {
    struct Case {
        const char* json;
        std::string log;
    };
    // The last row guards the name comparison: "nn" begins with "n" and "m" has the same length,
    // yet neither may match. An array as the root has no members, so it is reported as missing.
    const Case cases[] = {
        {R"({"x":1})", "JsonRead: member \"n\" is missing, default used"},
        {R"({"n":"7"})", "JsonRead: \"n\" is not an integer, default used"},
        {R"({"n":5000000000})", "JsonRead: \"n\" is out of the int range, default used"},
        {R"([1,2])", "JsonRead: member \"n\" is missing, default used"},
        {R"({"nn":7,"m":7})", "JsonRead: member \"n\" is missing, default used"},
    };
    for (const Case& c : cases) {
        // Two messages recur in the table, so an old line could hide a missing one.
        pf::LogRecorder::clear();
        const rapidjson::Document doc = parseJsonText(c.json);
        MemberCursor members(doc);
        EXPECT_EQ(members.readInt("n", -3), -3) << c.json;
        EXPECT_TRUE(pf::LogRecorder::contains(c.log)) << c.json;
    }
}

TEST(MemberCursor, FindIsSilent) {
    pf::LogRecorder::clear();
    const rapidjson::Document doc = parseJsonText(R"({"a":1})");
    MemberCursor members(doc);
    EXPECT_EQ(members.find("b"), nullptr);
    ASSERT_NE(members.find("a"), nullptr);
    // Covers both the miss and the hit above.
    EXPECT_FALSE(pf::LogRecorder::contains("JsonRead"));
}

}  // namespace
