// Tests for the process-wide random generator: reproducibility, range rules and point sampling.
#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

namespace engine {
namespace {

// Every test starts from a known point so that results do not depend on test order.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(1234); }
};

TEST_F(RandomTest, FollowsTheFixedAlgorithmSoSeededRunsNeverChange) {
    // xoshiro256** with its state filled by splitmix64 from the seed.
    Random::Seed(42);
    EXPECT_EQ(Random::NextU64(), 0x15780b2e0c2ec716ull);
    EXPECT_EQ(Random::NextU64(), 0x6104d9866d113a7eull);
    EXPECT_EQ(Random::NextU64(), 0xae17533239e499a1ull);
    Random::Seed(0);  // a zero seed must not leave the generator stuck at zero
    EXPECT_EQ(Random::NextU64(), 0x99ec5f36cb75f2b4ull);
}

TEST_F(RandomTest, SameSeedGivesTheSameSequenceAcrossAllCalls) {
    auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(float(Random::Range(-100, 100)));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
            values.push_back(Random::InsideUnitSphere().z);
        }
        return values;
    };
    Random::Seed(7);
    std::vector<float> first = draw();
    Random::Seed(7);
    EXPECT_EQ(draw(), first);
    Random::Seed(8);
    EXPECT_NE(draw(), first);
}

struct IntRangeCase {
    int a, b;
    int lowest, highest;
};

class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRangeCase> {};

TEST_P(RandomIntRangeTest, HitsEveryValueAndNeverTheExcludedBound) {
    const IntRangeCase& c = GetParam();
    std::set<int> seen;
    for (int i = 0; i < 4000; ++i) {
        int v = Random::Range(c.a, c.b);
        ASSERT_GE(v, c.lowest);
        ASSERT_LE(v, c.highest);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), std::size_t(c.highest - c.lowest + 1));
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 10, 0, 9}, IntRangeCase{-3, 3, -3, 2},
                                           IntRangeCase{10, 0, 1, 10}, IntRangeCase{-20, -30, -29, -20},
                                           IntRangeCase{0, 1, 0, 0}, IntRangeCase{1, 0, 1, 1},
                                           IntRangeCase{5, 5, 5, 5}, IntRangeCase{-7, -7, -7, -7}));

TEST_F(RandomTest, IntRangeSpanningAllIntsStaysInBounds) {
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
        EXPECT_GT(Random::Range(INT_MAX, INT_MIN), INT_MIN);
    }
}

TEST_F(RandomTest, IntRangeIsEvenlySpread) {
    // A span of 3 does not divide 2^64; a biased mapping or a bad bit shows as a lopsided bucket.
    constexpr int kSamples = 90000;
    int counts[3] = {};
    for (int i = 0; i < kSamples; ++i) ++counts[Random::Range(0, 3)];
    for (int count : counts) EXPECT_NEAR(count, kSamples / 3, kSamples / 100);
}

TEST_F(RandomTest, FloatRangeIsInclusiveAndOrderInsensitive) {
    float lowest = 10, highest = -10;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Range(2.5f, -1.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, -1.49f);
    EXPECT_GT(highest, 2.49f);
    EXPECT_EQ(Random::Range(3.25f, 3.25f), 3.25f);
}

TEST_F(RandomTest, ValueReachesBothEndsExactly) {
    // Each end comes up about once in 2^24 draws; find both from a fixed seed, then check that the
    // same draws land exactly on the bounds of a float range.
    Random::Seed(99);
    std::int64_t zeroAt = -1, oneAt = -1;
    for (std::int64_t i = 0; i < (std::int64_t(1) << 27) && (zeroAt < 0 || oneAt < 0); ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        if (v == 0.0f && zeroAt < 0) zeroAt = i;
        if (v == 1.0f && oneAt < 0) oneAt = i;
    }
    ASSERT_GE(zeroAt, 0);
    ASSERT_GE(oneAt, 0);
    auto rangeAtDraw = [](std::int64_t draw) {
        Random::Seed(99);
        for (std::int64_t i = 0; i < draw; ++i) Random::NextU64();
        return Random::Range(-3.7f, 12.1f);
    };
    EXPECT_EQ(rangeAtDraw(zeroAt), -3.7f);
    EXPECT_EQ(rangeAtDraw(oneAt), 12.1f);
}

TEST_F(RandomTest, PointsFillTheUnitBallAndDiscUniformly) {
    constexpr int kSamples = 20000;
    int innerSphere = 0, innerCircle = 0;
    Vec3 sum(0);
    for (int i = 0; i < kSamples; ++i) {
        Vec3 p = Random::InsideUnitSphere();
        ASSERT_LE(glm::length(p), 1.0f);
        sum += p;
        if (glm::length(p) < 0.5f) ++innerSphere;
        Vec2 c = Random::InsideUnitCircle();
        ASSERT_LE(glm::length(c), 1.0f);
        if (glm::length(c) < 0.5f) ++innerCircle;
        ASSERT_NEAR(glm::length(Random::OnUnitSphere()), 1.0f, 1e-5f);
    }
    // Uniform over volume: an eighth of the ball and a quarter of the disc lie within half the radius.
    EXPECT_NEAR(innerSphere / double(kSamples), 1.0 / 8, 0.015);
    EXPECT_NEAR(innerCircle / double(kSamples), 1.0 / 4, 0.015);
    EXPECT_LT(glm::length(sum / float(kSamples)), 0.03f);
}

}  // namespace
}  // namespace engine
