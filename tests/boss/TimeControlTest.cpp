// Slow motion on real seconds, its early end, the settings pause winning over it, and the timed
// camera switch.
#include <gtest/gtest.h>

#include "boss/BossFixture.h"

namespace bosstest {
namespace {

using engine::Time;

class TimeControl : public BossFixture {
protected:
    void SetUp() override { Build(); }
};

TEST_F(TimeControl, SlowMotionScalesTimeAndThePhysicsStepForRealSeconds) {
    time->SlowTime(20, 1.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    EXPECT_TRUE(time->isSlowingTime);
    time->SlowTime(50, 10);  // ignored: the first call's speed and end stay
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    harness.Seconds(1.45);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    harness.Seconds(0.1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(time->isSlowingTime);
}

TEST_F(TimeControl, TheEarlyEndRestoresAtOnceAndTheRoutinesOwnEndNeverComes) {
    int ended = 0;
    time->onBreakSlowTime.Connect(nullptr, [&](game::TimeController*) { ++ended; });
    time->SlowTime(20, 1.5);
    harness.Seconds(0.5);
    time->BreakSlowTimeRoutine();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    time->SlowTime(40, 3);  // a new slow motion may start at once
    harness.Seconds(1.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.4f);  // the broken one's end did not cut the new one
    EXPECT_EQ(ended, 0);
    time->BreakSlowTimeRoutine();
    time->BreakSlowTimeRoutine();  // safe with none running
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControl, ThePauseHoldsThroughTheEndAndTheBreakOfSlowMotion) {
    time->SlowTime(30, 1);
    Time::SetPaused(true);
    harness.Seconds(1.2);
    EXPECT_FALSE(time->isSlowingTime);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FLOAT_EQ(Time::gameplayTimeScale(), 1);
    time->SlowTime(30, 1);
    time->BreakSlowTimeRoutine();
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Time::SetPaused(false);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControl, ZeroPercentStopsTimeButNeverMakesAZeroPhysicsStep) {
    time->SlowTime(0, 1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_GT(Time::fixedDeltaTime(), 0.0f);
    const double before = Time::timeAsDouble();
    harness.Seconds(0.5);
    EXPECT_EQ(Time::timeAsDouble(), before);
    harness.Seconds(0.6);  // counted in real seconds, so it still ends
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(TimeControl, ACameraSwitchLastsRealSecondsAndSurvivesTheEndOfSlowMotion) {
    engine::SceneObject* cam = harness.engine().CreateObject("TrainCamera");
    cam->SetActive(false);
    blender->SetDefaultBlendTime(2);
    time->SetActiveObject(cam, 3, 1.5);
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 1.5f);
    time->SlowTime(10, 5);
    harness.Seconds(1);
    time->BreakSlowTimeRoutine();
    harness.Seconds(1.9);
    EXPECT_TRUE(cam->activeSelf());
    harness.Seconds(0.2);
    EXPECT_FALSE(cam->activeSelf());
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 0.5f);
}

}  // namespace
}  // namespace bosstest
