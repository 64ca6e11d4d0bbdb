#pragma once
// Clock readings and time texts. Every reading comes from pf::Clock, so under the
// virtual clock the values move only when driven time moves.

#include <cstdint>
#include <string>

class TimeUtil {
public:
    // The one instance: a function-local static built on the first call, destroyed at exit.
    static TimeUtil* getInstance();

    // Milliseconds since the epoch: seconds * 1000 + microseconds / 1000.
    std::int64_t getCurrentMillTime() const;
    // Seconds since the epoch; equals getCurrentMillTime() / 1000 read at the same moment.
    std::int64_t getCurrentSecondTime() const;
    // Local date as "%d-%02d-%02d" (year, month 0-11, day): 1 January 2027 is "2027-00-01".
    std::string getTodayTimeStr_Year_Mon_Day() const;
    // Local date and time as "%d-%02d-%02d %02d:%02d:%02d", month 0-11 as above.
    std::string getTotdayTimeStr_Year_Mon_Day_Hour_Min_Sec() const;
    // "%02d:%02d" minute and second of `seconds` read as a UTC time of day.
    std::string convertSecondToMinuteSecondString(int seconds) const;
    // "%02d:%02d:%02d" of `seconds` read as a UTC time of day: whole days drop out,
    // so 90000 gives "01:00:00".
    std::string convertSecondToHourMinuteSecondString(int seconds) const;

private:
    TimeUtil() = default;
};
