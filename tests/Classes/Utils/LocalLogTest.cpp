// The local log: bounded formatting, the time stamp of the local clock, and the file
// "log.txt" under the writable path.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Utils/LocalLog.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"
#include "pf/base/Log.h"
#include "support/TestEnvironment.h"

namespace {

// The stamp of the test clock's start, 2027-01-01 00:00:00 UTC, 1.5 ms later.
const std::string kStamp = "2027年1月1日  0点0分0秒1.500000毫秒--------------------------";

class LocalLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::VirtualClock::reset();
        pf::VirtualClock::advance(0.0015);
        saved_ = pf::config().writablePath;
        pf::config().writablePath = dir_.path();
        pf::LogRecorder::clear();
    }
    void TearDown() override {
        pf::config().writablePath = saved_;
        pf::VirtualClock::reset();
    }
    std::string fileText() const {
        std::ifstream in(dir_.path() + "log.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    pf::test::TempDir dir_;
    std::string saved_;
};

TEST_F(LocalLogTest, LinesCarryTheTimeStampOrTheClassName) {
    EXPECT_EQ(LocalLog::timeStamp(), kStamp);
    LocalLog::logWithTime("spin %d of %s", 3, "five");
    LocalLog::loglocal("%05.1f", 2.25);
    const auto lines = pf::LogRecorder::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "spin 3 of five   ---" + kStamp);
    EXPECT_EQ(lines[1], "LocalLog:002.2");
}

// The engine log cuts its own lines near the same size; what matters is that nothing
// overflows (the sanitizer build checks it) and the text stays whole up to the cut.
TEST_F(LocalLogTest, ALongMessageIsCutNeverOverflowing) {
    const std::string longText(LocalLog::kMessageBytes + 100, 'x');
    LocalLog::loglocal("%s", longText.c_str());
    LocalLog::logWithTime("%s", longText.c_str());
    const auto lines = pf::LogRecorder::lines();
    ASSERT_EQ(lines.size(), 2u);
    const std::string& line = lines[0];
    EXPECT_TRUE(line.size() > 16000 &&
                line.size() < std::string("LocalLog:").size() + LocalLog::kMessageBytes);
    EXPECT_TRUE(line.compare(0, 9, "LocalLog:") == 0 && line.find_first_not_of('x', 9) == std::string::npos);
}

TEST_F(LocalLogTest, SavedTextsAppendToTheFileAndTheFirstLineReadsBack) {
    EXPECT_EQ(LocalLog::getFilePath(), dir_.path() + "log.txt");
    LocalLog::readFile();
    EXPECT_TRUE(pf::LogRecorder::contains("LocalLog: cannot open"));
    LocalLog::saveFile("first");
    LocalLog::saveFile("second");
    EXPECT_EQ(fileText(), kStamp + "\nfirst\n\n" + kStamp + "\nsecond\n\n");
    pf::LogRecorder::clear();
    LocalLog::readFile();
    EXPECT_EQ(pf::LogRecorder::lines(), std::vector<std::string>{"read content " + kStamp.substr(0, 49)});
}

}  // namespace
