#pragma once
// The remaining time of a tournament as shown on the lobby: "%02d:%02d:%02d" of hours
// (not wrapped at 24), minutes and seconds; a negative count (no countdown) shows 00:00:00.

#include <string>

std::string CountdownText(int seconds);
