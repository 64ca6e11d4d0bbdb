/*
 * Compares pf::parseJson with RapidJSON's own parse and then tests what it adds: a cap on nesting
 * depth. For ordinary text, valid or not, both must agree on the value, the error code and the
 * offset. Text nested deeper than kJsonDepthLimit must end with a termination error and a null
 * document. The helpers build nested text and write values back out, so that documents can be
 * compared as strings.
 */
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "pf/base/JsonParse.h"

namespace {

// Wraps the number 1 in depth repeats of open and close: "[", "]" and 2 give [[1]]. The extra byte
// reserved is for that 1.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * depth + 1);
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// A shallow array of 80 small members and a string of brackets: far more opening
// brackets than levels.
std::string shallowWithManyBrackets() {
    // The loop adds 80 times 3 = 240 opening brackets, yet nesting never passes four levels. A
    // limit that counted brackets without closing them, or counted those inside the string, would
    // wrongly refuse this text.
    std::string text = "[";
    for (int i = 0; i < 80; ++i) text += R"([{"a":[1]}],)";
    return text + R"("[[{{[[{{"])";
}

// Passing the size keeps any zero bytes in the output, which a plain C string conversion would cut
// off.
std::string written(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

TEST(JsonParse, ValidTextReadsAsTheDefaultParse) {
    const std::vector<std::string> texts = {
        R"({"errorcode":0,"value":{"a":[1,-2,3.5,"x\u00e9",true,false,null],"b":{}}})",
        "18446744073709551615",
        "-9223372036854775808",
        "1e308",
        R"("\ud83d\ude00")",
        "[[[]],{}]",
        shallowWithManyBrackets(),
    };
    for (const std::string& text : texts) {
        rapidjson::Document expected;
        expected.Parse(text.c_str());
        ASSERT_FALSE(expected.HasParseError()) << text;
        rapidjson::Document document;
        EXPECT_TRUE(pf::parseJson(&document, text)) << text;
        EXPECT_EQ(written(document), written(expected)) << text;
    }
}

TEST(JsonParse, InvalidTextFailsAsTheDefaultParseAndLeavesNull) {
    const std::vector<std::string> texts = {"",         "<html>502</html>", R"({"a":[1,2)",
                                            "\xff\xfe", R"({"a" 1})",       "1 2"};
    for (const std::string& text : texts) {
        rapidjson::Document expected;
        expected.Parse(text.c_str(), text.size());
        rapidjson::Document document;
        // The document starts as an object, so finding null afterwards proves that the failed
        // parse reset it.
        document.SetObject();
        const rapidjson::ParseResult result = pf::parseJson(&document, text);
        EXPECT_EQ(result.Code(), expected.GetParseError()) << text;
        EXPECT_EQ(result.Offset(), expected.GetErrorOffset()) << text;
        EXPECT_TRUE(document.IsNull()) << text;
    }
}

TEST(JsonParse, ReadsOnlyTheGivenLength) {
    const char text[] = "[1,2]garbage";
    rapidjson::Document document;
    // The first five characters are exactly [1,2]; reading one more would meet the garbage and
    // fail.
    ASSERT_TRUE(pf::parseJson(&document, text, 5));
    EXPECT_EQ(document.Size(), 2u);
}

struct DepthCase {
    const char* name;
    std::string open, close;
    // Depth that one repeat of open adds; the mixed case opens an array and an object, hence 2.
    int levelsPerStep;
};

TEST(JsonParse, NestingUpToTheLimitReadsAndDeeperIsRefused) {
    const std::vector<DepthCase> cases = {
        {"arrays", "[", "]", 1},
        {"objects", R"({"k":)", "}", 1},
        {"mixed", R"([{"k":)", "}]", 2},
    };
    for (const DepthCase& c : cases) {
        // Turns the limit in levels into repeats. With 2 levels per repeat, half as many repeats
        // reach the limit, and one more goes past it.
        const int atLimit = static_cast<int>(pf::kJsonDepthLimit) / c.levelsPerStep;
        rapidjson::Document document;
        const std::string deepest = nested(c.open, c.close, atLimit);
        EXPECT_TRUE(pf::parseJson(&document, deepest)) << c.name;
        EXPECT_EQ(written(document), deepest) << c.name;
        for (const int depth : {atLimit + 1, 100000}) {
            const rapidjson::ParseResult result = pf::parseJson(&document, nested(c.open, c.close, depth));
            EXPECT_EQ(result.Code(), rapidjson::kParseErrorTermination) << c.name << depth;
            EXPECT_TRUE(document.IsNull()) << c.name << depth;
        }
    }
}

TEST(JsonParse, UnclosedDeepNestingIsRefusedWithoutReadingOn) {
    const std::string text(1000000, '[');
    rapidjson::Document document;
    const rapidjson::ParseResult result = pf::parseJson(&document, text);
    EXPECT_EQ(result.Code(), rapidjson::kParseErrorTermination);
    // Offsets count from zero, so the first bracket beyond the limit sits at offset
    // kJsonDepthLimit. Stopping there shows that the rest of the million characters was not read.
    EXPECT_EQ(result.Offset(), pf::kJsonDepthLimit);
}

TEST(JsonParse, InsituParseKeepsStringsInTheText) {
    std::string text = R"({"name":"a\tb","rows":[1,2]})";
    rapidjson::Document document;
    ASSERT_TRUE(pf::parseJsonInsitu(&document, text.data()));
    EXPECT_STREQ(document["name"].GetString(), "a\tb");
    // In-situ parsing decodes strings inside the buffer, so the value's pointer lies within text.
    // The buffer must therefore outlive the document and must not be changed while it is in use.
    EXPECT_GE(document["name"].GetString(), text.data());
    EXPECT_LT(document["name"].GetString(), text.data() + text.size());

    std::string deep = nested("[", "]", 100000);
    EXPECT_EQ(pf::parseJsonInsitu(&document, deep.data()).Code(), rapidjson::kParseErrorTermination);
}

}  // namespace
