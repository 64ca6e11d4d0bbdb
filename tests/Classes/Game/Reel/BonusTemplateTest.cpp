/*
 * Checks the two text helpers behind the bonus script: one swaps markers for values in a single
 * pass, the other turns raw bytes into a quoted Lua literal.
 */
#include <gtest/gtest.h>

#include "Game/Reel/BonusTemplate.h"

TEST(BonusTemplate, FillsEveryMarkerOfTheOriginalTextOnly) {
    const std::string text =
        "t = bonusType_BONUSTYPE; m = multiple_MULTIPLE; s = specialItemMultiple_SPECIALITEMMULTIPLE\n"
        "e = extData_EXTDATA; again = multiple_MULTIPLE";
    // extData holding a marker is not rewritten: it is data, not template.
    const std::string filled = FillBonusTemplate(text, 3, "multiple_MULTIPLE", 25, 0);
    EXPECT_EQ(filled,
              "t = 3; m = 25; s = 0\n"
              "e = \"multiple_MULTIPLE\"; again = 25");
}

TEST(BonusTemplate, ExtDataBecomesAStringLiteralWithTheSameBytes) {
    struct Case {
        std::string text;
        std::string literal;
    };
    // The NUL case passes its length, 9, because a plain C string would end at the zero byte.
    // Control bytes become three-digit decimal escapes, so tab gives \009.
    const Case cases[] = {
        {R"({"a":"b"})", R"("{\"a\":\"b\"}")"},
        {"back\\slash", R"("back\\slash")"},
        {"two\nlines\r", R"("two\nlines\r")"},
        {std::string("nul\0tab\t\x7f", 9), R"("nul\000tab\009\127")"},
        {"", R"("")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const Case& c : cases) EXPECT_EQ(LuaStringLiteral(c.text), c.literal) << c.text;
}
