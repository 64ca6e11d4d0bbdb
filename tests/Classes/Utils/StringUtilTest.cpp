/*
 * Runs tables of inputs and expected results through the string helpers: splitting, trimming,
 * replacing, parsing lists and formatting numbers. The rows gather edge cases such as empty text,
 * stray blanks, separators at the ends and values past the type's range. Other tests call the
 * parsers on a vector that already holds values, or send numbers to text and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Utils/StringUtil.h"

using Pieces = std::vector<std::string>;

TEST(StringUtil, SplitStringTable) {
    struct Case {
        std::string text;
        bool keepEmpty;
        bool trim;
        Pieces expected;
    };
    // Trimming comes before the test for emptiness: in "x, \t\r\n ,y" the middle piece shrinks to
    // "" and is dropped unless keepEmpty is set. With empties kept, n separators give n + 1
    // pieces, so "" gives one empty piece and "," gives two.
    const Case cases[] = {
        {"a,,b", false, false, {"a", "b"}},
        {"a,,b", true, false, {"a", "", "b"}},
        {"a,", false, false, {"a"}},
        {"a,", true, false, {"a", ""}},
        {"", false, false, {}},
        {"", true, false, {""}},
        {",", true, false, {"", ""}},
        {"abc", false, false, {"abc"}},
        {" a , b ", false, true, {"a", "b"}},
        {" a , b ", false, false, {" a ", " b "}},
        {"x, \t\r\n ,y", false, true, {"x", "y"}},
        {"x, \t\r\n ,y", true, true, {"x", "", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "'" << c.text << "' keepEmpty=" << c.keepEmpty << " trim=" << c.trim);
        EXPECT_EQ(SplitString(c.text, ',', c.keepEmpty, c.trim), c.expected);
    }
}

TEST(StringUtil, TrimTable) {
    struct Case {
        std::string text, left, right, both;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {" \t\r\n", "", "", ""},
        {"abc", "abc", "abc", "abc"},
        {" \ta b\r\n", "a b\r\n", " \ta b", "a b"},
        {"\n\nx", "x", "\n\nx", "x"},
        {"\vx\v", "\vx\v", "\vx\v", "\vx\v"},  // only space, tab, CR and LF are blanks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TrimLeft(c.text), c.left);
        EXPECT_EQ(TrimRight(c.text), c.right);
        EXPECT_EQ(TrimString(c.text), c.both);
    }
}

TEST(StringUtil, ReplaceStringTable) {
    struct Case {
        std::string text, find, replacement, expected;
    };
    // "abab" becomes "baba" in one pass; the "ab" now at index 1 stays, being made of output. An
    // empty find text matches nothing, so "abc" comes back as it was.
    const Case cases[] = {
        {"aaa", "a", "aa", "aaaaaa"},  // inserted text is never searched again
        {"abc", "", "x", "abc"},      {"abc", "b", "b", "abc"},
        {"a-b-c", "-", "", "abc"},    {"hello world", "world", "there", "hello there"},
        {"abab", "ab", "ba", "baba"}, {"", "a", "b", ""},
        {"xyz", "q", "r", "xyz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.find + " / " + c.replacement);
        EXPECT_EQ(ReplaceString(c.text, c.find, c.replacement), c.expected);
    }
}

TEST(StringUtil, ParseIntsTable) {
    struct Case {
        std::string text;
        char separator;
        std::vector<int> expected;
    };
    // A piece that does not start with a number counts as 0 and so keeps its position: "3,x,5"
    // gives 3, 0, 5. Leading blanks and trailing letters are ignored, and values past the int
    // range stop at its limits. Only wholly empty text gives no numbers.
    const Case cases[] = {
        {"", ',', {}},
        {"7", ',', {7}},
        {"3,x,5", ',', {3, 0, 5}},
        {"1,2,", ',', {1, 2, 0}},
        {",", ',', {0, 0}},
        {"28=5", '=', {28, 5}},
        {" 12abc;-4", ';', {12, -4}},
        {"99999999999,-99999999999", ',', {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<int> out;
        ParseInts(c.text, out, c.separator);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(StringUtil, ParseAppendsWithoutClearing) {
    std::vector<int> ints{9};
    // The vector is extended, not replaced, so a caller reusing one must clear it first.
    ParseInts("1,2", ints, ',');
    EXPECT_EQ(ints, (std::vector<int>{9, 1, 2}));
    ParseInts("", ints, ',');
    EXPECT_EQ(ints, (std::vector<int>{9, 1, 2}));

    Pieces words{"w"};
    ParseStrings("a&&b", words, '&');
    EXPECT_EQ(words, (Pieces{"w", "a", "", "b"}));
    ParseStrings("", words, '&');
    EXPECT_EQ(words.size(), 4u);
}

TEST(StringUtil, ParseStringsKeepsEmptyPiecesUntrimmed) {
    Pieces out;
    ParseStrings(" a;;b ;", out, ';');
    EXPECT_EQ(out, (Pieces{" a", "", "b ", ""}));
}

TEST(StringUtil, ToEuropeNumberStringTable) {
    struct Case {
        std::uint64_t n;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1234567, "1,234,567"},
        {std::numeric_limits<std::uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToEuropeNumberString(c.n), c.text);
        EXPECT_EQ(EuropeStringToNum(c.text), c.n);
    }
}

TEST(StringUtil, EuropeNumberRoundTrip) {
    // Stepping by n * 3 + 1 visits 1, 4, 13, 40 and so on, numbers of growing length; stopping
    // below a third of the maximum keeps the next step from overflowing.
    for (std::uint64_t n = 1; n != 0 && n < std::numeric_limits<std::uint64_t>::max() / 3; n = n * 3 + 1) {
        EXPECT_EQ(EuropeStringToNum(ToEuropeNumberString(n)), n) << n;
    }
    for (std::uint64_t n = 0; n < 2000; n += 7) EXPECT_EQ(EuropeStringToNum(ToEuropeNumberString(n)), n);
}

TEST(StringUtil, EuropeStringToNumTable) {
    struct Case {
        std::string text;
        std::uint64_t expected;
    };
    // Commas are skipped wherever they stand, so "1,2,3" reads as 123, while a letter ends the
    // number. A minus sign gives 0 instead of wrapping to a huge unsigned value, and the last row,
    // near 10^20, stops at the 64-bit maximum.
    const Case cases[] = {
        {"1,234,567", 1234567},
        {"", 0},
        {"abc", 0},
        {"12abc", 12},
        {"  42", 42},
        {"+5", 5},
        {"-5", 0},
        {",,,", 0},
        {"1,2,3", 123},
        {"99,999,999,999,999,999,999", std::numeric_limits<std::uint64_t>::max()},
    };
    for (const Case& c : cases) EXPECT_EQ(EuropeStringToNum(c.text), c.expected) << c.text;
}

TEST(StringUtil, GetFloatNumStringTable) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers such as 12345678 print all their digits, where a plain six-digit format would
    // give 1.23457e+07; 3e9, past the int range, does use an exponent. NaN and the infinities give
    // "0".
    const Case cases[] = {
        {6.0f, "6"},
        {199.0f, "199"},
        {0.0f, "0"},
        {12345678.0f, "12345678"},
        {0.99f, "0.99"},
        {1.25f, "1.25"},
        {4.99f, "4.99"},
        {4.5f, "4.5"},
        {19.9f, "19.9"},
        {-2.5f, "-2.5"},
        {3e9f, "3e+09"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "0"},
        {-std::numeric_limits<float>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetFloatNumString(c.value), c.text) << c.value;
}
