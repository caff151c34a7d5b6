// Tests for the engine's math conventions: axes, rotations, blends and scalar helpers.
#include "platform/math/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// Pins down the conventions the engine's math keeps: +x is right, +y up, +z forward, angles are in
// degrees, and a positive turn about up takes forward toward right. Vectors are compared through
// Near and rotations through SameRotation, which treats a quaternion and its negation as equal.
// Plain equality is kept for results that must be exact, such as arriving on a target. Many tests
// walk a table of cases, and the blend tests run the same checks on Nlerp and Slerp.
constexpr Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Computed in double, independently of the functions under test.
double DegreesApart(Quat a, Quat b) {
    auto dot = [](Quat p, Quat q) {
        return double(p.w) * q.w + double(p.x) * q.x + double(p.y) * q.y + double(p.z) * q.z;
    };
    // The absolute value makes q and -q count as the same rotation, and dividing by both lengths
    // admits quaternions that are not normalised.
    double d = std::fabs(dot(a, b)) / std::sqrt(dot(a, a) * dot(b, b));
    // The dot product is the cosine of half the angle: a 90 degree turn against identity gives
    // 0.7071, acos gives 45, doubled 90. Rounding can push the value slightly above 1, where acos
    // returns NaN, hence the min.
    return 2.0 * std::acos(std::min(d, 1.0)) * 180.0 / 3.14159265358979323846;
}

