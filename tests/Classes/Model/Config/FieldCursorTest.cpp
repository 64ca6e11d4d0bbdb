/*
 * Checks the typed reading of an object's members through a cursor that follows file order and
 * falls back to a search by name. A member that is absent or of the wrong type yields a default
 * (zero, null or empty text) and a log line, so callers need no error path.
 */
#include <gtest/gtest.h>

#include "Model/Config/FieldCursor.h"
#include "pf/base/Log.h"
#include "support/JsonText.h"

using pf::test::parseJsonText;

TEST(FieldCursor, ReadsMembersInFileOrderOrElsewhere) {
    const rapidjson::Document doc =
        parseJsonText(R"({"b": 2, "a": "x", "c": {"k": 1}, "d": [1], "e": 1.5, "f": 7})");
    FieldCursor fields(doc);
    EXPECT_EQ(fields.readString("a"), "x");  // not at the cursor: found by name
    // "b" lies before "a", which was just read, so the search must also reach members ahead of the
    // last one found.
    EXPECT_EQ(fields.readInt("b"), 2);
    EXPECT_NE(fields.readObject("c"), nullptr);
    EXPECT_NE(fields.readArray("d"), nullptr);
    EXPECT_FLOAT_EQ(fields.readFloat("e"), 1.5f);
    EXPECT_EQ(fields.readUint64("f"), 7u);
}

TEST(FieldCursor, MissingOrWrongTypedMembersReadDefaultsAndLog) {
    pf::LogRecorder::clear();
    const rapidjson::Document doc = parseJsonText(R"({"n": "1", "o": 3, "a": {}, "u": -1})");
    FieldCursor fields(doc);
    EXPECT_EQ(fields.readInt("n"), 0);
    EXPECT_EQ(fields.readObject("o"), nullptr);
    EXPECT_EQ(fields.readArray("a"), nullptr);
    EXPECT_EQ(fields.readUint64("u"), 0u);
    EXPECT_EQ(fields.readString("missing"), "");
    EXPECT_TRUE(pf::LogRecorder::contains("JsonRead: \"n\" is not an integer, default used"));
    EXPECT_TRUE(pf::LogRecorder::contains("JsonRead: member \"missing\" is missing, default used"));
    EXPECT_TRUE(pf::LogRecorder::contains("JsonRead: \"u\" is out of the uint64 range, default used"));
}

TEST(FieldCursor, NonObjectReadsAsMissing) {
    // An array has no named members, so the reads must give defaults instead of treating it as an
    // object.
    const rapidjson::Document doc = parseJsonText("[1, 2]");
    FieldCursor fields(doc);
    EXPECT_EQ(fields.readInt("a"), 0);
    EXPECT_EQ(fields.readObject("a"), nullptr);
}
