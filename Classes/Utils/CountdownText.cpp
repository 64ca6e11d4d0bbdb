/*
 * Formats seconds as hours, minutes and seconds: 3725 gives "01:02:05", negatives "00:00:00".
 */
#include "Utils/CountdownText.h"

#include <cstdio>

std::string CountdownText(int seconds) {
    const int t = seconds < 0 ? 0 : seconds;
    char text[32];
    // Hours do not wrap at 24: 90000 gives "25:00:00".
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    return text;
}
