// Time: the two time-scale layers, delta capping and fixed steps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::Time;

namespace {

// Steps a test engine through frames of chosen length and checks what the static Time calls report
// afterwards. A frame with no given length lasts 1/64 s, so eight of them add 0.125 s.
// FixedCounter counts the fixed steps and keeps the delta seen inside the last one. Tests that use
// it run one frame to start it, zero its count and then measure what follows.
struct FixedCounter : engine::Component {
    int steps = 0;
    float seenDelta = 0;
    void FixedUpdate() override {
        ++steps;
        seenDelta = Time::deltaTime();
    }
};

class TimeTest : public testing::Test {
protected:
    test::Harness harness;
};

// Pause and scale are separate layers: timeScale() reads 0 while paused, whatever scale is set
// underneath. Setting the scale to 1 therefore does not lift the pause, while ResetTimeScale
// clears both and puts the fixed step back to 0.02.
TEST_F(TimeTest, PauseSurvivesTheEndOfASlowDownAndResetClearsIt) {
    Time::SetTimeScale(0.2f);
    Time::SetPaused(true);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);  // slow motion ends
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetFixedDeltaTime(0.004f);
    Time::ResetTimeScale();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Time::paused());
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST_F(TimeTest, GameTimeStandsStillAtScaleZeroWhileRealTimeRuns) {
    harness.Frames(4);
    Time::SetTimeScale(0.0f);
    const float game = Time::time();
    const float real = Time::realtimeSinceStartup();
    harness.Frames(8);
    EXPECT_EQ(Time::time(), game);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), real + 8.0f / 64.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 64.0f);
}

TEST_F(TimeTest, FrameDeltaIsCappedAtAThirdOfASecondAndFixedStepsAtEight) {
    auto* counter = harness.engine().CreateObject("c")->AddComponent<FixedCounter>();
    harness.Frame();  // start
    counter->steps = 0;
    harness.Frame(5.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    // The capped third of a second would still hold 16 steps of 0.02 s, so the limit of eight is
    // what ends the loop.
    EXPECT_EQ(counter->steps, 8);
    // Inside FixedUpdate deltaTime() reads the fixed step, although the same call reads 1/3 once
    // the frame is over.
    EXPECT_FLOAT_EQ(counter->seenDelta, 0.02f);
}

TEST_F(TimeTest, FixedStepsFollowTheScaledDeltaAndStopWhilePaused) {
    auto* counter = harness.engine().CreateObject("c")->AddComponent<FixedCounter>();
    // Starts the counter without adding time. A leftover of 1/64 s would turn the 2 steps expected
    // at half scale into 3.
    harness.Frame(0.0);
    Time::SetFixedDeltaTime(0.0);  // clamped to the minimum, never zero
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1e-5f);
    Time::SetFixedDeltaTime(0.02f);
    counter->steps = 0;
    harness.Frame(0.1);  // 0.1 s: 5 steps
    EXPECT_EQ(counter->steps, 5);
    Time::SetTimeScale(0.5f);
    counter->steps = 0;
    harness.Frame(0.1);  // 0.05 scaled: 2 steps and a remainder
    EXPECT_EQ(counter->steps, 2);
    Time::SetPaused(true);
    counter->steps = 0;
    harness.Frames(10);
    EXPECT_EQ(counter->steps, 0);
}

TEST_F(TimeTest, ApplicationPauseStopsGameHooksAndTimeButNotRealTime) {
    struct PauseProbe : engine::Component {
        int updates = 0;
        std::vector<bool> pauses;
        void Update() override { ++updates; }
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    auto* probe = harness.engine().CreateObject("p")->AddComponent<PauseProbe>();
    harness.Frames(2);
    harness.engine().SetApplicationPaused(true);
    const int updates = probe->updates;
    const float game = Time::time();
    harness.Frames(5);
    EXPECT_EQ(probe->updates, updates);
    EXPECT_EQ(Time::time(), game);
    harness.engine().SetApplicationPaused(false);
    harness.Frame(10.0);  // a long absence: the first delta back is capped
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
    EXPECT_THAT(probe->pauses, testing::ElementsAre(true, false));
}

}  // namespace
