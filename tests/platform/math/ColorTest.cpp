// Tests for colour parsing and blending.
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Checks hex parsing against a table and blending at and beyond its ends. Text that does not parse
// gives white, so the ok flag is what tells a failure from a real white.
struct HexCase {
    std::string text;
    bool ok;
    Color expected;
};

TEST(Color, ParsesHexWithOptionalAlphaAndRejectsAnythingElse) {
    const std::vector<HexCase> cases = {
        {"#FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"#ff800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
        {"#000000", true, Color::kBlack},
        {"#00000000", true, Color::kClear},
        {"#aBcDeF", true, {0xAB / 255.0f, 0xCD / 255.0f, 0xEF / 255.0f, 1}},
        {"", false, Color::kWhite},
        {"FF8000", false, Color::kWhite},
        {"#FFF", false, Color::kWhite},
        {"#FF800", false, Color::kWhite},
        {"#FF80000", false, Color::kWhite},
        {"#GG0000", false, Color::kWhite},
        {"#FF80 0", false, Color::kWhite},
    };
    for (const HexCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so the test fails if FromHex leaves the
        // flag unwritten.
        bool ok = !c.ok;
        Color color = Color::FromHex(c.text, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(color, c.expected);
    }
    EXPECT_EQ(Color::FromHex("#00FF00"), Color::kGreen);  // ok is optional
}

TEST(Color, LerpClampsAndLandsExactlyOnTheEnds) {
    Color from{0.1f, 0.2f, 0.3f, 0.4f};
    Color to{0.7f, 0.9f, 0.33f, 1.0f};
    // Compared exactly, since computing from + (to - from) * 1 in float can miss the end by a
    // rounding step.
    EXPECT_EQ(Lerp(from, to, 1.0f), to);
    EXPECT_EQ(Lerp(from, to, 5.0f), to);
    EXPECT_EQ(Lerp(from, to, -1.0f), from);
    // Black is opaque and clear has zero alpha, so halfway is 0.5.
    Color mid = Lerp(Color::kBlack, Color::kClear, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(Color{}, Color::kWhite);
}

}  // namespace
}  // namespace engine
