// Routines: what runs inside StartRoutine, each clock's waits, nesting, stopping and owner death.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/routine/Routine.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::NextFrame;
using engine::Routine;
using engine::WaitFixedStep;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;
using testing::ElementsAre;

namespace {

// Tests routines by letting their bodies append to a shared list of steps and comparing that list
// after a known number of frames. The fixture clears the list and creates an active owner
// component, on which the tests start, stop and schedule work. A default frame lasts 1/64 s, so
// waits can be counted in frames. Other checks read the number of active routines, the handles and
// the log.
std::vector<std::string> gSteps;

struct Owner : engine::Component {
    // Gives the method the name by which the Invoke tests call it.
    void Methods(engine::MethodTable& m) override { m("Ring", &Owner::Ring); }
    void Ring() { gSteps.push_back("ring"); }
};

// The name is taken by value so that the routine's frame keeps its own copy; a reference to the
// caller's temporary would dangle after the first wait.
Routine Steps(std::string name, double seconds) {
    gSteps.push_back(name + " begin");
    co_await WaitSeconds{seconds};
    gSteps.push_back(name + " end");
}

Routine Real(double seconds) {
    co_await WaitRealSeconds{seconds};
    gSteps.push_back("real end");
}

Routine Outer() {
    gSteps.push_back("outer begin");
    co_await Steps("inner", 0.5);
    gSteps.push_back("outer end");
}

class RoutineTest : public testing::Test {
protected:
    // Runs after the members are set up, so the harness already has its engine when the owner is
    // created.
    RoutineTest() {
        gSteps.clear();
        owner = harness.engine().CreateObject("owner")->AddComponent<Owner>();
    }
    test::Harness harness;
    Owner* owner = nullptr;
};

TEST_F(RoutineTest, StartRunsUpToTheFirstWaitAndGameSecondsResumeOnTheFrameThatReachesThem) {
    owner->StartRoutine(Steps("a", 0.25));
    EXPECT_THAT(gSteps, ElementsAre("a begin"));
    harness.Frames(15);  // 15/64 s < 0.25 s
    EXPECT_EQ(gSteps.size(), 1u);
    harness.Frame();  // 16/64 = 0.25
    EXPECT_THAT(gSteps, ElementsAre("a begin", "a end"));
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastOneFrame) {
    owner->StartRoutine(Steps("zero", 0));
    auto flagged = [] { return true; };
    // The predicate is a parameter and not a capture: the lambda is a temporary that is gone when
    // the routine resumes, whereas parameters are copied into the routine's frame.
    owner->StartRoutine([](auto pred) -> Routine {
        co_await WaitUntil{pred};
        gSteps.push_back("until");
    }(flagged));
    EXPECT_THAT(gSteps, ElementsAre("zero begin"));
    harness.Frame();
    EXPECT_THAT(gSteps, ElementsAre("zero begin", "zero end", "until"));
}

// A routine started in a phase that runs before the game clock moves still waits out the frame.
TEST_F(RoutineTest, AWaitBegunBeforeTheClockMovesDoesNotEndInThatFrame) {
    bool started = false;
    harness.engine().OnPhase(engine::FramePhase::Input, [&] {
        // The hook runs in the second frame as well; exchange returns the old value and sets the
        // flag, so the routine is started once.
        if (!std::exchange(started, true)) owner->StartRoutine(Steps("early", 0.001));
    });
    harness.Frame();  // the frame's 1/64 s passes the wait's end, but it began in this frame
    EXPECT_THAT(gSteps, ElementsAre("early begin"));
    harness.Frame();
    EXPECT_THAT(gSteps, ElementsAre("early begin", "early end"));
}

// The kind of wait that follows the fixed step in FixedStepThen, so that one test can cover the
// four of them.
enum class Then { GameZero, RealZero, Next, Until };

Routine FixedStepThen(Then then) {
    engine::WaitUntil always{[] { return true; }};
    co_await WaitFixedStep{};
    gSteps.push_back("fixed");
    switch (then) {
        case Then::GameZero:
            co_await WaitSeconds{0};
            break;
        case Then::RealZero:
            co_await WaitRealSeconds{0};
            break;
        case Then::Next:
            co_await NextFrame{};
            break;
        case Then::Until:
            co_await always;
            break;
    }
    gSteps.push_back("then");
}

// Fixed steps run before the routine phase: whatever a routine waits for next begins in that
// frame, and a second step in the same frame does not resume it either.
TEST_F(RoutineTest, AWaitBegunAfterAFixedStepDoesNotEndInThatFrame) {
    for (Then then : {Then::GameZero, Then::RealZero, Then::Next, Then::Until}) {
        SCOPED_TRACE(static_cast<int>(then));
        gSteps.clear();
        owner->StartRoutine(FixedStepThen(then));
        // The extra half step keeps rounding from costing the second step, which is the one that
        // must not resume the routine.
        harness.Frame(2.5 * harness.engine().time().fixedDeltaTime);  // two fixed steps
        EXPECT_THAT(gSteps, ElementsAre("fixed"));
        harness.Frame();
        EXPECT_THAT(gSteps, ElementsAre("fixed", "then"));
    }
}

TEST_F(RoutineTest, TheTwoClocksUnderTimeScaleZero) {
    owner->StartRoutine(Steps("game", 0.25));
    owner->StartRoutine(Real(0.25));
    engine::Time::SetTimeScale(0.0f);
    // 64 frames are one real second, enough for the real wait, while the game clock stands still.
    harness.Frames(64);
    EXPECT_THAT(gSteps, ElementsAre("game begin", "real end"));
    engine::Time::SetTimeScale(1.0f);
    // No game time has passed so far, so the wait still needs its full 0.25 s, which is 16 frames.
    harness.Frames(16);
    EXPECT_THAT(gSteps, ElementsAre("game begin", "real end", "game end"));
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirCaller) {
    owner->StartRoutine(Outer());
    EXPECT_THAT(gSteps, ElementsAre("outer begin", "inner begin"));
    harness.Seconds(0.5);
    // The caller goes on in the same frame in which the inner routine ends, without a further
    // wait.
    EXPECT_THAT(gSteps, ElementsAre("outer begin", "inner begin", "inner end", "outer end"));
}

TEST_F(RoutineTest, StoppingOneOrAllAndStoppingTwiceIsHarmless) {
    auto a = owner->StartRoutine(Steps("a", 0.1));
    owner->StartRoutine(Steps("b", 0.1));
    owner->StopRoutine(a);
    owner->StopRoutine(a);
    // An empty handle is accepted as well, and b keeps running through these three calls.
    owner->StopRoutine({});
    harness.Seconds(0.2);
    EXPECT_THAT(gSteps, ElementsAre("a begin", "b begin", "b end"));
    owner->StartRoutine(Outer());
    owner->StopAllRoutines();
    harness.Seconds(1);
    // The inner routine is stopped along with its caller, so neither gets to write its end.
    EXPECT_EQ(gSteps.back(), "inner begin");
    EXPECT_EQ(harness.engine().routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, RoutinesDieWithDeactivationAndDestructionAndRefuseInactiveOwners) {
    owner->StartRoutine(Steps("a", 0.1));
    owner->object().SetActive(false);
    // No frame has run since the deactivation, so the routine is dropped at once and not at the
    // next update.
    EXPECT_EQ(harness.engine().routines().ActiveCount(), 0u);
    // An inactive owner gets back a handle that tests as false, and the body does not even run to
    // its first wait: "refused begin" is missing from the steps below.
    EXPECT_FALSE(owner->StartRoutine(Steps("refused", 0.1)));
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning), ElementsAre(testing::HasSubstr("inactive")));
    owner->object().SetActive(true);
    harness.Seconds(0.2);
    // Activating the owner again does not bring back the routine it had before.
    EXPECT_THAT(gSteps, ElementsAre("a begin"));

