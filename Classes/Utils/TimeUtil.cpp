/*
 * Turns readings of the game's clock into numbers and fixed-form texts. The date texts take local
 * time, while the duration texts pass their seconds through UTC, so the device's time zone cannot
 * shift them. The formatted texts share one bounded formatter.
 */
#include "Utils/TimeUtil.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "pf/base/Clock.h"

namespace {

__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...) {
    // vsnprintf cuts longer results to 95 characters, so a new longer format needs a larger
    // buffer.
    char buf[96];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    return buf;
}

std::tm LocalNow() { return pf::Clock::localTime(pf::Clock::nowSeconds()); }

}  // namespace

TimeUtil* TimeUtil::getInstance() {
    static TimeUtil instance;
    return &instance;
}

std::int64_t TimeUtil::getCurrentMillTime() const {
    const std::int64_t micros = pf::Clock::nowMicros();
    // Whole seconds and the remainder are converted apart: 1234567 microseconds give 1000 + 234 =
    // 1234.
    return micros / 1000000 * 1000 + micros % 1000000 / 1000;
}

std::int64_t TimeUtil::getCurrentSecondTime() const {
    return static_cast<std::int64_t>(pf::Clock::nowSeconds());
}

// The month is the calendar's 0-11 number, deliberately printed without adding 1: these
// texts are stored as once-a-day markers and compared for equality, and markers already
// stored on players' devices use this form.
std::string TimeUtil::getTodayTimeStr_Year_Mon_Day() const {
    const std::tm t = LocalNow();
    return Format("%d-%02d-%02d", t.tm_year + 1900, t.tm_mon, t.tm_mday);
}

std::string TimeUtil::getTotdayTimeStr_Year_Mon_Day_Hour_Min_Sec() const {
    // One reading supplies all six fields, so date and time cannot fall on different sides of
    // midnight.
    const std::tm t = LocalNow();
    return Format("%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min,
                  t.tm_sec);
}

std::string TimeUtil::convertSecondToMinuteSecondString(int seconds) const {
    const std::tm t = pf::Clock::gmTime(seconds);
    // Whole hours drop out: 3725 seconds are 01:02:05 and give "02:05".
    return Format("%02d:%02d", t.tm_min, t.tm_sec);
}

std::string TimeUtil::convertSecondToHourMinuteSecondString(int seconds) const {
    const std::tm t = pf::Clock::gmTime(seconds);
    return Format("%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
}
