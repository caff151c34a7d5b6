// Tests for the small geometry value types: rectangles and rays.
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Rect.h"

namespace engine {
namespace {

// Compares the rectangle and ray value types with results worked out by hand, with no engine and
// no state shared between the tests.
TEST(Rect, ContainsItsMinEdgesButNotItsMaxEdges) {
    struct Row {
        Vec2 point;
        bool inside;
    };
    // The last two numbers are sizes, so the rectangle spans x 10 to 40 and y 20 to 60; 39.99 is
    // inside and 40 is not.
    const Rect rect{10, 20, 30, 40};
    const std::vector<Row> rows = {
        {{10, 20}, true},  {{25, 40}, true},     {{39.99f, 59.99f}, true}, {{40, 30}, false},
        {{20, 60}, false}, {{9.99f, 30}, false}, {{20, 19.99f}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(rect.Contains(row.point), row.inside) << row.point.x << ", " << row.point.y;
}

TEST(Rect, ReadsNegativeSizesAsExtendingTheOtherWay) {
    // The sizes reach back from the corner: 40 - 30 = 10 and 60 - 40 = 20 give the minimum.
    Rect flipped{40, 60, -30, -40};
    EXPECT_EQ(flipped.min(), Vec2(10, 20));
    EXPECT_EQ(flipped.max(), Vec2(40, 60));
    EXPECT_TRUE(flipped.Contains({25, 40}));
    EXPECT_EQ(Rect::MinMax({40, 60}, {10, 20}), (Rect{10, 20, 30, 40}));
    EXPECT_EQ(flipped.center(), Vec2(25, 40));
}

TEST(Rect, OverlapsOnlyWhenInteriorsMeet) {
    Rect a{0, 0, 10, 10};
    EXPECT_TRUE(a.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(a.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));  // shares an edge
    EXPECT_FALSE(a.Overlaps({0, 11, 5, 5}));
}

TEST(Ray, MeasuresPointsInDistanceAlongAUnitDirection) {
    // The direction is scaled to length 1, so GetPoint(4) moves z from 3 to 7; an unscaled one
    // would give 43.
    Ray ray({1, 2, 3}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vec3(0, 0, 1));
    EXPECT_EQ(ray.GetPoint(4), Vec3(1, 2, 7));
    EXPECT_EQ(Ray().GetPoint(2), Vec3(0, 0, 2));
}

}  // namespace
}  // namespace engine
