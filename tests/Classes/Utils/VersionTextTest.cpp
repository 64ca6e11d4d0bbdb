// Version texts are ordered field by field, numbers as numbers.

#include <gtest/gtest.h>

#include "Utils/VersionText.h"

namespace {

TEST(VersionText, FieldsCompareAsNumbersAndOtherFieldsByteWise) {
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    // Absent trailing fields count as 0, so "1.0" equals "1.0.0". In "1.a" against "1.9" the byte
    // "a" (97) beats "9" (57). The 20-digit fields exceed 64 bits; capped there, they would tie
    // and .1 against .9 would give -1.
    const Case cases[] = {
        {"1.10", "1.9", 1},
        {"1.9", "1.10", -1},
        {"1.0.0", "1.0.0", 0},
        {"1.0", "1.0.0", 0},
        {"2", "1.99.99", 1},
        {"1.02", "1.2", 0},
        {"", "1.0.0", -1},
        {"", "", 0},
        {"1.0.0", "0.1", 1},
        {"1.0a", "1.0b", -1},
        {"1.a", "1.9", 1},
        {"1.0.1", "1.0", 1},
        {"99999999999999999999.1", "99999999999999999998.9", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(compareVersionText(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

}  // namespace
