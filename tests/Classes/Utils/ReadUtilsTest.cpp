/*
 * Writes small files into a temporary directory and reads them back through the shared ReadUtils,
 * by absolute path or by a relative one resolved through the search paths, comparing the text byte
 * for byte.
 */
#include <gtest/gtest.h>

#include "Utils/ReadUtils.h"
#include "pf/files/FileUtils.h"
#include "support/TestEnvironment.h"

namespace {

class ReadUtilsTest : public ::testing::Test {
protected:
    // The search paths belong to a shared instance, so each test puts back the list it found;
    // otherwise its temporary directory would stay in the lookup for later tests.
    void SetUp() override { saved_ = pf::FileUtils::getInstance()->getSearchPaths(); }
    void TearDown() override { pf::FileUtils::getInstance()->setSearchPaths(saved_); }
    pf::test::TempDir dir_;
    std::vector<std::string> saved_;
};

const std::string kJson = "{\n  \"levels\": [1, 2, 3]\n}\n";

}  // namespace

TEST_F(ReadUtilsTest, ReadsWholeFileByAbsolutePath) {
    dir_.write("Config/ReadUtilsFixture.json", kJson);
    EXPECT_EQ(ReadUtils::getInstance()->readConfigFromFile(dir_.path() + "Config/ReadUtilsFixture.json"),
              kJson);
}

TEST_F(ReadUtilsTest, FindsRelativePathThroughSearchPaths) {
    dir_.write("Config/ReadUtilsFixture.json", kJson);
    pf::FileUtils::getInstance()->addSearchPath(dir_.path());
    EXPECT_EQ(ReadUtils::getInstance()->readConfigFromFile("Config/ReadUtilsFixture.json"), kJson);
    EXPECT_EQ(ReadUtils::getInstance()->readCundang("Config/ReadUtilsFixture.json"), kJson);
}

TEST_F(ReadUtilsTest, KeepsBinaryBytesAndEmptyFiles) {
    // The explicit length keeps all 6 bytes; built from the pointer alone, the string would end at
    // the NUL after "a".
    const std::string bytes("a\0b\r\n\xFF", 6);
    dir_.write("raw.bin", bytes);
    dir_.write("empty.txt", "");
    EXPECT_EQ(ReadUtils::getInstance()->readConfigFromFile(dir_.path() + "raw.bin"), bytes);
    EXPECT_EQ(ReadUtils::getInstance()->readConfigFromFile(dir_.path() + "empty.txt"), "");
}

TEST_F(ReadUtilsTest, MissingFileGivesEmptyText) {
    pf::FileUtils::getInstance()->addSearchPath(dir_.path());
    EXPECT_EQ(ReadUtils::getInstance()->readConfigFromFile("Config/NoSuchFile.json"), "");
    EXPECT_EQ(ReadUtils::getInstance()->readCundang(dir_.path() + "missing.json"), "");
}
