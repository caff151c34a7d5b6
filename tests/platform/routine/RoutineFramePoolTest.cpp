// Routine frame pool: steady starting reuses frames, and frames may outlive their engine.
#include <gtest/gtest.h>

#include <memory>

#include "platform/routine/Routine.h"
#include "platform/routine/RoutineFramePool.h"
#include "support/Harness.h"

using engine::Routine;
using engine::WaitSeconds;

namespace {

// Checks the routine frame pool through its counters of fresh, reused, in-use and oversize frames.
// The tests take a snapshot, start and finish routines on a harness engine, and compare the
// difference, since the counters carry on from one test to the next. One test covers steady reuse,
// the other frames that outlive the engine.
struct Owner : engine::Component {};

int gFinished = 0;

Routine Burst(int shots, double gap) {
    for (int i = 0; i < shots; ++i) co_await WaitSeconds{gap};
    ++gFinished;
}

// The array is read after the wait, so it has to live in the routine's frame and makes that frame
// larger than 8192 bytes.
Routine Big() {
    char scratch[8192] = {};
    co_await WaitSeconds{0};
    gFinished += scratch[0] + 1;
}

}  // namespace

TEST(RoutineFramePoolTest, StartingAndFinishingTheSameBodyStopsAllocatingAfterTheFirstFrames) {
    test::Harness harness;
    auto* owner = harness.engine().CreateObject("gun")->AddComponent<Owner>();
    gFinished = 0;
    const engine::RoutineFrameStats atStart = engine::RoutineFramePoolStats();
    // Overlapping bursts: a new one every frame, each living three frames.
    auto fire = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            owner->StartRoutine(Burst(3, 0));
            harness.Frame();
        }
    };
    fire(10);
    const engine::RoutineFrameStats warm = engine::RoutineFramePoolStats();
    EXPECT_LE(warm.fresh - atStart.fresh, 4u);  // bounded by the routines alive at once
    fire(500);
    const engine::RoutineFrameStats after = engine::RoutineFramePoolStats();
    EXPECT_EQ(after.fresh, warm.fresh);
    // One frame is taken per start, so 500 starts with nothing fresh are 500 reuses.
    EXPECT_EQ(after.reused - warm.reused, 500u);
    EXPECT_GE(gFinished, 505);
    // Lets the last bursts run out, so their frames are back before inUse is compared.
    harness.Frames(4);
    EXPECT_EQ(engine::RoutineFramePoolStats().inUse, atStart.inUse);
}

TEST(RoutineFramePoolTest, FramesFreedAfterTheEngineIsGoneAndOversizeFramesAreSafe) {
    const engine::RoutineFrameStats before = engine::RoutineFramePoolStats();
    Routine unstarted = Burst(1, 0);
    {
        test::Harness harness;
        auto* owner = harness.engine().CreateObject("owner")->AddComponent<Owner>();
        owner->StartRoutine(Burst(5, 1.0));  // still waiting when the engine goes
        owner->StartRoutine(Big());
    }
    // The one frame left belongs to unstarted, which holds it although its body never ran.
    EXPECT_EQ(engine::RoutineFramePoolStats().inUse, before.inUse + 1);
    unstarted = Routine();
    EXPECT_EQ(engine::RoutineFramePoolStats().inUse, before.inUse);
    EXPECT_EQ(engine::RoutineFramePoolStats().oversize, before.oversize + 1);
}
