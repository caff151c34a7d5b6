// The main-loop queue and AsyncOp: when notifications and continuations run.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/sdk/AsyncOp.h"
#include "platform/time/Time.h"

namespace test {
namespace {

using engine::AsyncOp;
using engine::AsyncStatus;
using engine::SdkClock;

using MainLoopTest = SdkTest;

// The caller can finish its own work before the callback runs, and each posted item runs exactly
// once.
TEST_F(MainLoopTest, PostedWorkRunsInALaterFrameNeverInsideTheCall) {
    int runs = 0;
    sdk.queue().Post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    harness.Frame();
    EXPECT_EQ(runs, 1);
    harness.Frames(3);
    EXPECT_EQ(runs, 1);
}

// The drain does not pick up items added while it runs, so a callback that keeps reposting itself
// cannot hold up a frame forever.
TEST_F(MainLoopTest, WorkPostedDuringTheDrainWaitsForTheNextFrame) {
    std::vector<int> order;
    sdk.queue().Post([&] {
        order.push_back(1);
        sdk.queue().Post([&] { order.push_back(2); });
    });
    harness.Frame();
    EXPECT_EQ(order, std::vector<int>{1});
    harness.Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

// With immediate set, the callback runs before Post returns, so the caller must already be in a
// consistent state when it posts.
TEST_F(MainLoopTest, ImmediateSwitchDeliversInsideTheCall) {
    engine::SdkScript script;
    script.immediate = true;
    sdk.SetScript(script);
    int runs = 0;
    sdk.queue().Post([&] { ++runs; });
    EXPECT_EQ(runs, 1);
}

TEST_F(MainLoopTest, GameClockDelaysStandStillWhileTimeIsStopped) {
    bool real = false, game = false;
    sdk.queue().Post([&] { real = true; }, {1.0, SdkClock::Real});
    sdk.queue().Post([&] { game = true; }, {1.0, SdkClock::Game});
    engine::Time::SetTimeScale(0);
    harness.Seconds(1.5);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    engine::Time::SetTimeScale(1);
    harness.Seconds(1.1);
    EXPECT_TRUE(game);
}

TEST_F(MainLoopTest, ContinuationsRunOnTheMainLoopWithTheResult) {
    auto op = sdk.MakeOp<int>();
    int seen = 0;
    op.Then([&](const AsyncOp<int>& done) { seen = done.Get(); });
    // The lambda completes a copy, yet the continuation added to the original runs: copies of an
    // AsyncOp share one state.
    sdk.queue().Post([op]() mutable { op.Complete(7); });
    EXPECT_TRUE(op.pending());
    harness.Frame();
    EXPECT_EQ(seen, 7);  // in the SDK phase that delivered the result

    int late = 0;
    op.Then([&](const AsyncOp<int>& done) { late = *done.value(); });
    EXPECT_EQ(late, 0) << "a continuation added after the end still waits for the main loop";
    harness.Frame();
    EXPECT_EQ(late, 7);
}

// Complete returns false once the operation has ended, and the fault stays in place. Get throws
// AsyncOpError for faulted and cancelled operations.
TEST_F(MainLoopTest, EndedOperationsKeepTheirFirstOutcome) {
    auto faulted = sdk.MakeOp<int>();
    EXPECT_TRUE(faulted.Fault({3, "broken"}));
    EXPECT_FALSE(faulted.Complete(1));
    EXPECT_EQ(faulted.status(), AsyncStatus::Faulted);
    try {
        faulted.Get();
        FAIL() << "Get on a faulted operation must throw";
    } catch (const engine::AsyncOpError& e) {
        EXPECT_EQ(e.error().code, 3);
    }
    auto cancelled = sdk.MakeOp<int>();
    cancelled.Cancel();
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_THROW(cancelled.Get(), engine::AsyncOpError);
    // An operation that is still pending has no outcome to report, so Get throws std::logic_error
    // and does not wait.
    EXPECT_THROW(sdk.MakeOp<int>().Get(), std::logic_error);
}

// The drain catches what a callback throws and logs it as an error, so one bad handler cannot
// starve those queued after it.
TEST_F(MainLoopTest, AThrowingHandlerIsLoggedAndTheRestStillRun) {
    bool after = false;
    sdk.queue().Post([] { throw std::runtime_error("boom"); });
    sdk.queue().Post([&] { after = true; });
    harness.Frame();
    EXPECT_TRUE(after);
    EXPECT_FALSE(harness.LogLines(engine::LogLevel::Error).empty());
}

}  // namespace
}  // namespace test
