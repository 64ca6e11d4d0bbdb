#pragma once
// Text and number helpers shared by every subsystem. All are stateless and
// return new values; only the output vectors of the Parse functions change.

#include <cstdint>
#include <string>
#include <vector>

// Pieces of `text` between `separator`s, in order. With `trim`, each piece loses its
// leading and trailing blanks (" \t\r\n"); empty pieces are kept only with `keepEmpty`.
// The empty text gives no pieces, or one empty piece with `keepEmpty`.
std::vector<std::string> SplitString(const std::string& text, char separator, bool keepEmpty, bool trim);

// `text` without leading, trailing, or both kinds of blanks (" \t\r\n").
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string TrimString(const std::string& text);

// Every occurrence of `find` replaced left to right; inserted text is never searched
// again. An empty `find`, or one equal to `replacement`, leaves `text` unchanged.
std::string ReplaceString(const std::string& text, const std::string& find, const std::string& replacement);

// The leading decimal int of `text` like atoi: none gives 0, out-of-range values saturate.
int ParseInt(const std::string& text);

// Appends each piece between `separator`s (the last one included) read by ParseInt.
// The empty text appends nothing; `out` is never cleared.
void ParseInts(const std::string& text, std::vector<int>& out, char separator);

// Appends each piece between `separator`s, empty ones kept. The empty text appends
// nothing; `out` is never cleared.
void ParseStrings(const std::string& text, std::vector<std::string>& out, char separator);

// `n` in decimal with "," every three digits from the right: 1234567 -> "1,234,567".
std::string ToEuropeNumberString(std::uint64_t n);

// Inverse of ToEuropeNumberString: drops every "," and reads the leading decimal digits
// (after optional blanks and "+"). No leading number gives 0; too many digits give
// UINT64_MAX.
std::uint64_t EuropeStringToNum(const std::string& text);

// A price as shown in the store: whole numbers with up to 8 significant digits ("6",
// "199"), one decimal as "4.5", more as "%.2f" ("0.99"). NaN and infinities give "0".
std::string GetFloatNumString(float value);
