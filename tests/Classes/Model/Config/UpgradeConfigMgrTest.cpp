/*
 * Checks the level table, which maps a level to the experience it needs and the highest bet id it
 * allows. Most tests write rows with levelRows(), call init() and read the rows back by level. A
 * lookup is not free of side effects: asking for a missing level adds a zero row, which can raise
 * getMaxLevel(). A table that holds rows is not read again, while an empty one is.
 */
#include "ConfigFixture.h"
#include "Model/Config/UpgradeConfigMgr.h"

namespace {

using UpgradeConfigMgrTest = ConfigFixture;

// Levels run from 1 without a gap, with Exp 100 times the level. MaxBetId goes up by one after
// five levels: 1 to 5 give 1, 6 gives 10 / 5 = 2, and 50 gives 54 / 5 = 10.
std::string levelRows(int count) {
    std::string json = "{";
    for (int level = 1; level <= count; ++level) {
        if (level > 1) json += ",";
        json += "\"" + std::to_string(level) + "\": {\"Exp\": " + std::to_string(level * 100) +
                ", \"MaxBetId\": " + std::to_string((level + 4) / 5) + "}";
    }
    return json + "}";
}

}  // namespace

TEST_F(UpgradeConfigMgrTest, ReadsLevelsUpToTheFirstGap) {
    write("Config/Upgrade.json", levelRows(50));
    UpgradeConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.getMaxLevel(), 50);
    EXPECT_EQ(table.get(1).exp, 100);
    EXPECT_EQ(table.get(1).maxBetId, 1);
    EXPECT_EQ(table.get(50).exp, 5000);
    EXPECT_EQ(table.get(50).maxBetId, 10);
    EXPECT_FALSE(anyAssertion());
}

TEST_F(UpgradeConfigMgrTest, MissingLevelAssertsAndAddsZeroRow) {
    write("Config/Upgrade.json", levelRows(3));
    UpgradeConfigMgr table;
    ASSERT_TRUE(table.init());
    const UpgradeConfig& row = table.get(9);
    EXPECT_EQ(row.exp, 0);
    EXPECT_EQ(row.maxBetId, 0);
    EXPECT_TRUE(asserted("get", ""));
    // Three rows were loaded and one was added, so this is the highest level held and not the
    // number of rows.
    EXPECT_EQ(table.getMaxLevel(), 9);  // the added row counts
}

TEST_F(UpgradeConfigMgrTest, WrongTypedFieldReadsZeroAndLogs) {
    write("Config/Upgrade.json", R"({"1": {"Exp": "many", "MaxBetId": 2}, "2": {"MaxBetId": 3.5}})");
    UpgradeConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.get(1).exp, 0);
    EXPECT_EQ(table.get(1).maxBetId, 2);
    // A missing key and a wrong type both give 0, with different log lines. The row is stored
    // either way, so level 2 is found.
    EXPECT_EQ(table.get(2).exp, 0);
    EXPECT_EQ(table.get(2).maxBetId, 0);
    EXPECT_TRUE(logged("JsonRead: \"Exp\" is not an integer, default used"));
    EXPECT_TRUE(logged("JsonRead: member \"Exp\" is missing, default used"));
}

TEST_F(UpgradeConfigMgrTest, ParseErrorFailsAndIsRetriedLater) {
    write("Config/Upgrade.json", "{\"1\": {\"Exp\": 5,");
    UpgradeConfigMgr table;
    EXPECT_FALSE(table.init());
    EXPECT_TRUE(asserted("init", ""));
    // The failed parse leaves no rows, and this is why the next init() reads the file again.
    EXPECT_EQ(table.getMaxLevel(), 0);
    write("Config/Upgrade.json", levelRows(2));
    EXPECT_TRUE(table.init());
    EXPECT_EQ(table.getMaxLevel(), 2);
}

TEST_F(UpgradeConfigMgrTest, TableWithRowsIsNotReadAgain) {
    write("Config/Upgrade.json", levelRows(2));
    UpgradeConfigMgr table;
    ASSERT_TRUE(table.init());
    write("Config/Upgrade.json", levelRows(7));
    EXPECT_TRUE(table.init());
    EXPECT_EQ(table.getMaxLevel(), 2);
}

TEST_F(UpgradeConfigMgrTest, ShippedTableHasRisingNeeds) {
    UpgradeConfigMgr table;
    ASSERT_TRUE(table.init());
    ASSERT_GE(table.getMaxLevel(), 50);
    // Each level asked for lies between 1 and the maximum, so the loop itself adds no rows and its
    // end does not move.
    for (int level = 2; level <= table.getMaxLevel(); ++level) {
        EXPECT_GT(table.get(level).exp, table.get(level - 1).exp) << level;
        // The bet limit may stay the same from one level to the next, while the experience needed
        // must rise strictly.
        EXPECT_GE(table.get(level).maxBetId, table.get(level - 1).maxBetId) << level;
    }
    EXPECT_GE(table.get(1).maxBetId, 1);
    EXPECT_FALSE(anyAssertion());
}

TEST_F(UpgradeConfigMgrTest, AccessorGivesOneInstance) {
    EXPECT_EQ(GetUpgradeConfigMgr(), GetUpgradeConfigMgr());
}
