/*
 * Checks that rows are read from id 1 up to the first missing id, that a lookup past the gap
 * answers zero without an assertion, that text which is not JSON makes init() fail, and that the
 * shipped table has a larger multiple at id 10 than at id 1.
 */
#include "ConfigFixture.h"
#include "Model/Config/MultipleConfigMgr.h"

namespace {

using MultipleConfigMgrTest = ConfigFixture;

}  // namespace

TEST_F(MultipleConfigMgrTest, ReadsRowsAndAddsMissingIdsAsZero) {
    write("Config/MultipleConfig.json",
          R"({"1": {"Multiple": 1}, "2": {"Multiple": 5}, "4": {"Multiple": 9}})");
    MultipleConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.get(1).multiple, 1);
    EXPECT_EQ(table.get(2).multiple, 5);
    EXPECT_EQ(table.get(4).multiple, 0);  // after the gap: not read
    EXPECT_FALSE(anyAssertion());
}

TEST_F(MultipleConfigMgrTest, ParseErrorFails) {
    write("Config/MultipleConfig.json", "not json");
    MultipleConfigMgr table;
    EXPECT_FALSE(table.init());
    EXPECT_TRUE(asserted("init", ""));
}

TEST_F(MultipleConfigMgrTest, ShippedTableLoads) {
    MultipleConfigMgr table;
    ASSERT_TRUE(table.init());
    EXPECT_EQ(table.get(1).multiple, 1);
    EXPECT_GT(table.get(10).multiple, table.get(1).multiple);
}
