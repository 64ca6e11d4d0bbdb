/*
 * Splits, trims, replaces and converts text for the rest of the program. The integer list parser
 * goes through the string list parser, which goes through the splitter, so a change in how pieces
 * are cut reaches all three. Number readers do not report errors: unreadable input becomes 0 and
 * oversized input stops at the type's limit.
 */
#include "Utils/StringUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace {

const char* const kBlanks = " \t\r\n";

}  // namespace

std::vector<std::string> SplitString(const std::string& text, char separator, bool keepEmpty, bool trim) {
    std::vector<std::string> pieces;
    auto add = [&](std::string piece) {
        if (trim) piece = TrimString(piece);
        // The test comes after trimming, so a piece of blanks alone counts as empty: "a, ,b" with
        // trim and without keepEmpty gives "a" and "b".
        if (!piece.empty() || keepEmpty) pieces.push_back(std::move(piece));
    };
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        add(text.substr(start, at - start));
        start = at + 1;
    }
    // The rest after the last separator. When the text ends in one, start equals the size, which
    // substr accepts and answers with an empty piece.
    add(text.substr(start));
    return pieces;
}

std::string TrimLeft(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kBlanks);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string& text) {
    const std::size_t last = text.find_last_not_of(kBlanks);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string TrimString(const std::string& text) { return TrimLeft(TrimRight(text)); }

std::string ReplaceString(const std::string& text, const std::string& find, const std::string& replacement) {
    if (find.empty() || find == replacement) return text;
    std::string result = text;
    // The search resumes behind the inserted text, so replacing "a" by "aa" ends: "aa" becomes
    // "aaaa".
    for (std::size_t at = result.find(find); at != std::string::npos;
         at = result.find(find, at + replacement.size())) {
        result.replace(at, find.size(), replacement);
    }
    return result;
}

int ParseInt(const std::string& text) {
    // strtoll itself stops at the limits of long long, so the two tests below also catch numbers
    // too long for 64 bits.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

void ParseInts(const std::string& text, std::vector<int>& out, char separator) {
    std::vector<std::string> pieces;
    ParseStrings(text, pieces, separator);
    // An empty piece reads as 0, so "1,,3" appends 1, 0, 3 and later numbers keep their places.
    for (const std::string& piece : pieces) out.push_back(ParseInt(piece));
}

void ParseStrings(const std::string& text, std::vector<std::string>& out, char separator) {
    // Without this return the splitter would give one empty piece, and ParseInts would append a 0
    // for it.
    if (text.empty()) return;
    for (std::string& piece : SplitString(text, separator, true, false)) out.push_back(std::move(piece));
}

std::string ToEuropeNumberString(std::uint64_t n) {
    const std::string digits = std::to_string(n);
    std::string result;
    result.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: for 1234567 at i = 1 (six
        // left) and i = 4 (three left). The test on i prevents a leading comma in "123".
        if (i > 0 && (digits.size() - i) % 3 == 0) result += ',';
        result += digits[i];
    }
    return result;
}

std::uint64_t EuropeStringToNum(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != ',') plain += c;
    std::size_t i = plain.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos) return 0;
    // A minus sign is not accepted, so "-5" stops before its first digit and gives 0.
    if (plain[i] == '+') ++i;
    const std::uint64_t max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t value = 0;
    for (; i < plain.size() && std::isdigit(static_cast<unsigned char>(plain[i])); ++i) {
        const unsigned digit = static_cast<unsigned>(plain[i] - '0');
        // Tested before multiplying, because unsigned overflow would wrap silently. With value
        // 1844674407370955161 a digit 5 still fits and gives the maximum exactly; a digit 6
        // returns here.
        if (value > (max - digit) / 10) return max;
        value = value * 10 + digit;
    }
    return value;
}

std::string GetFloatNumString(float value) {
    if (!std::isfinite(value)) return "0";
    if (value == std::trunc(value)) {
        std::ostringstream out;
        // Above 8 digits the stream changes to exponent form: 100000000 prints as "1e+08".
        out.precision(8);
        out << value;
        return out.str();
    }
    // A non-whole float is below 2^23 in magnitude, so x stays far inside 64-bit range.
    float x = value;
    int count = 0;
    // Shifts x one decimal place at a time until cutting its fraction changes nothing. 4.5 fails
    // once (40 against 45), becomes 45 and stops with count 1, so 45 / 10 prints as "4.5". 0.99
    // needs more than one shift and is printed from the original value with two decimals.
    while (static_cast<float>(static_cast<std::int64_t>(x) * 10) != x * 10.0f) {
        x *= 10.0f;
        ++count;
    }
    char buf[64];
    if (count > 1) {
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(value));
    } else {
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(x / 10.0f));
    }
    return buf;
}
