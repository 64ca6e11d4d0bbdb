/*
 * Drives the virtual clock to known moments and checks what TimeUtil makes of them: seconds,
 * milliseconds, date texts and duration texts. Clock and UTC offset are shared settings, so the
 * fixture rewinds the clock before each test and resets both afterwards. Dates follow the offset,
 * while durations depend only on the seconds passed in.
 */
#include <gtest/gtest.h>

#include "Utils/TimeUtil.h"
#include "pf/base/Clock.h"
#include "pf/base/Config.h"

namespace {

constexpr std::int64_t kStartSeconds = 1798761600;  // 2027-01-01 00:00:00 UTC
constexpr double kDay = 86400;

class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override { pf::VirtualClock::reset(); }
    void TearDown() override {
        pf::config().utcOffsetSeconds = 0;
        pf::VirtualClock::reset();
    }
    TimeUtil& time = *TimeUtil::getInstance();
};

}  // namespace

TEST_F(TimeUtilTest, ReadsTheVirtualClock) {
    EXPECT_EQ(time.getCurrentSecondTime(), kStartSeconds);
    EXPECT_EQ(time.getCurrentMillTime(), kStartSeconds * 1000);
    pf::VirtualClock::advance(1.2345);
    EXPECT_EQ(time.getCurrentSecondTime(), kStartSeconds + 1);
    EXPECT_EQ(time.getCurrentMillTime(), kStartSeconds * 1000 + 1234);
}

TEST_F(TimeUtilTest, MillisecondsOverThousandEqualSecondsInTheSameSecond) {
    // The steps add up, as the clock is not reset between them. After 0.999 the total is 1.9995 s,
    // where rounding would give 2000 ms against 1 s, so both readings must truncate.
    for (double step : {0.0, 0.001, 0.4995, 0.5, 0.999, 59.0, 3600.25}) {
        pf::VirtualClock::advance(step);
        EXPECT_EQ(time.getCurrentMillTime() / 1000, time.getCurrentSecondTime()) << step;
    }
}

TEST_F(TimeUtilTest, DateTextsPrintTheZeroBasedMonth) {
    struct Case {
        double advanceSeconds;  // from 2027-01-01 00:00:00
        const char* date;
        const char* dateTime;
    };
    // Months count from 0 but days from 1, so 31 days on, 1 February prints as "2027-01-01". The
    // 354-day row lands on 21 December, month 11, and 45296 s is 12:34:56.
    const Case cases[] = {
        {0, "2027-00-01", "2027-00-01 00:00:00"},
        {kDay - 1, "2027-00-01", "2027-00-01 23:59:59"},
        {kDay, "2027-00-02", "2027-00-02 00:00:00"},
        {31 * kDay + 3661, "2027-01-01", "2027-01-01 01:01:01"},
        {354 * kDay + 45296, "2027-11-21", "2027-11-21 12:34:56"},
        {365 * kDay, "2028-00-01", "2028-00-01 00:00:00"},
    };
    for (const Case& c : cases) {
        pf::VirtualClock::reset();
        pf::VirtualClock::advance(c.advanceSeconds);
        EXPECT_EQ(time.getTodayTimeStr_Year_Mon_Day(), c.date);
        EXPECT_EQ(time.getTotdayTimeStr_Year_Mon_Day_Hour_Min_Sec(), c.dateTime);
    }
}

TEST_F(TimeUtilTest, DateTextsUseLocalTime) {
    pf::VirtualClock::advance(-1800);  // 2026-12-31 23:30:00 UTC
    EXPECT_EQ(time.getTodayTimeStr_Year_Mon_Day(), "2026-11-31");
    // 23:30 plus one hour is 00:30 the next day, so the same clock reading now prints a new year.
    pf::config().utcOffsetSeconds = 3600;
    EXPECT_EQ(time.getTodayTimeStr_Year_Mon_Day(), "2027-00-01");
    EXPECT_EQ(time.getTotdayTimeStr_Year_Mon_Day_Hour_Min_Sec(), "2027-00-01 00:30:00");
}

TEST_F(TimeUtilTest, DurationTextsReadSecondsAsUtcTimeOfDay) {
    pf::config().utcOffsetSeconds = 7200;  // durations ignore the local offset
    struct Case {
        int seconds;
        const char* minuteSecond;
        const char* hourMinuteSecond;
    };
    // Whole hours vanish from the short text, so 3600 gives "00:00", and whole days from both:
    // 90000 - 86400 = 3600 gives "01:00:00".
    const Case cases[] = {
        {0, "00:00", "00:00:00"},     {59, "00:59", "00:00:59"},    {61, "01:01", "00:01:01"},
        {3599, "59:59", "00:59:59"},  {3600, "00:00", "01:00:00"},  {86399, "59:59", "23:59:59"},
        {86400, "00:00", "00:00:00"}, {90000, "00:00", "01:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(time.convertSecondToMinuteSecondString(c.seconds), c.minuteSecond) << c.seconds;
        EXPECT_EQ(time.convertSecondToHourMinuteSecondString(c.seconds), c.hourMinuteSecond) << c.seconds;
    }
}