::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tol = 1e-5f) {
    // The tolerance applies to the distance between the vectors, not to single components. A NaN
    // component makes the comparison false and so counts as a failure.
    if (glm::length(actual - expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

::testing::AssertionResult SameRotation(Quat actual, Quat expected, double tolDegrees = 1e-3) {
    double apart = DegreesApart(actual, expected);
    if (apart <= tolDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations are " << apart << " degrees apart";
}

TEST(MathAxes, PositiveTurnAboutUpTakesForwardTowardRight) {
    EXPECT_TRUE(Near(Rotate(AngleAxis(90, kY), kZ), kX));
    // The same turn built by glm in radians must agree, so rotations from either source can be
    // mixed.
    EXPECT_TRUE(Near(Rotate(glm::angleAxis(glm::radians(90.0f), kY), kZ), kX));
    EXPECT_TRUE(Near(Forward(Euler(0, 90, 0)), kX));
    // Right, up and forward stay a right-handed frame under any rotation.
    Quat q = Euler(23, -71, 140);
    // Y cross z is x, so up cross forward must give right; swapping the operands would give left.
    EXPECT_TRUE(Near(Cross(Up(q), Forward(q)), Right(q)));
}

TEST(MathAxes, AngleAxisAcceptsAnyAxisLengthAndIgnoresZero) {
    EXPECT_TRUE(SameRotation(AngleAxis(40, kY * 7.0f), AngleAxis(40, kY)));
    // A zero axis has no direction to normalise, so the result is identity rather than NaN.
    EXPECT_TRUE(SameRotation(AngleAxis(40, Vec3(0)), kIdentityRotation));
}

// ---- LookRotation ----

struct LookCase {
    std::string name;
    Vec3 forward, up, expectedForward, expectedUp;
};

// Expected up is a separate field because it often differs from the up passed in. A zero forward
// falls back to +z and a zero up to +y.
class LookRotationTest : public ::testing::TestWithParam<LookCase> {};

TEST_P(LookRotationTest, PointsForwardAndKeepsUpClosest) {
    const LookCase& c = GetParam();
    Quat q = LookRotation(c.forward, c.up);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(Forward(q), c.expectedForward));
    EXPECT_TRUE(Near(Up(q), c.expectedUp));
}

// For SlantedUp, up (0, 1, 0.5) has dot product 0.5 with (1, 0, 1), whose squared length is 2.
// Removing 0.25 of that forward leaves (-0.25, 1, 0.25), which is then normalised.
INSTANTIATE_TEST_SUITE_P(
    Axes, LookRotationTest,
    ::testing::Values(LookCase{"PlusX", kX, kY, kX, kY}, LookCase{"MinusX", -kX, kY, -kX, kY},
                      LookCase{"PlusZ", kZ, kY, kZ, kY}, LookCase{"MinusZ", -kZ, kY, -kZ, kY},
                      // Parallel to up: the shortest turn from +z, a pitch that tips up over.
                      LookCase{"PlusY", kY, kY, kY, -kZ}, LookCase{"MinusY", -kY, kY, -kY, kZ},
                      LookCase{"Zero", Vec3(0), kY, kZ, kY}, LookCase{"ZeroUp", kX, Vec3(0), kX, kY},
                      LookCase{"LongForwardSideUp", kZ * 5.0f, kX, kZ, kX},
                      // An up that is not perpendicular is projected onto the plane of forward.
                      LookCase{"SlantedUp", Vec3(1, 0, 1), Vec3(0, 1, 0.5f), glm::normalize(Vec3(1, 0, 1)),
                               glm::normalize(Vec3(-0.25f, 1, 0.25f))}),
    [](const auto& info) { return info.param.name; });

// ---- Euler ----

TEST(MathEuler, AppliesZThenXThenY) {
    // In a quaternion product the rightmost factor acts first, so this turns about z, then x, then
    // y. The arguments of Euler stay in x, y, z order.
    Quat expected = AngleAxis(30, kY) * AngleAxis(50, kX) * AngleAxis(70, kZ);
    EXPECT_TRUE(SameRotation(Euler(50, 30, 70), expected));
    EXPECT_TRUE(SameRotation(Euler(Vec3(50, 30, 70)), expected));
    // Pitch first, then yaw: looking straight down stays straight down after the yaw.
    EXPECT_TRUE(Near(Forward(Euler(90, 90, 0)), -kY));
}

struct EulerCase {
    Vec3 input, expected;
};

TEST(MathEuler, DecomposesIntoTheSameOrderWithinZeroTo360) {
    // At x = 90 the input y 30, z 20 comes back as y = 30 - 20 = 10, and at x = -90 as y = 30 + 20
    // = 50 with x given as 270. In both cases z is 0.
    const std::vector<EulerCase> cases = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, -360}, {0, 0, 0}},
        {{10, 400, 0}, {10, 40, 0}},
        // Looking straight up or down only the difference (or sum) of y and z is defined; y takes it.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "input " << c.input.x << ", " << c.input.y << ", " << c.input.z);
        Vec3 e = EulerAngles(Euler(c.input));
        EXPECT_NEAR(e.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(e.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(e.z, c.expected.z, 1e-3f);
    }
}

TEST(MathEuler, PutsTheWholeTurnInYWhenLookingStraightUpOrDown) {
    // Rotations built another way carry rounding that Euler() itself happens to avoid at x = ±90.
    for (float yaw : {30.0f, 250.0f}) {
        SCOPED_TRACE(yaw);
        // A level direction at the given yaw. A camera pitched straight down has its top pointing
        // that way, and one pitched straight up has it pointing the opposite way, which is why the
        // second check passes -level.
        Vec3 level(std::sin(yaw * kDegToRad), 0, std::cos(yaw * kDegToRad));
        EXPECT_TRUE(Near(EulerAngles(LookRotation(-kY, level)), Vec3(90, yaw, 0), 1e-3f));
        EXPECT_TRUE(Near(EulerAngles(LookRotation(kY, -level)), Vec3(270, yaw, 0), 1e-3f));
    }
}

TEST(MathEuler, RoundTripsEveryRotationOfAGrid) {
    // Includes values just short of ±90, where y and z begin to merge, and values beyond 90 that
    // must come back as a different triple.
    const float xs[] = {-90, -89.99f, -60, -0.001f, 0, 45, 89.99f, 90, 120, 180, 270, 405};
    const float ys[] = {-170, 0, 45, 90, 180, 300};
    const float zs[] = {-60, 0, 10, 179, 270};
    for (float x : xs)
        for (float y : ys)
            for (float z : zs) {
                SCOPED_TRACE(::testing::Message() << "euler " << x << ", " << y << ", " << z);
                Quat q = Euler(x, y, z);
                Vec3 e = EulerAngles(q);
                for (float angle : {e.x, e.y, e.z}) {
                    EXPECT_GE(angle, 0.0f);
                    EXPECT_LT(angle, 360.0f);
                }
                // Pitch stays within a quarter turn of level. Euler(120, 0, 0), for example, is
                // the same rotation as (60, 180, 180), so the next check compares rotations and
                // not the angles that went in.
                EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
                EXPECT_TRUE(SameRotation(Euler(e), q, 0.01));
            }
}

TEST(MathEuler, DecomposesUnnormalisedQuaternions) {
    Quat q = Euler(20, 40, 60);
    // Scaling a quaternion by 3 does not change the rotation it stands for, so the decomposition
    // has to allow for its length.
    EXPECT_TRUE(Near(EulerAngles(q * 3.0f), Vec3(20, 40, 60), 1e-3f));
}

// ---- Normalised ----

struct NormalizeCase {
    std::string name;
    Vec3 input;
    bool zero;
};

TEST(MathNormalized, IsZeroAtOrBelowTheThresholdAndUnitAbove) {
    // nextafter yields the neighbouring float on either side of the threshold, so the boundary is
    // tested to the last bit. Squaring 1e30 overflows a float, so Huge fails if the length is
    // taken from a plain float sum of squares.
    const std::vector<NormalizeCase> cases = {
        {"JustBelow", {std::nextafter(kEpsilonNormal, 0.0f), 0, 0}, true},
        {"AtThreshold", {kEpsilonNormal, 0, 0}, true},
        {"JustAbove", {0, std::nextafter(kEpsilonNormal, 1.0f), 0}, false},
        {"Zero", {0, 0, 0}, true},
        {"Ordinary", {3, 0, -4}, false},
        {"Huge", {1e30f, 1e30f, 0}, false},
    };
    for (const NormalizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Vec3 n = Normalized(c.input);
        if (c.zero) {
            EXPECT_EQ(n, Vec3(0));
        } else {
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
            // Unit length alone would also accept a vector pointing the wrong way.
            EXPECT_GT(glm::dot(n, c.input), 0.0f);
        }
    }
}

// ---- Blends between rotations ----

struct BlendCase {
    std::string name;
    // Both blends share this signature, so one set of checks can run on either through a plain
    // function pointer.
    Quat (*blend)(Quat, Quat, float);
};

class RotationBlendTest : public ::testing::TestWithParam<BlendCase> {};

TEST_P(RotationBlendTest, TakesTheShorterArc) {
    // 270 degrees about +y is the same rotation as -90; halfway is -45, not 135.
    Quat mid = GetParam().blend(kIdentityRotation, AngleAxis(270, kY), 0.5f);
    EXPECT_TRUE(SameRotation(mid, AngleAxis(-45, kY)));
    // The sign of a quaternion must not change the path either.
    Quat negated = -AngleAxis(60, kY);
    EXPECT_TRUE(SameRotation(GetParam().blend(kIdentityRotation, negated, 0.5f), AngleAxis(30, kY)));
}

TEST_P(RotationBlendTest, ClampsTToTheEnds) {
    Quat a = Euler(10, 20, 30), b = Euler(-40, 100, 5);
    EXPECT_TRUE(SameRotation(GetParam().blend(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(GetParam().blend(a, b, 0.0f), a));
    EXPECT_TRUE(SameRotation(GetParam().blend(a, b, 1.0f), b));
    EXPECT_TRUE(SameRotation(GetParam().blend(a, b, 3.0f), b));
    // Mixing two unit quaternions component by component gives one shorter than 1, so Nlerp has to
    // normalise its result between the ends.
    EXPECT_NEAR(glm::length(GetParam().blend(a, b, 0.3f)), 1.0f, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Blends, RotationBlendTest,
                         ::testing::Values(BlendCase{"Nlerp", &Nlerp}, BlendCase{"Slerp", &Slerp}),
                         [](const auto& info) { return info.param.name; });

// Covers Slerp alone, since Nlerp gives no constant speed. A quarter of the way through 120
// degrees must be 30.
TEST(MathSlerp, TurnsAtConstantSpeed) {
    Quat to = AngleAxis(120, kX);
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f})
        EXPECT_TRUE(SameRotation(Slerp(kIdentityRotation, to, t), AngleAxis(120 * t, kX))) << t;
    // Tiny turns stay exact as well.
    EXPECT_TRUE(
        SameRotation(Slerp(kIdentityRotation, AngleAxis(0.02f, kX), 0.5f), AngleAxis(0.01f, kX), 1e-4));
}

TEST(MathRotateTowards, StepsByAtMostMaxDegreesAndStopsOnTarget) {
    Quat to = AngleAxis(100, kY);
    Quat q = kIdentityRotation;
    // Steps of 30 toward 100 give 30, 60 and 90, then the remaining 10, and the extra round shows
    // that it stays there.
    for (float expected : {30.0f, 60.0f, 90.0f, 100.0f, 100.0f}) {
        q = RotateTowards(q, to, 30);
        EXPECT_NEAR(DegreesApart(q, kIdentityRotation), expected, 1e-2) << expected;
    }
    EXPECT_EQ(q, to);  // arrives on the exact target, so equality checks in game code work
}

TEST(MathRotateTowards, TurnsTheShorterWayAndNotAwayForNegativeSteps) {
    Quat to = AngleAxis(300, kY);
    // 300 degrees is the same as -60, so a step of 30 goes to -30.
    EXPECT_TRUE(SameRotation(RotateTowards(kIdentityRotation, to, 30), AngleAxis(-30, kY)));
    // A negative step leaves the rotation where it is, unlike MoveTowards for vectors, which backs
    // away from the target.
    EXPECT_EQ(RotateTowards(kIdentityRotation, to, -10), kIdentityRotation);
}

TEST(MathAngle, MeasuresRotationsAndDirectionsInDegrees) {
    EXPECT_NEAR(Angle(kIdentityRotation, AngleAxis(270, kY)), 90.0f, 1e-3f);
    EXPECT_NEAR(Angle(Euler(10, 20, 30), -Euler(10, 20, 30)), 0.0f, 1e-3f);
    EXPECT_NEAR(Angle(AngleAxis(0.01f, kX), kIdentityRotation), 0.01f, 1e-4f);
    EXPECT_NEAR(Angle(kX, -kX), 180.0f, 1e-4f);
    EXPECT_NEAR(Angle(kX, Vec3(3, 3, 0)), 45.0f, 1e-4f);
    // Nearly parallel directions keep their small angle instead of collapsing to zero.
    EXPECT_NEAR(Angle(kX, Vec3(1, 1e-4f, 0)), 1e-4f * 180.0f / kPi, 1e-6f);
    EXPECT_EQ(Angle(kX, Vec3(0)), 0.0f);
}

TEST(MathFromToRotation, TurnsOppositeLevelDirectionsAboutTheVertical) {
    // Opposite directions leave the turning axis open. For level ones it must be the vertical, so
    // that up stays up.
    Quat q = FromToRotation(kZ, -kZ);
    EXPECT_TRUE(Near(Forward(q), -kZ));
    EXPECT_TRUE(Near(Up(q), kY));
    // Here the vertical is the line being reversed and cannot serve as the axis, so only the
    // resulting direction is checked.
    EXPECT_TRUE(Near(Rotate(FromToRotation(kY, -kY), kY), -kY));
}

// ---- Vectors and scalars ----

struct MoveCase {
    Vec3 current, target;
    float maxDelta;
    Vec3 expected;
};

TEST(MathMoveTowards, StepsWithoutPassingTheTarget) {
    const std::vector<MoveCase> cases = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},    // partial step
        {{0, 0, 0}, {0, 3, 4}, 5, {0, 3, 4}},     // exact arrival
        {{0, 0, 0}, {0, 3, 4}, 100, {0, 3, 4}},   // no overshoot
        {{2, 2, 2}, {2, 2, 2}, 1, {2, 2, 2}},     // already there
        {{0, 0, 0}, {10, 0, 0}, -2, {-2, 0, 0}},  // negative moves away
    };
    for (const MoveCase& c : cases) {
        EXPECT_TRUE(Near(MoveTowards(c.current, c.target, c.maxDelta), c.expected));
        // The scalar overload can reuse the table: where x already equals the target's x it stays
        // put, and the other rows move along x alone.
        EXPECT_FLOAT_EQ(MoveTowards(c.current.x, c.target.x, c.maxDelta), c.expected.x);
    }
    // Moves downward when the target is below: 5 - 4 = 1.
    EXPECT_EQ(MoveTowards(5.0f, -5.0f, 4.0f), 1.0f);
}

TEST(MathScalars, EaseWrapAndMeasureAsDocumented) {
    struct Row {
        const char* what;
        float actual, expected;
    };
    // SmoothStep at 0.25 is 0.25² * (3 - 0.5) = 0.15625, times 10 gives 1.5625. LerpAngle adds its
    // share of the shortest difference to the start without wrapping, so 350 plus half of 20 is
    // 360 and not 0.
    const std::vector<Row> rows = {
        {"Lerp clamps below", Lerp(2, 4, -1), 2},
        {"Lerp clamps above", Lerp(2, 4, 2), 4},
        {"LerpUnclamped extrapolates", LerpUnclamped(2, 4, 2), 6},
        {"InverseLerp inside", InverseLerp(10, 20, 12.5f), 0.25f},
        {"InverseLerp clamps", InverseLerp(10, 20, 25), 1},
        {"InverseLerp reversed", InverseLerp(20, 10, 12.5f), 0.75f},
        {"InverseLerp empty range", InverseLerp(3, 3, 7), 0},
        {"Clamp01", Clamp01(-0.5f), 0},
        {"SmoothStep middle", SmoothStep(0, 10, 0.5f), 5},
        {"SmoothStep eases", SmoothStep(0, 10, 0.25f), 1.5625f},
        {"SmoothStep clamps", SmoothStep(0, 10, 4), 10},
        {"Repeat negative", Repeat(-1, 360), 359},
        {"Repeat full turns", Repeat(720, 360), 0},
        {"Repeat tiny negative never gives length", Repeat(-1e-6f, 360), 0},
        {"Repeat zero length", Repeat(5, 0), 0},
        {"DeltaAngle across zero", DeltaAngle(350, 10), 20},
        {"DeltaAngle backwards", DeltaAngle(10, 350), -20},
        {"DeltaAngle half turn is positive", DeltaAngle(0, -180), 180},
        {"DeltaAngle many turns", DeltaAngle(0, 725), 5},
        {"LerpAngle across zero", LerpAngle(350, 10, 0.5f), 360},
        {"LerpAngle clamps", LerpAngle(350, 10, 7), 370},
    };
    for (const Row& row : rows) EXPECT_NEAR(row.actual, row.expected, 1e-4f) << row.what;
    // In float, 360 - 1e-6 rounds to 360, which lies outside the half-open range, so Repeat has to
    // turn that case into 0.
    EXPECT_LT(Repeat(-1e-6f, 360), 360.0f);
}

TEST(MathProjectOnPlane, RemovesTheNormalComponent) {
    // The normal has length 2, so its squared length must be divided out: 4 / 4 = 1 times (0, 2,
    // 0) is removed.
    EXPECT_TRUE(Near(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0, 2, 0)), Vec3(1, 0, 3)));
    // A zero normal defines no plane, and the vector comes back unchanged instead of being divided
    // by zero.
    EXPECT_TRUE(Near(ProjectOnPlane(Vec3(1, 2, 3), Vec3(0)), Vec3(1, 2, 3)));
}

}  // namespace
}  // namespace engine
