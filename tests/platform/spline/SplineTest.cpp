// Splines and followers: Catmull-Rom through the points, length, distance lookups, follower speed and wrap.
#include <gtest/gtest.h>

#include "platform/spline/Spline.h"
#include "platform/spline/SplineTypes.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::Spline;
using engine::SplineFollower;
using engine::Vec3;

namespace {

// Loads one scene holding an open curve, a closed curve and a follower, then checks positions by
// distance and the follower's motion over simulated frames. The constructor fetches the three
// components from the harness, which must outlive the pointers. Each test gets a new fixture, so
// changing the follower's fields in one does not affect the next.
class SplineTest : public testing::Test {
protected:
    SplineTest() : harness(test::HarnessOptions{.registerTypes = engine::RegisterSplineTypes}) {
        // The time scale is static state, so one left by an earlier test would change how far the
        // follower travels.
        engine::Time::ResetTimeScale();
        harness.LoadScene("motion_spline");
        rail = harness.Find("Rail")->GetComponent<Spline>();
        ring = harness.Find("Ring")->GetComponent<Spline>();
        train = harness.Find("Train")->GetComponent<SplineFollower>();
    }
    test::Harness harness;
    Spline* rail = nullptr;
    Spline* ring = nullptr;
    SplineFollower* train = nullptr;
};

TEST_F(SplineTest, OpenCurvePassesThroughItsPointsInWorldSpace) {
    EXPECT_NEAR(rail->length(), 10.0f, 1e-3f);
    const Vec3 mid = rail->EvaluateByDistance(5);
    EXPECT_NEAR(mid.x, 5.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 1.0f, 1e-5f);
    EXPECT_NEAR(rail->EvaluateByDistance(25).x, 10.0f, 1e-4f);  // open ends clamp
    EXPECT_NEAR(rail->TangentByDistance(3).x, 1.0f, 1e-4f);
}

TEST_F(SplineTest, ClosedCurveWrapsAndIsLongerThanItsChordsOnlyByItsRounding) {
    const float length = ring->length();
    // The chords total 40, so the accepted length runs from 38 to 44.
    EXPECT_GT(length, 40.0f * 0.95f);
    EXPECT_LT(length, 40.0f * 1.1f);
    const Vec3 a = ring->EvaluateByDistance(1.5f);
    const Vec3 b = ring->EvaluateByDistance(1.5f + length);
    EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(ring->Evaluate(0.25f) - Vec3(10, 0, 0)), 0.0f, 1e-4f);  // through a corner point
}

TEST_F(SplineTest, FollowerCoversSpeedTimesSecondsAndFacesAlongTheCurve) {
    harness.Frames(64);
    EXPECT_NEAR(train->distance, 2.0f, 1e-4f);
    EXPECT_NEAR(train->transform().position().x, 2.0f, 1e-2f);
    EXPECT_NEAR(train->transform().Forward().x, 1.0f, 1e-3f);
    train->follow = false;  // the switch holds it where it is
    harness.Frames(64);
    EXPECT_NEAR(train->distance, 2.0f, 1e-4f);
    train->follow = true;
    train->speed = 8;
    harness.Frames(64);
    // The second run starts at 2 and adds 8 × 1 second, which reaches 10, the rail's length.
    EXPECT_NEAR(train->transform().position().x, 10.0f, 1e-3f);  // clamped at the end
}

TEST_F(SplineTest, LoopingFollowerWrapsAroundAClosedCurve) {
    train->spline = ring;
    train->wrap = engine::SplineWrap::Loop;
    train->speed = ring->length();  // one lap per second
    // 64 frames make one second, so 80 frames are 1.25 laps and a quarter lap remains after the
    // wrap.
    harness.Frames(64 + 16);
    EXPECT_NEAR(train->distance, ring->length() / 4, 1e-2f);
}

}  // namespace