    owner->StartRoutine(Outer());
    engine::Destroy(&owner->object());
    harness.Seconds(1);
    EXPECT_THAT(gSteps, ElementsAre("a begin", "outer begin", "inner begin"));
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDeactivateItsOwner) {
    Owner* self = owner;
    owner->StartRoutine([](Owner* o) -> Routine {
        co_await NextFrame{};
        gSteps.push_back("before");
        // Deactivation does not cut a running step short. The routine goes on to its next wait and
        // is not resumed from there.
        o->object().SetActive(false);
        gSteps.push_back("rest of the step still runs");
        co_await NextFrame{};
        gSteps.push_back("never");
    }(self));
    owner->StartRoutine(Steps("later", 0));  // due in the same phase, after the first
    harness.Frames(3);
    // "later begin" comes first because it is written at the start call, while the first routine
    // waits before it writes. The deactivation then stops "later" before its end, although it was
    // due in the same phase.
    EXPECT_THAT(gSteps, ElementsAre("later begin", "before", "rest of the step still runs"));
    EXPECT_EQ(harness.engine().routines().ActiveCount(), 0u);
}

// The routine phase frees what ends during it at its end; nothing it stopped or started may run
// again in the same phase, even when a new routine takes the slot of a stopped one.
TEST_F(RoutineTest, ARoutineStoppedOrStartedDuringTheRoutinePhaseDoesNotRunInItAgain) {
    // Declared ahead of the first routine, which gets its address: the handle does not exist until
    // b is started. The routine reads it after its wait, by which time it has been assigned.
    engine::RoutineHandle b;
    owner->StartRoutine([](Owner* o, engine::RoutineHandle* later) -> Routine {
        co_await NextFrame{};
        o->StopRoutine(*later);
        o->StartRoutine([]() -> Routine {
            gSteps.push_back("c begin");
            co_await NextFrame{};
            gSteps.push_back("c end");
        }());
        gSteps.push_back("a end");
    }(owner, &b));
    b = owner->StartRoutine(Steps("b", 0));
    harness.Frame();
    EXPECT_THAT(gSteps, ElementsAre("b begin", "c begin", "a end"));
    EXPECT_FALSE(harness.engine().routines().IsRunning(b));
    // Counts c alone: a has finished and b was stopped.
    EXPECT_EQ(harness.engine().routines().ActiveCount(), 1u);
    harness.Frame();
    EXPECT_THAT(gSteps, ElementsAre("b begin", "c begin", "a end", "c end"));
    EXPECT_EQ(harness.engine().routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, AnExceptionEndsTheWholeRoutineAndIsLogged) {
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    auto caller = [](auto inner) -> Routine {
        // The inner exception comes out of this co_await and ends the caller too, so the line
        // after it does not run.
        co_await inner();
        gSteps.push_back("never");
    };
    const auto handle = owner->StartRoutine(caller(thrower));
    owner->StartRoutine(Steps("other", 0));
    harness.Frames(2);
    // The other routine is due in the same frame and still finishes, so one failure does not stop
    // the rest.
    EXPECT_THAT(gSteps, ElementsAre("other begin", "other end"));
    EXPECT_FALSE(harness.engine().routines().IsRunning(handle));
    EXPECT_EQ(harness.engine().routines().ActiveCount(), 0u);
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Error), ElementsAre(testing::HasSubstr("boom")));
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationButNotDestructionOrCancel) {
    owner->Invoke("Ring", 0.25);
    owner->object().SetActive(false);
    // The call arrives although its owner is inactive, unlike a routine, which deactivation would
    // have stopped.
    harness.Seconds(0.25);
    EXPECT_THAT(gSteps, ElementsAre("ring"));

    owner->Invoke("Ring", 0.1);
    // Comes before the realtime call, so it cancels the first request and not the second; one more
    // ring is expected.
    owner->CancelInvoke();
    owner->InvokeRealtime("Ring", 0.1);
    engine::Time::SetTimeScale(0.0f);
    harness.Seconds(0.2);
    EXPECT_THAT(gSteps, ElementsAre("ring", "ring"));  // real time, despite scale 0

    // Even with no delay the call is not made on the spot, which leaves time to destroy the owner
    // first.
    owner->Invoke("Ring", 0.0);
    engine::Destroy(&owner->object());
    harness.Frames(2);
    EXPECT_EQ(gSteps.size(), 2u);
}

TEST_F(RoutineTest, InvokeOfAnUnknownMethodIsAnError) {
    owner->Invoke("Missing", 0.1);
    // No frame has run, so the error is logged by Invoke itself and not when the delay ends.
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Error), ElementsAre(testing::HasSubstr("'Missing'")));
}

}  // namespace
