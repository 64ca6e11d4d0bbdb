/*
 * Checks the text table that is loaded from a property list, and the placeholder formatting built
 * on it. Table tests write a small list into a temporary directory, load it and look keys up, then
 * inspect the log for assertion messages. Line breaks are the recurring theme: the list holds a
 * backslash and an n, while callers pass and receive a real line break. The formatting table needs
 * no file, and the last tests join lookup and formatting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Utils/Language.h"
#include "pf/base/Log.h"
#include "support/TestEnvironment.h"

namespace {

// A table of the test's own, written as a real XML property list.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override { pf::LogRecorder::clear(); }

    // Wraps the given key and string elements in a complete property list. The file name is fixed,
    // so a second call within one test would overwrite the first list.
    Language tableOf(const std::string& entries) {
        dir_.write("zh.plist",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + entries +
                       "</dict>\n</plist>\n");
        return Language(dir_.path() + "zh.plist");
    }

    pf::test::TempDir dir_;
};

}  // namespace

TEST_F(LanguageTest, KeyWithLineBreakFindsTheEntryWrittenWithBackslashN) {
    // The doubled backslash in C++ puts two characters, a backslash and an n, into the file; the
    // lookup below passes one real line break.
    const Language table = tableOf("<key>A\\nB</key><string>found</string>");
    EXPECT_EQ(table.getStringByKey("A\nB"), "found");
}

TEST_F(LanguageTest, BackslashNInTheValueComesBackAsALineBreak) {
    const Language table = tableOf("<key>K</key><string>A\\nB\\n</string>");
    EXPECT_EQ(table.getStringByKey("K"), "A\nB\n");
}

TEST_F(LanguageTest, MissingKeyReturnsEmptyAndLogsTheAssertion) {
    const Language table = tableOf("<key>K</key><string>v</string>");
    EXPECT_EQ(table.getStringByKey("NOPE\nX"), "");
    // The message shows the key in its escaped form, so the log entry stays on one line and
    // matches the spelling used in the list.
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 没有找到 = NOPE\\nX"));
}

TEST_F(LanguageTest, EmptyValueReturnsEmptyAndLogsTheAssertion) {
    const Language table = tableOf("<key>EMPTY</key><string></string>");
    EXPECT_EQ(table.getStringByKey("EMPTY"), "");
    EXPECT_TRUE(pf::LogRecorder::contains("Assert failed: 没有填值 = EMPTY"));
    // An entry with an empty value is reported differently from a missing key, although both
    // lookups return the empty string.
    EXPECT_FALSE(pf::LogRecorder::contains("没有找到"));
}

TEST_F(LanguageTest, FoundKeyLogsNothing) {
    const Language table = tableOf("<key>K</key><string>v</string>");
    EXPECT_EQ(table.getStringByKey("K"), "v");
    EXPECT_FALSE(pf::LogRecorder::contains("Assert failed"));
}

TEST_F(LanguageTest, MissingFileGivesAnEmptyTableAndEveryLookupMisses) {
    const Language table(dir_.path() + "absent.plist");
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.getStringByKey("OK"), "");
    EXPECT_TRUE(pf::LogRecorder::contains("没有找到 = OK"));
}

TEST_F(LanguageTest, MalformedFileGivesAnEmptyTable) {
    // The dict and plist elements are never closed, so parsing fails and not even the entry K may
    // survive.
    dir_.write("bad.plist", "<plist><dict><key>K</key>");
    const Language table(dir_.path() + "bad.plist");
    EXPECT_EQ(table.size(), 0u);
}

TEST_F(LanguageTest, SharedTableHoldsEveryDialogText) {
    Language* shared = Language::sharedLanguage();
    // Repeated calls must return the same object.
    ASSERT_EQ(shared, Language::sharedLanguage());
    for (const char* key :
         {"OK", "CANCEL", "UPDATE", "Oops", "HAS_ERROR", "CONNECTION LOST", "RECONNECT",
          "Your app version is too low, please update.", "LOAD_RESOURCE_FALIED", "An error occurred."})
        EXPECT_FALSE(shared->getStringByKey(key).empty()) << key;
    // This text is its own key, and it holds a real line break, so the shared table is tested for
    // the conversion in both directions.
    EXPECT_EQ(shared->getStringByKey("Oops,the connection was lost.\nPlease click below to reconnect."),
              "Oops,the connection was lost.\nPlease click below to reconnect.");
    // The log was last cleared in SetUp, so this covers all the lookups above.
    EXPECT_FALSE(pf::LogRecorder::contains("Assert failed"));
}

TEST(LanguageFormat, TypedArgumentsFillPlaceholdersInOrder) {
    const std::int64_t big = 5000000000LL;
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    struct Case {
        std::string got;
        std::string expected;
    };
    // Arguments are converted by their own type, not by the placeholder: -3 under %u stays -3, and
    // 'A' under %d gives 65. Unsupported placeholders such as %f, %x and %c stay as text and use
    // up no argument, which is why "%c%d" still has 'A' left for %d. Spare arguments are ignored,
    // and placeholders without one stay in place. Inserted text is not scanned again, so "%d"
    // passed for %s comes out unchanged, and a null C string counts as empty.
    const std::vector<Case> cases = {
        {Language::format("Sent you %d Coins", big), "Sent you 5000000000 Coins"},
        {Language::format("%d", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {Language::format("%lld|%s|%u", huge, 7, -3), "18446744073709551615|7|-3"},
        {Language::format("%s and %d", "text", std::string("also text")), "text and also text"},
        {Language::format("%d%%", 20), "20%"},
        {Language::format("100%% sure"), "100% sure"},
        {Language::format("%s-%d-%s", "a"), "a-%d-%s"},
        {Language::format("%d", 1, 2, 3), "1"},
        {Language::format("no placeholder", 9), "no placeholder"},
        {Language::format("%f %x %", 1), "%f %x %"},
        {Language::format("%ld %hd %zu %i", 1, 2, 3, 4), "1 2 3 4"},
        {Language::format("%%d", 5), "%d"},
        {Language::format("%s", static_cast<const char*>(nullptr)), ""},
        {Language::format("%s", "%d"), "%d"},
        {Language::format("", 1), ""},
        {Language::format("%c%d", 'A'), "%c65"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST_F(LanguageTest, FormatByKeyFormatsTheLocalisedText) {
    // The break written as backslash and n must be real in the result, along with both filled
    // placeholders.
    const Language table = tableOf("<key>HAS_ERROR</key><string>%s\\ncontact %s</string>");
    EXPECT_EQ(table.formatByKey("HAS_ERROR", "Bad bet", "help@example.com"),
              "Bad bet\ncontact help@example.com");
}

TEST_F(LanguageTest, FormatByKeyOfAMissingKeyGivesEmpty) {
    const Language table = tableOf("");
    // The lookup gives an empty text, which has no placeholder to fill, so the argument
    // disappears.
    EXPECT_EQ(table.formatByKey("ABSENT", 1), "");
}
