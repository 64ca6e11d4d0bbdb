/*
 * Checks the JSON loader under the config tables: what load accepts and logs, how numbered rows
 * are walked, and how a member is found by its numeric id. Tests write a small file, load it into
 * a ConfigDocument and inspect the parsed document. A failed load returns false and logs, but
 * raises no assertion, which is left to the calling table.
 */
#include <utility>
#include <vector>

#include "ConfigFixture.h"
#include "Model/Config/ConfigDocument.h"

namespace {

using ConfigDocumentTest = ConfigFixture;

// Keeps the ids in the order the callback receives them, so comparing the vectors checks the order
// of the walk as well as the rows it reached.
std::vector<int> rowIds(ConfigDocument& file) {
    std::vector<int> ids;
    ConfigDocument::forEachKeyedRow(file.document(),
                                    [&ids](int id, const rapidjson::Value&) { ids.push_back(id); });
    return ids;
}

}  // namespace

TEST_F(ConfigDocumentTest, KeyedRowsRunFromOneToTheFirstGap) {
    struct Case {
        const char* json;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {R"({"1": {}, "2": {}, "3": {}})", {1, 2, 3}},
        {R"({"1": {}, "2": {}, "4": {}})", {1, 2}},
        {R"({"3": {}, "1": {}, "2": {}})", {1, 2, 3}},  // out of file order
        {R"({"x": {}, "1": {}, "01": {}})", {1}},       // other names ignored
        {R"({"01": {}, "2": {}})", {}},                 // leading zero is not row 1
        {R"({"0": {}, "2": {}})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        write("Config/Rows.json", c.json);
        ConfigDocument file;
        ASSERT_TRUE(file.load("Config/Rows.json")) << c.json;
        EXPECT_EQ(rowIds(file), c.ids) << c.json;
    }
}

TEST_F(ConfigDocumentTest, ParseErrorLogsCodeAndPath) {
    write("Config/Broken.json", "{\"1\": ");
    ConfigDocument file;
    EXPECT_FALSE(file.load("Config/Broken.json"));
    EXPECT_TRUE(logged("解析json出错:"));
    EXPECT_TRUE(logged(",config name = Config/Broken.json"));
    EXPECT_FALSE(anyAssertion());  // the caller reports it
}

TEST_F(ConfigDocumentTest, MissingFileReadsAsEmptyText) {
    ConfigDocument file;
    EXPECT_FALSE(file.load("Config/NoSuchTable.json"));
    // A missing file gives the same result as an empty one: the parser sees empty text and reports
    // its document-empty code, whose number is part of the logged line.
    const std::string line = "解析json出错:" + std::to_string(rapidjson::kParseErrorDocumentEmpty) +
                             ",config name = Config/NoSuchTable.json";
    EXPECT_TRUE(logged(line));
}

TEST_F(ConfigDocumentTest, RootThatIsNotAnObjectFails) {
    // All four texts are valid JSON, so parsing succeeds and the failure comes from the check on
    // the root's type.
    for (const char* json : {"[1, 2]", "17", "\"text\"", "null"}) {
        write("Config/Root.json", json);
        ConfigDocument file;
        EXPECT_FALSE(file.load("Config/Root.json")) << json;
    }
    EXPECT_TRUE(logged("config root is not an object, config name = Config/Root.json"));
}

TEST_F(ConfigDocumentTest, FindIdMemberUsesHintOrName) {
    write("Config/Ids.json", R"({"5": 50, "0": 0, "12": 120})");
    ConfigDocument file;
    ASSERT_TRUE(file.load("Config/Ids.json"));
    const rapidjson::Value& root = file.document();
    // The members sit at positions 0 ("5"), 1 ("0") and 2 ("12"). For id 12 only hint 2 is right;
    // 0 and 1 point at other members and 99 lies past the end, so these must fall back to the
    // search by name.
    for (unsigned hint : {0u, 1u, 2u, 99u}) {
        // An assertion rather than an expectation, because the next line dereferences the result.
        ASSERT_NE(ConfigDocument::findIdMember(root, 12, hint), nullptr);
        EXPECT_EQ(ConfigDocument::findIdMember(root, 12, hint)->GetInt(), 120);
        EXPECT_EQ(ConfigDocument::findIdMember(root, 0, hint)->GetInt(), 0);
        EXPECT_EQ(ConfigDocument::findIdMember(root, 1, hint), nullptr);
    }
    EXPECT_EQ(ConfigDocument::findIdMember(root, -5, 0), nullptr);
}
