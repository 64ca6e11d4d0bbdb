/*
 * Checks the table of players: loading it from Config/EasyUser.json, looking players up by id, and
 * writing changed rows out. Reading and writing use different files: init reads the table through
 * the search paths, while set takes that same table's text, changes the given rows and stores the
 * result at writeBackPath. Neither the loaded rows nor the source file change through set.
 */
#include <rapidjson/document.h>

#include "ConfigFixture.h"
#include "Model/Config/EasyUserConfigMgr.h"
#include "Utils/ReadUtils.h"

namespace {

// Removes the write-back file around each test, since a copy left by one test would break another
// that expects no such file.
class EasyUserConfigMgrTest : public ConfigFixture {
protected:
    void SetUp() override {
        ConfigFixture::SetUp();
        pf::FileUtils::getInstance()->removeFile(EasyUserConfigMgr::writeBackPath());
    }
    void TearDown() override {
        pf::FileUtils::getInstance()->removeFile(EasyUserConfigMgr::writeBackPath());
        ConfigFixture::TearDown();
    }
    // Builds a table without any spaces, which the compactness check relies on. Values follow from
    // the id: player 40 gets gold 40000, head picture 40 % 10 = 0 and game 40 % 4 + 1 = 1. The
    // count must be at least 1, because with 0 the opening brace itself would be overwritten.
    static std::string players(int count) {
        std::string json = "{";
        for (int id = 1; id <= count; ++id) {
            json += "\"" + std::to_string(id) + "\":{\"Name\":\"P" + std::to_string(id) +
                    "\",\"Gold\":" + std::to_string(id * 1000) + ",\"HeadPic\":" + std::to_string(id % 10) +
                    ",\"GameID\":" + std::to_string(id % 4 + 1) + "},";
        }
        // Turns the comma after the last row into the closing brace.
        json.back() = '}';
        return json;
    }
    static std::string writtenText() {
        return pf::FileUtils::getInstance()->getStringFromFile(EasyUserConfigMgr::writeBackPath());
    }
};

}  // namespace

TEST_F(EasyUserConfigMgrTest, ReadsPlayersAndMissingIdAddsDefault) {
    write("Config/EasyUser.json", players(40));
    EasyUserConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getEasyUserCount(), 40);
    EXPECT_EQ(table.get(1).name, "P1");
    EXPECT_EQ(table.get(40).gold, 40000u);
    EXPECT_EQ(table.get(40).headPicture, 0);
    EXPECT_EQ(table.get(40).gameId, 1);
    EXPECT_FALSE(anyAssertion());
    // Looking up an unknown id is not a pure read: it asserts and adds an empty row, so the count
    // goes from 40 to 41.
    const EasyUserConfig& added = table.get(41);
    EXPECT_TRUE(asserted("get", ""));
    EXPECT_EQ(added.name, "");
    EXPECT_EQ(added.gold, 0u);
    EXPECT_EQ(table.getEasyUserCount(), 41);
}

TEST_F(EasyUserConfigMgrTest, GoldBeyondThirtyTwoBitsIsExact) {
    write("Config/EasyUser.json",
          R"({"1": {"Name": "Rich", "Gold": 18446744073709551615, "HeadPic": 2, "GameID": 3},)"
          R"( "2": {"Name": "Neg", "Gold": -5, "HeadPic": "x", "GameID": 3}})");
    EasyUserConfigMgr table;
    ASSERT_TRUE(table.init());
    // This is 2^64 - 1, the largest value the field can hold; a detour through double would round
    // it. The -5 of player 2 does not fit an unsigned type and reads as 0.
    EXPECT_EQ(table.get(1).gold, 18446744073709551615ull);
    EXPECT_EQ(table.get(2).gold, 0u);
    EXPECT_EQ(table.get(2).headPicture, 0);
    EXPECT_TRUE(logged("JsonRead: \"Gold\" is out of the uint64 range, default used"));
}

