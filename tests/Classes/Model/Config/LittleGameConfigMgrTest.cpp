/*
 * Checks a table that is filled one entry at a time: init loads the entry for an id and a machine
 * number, and get returns it for the same pair. Lookups do not load anything, so an entry whose
 * init failed or was not called answers with zeros and an assertion.
 */
#include "ConfigFixture.h"
#include "Model/Config/LittleGameConfigMgr.h"

namespace {

using LittleGameConfigMgrTest = ConfigFixture;

// Entries are found by name, so the gaps at 2 and 4 do not hide 3 and 5. Entry 3 lacks the
// multiple and entry 5 holds text where a number belongs.
constexpr char kEntries[] =
    R"({"1": {"BonusType": 4, "SpecialItemMultiple": 6}, "3": {"BonusType": 2}, "5": {"BonusType": "x"}})";

}  // namespace

TEST_F(LittleGameConfigMgrTest, ReadsEntryWithAndWithoutSpecialMultiple) {
    write("GameRes/Game301/Config/LittleGameConfig.json", kEntries);
    LittleGameConfigMgr table;
    ASSERT_TRUE(table.init(1, 301));
    ASSERT_TRUE(table.init(3, 301));
    EXPECT_EQ(table.get(1, 301).id, 1);
    EXPECT_EQ(table.get(1, 301).bonusType, 4);
    EXPECT_EQ(table.get(1, 301).specialItemMultiple, 6);
    EXPECT_EQ(table.get(3, 301).id, 3);
    EXPECT_EQ(table.get(3, 301).bonusType, 2);
    EXPECT_EQ(table.get(3, 301).specialItemMultiple, 0);
    EXPECT_FALSE(anyAssertion());
}

TEST_F(LittleGameConfigMgrTest, MissingEntryFailsAndLookupAssertsZeros) {
    write("GameRes/Game302/Config/LittleGameConfig.json", kEntries);
    LittleGameConfigMgr table;
    EXPECT_FALSE(table.init(2, 302));
    EXPECT_TRUE(logged("little game entry 2 is missing"));
    const LittleGameConfig& entry = table.get(2, 302);
    EXPECT_EQ(entry.id, 0);
    EXPECT_EQ(entry.bonusType, 0);
    EXPECT_EQ(entry.specialItemMultiple, 0);
    EXPECT_TRUE(asserted("get", ""));
    // Empties the log so that the next check sees only the assertion of the second lookup.
    pf::LogRecorder::clear();
    table.get(1, 999);  // machine never loaded
    EXPECT_TRUE(asserted("get", ""));
}

TEST_F(LittleGameConfigMgrTest, WrongTypedBonusTypeReadsZero) {
    write("GameRes/Game303/Config/LittleGameConfig.json", kEntries);
    LittleGameConfigMgr table;
    // A field of the wrong type does not fail the load; the entry is stored with 0 in its place.
    ASSERT_TRUE(table.init(5, 303));
    EXPECT_EQ(table.get(5, 303).bonusType, 0);
    EXPECT_TRUE(logged("JsonRead: \"BonusType\" is not an integer, default used"));
}

TEST_F(LittleGameConfigMgrTest, StoredEntryIsNotReadAgain) {
    write("GameRes/Game304/Config/LittleGameConfig.json", kEntries);
    LittleGameConfigMgr table;
    ASSERT_TRUE(table.init(1, 304));
    write("GameRes/Game304/Config/LittleGameConfig.json", "broken");
    // Succeeds although the file no longer parses, which shows that the stored entry is used
    // without opening it.
    EXPECT_TRUE(table.init(1, 304));
    EXPECT_EQ(table.get(1, 304).bonusType, 4);
    EXPECT_FALSE(table.init(3, 304));  // a new entry reads the (now broken) file
    EXPECT_TRUE(asserted("init", ""));
}
