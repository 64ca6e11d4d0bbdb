/*
 * Checks the loading of single symbols from a machine's symbol table. Each call to init() takes a
 * symbol id and a machine id and stores that one symbol, and get() takes the same pair. The
 * machine's file is parsed on first use and kept, so later symbols are answered from that first
 * reading; a file that failed to parse is not kept and is tried again. The tests rewrite the file
 * between calls to tell these two cases apart.
 */
#include "ConfigFixture.h"
#include "Model/Config/SlotConfigMgr.h"

namespace {

using SlotConfigMgrTest = ConfigFixture;

// hitSound is pasted in as raw JSON, so a caller passes either null or a text with its own quotes,
// as in "\"Hit1.mp3\"". The picture is quoted here and must not need escaping.
std::string symbol(int type, const std::string& picture, const char* hitSound) {
    return "{\"SlotType\": " + std::to_string(type) + ", \"FileName\": \"" + picture +
           "\", \"HitSound\": " + hitSound +
           R"(, "HitAnimation": null, "ActiveSound": "Slot/Music/Active.mp3",)" +
           R"( "ActiveAnimation": null, "BigPic": "Slot/Big.png"})";
}

}  // namespace

TEST_F(SlotConfigMgrTest, ReadsSymbolFieldsAndNullTexts) {
    write("GameRes/Game401/Config/SlotConfig.json",
          "{\"0\": " + symbol(2, "Slot/S0.png", "null") +
              ", \"1\": " + symbol(0, "Slot/S1.png", "\"Hit1.mp3\"") + "}");
    SlotConfigMgr slots;
    ASSERT_TRUE(slots.init(0, 401));
    ASSERT_TRUE(slots.init(1, 401));
    const SlotConfig& first = slots.get(0, 401);
    EXPECT_EQ(first.symbolId, 0);
    EXPECT_EQ(first.symbolType, 2);
    EXPECT_EQ(first.picture, "Slot/S0.png");
    // A null text is a normal value: it reads as empty and, as the last check shows, logs nothing.
    EXPECT_EQ(first.hitSound, "");
    EXPECT_EQ(first.hitAnimation, "");
    EXPECT_EQ(first.activeSound, "Slot/Music/Active.mp3");
    EXPECT_EQ(first.activeAnimation, "");
    EXPECT_EQ(first.bigPicture, "Slot/Big.png");
    EXPECT_TRUE(first.columnList.empty());
    EXPECT_EQ(slots.get(1, 401).hitSound, "Hit1.mp3");
    EXPECT_FALSE(anyAssertion());
    EXPECT_FALSE(logged("JsonRead:"));
}

TEST_F(SlotConfigMgrTest, AbsentSymbolFailsAndLookupAssertsDefault) {
    write("GameRes/Game402/Config/SlotConfig.json", "{\"0\": " + symbol(1, "a.png", "null") + "}");
    SlotConfigMgr slots;
    // An absent symbol is reported by the return value alone; the assertion comes later, from
    // get().
    EXPECT_FALSE(slots.init(7, 402));
    EXPECT_FALSE(anyAssertion());
    SlotConfig& missing = slots.get(7, 402);
    EXPECT_TRUE(asserted("get", ""));
    EXPECT_EQ(missing.picture, "");
    EXPECT_EQ(missing.symbolType, 0);
    missing.columnList.push_back(3);  // a caller's write does not leak into the next miss
    // Both symbol and machine are unknown here, and the default record must come back without the
    // 3 pushed above.
    EXPECT_TRUE(slots.get(8, 999).columnList.empty());
}

TEST_F(SlotConfigMgrTest, FileIsParsedOncePerMachine) {
    write("GameRes/Game403/Config/SlotConfig.json", "{\"0\": " + symbol(1, "a.png", "null") + "}");
    SlotConfigMgr slots;
    ASSERT_TRUE(slots.init(0, 403));
    // The new text adds symbol 1 and empties symbol 0. If it were read, init() would succeed for
    // symbol 1.
    write("GameRes/Game403/Config/SlotConfig.json", "{\"0\": {}, \"1\": " + symbol(1, "b.png", "null") + "}");
    EXPECT_FALSE(slots.init(1, 403));  // answered from the first read
    EXPECT_EQ(slots.get(0, 403).picture, "a.png");
}

TEST_F(SlotConfigMgrTest, ParseErrorFailsAndIsRetried) {
    write("GameRes/Game404/Config/SlotConfig.json", "{\"0\": ");
    SlotConfigMgr slots;
    EXPECT_FALSE(slots.init(0, 404));
    // The assertion carries the name of the function that parses the file, not init.
    EXPECT_TRUE(asserted("readMachine", ""));
    write("GameRes/Game404/Config/SlotConfig.json", "{\"0\": " + symbol(1, "fixed.png", "null") + "}");
    EXPECT_TRUE(slots.init(0, 404));
    EXPECT_EQ(slots.get(0, 404).picture, "fixed.png");
}

TEST_F(SlotConfigMgrTest, WrongTypedOrMissingFieldsReadEmpty) {
    write("GameRes/Game405/Config/SlotConfig.json",
          R"({"0": {"SlotType": "2", "FileName": 5, "HitSound": 1}})");
    SlotConfigMgr slots;
    ASSERT_TRUE(slots.init(0, 405));
    const SlotConfig& symbol = slots.get(0, 405);
    EXPECT_EQ(symbol.symbolType, 0);
    EXPECT_EQ(symbol.picture, "");
    // Unlike null, a number in a text field is logged. The field still reads as empty and the
    // symbol still loads.
    EXPECT_EQ(symbol.hitSound, "");
    EXPECT_TRUE(logged("JsonRead: \"HitSound\" is not a string, default used"));
    EXPECT_TRUE(logged("JsonRead: member \"BigPic\" is missing, default used"));
}