// A failed init leaves no rows behind, so the next call reads the file again and picks up the
// corrected text.
TEST_F(EasyUserConfigMgrTest, ParseErrorLeavesTableEmptyAndIsRetried) {
    write("Config/EasyUser.json", "{\"1\":");
    EasyUserConfigMgr table;
    EXPECT_FALSE(table.init());
    EXPECT_TRUE(asserted("init", ""));
    EXPECT_EQ(table.getEasyUserCount(), 0);
    write("Config/EasyUser.json", players(3));
    EXPECT_TRUE(table.init());
    EXPECT_EQ(table.getEasyUserCount(), 3);
}

TEST_F(EasyUserConfigMgrTest, SetWritesChangedRowsUnderTheWritablePath) {
    write("Config/EasyUser.json", players(8));
    EasyUserConfigMgr table;
    ASSERT_TRUE(table.init());
    // Ids and rows pair up by position: 3 takes gold 5000000000, 7 takes 1, and 99 has no row in a
    // file of eight. The name "Ignored" is not written, so row 3 keeps "P3".
    table.set({3, 7, 99}, {EasyUserConfig{"Ignored", 5000000000ull, 9, 6}, EasyUserConfig{"", 1, 2, 3},
                           EasyUserConfig{"", 4, 4, 4}});

    const std::string text = writtenText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find(' '), std::string::npos);  // compact
    EXPECT_TRUE(logged(text));
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    ASSERT_TRUE(doc.IsObject());
    EXPECT_EQ(doc.MemberCount(), 8u);  // id 99 skipped
    EXPECT_STREQ(doc["3"]["Name"].GetString(), "P3");
    EXPECT_EQ(doc["3"]["Gold"].GetUint64(), 5000000000ull);
    EXPECT_EQ(doc["3"]["HeadPic"].GetInt(), 9);
    EXPECT_EQ(doc["3"]["GameID"].GetInt(), 6);
    EXPECT_EQ(doc["7"]["Gold"].GetUint64(), 1u);
    EXPECT_EQ(doc["4"]["Gold"].GetUint64(), 4000u);                     // other rows as in the file
    // Offset 1 is right behind the opening brace, so row 1 is still first and its members keep
    // their order.
    EXPECT_EQ(text.find("\"1\":{\"Name\":\"P1\",\"Gold\":1000,"), 1u);  // document order kept

    EXPECT_EQ(table.get(3).gold, 3000u);  // memory unchanged
    EasyUserConfigMgr fresh;
    ASSERT_TRUE(fresh.init());
    EXPECT_EQ(fresh.get(3).gold, 3000u);  // init reads only the packaged table
    EXPECT_EQ(ReadUtils::getInstance()->readConfigFromFile("Config/EasyUser.json"), players(8));
}

TEST_F(EasyUserConfigMgrTest, SetOnBrokenFileWritesNothing) {
    write("Config/EasyUser.json", "[");
    EasyUserConfigMgr table;
    // No init comes before this call: set reads the file itself, and when that does not parse it
    // asserts and leaves the disk alone.
    table.set({1}, {EasyUserConfig{"", 1, 1, 1}});
    EXPECT_TRUE(asserted("set", ""));
    EXPECT_FALSE(pf::FileUtils::getInstance()->isFileExist(EasyUserConfigMgr::writeBackPath()));
}

// Writes no table of its own, so init finds the one in the regular resources.
TEST_F(EasyUserConfigMgrTest, ShippedTableHasPlayersWithoutGaps) {
    EasyUserConfigMgr table;
    ASSERT_TRUE(table.init());
    ASSERT_GE(table.getEasyUserCount(), 100);
    for (int id = 1; id <= table.getEasyUserCount(); ++id) {
        const EasyUserConfig& player = table.get(static_cast<unsigned>(id));
        EXPECT_FALSE(player.name.empty()) << id;
        EXPECT_GT(player.gold, 0u) << id;
        EXPECT_GT(player.gameId, 0) << id;
    }
    // A lookup of a missing id would have asserted, so an empty result here shows that each id
    // from 1 to the count has a row. The next check shows that no field fell back to its default.
    EXPECT_FALSE(anyAssertion());
    EXPECT_FALSE(logged("JsonRead:"));
}
