/*
 * Orders dotted version texts field by field, stopping at the first difference. Numeric fields are
 * compared as digit strings and never converted, so their length cannot overflow an integer.
 */
#include "Utils/VersionText.h"

#include <algorithm>
#include <vector>

#include "Utils/StringUtil.h"

namespace {

bool isDigits(const std::string& field) {
    // all_of is true for an empty range, so the empty field is excluded first and compares as
    // text.
    return !field.empty() &&
           std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Digits without their leading zeros ("0" stays "0"), so any length compares exactly.
std::string withoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? "0" : digits.substr(first);
}

int compareField(const std::string& a, const std::string& b) {
    if (isDigits(a) && isDigits(b)) {
        const std::string x = withoutLeadingZeros(a);
        const std::string y = withoutLeadingZeros(b);
        // Without leading zeros the longer number is the larger, so 10 beats 9; at equal length
        // byte order is numeric order.
        if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
        return x.compare(y);
    }
    return a.compare(b);
}

}  // namespace

int compareVersionText(const std::string& a, const std::string& b) {
    // Empty fields are kept so that later fields stay in their positions.
    const std::vector<std::string> x = SplitString(a, '.', true, false);
    const std::vector<std::string> y = SplitString(b, '.', true, false);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int order = compareField(i < x.size() ? x[i] : "0", i < y.size() ? y[i] : "0");
        // string::compare may return any magnitude; the result is reduced to -1 or 1.
        if (order != 0) return order < 0 ? -1 : 1;
    }
    return 0;
}
