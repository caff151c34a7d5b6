// Tests for locale-free number formatting.
#include "platform/text/Format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

// Compares number formatting with tables of exact expected texts, since the output must not vary
// with locale or fall back to exponents. One group rounds doubles to whole numbers, another keeps
// seven significant digits of a float, and the last prints integers. The float formatter has a
// string form and a form that fills a caller's buffer, and the two must agree.
TEST(FormatF0, RoundsHalvesAwayFromZeroAndPrintsOnlyDigits) {
    struct Row {
        double value;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {0, "0"},
        {0.5, "1"},
        {1.5, "2"},
        {2.5, "3"},  // not to even
        {-0.5, "-1"},
        {-2.5, "-3"},
        {-0.4, "0"},  // never "-0"
        {-0.0, "0"},
        {0.49999999999999994, "0"},  // adding 0.5 first would round this up
        {1234567.0, "1234567"},      // no separators
        {123456789012.6, "123456789013"},
        {999999999999999.5, "1000000000000000"},
        {1e15, "1000000000000000"},
        {-1e15, "-1000000000000000"},
        {1e20, "100000000000000000000"},  // still no exponent
        {std::nan(""), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Row& row : rows) EXPECT_EQ(F0(row.value), row.expected) << row.value;
}

TEST(FormatGeneral, KeepsSevenSignificantDigitsWithoutExponentOrTrailingZeros) {
    struct Row {
        float value;
        const char* expected;
    };
    // Digits past the seventh are rounded away and their places filled with zeros: 12345678
    // becomes 12345680. The same cut hides float noise, so 0.1f + 0.2f prints as 0.3.
    const std::vector<Row> rows = {
        {150, "150"},
        {136.5f, "136.5"},
        {0.1f, "0.1"},
        {0.1f + 0.2f, "0.3"},
        {-2.25f, "-2.25"},
        {1234567, "1234567"},
        {0.0001234f, "0.0001234"},
        {0, "0"},
        {-0.0f, "0"},
        {1, "1"},
        {100, "100"},
        {10.5f, "10.5"},
        {3.14159265f, "3.141593"},
        {12345678, "12345680"},
        {1234567.5f, "1234568"},
        {1234568.5f, "1234569"},  // an exact half rounds away from zero, not to even
        {-1234568.5f, "-1234569"},
        {1299999.5f, "1300000"},  // rounding carries through the nines
        {999999.94f, "999999.9"},
        {1e20f, "100000000000000000000"},
        {1e-10f, "0.0000000001"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
    };
    for (const Row& row : rows) EXPECT_EQ(General(row.value), row.expected) << row.expected;
}

TEST(FormatGeneral, TheBufferFormFitsTheLongestFloatsAndMatchesTheStringForm) {
    // Very small values give the longest texts, as every zero after the point is written out. The
    // smallest denormal, about 1.4e-45, needs 44 zeros and seven digits, which with "-0." makes 54
    // characters.
    const float extremes[] = {-std::numeric_limits<float>::max(), -std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::min(), -9.999999e-39f, 136.5f};
    for (float v : extremes) {
        char buf[kGeneralCapacity];
        const std::string_view text = General(v, buf);
        EXPECT_LE(text.size(), kGeneralCapacity);
        EXPECT_EQ(text, General(v)) << v;
    }
    char buf[kGeneralCapacity];
    EXPECT_EQ(General(-std::numeric_limits<float>::denorm_min(), buf),
              "-0.000000000000000000000000000000000000000000001401298");
    // The largest float is about 3.4e38, so it has 39 digits, and the minus sign makes 40.
    EXPECT_EQ(General(-std::numeric_limits<float>::max(), buf).size(), 40u);
}

TEST(FormatToInvariant, PrintsPlainDecimalIntegers) {
    EXPECT_EQ(ToInvariant(0), "0");
    EXPECT_EQ(ToInvariant(1234567), "1234567");
    // INT_MIN has no positive counterpart in int, so dropping the sign by negating it would
    // overflow.
    EXPECT_EQ(ToInvariant(INT_MIN), "-2147483648");
    // This value needs more than 32 bits; the cast fixes the argument as a 64-bit integer.
    EXPECT_EQ(ToInvariant(std::int64_t(9000000000123)), "9000000000123");
}

}  // namespace
}  // namespace engine
