#pragma once
// Ordering of version texts such as "1.10.2": the dot-separated fields are compared in
// turn, as numbers when both are made of digits only, byte by byte otherwise; a missing
// field counts as "0". So "1.10" is newer than "1.9" and "1.0" equals "1.0.0".

#include <string>

// Negative when `a` is older than `b`, 0 when they are the same version, positive when newer.
int compareVersionText(const std::string& a, const std::string& b);
