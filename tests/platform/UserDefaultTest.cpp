/*
 * Tests the key-value store that UserDefault keeps in memory as text and saves to UserDefault.json
 * only on flush(). A restart is imitated with resetForRestart(), which drops the loaded values so
 * that the next access reads the file again. The store is a singleton and its file lies under the
 * configured writable path, so the fixture redirects that path to a temporary directory and resets
 * the store before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "pf/files/FileUtils.h"
#include "pf/files/UserDefault.h"
#include "support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Each test gets a fresh writable directory and a store that has not loaded yet.
class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedWritable_ = pf::config().writablePath;
        pf::config().writablePath = dir_.path();
        // The path is switched before the reset, so the next access loads from the new directory
        // and not from the previous one.
        store()->resetForRestart();
    }
    void TearDown() override {
        // Drops this test's values while the temporary path is still set, so they cannot be
        // flushed into the restored directory.
        store()->resetForRestart();
        pf::config().writablePath = savedWritable_;
    }
    static pf::UserDefault* store() { return pf::UserDefault::getInstance(); }
    std::string storeFile() const { return dir_.path() + "UserDefault.json"; }
    std::string readStoreFile() const { return pf::FileUtils::getInstance()->getStringFromFile(storeFile()); }

    // Its path is joined to file names by plain concatenation, so it has to end in a slash.
    pf::test::TempDir dir_;

private:
    std::string savedWritable_;
};

// Floats are kept with 9 significant digits and doubles with 17, enough to read back the same
// value. That is why 0.1f shows as 0.100000001.
TEST_F(UserDefaultTest, ValuesAreKeptAsText) {
    store()->setIntegerForKey("int", -42);
    store()->setFloatForKey("float", 0.1f);
    store()->setDoubleForKey("double", 0.1);
    store()->setBoolForKey("yes", true);
    store()->setBoolForKey("no", false);
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"int", "-42"},  {"float", "0.100000001"}, {"double", "0.10000000000000001"},
        {"yes", "true"}, {"no", "false"},
    };
    for (const Case& c : cases) EXPECT_EQ(store()->getStringForKey(c.key), c.text) << c.key;
    EXPECT_FLOAT_EQ(store()->getFloatForKey("float"), 0.1f);
    EXPECT_DOUBLE_EQ(store()->getDoubleForKey("double"), 0.1);
}

TEST_F(UserDefaultTest, GettersParseTextLikeAtoi) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Numbers are read from the leading part of the text, and text without one gives 0. Only the
    // exact text "true" is true. A value too large for int stops at 2147483647, while the double
    // keeps it in full.
    const Case cases[] = {
        {"12abc", 12, 12.0, false},
        {"abc", 0, 0.0, false},
        {"true", 0, 0.0, true},
        {"TRUE", 0, 0.0, false},
        {" 7", 7, 7.0, false},
        {"2.5", 2, 2.5, false},
        {"99999999999", 2147483647, 99999999999.0, false},
    };
    for (const Case& c : cases) {
        store()->setStringForKey("k", c.text);
        // The default of 5 matches no expected number, so a getter that wrongly fell back to it
        // for unreadable text would be caught.
        EXPECT_EQ(store()->getIntegerForKey("k", 5), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(store()->getDoubleForKey("k", 5), c.asDouble) << c.text;
        EXPECT_EQ(store()->getBoolForKey("k", true), c.asBool) << c.text;
    }
}

TEST_F(UserDefaultTest, MissingKeyGivesDefault) {
    EXPECT_EQ(store()->getIntegerForKey("none", 9), 9);
    EXPECT_EQ(store()->getStringForKey("none", "d"), "d");
    EXPECT_TRUE(store()->getBoolForKey("none", true));
    store()->setIntegerForKey("gone", 1);
    store()->deleteValueForKey("gone");
    EXPECT_EQ(store()->getIntegerForKey("gone", 3), 3);
}

// After a restart only the file counts. Both the new key and the deletion made after the flush are
// forgotten, so "deleted" reads 4 again; the deletion lasts only once it has been flushed too.
TEST_F(UserDefaultTest, FlushedValuesSurviveRestartUnflushedDoNot) {
    store()->setStringForKey("kept", "v1");
    store()->setIntegerForKey("deleted", 4);
    ASSERT_TRUE(store()->flush());
    store()->setStringForKey("lost", "v2");
    store()->deleteValueForKey("deleted");
    store()->resetForRestart();
    EXPECT_EQ(store()->getStringForKey("kept"), "v1");
    EXPECT_EQ(store()->getStringForKey("lost", "none"), "none");
    EXPECT_EQ(store()->getIntegerForKey("deleted"), 4);
    store()->deleteValueForKey("deleted");
    ASSERT_TRUE(store()->flush());
    store()->resetForRestart();
    EXPECT_EQ(store()->getIntegerForKey("deleted", -1), -1);
}

TEST_F(UserDefaultTest, FlushWritesJsonObjectOfTextAtomically) {
    store()->setIntegerForKey("b", 2);
    store()->setStringForKey("a", "quote\" and \\");
    ASSERT_TRUE(store()->flush());
    // Keys are written in sorted order, although "b" was set first, and the integer is stored as
    // the text "2".
    EXPECT_EQ(readStoreFile(), R"({"a":"quote\" and \\","b":"2"})");
    EXPECT_FALSE(fs::exists(storeFile() + ".part"));
}

TEST_F(UserDefaultTest, NothingIsWrittenWithoutFlush) {
    store()->setIntegerForKey("a", 1);
    EXPECT_FALSE(fs::exists(storeFile()));
}

TEST_F(UserDefaultTest, CorruptFileIsKeptAsideAndStoreStartsEmpty) {
    // Broken JSON, an array at the top, a value that is not text and an empty file are all treated
    // as corrupt.
    const char* contents[] = {"{not json", "[\"a\"]", R"({"a":1})", ""};
    for (const char* content : contents) {
        store()->resetForRestart();
        // Removes the copy kept in the previous round, so the check below sees the one made in
        // this round.
        fs::remove(storeFile() + ".corrupt");
        dir_.write("UserDefault.json", content);
        pf::LogRecorder::clear();
        // This read triggers the load, so it has to come before the checks on the log and the
        // files.
        EXPECT_EQ(store()->getStringForKey("a", "empty"), "empty") << content;
        EXPECT_TRUE(pf::LogRecorder::contains("is corrupt")) << content;
        EXPECT_FALSE(fs::exists(storeFile())) << content;
        EXPECT_EQ(pf::FileUtils::getInstance()->getStringFromFile(storeFile() + ".corrupt"), content);
    }
    store()->setStringForKey("a", "fresh");
    ASSERT_TRUE(store()->flush());
    store()->resetForRestart();
    EXPECT_EQ(store()->getStringForKey("a"), "fresh");
}

// A missing file is the normal first start, so it must not be logged or set aside like a corrupt
// one.
TEST_F(UserDefaultTest, MissingFileStartsEmptyWithoutComplaint) {
    pf::LogRecorder::clear();
    EXPECT_EQ(store()->getIntegerForKey("a", 8), 8);
    EXPECT_FALSE(pf::LogRecorder::contains("UserDefault"));
    EXPECT_FALSE(fs::exists(storeFile() + ".corrupt"));
}

TEST_F(UserDefaultTest, FlushIntoMissingDirectoryFails) {
    // The directory is never created, and flush does not create it either: it logs the failure and
    // returns false.
    pf::config().writablePath = dir_.path() + "missing/";
    store()->setIntegerForKey("a", 1);
    pf::LogRecorder::clear();
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(pf::LogRecorder::contains("UserDefault: cannot write"));
}

}  // namespace
