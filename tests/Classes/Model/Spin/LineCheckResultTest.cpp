/*
 * Checks how LineCheckResult turns one win entry of a spin reply into a record. An entry carries
 * either a single pay line or a list of active positions per reel, chosen by IsSingleLineResult,
 * and the tests cover both forms. They go through read(), which reports refusal by returning
 * false, or through the constructor that takes the JSON value. The log recorder is used as well,
 * to compare value logging with the kLogsValues setting.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Model/Spin/LineCheckResult.h"
#include "pf/base/Log.h"

namespace {

// Document cannot be copied, so it leaves by move. Parse() keeps its own copy of the strings,
// which lets callers pass the text of a temporary.
rapidjson::Document parse(const char* json) {
    rapidjson::Document document;
    document.Parse(json);
    return document;
}

}  // namespace

// PayLineConfig has three cells and IsSlotActive four flags. The reader keeps both as sent;
// comparing their lengths is not its task, and SpinReply drops entries with fewer flags than
// cells.
TEST(LineCheckResult, SingleLineKeepsBothListsInReelOrderEvenWhenTheyDifferInLength) {
    const rapidjson::Document entry = parse(R"({"WinType": 1, "WinMultiple": 5, "SameCount": 3,
        "IsSingleLineResult": true,
        "SingleLineResult": {"LineId": 7, "PayLineConfig": [1, 0, 2], "IsSlotActive": [true, true, false, false]}})");
    LineCheckResult result;
    ASSERT_TRUE(LineCheckResult::read(entry, result));
    EXPECT_EQ(result.winType, LineCheckResult::LINE);
    EXPECT_EQ(result.winMultiple, 5);
    EXPECT_EQ(result.sameCount, 3);
    EXPECT_TRUE(result.isSingleLineResult);
    EXPECT_EQ(result.singleLineResult.lineId, 7);
    EXPECT_EQ(result.singleLineResult.payLineConfig, (std::vector<std::int32_t>{1, 0, 2}));
    EXPECT_EQ(result.singleLineResult.isSlotActive, (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(result.extData.empty());
    // Compared with kLogsValues instead of true, so the test holds whether value logging is
    // switched on or off. The second text comes from the false flags, logged as 0.
    EXPECT_EQ(pf::LogRecorder::contains("winMultiple==5"), LineCheckResult::kLogsValues);
    EXPECT_EQ(pf::LogRecorder::contains("singleLineResult.isSlotActive.push_back==0"),
              LineCheckResult::kLogsValues);
}

// The position in the outer list tells the reel, so an empty inner list must stay: dropping it
// would move the row of the third reel to the second.
TEST(LineCheckResult, AllScreenKeepsAnEmptyInnerList) {
    const rapidjson::Document entry = parse(R"({"WinType": 2, "WinMultiple": 10, "SameCount": 4,
        "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[0, 2], [], [1]]}})");
    const LineCheckResult result(entry);
    EXPECT_EQ(result.winType, LineCheckResult::BONUS);
    EXPECT_FALSE(result.isSingleLineResult);
    EXPECT_EQ(result.allScreenResult.activeIndex, (std::vector<std::vector<std::int32_t>>{{0, 2}, {}, {1}}));
}

// ExtData may be any JSON value and is stored as text written anew without blanks. A string keeps
// its quotes and escapes, so the stored text is itself valid JSON.
TEST(LineCheckResult, ExtDataIsKeptAsCompactJsonText) {
    struct Case {
        const char* extData;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"a": 1, "b": [true, null]})", R"({"a":1,"b":[true,null]})"},
        {R"("x\"y")", R"("x\"y")"},
        {"12", "12"},
    };
    for (const Case& c : cases) {
        const std::string json =
            std::string(R"({"WinType": 3, "WinMultiple": 1, "SameCount": 3, "ExtData": )") + c.extData +
            R"(, "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": []}})";
        const rapidjson::Document entry = parse(json.c_str());
        EXPECT_EQ(LineCheckResult(entry).extData, c.expected) << c.extData;
    }
}

TEST(LineCheckResult, FreshRecordIsNeverPlayedWhateverTheJsonSays) {
    const rapidjson::Document entry =
        parse(R"({"WinType": 3, "WinMultiple": 2, "SameCount": 3, "isPlayed": true,
        "IsPlayed": true, "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": [[1]]}})");
    LineCheckResult result;
    // Set before the read, so the check proves that read() clears the flag and does not merely
    // leave a default in place. Neither spelling of the key in the JSON may set it.
    result.isPlayed = true;
    ASSERT_TRUE(LineCheckResult::read(entry, result));
    EXPECT_FALSE(result.isPlayed);
}

// Except for the first entry, which is no object, each text breaks one rule: a missing key, a text
// or fraction for an integer, 1 for a boolean, an absent SingleLineResult, or a wrong element
// inside a list. One bad element refuses the entire record.
TEST(LineCheckResult, RefusesMissingOrWrongTypedRequiredKeys) {
    const char* const cases[] = {
        R"([1, 2])",
        R"({"WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": false, "AllScreenResult": {"ActiveIndex": []}})",
        R"({"WinType": "1", "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": false,
            "AllScreenResult": {"ActiveIndex": []}})",
        R"({"WinType": 1, "WinMultiple": 1.5, "SameCount": 3, "IsSingleLineResult": false,
            "AllScreenResult": {"ActiveIndex": []}})",
        R"({"WinType": 1, "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": 1,
            "AllScreenResult": {"ActiveIndex": []}})",
        R"({"WinType": 1, "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": true})",
        R"({"WinType": 1, "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": true,
            "SingleLineResult": {"LineId": 1, "PayLineConfig": [0, "1"], "IsSlotActive": [true, true]}})",
        R"({"WinType": 1, "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": true,
            "SingleLineResult": {"LineId": 1, "PayLineConfig": [0], "IsSlotActive": [1]}})",
        R"({"WinType": 1, "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": false,
            "AllScreenResult": {"ActiveIndex": [0]}})",
        R"({"WinType": 1, "WinMultiple": 1, "SameCount": 3, "IsSingleLineResult": false,
            "AllScreenResult": {"ActiveIndex": [[null]]}})",
    };
    for (const char* json : cases) {
        const rapidjson::Document entry = parse(json);
        LineCheckResult result;
        EXPECT_FALSE(LineCheckResult::read(entry, result)) << json;
    }
}
