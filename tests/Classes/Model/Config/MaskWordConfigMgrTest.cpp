/*
 * Checks the filter that tells whether a text contains a forbidden word. Entries come from the
 * built-in list through init or from setEntries; one that starts with "#" is a regular expression,
 * and others are plain text compared byte by byte. Both kinds match anywhere in the text and
 * respect case. Expression matches and broken expressions are logged, and the tests read those
 * lines to see which entry was at work.
 */
#include <clocale>
#include <set>

#include "ConfigFixture.h"
#include "Model/Config/MaskWordConfigMgr.h"

namespace {

using MaskWordConfigMgrTest = ConfigFixture;

}  // namespace

TEST_F(MaskWordConfigMgrTest, BuiltInListIsTrimmedPlainWords) {
    MaskWordConfigMgr filter;
    ASSERT_TRUE(filter.init());
    const std::vector<std::string> entries = filter.getEntries();
    ASSERT_GE(entries.size(), 200u);
    std::set<std::string> distinct;
    for (const std::string& entry : entries) {
        EXPECT_FALSE(entry.empty());
        // A leading "#" would turn the entry into an expression, and the built-in list holds plain
        // words only.
        EXPECT_NE(entry[0], '#') << entry;
        EXPECT_EQ(entry.find(','), std::string::npos);
        EXPECT_NE(entry.front(), ' ');
        EXPECT_NE(entry.back(), ' ');
        distinct.insert(entry);
    }
    // The set drops repeats, so equal sizes mean that no word is listed twice.
    EXPECT_EQ(distinct.size(), entries.size());
    EXPECT_TRUE(filter.init());
    EXPECT_EQ(filter.getEntries(), entries);  // a second call leaves the list
}

// The expected answers depend on the words in the built-in list, so removing one there can change
// a result here.
TEST_F(MaskWordConfigMgrTest, BuiltInListCatchesWordsAnywhere) {
    MaskWordConfigMgr filter;
    filter.init();
    struct Case {
        const char* name;
        bool refused;
    };
    // clang-format off
    const Case cases[] = {
        {"", false},
        {"LuckyTiger77", false},
        {"小明", false},
        {"abc屌def", true},  // a single-character entry anywhere
        {"我是傻逼", true},
        {"傻 逼", false},    // split by a space
        {"xxfuckxx", true},
        {"FuCk", false},     // case-sensitive
        {"GameAdmin", true},
        {"官方客服001", true},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(filter.isContainsWord(c.name), c.refused) << c.name;
}

TEST_F(MaskWordConfigMgrTest, PlainWordsMatchBytewiseAndCaseSensitively) {
    MaskWordConfigMgr filter;
    // An empty entry would be found in every text if it were searched for; the refusals of "" and
    // "dog" below show that it is skipped.
    filter.setEntries({"", "cat", "狗"});
    struct Case {
        const char* text;
        bool found;
    };
    // clang-format off
    const Case cases[] = {
        {"", false},
        {"concatenate", true},
        {"CAT", false},
        {"c at", false},
        {"小狗狗", true},
        {"\xE7\x8B", false},  // half of "狗"
        {"dog", false},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(filter.isContainsWord(c.text), c.found) << c.text;
}

TEST_F(MaskWordConfigMgrTest, ExpressionsMatchAnywhereAndLog) {
    MaskWordConfigMgr filter;
    filter.setEntries({"#b+c", "#傻.逼"});
    // The "#" is a marker and not part of the expression, so b+c finds "bbbc" here. "ac" below
    // fails because at least one b is needed.
    EXPECT_TRUE(filter.isContainsWord("aabbbcd"));
    EXPECT_TRUE(logged("boost::regex check, world=aabbbcd, expression=b+c"));
    EXPECT_TRUE(filter.isContainsWord("你傻X逼"));
    EXPECT_TRUE(filter.isContainsWord("你傻狗逼"));  // "." is one character, not one byte
    EXPECT_TRUE(logged("boost::regex check, world=你傻狗逼, expression=傻.逼"));
    // Two characters stand between the outer ones, and "." takes exactly one.
    EXPECT_FALSE(filter.isContainsWord("傻狗狗逼"));
    EXPECT_FALSE(filter.isContainsWord("ac"));
    EXPECT_FALSE(filter.isContainsWord("BC"));
}

TEST_F(MaskWordConfigMgrTest, ExpressionsUsePosixExtendedGrammar) {
    MaskWordConfigMgr filter;
    // The anchors bind the first expression to the whole text: "abcd" is two pairs, while "xabcd"
    // has a letter in front. The second needs three digits in a row, so "x12y3" fails although it
    // holds three digits.
    filter.setEntries({"#^(ab|cd){2}$", "#[[:digit:]]{3}"});
    EXPECT_TRUE(filter.isContainsWord("abcd"));
    EXPECT_FALSE(filter.isContainsWord("xabcd"));
    EXPECT_TRUE(filter.isContainsWord("x123"));
    EXPECT_FALSE(filter.isContainsWord("x12y3"));
}

TEST_F(MaskWordConfigMgrTest, BrokenExpressionMatchesNothingAndLogs) {
    MaskWordConfigMgr filter;
    // The first expression has an unclosed group and the second a reversed range. Neither falls
    // back to a plain comparison, so even the text "a(b" is not found.
    filter.setEntries({"#a(b", "#[z-a]", "bad"});
    EXPECT_FALSE(filter.isContainsWord("a(b"));
    EXPECT_TRUE(logged("word filter: expression does not work, expression=a(b"));
    EXPECT_TRUE(logged("word filter: expression does not work, expression=[z-a]"));
    EXPECT_TRUE(filter.isContainsWord("so bad"));  // later entries still checked
}

TEST_F(MaskWordConfigMgrTest, MalformedUtf8AndLocaleAreSafe) {
    // Copied into a string because a later setlocale call may overwrite the returned buffer. The
    // locale belongs to the whole process, so matching must leave it as it was.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    MaskWordConfigMgr filter;
    filter.setEntries({"#x.y"});
    EXPECT_TRUE(filter.isContainsWord("x\xFFy"));              // a bad byte decodes as one character
    EXPECT_FALSE(filter.isContainsWord("\xF0\x9F"));           // cut-off sequence
    // The four bytes between x and y encode a single code point, so one "." must cover them all.
    EXPECT_TRUE(filter.isContainsWord("x\xF0\x9F\x98\x80y"));  // one character beyond the BMP
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

TEST_F(MaskWordConfigMgrTest, EmptyListContainsNothing) {
    MaskWordConfigMgr filter;
    // Without init or setEntries there are no entries: the filter does not load the built-in list
    // by itself, so even this word passes.
    EXPECT_FALSE(filter.isContainsWord("傻逼"));
    EXPECT_FALSE(filter.isContainsWord(""));
}
