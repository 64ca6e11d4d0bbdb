/*
 * Exercises pay line tables that are chosen by window shape, rows by reels, and looked up by line
 * id. The tests either load the shipped tables or first write a replacement for one shape, then
 * call init() and compare the row numbers that get() answers for each reel. The replacement has to
 * be written before init(), because a table that already has rows is not expected to change.
 * Failures are seen through the fixture's record of assertions and log lines.
 */
#include <set>
#include <vector>

#include "ConfigFixture.h"
#include "Model/Config/PayLineConfigMgr.h"
#include "Model/Config/PolylineConfigMgr.h"

namespace {

using PayLineConfigMgrTest = ConfigFixture;

// Gives each listed id a "Line" of one row number per reel, cycling through 0, 1 and 2 from id %
// 3. The ids need not be consecutive, which lets a test leave a gap.
std::string lineRows(const std::vector<int>& ids, int reels) {
    std::string json = "{";
    for (int id : ids) {
        json += "\"" + std::to_string(id) + "\": {\"Line\": [";
        for (int reel = 0; reel < reels; ++reel) json += (reel ? ", " : "") + std::to_string((id + reel) % 3);
        json += "]},";
    }
    // Turns the last row's trailing comma into the closing brace. At least one id is needed, or
    // the opening brace would be overwritten.
    json.back() = '}';
    return json;
}

}  // namespace

TEST_F(PayLineConfigMgrTest, ShippedTablesHaveLinesOverTheirWindows) {
    struct Case {
        int rows, reels;
        std::size_t lines;
    };
    const Case cases[] = {{3, 5, 25}, {4, 5, 40}, {3, 3, 8}};
    PayLineConfigMgr table;
    ASSERT_TRUE(table.init());
    for (const Case& c : cases) {
        std::set<std::vector<int>> distinct;
        for (int id = 1; id <= static_cast<int>(c.lines); ++id) {
            const PayLineConfig line = table.get(id, c.rows, c.reels);
            ASSERT_EQ(line.cells.size(), static_cast<std::size_t>(c.reels)) << id;
            for (int row : line.cells) {
                EXPECT_GE(row, 0);
                EXPECT_LT(row, c.rows);
            }
            // The set drops repeats, so its final size equals the line count if no two lines of
            // this shape are the same.
            distinct.insert(line.cells);
        }
        EXPECT_EQ(distinct.size(), c.lines);
    }
    EXPECT_EQ(table.get(1, 3, 5).cells, std::vector<int>(5, 1));  // line 1: the middle row
    EXPECT_FALSE(anyAssertion());
}

TEST_F(PayLineConfigMgrTest, UnknownShapeAnswersOneCellLine) {
    PayLineConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.get(1, 5, 5).cells, std::vector<int>{0});
    EXPECT_TRUE(asserted("get", ""));
}

TEST_F(PayLineConfigMgrTest, UnknownLineAssertsNotFoundPayline) {
    PayLineConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_TRUE(table.get(30, 3, 5).cells.empty());
    EXPECT_TRUE(asserted("get", "not found payline"));
}

TEST_F(PayLineConfigMgrTest, RowsAfterAGapAreNotRead) {
    std::vector<int> ids;
    for (int id = 1; id <= 20; ++id) ids.push_back(id);
    ids.push_back(22);
    write("Config/L3C5.json", lineRows(ids, 5));
    PayLineConfigMgr table;
    ASSERT_TRUE(table.init());
    // Id 20 starts at 20 % 3 = 2 and then wraps: 2, 0, 1, 2, 0.
    EXPECT_EQ(table.get(20, 3, 5).cells, (std::vector<int>{2, 0, 1, 2, 0}));
    EXPECT_FALSE(anyAssertion());
    EXPECT_TRUE(table.get(22, 3, 5).cells.empty());
    EXPECT_TRUE(asserted("get", "not found payline"));
}

TEST_F(PayLineConfigMgrTest, BrokenFirstTableLeavesAllEmptyAndPolylinesStillLoad) {
    write("Config/L3C5.json", "{\"1\": {\"Line\": [1, 1");
    PayLineConfigMgr table;
    EXPECT_FALSE(table.init());
    EXPECT_TRUE(asserted("init", ""));
    EXPECT_TRUE(logged(",config name = Config/L3C5.json"));
    EXPECT_TRUE(table.get(1, 4, 5).cells.empty());  // later shapes not read
    EXPECT_TRUE(table.get(1, 3, 3).cells.empty());
    PolylineConfigMgr drawings;
    EXPECT_TRUE(drawings.init());
    EXPECT_FALSE(drawings.get(1, 3, 5).points.empty());

    // Two rows are enough here, since the later lookup in this shape asks for id 2.
    write("Config/L3C5.json", lineRows({1, 2}, 5));
    EXPECT_TRUE(table.init());  // the empty tables are tried again
    EXPECT_EQ(table.get(2, 3, 5).cells.size(), 5u);
    EXPECT_EQ(table.get(1, 4, 5).cells.size(), 5u);
}

TEST_F(PayLineConfigMgrTest, WrongTypedCellsReadZero) {
    write("Config/L3C3.json", R"({"1": {"Line": [2, "1", 1.5]}, "2": {"Line": 7}})");
    PayLineConfigMgr table;
    ASSERT_TRUE(table.init());
    // The string and the fraction each become 0 but keep their place, so later cells stay on their
    // own reel. A "Line" that is no array gives an empty line instead, and neither case makes
    // init() fail.
    EXPECT_EQ(table.get(1, 3, 3).cells, (std::vector<int>{2, 0, 0}));
    EXPECT_TRUE(table.get(2, 3, 3).cells.empty());
    EXPECT_TRUE(logged("JsonRead: \"Line\" is not an integer, default used"));
}
