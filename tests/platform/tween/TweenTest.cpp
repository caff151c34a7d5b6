// Tweens: easing values, timing on both clocks, loops, sequences, kills, zero durations and owner death.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/Harness.h"

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using engine::Vec3;
using testing::ElementsAre;

namespace {

// Checks easing curves as plain functions first, then tweens as they move objects and numbers
// through engine frames. A frame lasts 1/64 s and a tween's first update only takes its start
// value, so most tests run one frame and then N more to reach N/64 s. A duration of 0.5 s thus
// ends on the 33rd frame. Tweens are made through Tweens, advanced by the engine's TweenSystem and
// observed through the target, the callbacks or the returned handle.
struct EaseCase {
    Ease ease;
    float t;
    float expected;
};

class EaseTest : public testing::TestWithParam<EaseCase> {};

// Besides its sample, each case checks both ends of its curve, so a tween starts and lands exactly
// on its values even where the curve leaves the range 0 to 1 in between, as the Back curves do.
TEST_P(EaseTest, MatchesTheCurveAtSamplePoints) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 0), 0.0f, 1e-6f);
    EXPECT_NEAR(engine::Evaluate(c.ease, 1), 1.0f, 1e-6f);
}

// The Out values mirror the In ones as 1 - In(1 - t): InBack gives -0.0876975 at 0.5, so OutBack
// gives 1.0876975. InOut squeezes the In curve into the first half, so InOutQuad at 0.25 is half
// of InQuad at 0.5, or 0.125.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    testing::Values(EaseCase{Ease::Linear, 0.25f, 0.25f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                    EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                    EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                    EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                    EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                    EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InSine, 0.5f, 0.2928932f},
                    EaseCase{Ease::OutSine, 0.5f, 0.7071068f}, EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}));

class TweenTest : public testing::Test {
protected:
    // The time scale is reached through static calls and one test below sets it to 0. Left like
    // that, it would hold every game-time tween of a later test at its start.
    TweenTest() {
        box = harness.engine().CreateObject("box");
        engine::Time::ResetTimeScale();
    }
    float X() const { return box->transform().position().x; }
    // Counts top-level tweens: those placed in a sequence are not included.
    std::size_t Active() { return harness.engine().System<engine::TweenSystem>().activeCount(); }

    test::Harness harness;
    // Belongs to the engine in harness. Once a test has destroyed the box, X() must not be called
    // again.
    engine::SceneObject* box = nullptr;
};

TEST_F(TweenTest, NoEaseSetMeansOutQuadAndTheEndIsReachedAfterTheDuration) {
    int completed = 0;
    Tweens::Move(*box, Vec3(8, 0, 0), 1.0f)->OnComplete([&] { ++completed; });
    harness.Frame();  // the first update takes the start
    harness.Frames(32);
    EXPECT_FLOAT_EQ(X(), 6.0f);  // out-quad at 0.5 is 0.75
    // This makes 63 of the 64 frames, the last moment at which the tween must still be short of
    // its end.
    harness.Frames(31);
    EXPECT_LT(X(), 8.0f);
    EXPECT_EQ(completed, 0);
    harness.Frame();
    EXPECT_FLOAT_EQ(X(), 8.0f);
    EXPECT_EQ(completed, 1);
    // Frames after the end must not run the callback a second time.
    harness.Frames(4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesWait) {
    engine::SceneObject* other = harness.engine().CreateObject("other");
    // SetUpdate(true) puts this tween on real time, so a time scale of 0 does not hold it. The
    // other one stays on game time.
    Tweens::Move(*box, Vec3(1, 0, 0), 0.5f)->SetEase(Ease::Linear)->SetUpdate(true);
    Tweens::Move(*other, Vec3(1, 0, 0), 0.5f)->SetEase(Ease::Linear);
    engine::Time::SetTimeScale(0);
    // One frame to take the start and 32 for the half second.
    harness.Frames(33);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(other->transform().position().x, 0.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
    box->transform().SetPosition(Vec3(2, 0, 0));
    Tweens::Move(*box, Vec3(4, 0, 0), 0.5f)->SetEase(Ease::Linear)->SetDelay(0.25f);
    harness.Frame();
    box->transform().SetPosition(Vec3(3, 0, 0));  // moved during the delay: the tween starts from here
    harness.Frames(16);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    // Now 0.25 s of the 0.5 s have run after the delay. Halfway from 3 to 4 is 3.5; a start taken
    // at creation, from 2, would give 3 here.
    harness.Frames(16);
    EXPECT_FLOAT_EQ(X(), 3.5f);
}

// At 80 frames the tween is a quarter into its second loop: Restart shows 0.25 * 4 = 1, while Yoyo
// is on its way back from 4 and shows 3. An even number of Yoyo loops ends at the start, 0. A loop
// count of -1 runs on without completing; after nine loops the tenth goes backwards, so it also
// shows 3.
struct LoopCase {
    int loops;
    LoopType type;
    int frames;  // after the first update, 64 per loop
    float expectedX;
    bool complete;
};

class TweenLoopTest : public TweenTest, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, LoopsRestartOrGoBackAndForth) {
    const LoopCase c = GetParam();
    auto tween = Tweens::Move(*box, Vec3(4, 0, 0), 1.0f)->SetEase(Ease::Linear)->SetLoops(c.loops, c.type);
    harness.Frame();
    harness.Frames(c.frames);
    EXPECT_FLOAT_EQ(X(), c.expectedX);
    EXPECT_EQ(tween->IsComplete(), c.complete);
}

INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         testing::Values(LoopCase{2, LoopType::Restart, 80, 1.0f, false},
                                         LoopCase{2, LoopType::Restart, 128, 4.0f, true},
                                         LoopCase{2, LoopType::Yoyo, 80, 3.0f, false},
                                         LoopCase{2, LoopType::Yoyo, 128, 0.0f, true},
                                         LoopCase{-1, LoopType::Yoyo, 64 * 9 + 16, 3.0f, false}));

TEST_F(TweenTest, KillByTargetStopsWhereItStandsWithoutCompleting) {
    bool completed = false;
    Tweens::Move(*box, Vec3(4, 0, 0), 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { completed = true; });
    Tweens::Scale(*box, 2.0f, 1.0f);
    engine::SceneObject* other = harness.engine().CreateObject("other");
    Tweens::Move(*other, Vec3(4, 0, 0), 1.0f);
    // One frame for the start plus 16 for a quarter of the way, which leaves the box at 1.
    harness.Frames(17);
    // The count covers the move and the scale on the box. The tween on the other object has a
    // different target and must go on to its end.
    EXPECT_EQ(Tweens::Kill(box), 2);
    harness.Frames(80);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(other->transform().position().x, 4.0f);

    Tweens::Move(*box, Vec3(9, 0, 0), 1.0f)->OnComplete([&] { completed = true; });
    harness.Frame();
    // Only the new move is left to count: the two on the box were killed and the other object's
    // tween has finished.
    EXPECT_EQ(Tweens::KillAll(), 1);
    harness.Frames(80);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheNextTweenUpdateAndAChainedTweenStartsAfterIt) {
    std::vector<std::string> steps;
    // A duration of zero still waits for an update, so the callback does not run inside this call
    // and the caller can finish its setup first. The inner tween is created from within the
    // callback, while the tween system is updating, so adding a tween at that moment has to work.
    Tweens::Scale(*box, 0.0f, 0.0f)->OnComplete([&] {
        steps.push_back("shrunk");
        Tweens::Scale(*box, 1.0f, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { steps.push_back("grown"); });
    });
    EXPECT_TRUE(steps.empty());
    harness.Frame();
    EXPECT_THAT(steps, ElementsAre("shrunk"));
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.0f);
    harness.Frame();  // the chained tween's first update: still at its start
    // 16 frames are half of the 0.5 s. Had the chained tween already been updated in the frame
    // that created it, the scale would be past 0.5 here.
    harness.Frames(16);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.5f);
    harness.Frames(16);
    EXPECT_THAT(steps, ElementsAre("shrunk", "grown"));
}

TEST_F(TweenTest, ATweenDiesWithItsOwnerWithoutCompleting) {
    bool completed = false;
    Tweens::Move(*box, Vec3(4, 0, 0), 0.5f)->OnComplete([&] { completed = true; });
    struct Holder : engine::Component {
        float value = 0;
    };
    auto* holder = harness.engine().CreateObject("holder")->AddComponent<Holder>();
    // The last argument names the owner. Getter and setter use the raw holder pointer, so the
    // tween must stop when the component goes, or they would read and write a destroyed object.
    auto number = Tweens::To([holder] { return holder->value; }, [holder](float v) { holder->value = v; }, 10,
                             0.5f, holder);
    harness.Frames(5);
    engine::Destroy(box);
    // Only the component is destroyed here, not its object, whereas the box goes as a whole
    // object. Both kinds of owner end their tweens.
    engine::Destroy(holder);
    harness.Frames(64);
    EXPECT_FALSE(completed);
    // The handle can still be asked after the system has dropped the tween.
    EXPECT_FALSE(number->IsActive());
    EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, TweensOnInactiveTargetsStillRun) {
    box->SetActive(false);
    Tweens::LocalMove(*box, Vec3(0, 3, 0), 0.25f);
    harness.Frames(20);
    EXPECT_FLOAT_EQ(box->transform().localPosition().y, 3.0f);
}

TEST_F(TweenTest, NumberTweensGoThroughGetterAndSetterAndIntsRound) {
    float f = 0;
    std::vector<int> shown;
    int i = 0;
    // No owner is given and the lambdas capture locals by reference, so both tweens are run to
    // their end before the test returns.
    Tweens::To([&] { return f; }, [&](float v) { f = v; }, 1.0f, 0.5f)->SetEase(Ease::Linear);
    Tweens::ToInt([&] { return i; }, [&](int v) { i = v, shown.push_back(v); }, 100, 1.0f)
        ->SetEase(Ease::Linear);
    harness.Frame();
    harness.Frames(16);
    EXPECT_FLOAT_EQ(f, 0.5f);
    EXPECT_EQ(i, 25);
    harness.Frames(48);
    EXPECT_EQ(i, 100);
    // Rounded values may repeat but must not step back, or a counter on screen would flicker.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenTest, RelativeMovesAndSpinsAddToTheStart) {
    box->transform().SetPosition(Vec3(1, 0, 0));
    Tweens::Move(*box, Vec3(2, 0, 0), 0.5f)->SetRelative();
    // Halfway through, 1080 degrees have become 540, which is the same orientation as 180. At the
    // end three full turns are back at the identity rotation.
    Tweens::Spin(*box, Vec3(0, 1080, 0), 1.0f)->SetEase(Ease::Linear);
    harness.Frame();
    harness.Frames(32);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    EXPECT_NEAR(engine::Angle(box->transform().rotation(), engine::Euler(0, 180, 0)), 0.0f, 0.05f);
    harness.Frames(32);
    EXPECT_NEAR(engine::Angle(box->transform().rotation(), engine::Quat(1, 0, 0, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, RotateEulerTurnsEachAxisFromItsCurrentAngle) {
    Tweens::RotateEuler(*box, Vec3(0, 270, 0), 1.0f)->SetEase(Ease::Linear);
    harness.Frame();
    harness.Frames(32);  // halfway: 135, the long way round rather than the shorter -90
    EXPECT_NEAR(engine::Angle(box->transform().rotation(), engine::Euler(0, 135, 0)), 0.0f, 0.05f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthOnItsAxesAndEndsAtTheStart) {
    box->transform().SetLocalPosition(Vec3(1, 2, 3));
    // Only z has a strength, so x and y must keep their start values in each frame.
    Tweens::ShakePosition(*box, 1.0f, Vec3(0, 0, 0.5f), 30, 90, true);
    float largest = 0;
    harness.Frame();
    for (int i = 0; i < 63; ++i) {
        harness.Frame();
        const Vec3 p = box->transform().localPosition();
        EXPECT_FLOAT_EQ(p.x, 1.0f);
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_LE(std::abs(p.z - 3.0f), 0.5f + 1e-5f);
        largest = std::max(largest, std::abs(p.z - 3.0f));
    }
    // Without this lower bound a shake that never moved would pass the limits above.
    EXPECT_GT(largest, 0.1f);
    harness.Frame();
    EXPECT_FLOAT_EQ(box->transform().localPosition().z, 3.0f);
}

// The second move is joined to the first, so both start at 0, and the longer one decides that the
// callback comes at 0.5 s. The interval lasts until 0.75 s and the last move until 1 s, which is
// 64 frames after the first.
TEST_F(TweenTest, SequencesAppendJoinIntervalsAndCallbacks) {
    engine::SceneObject* other = harness.engine().CreateObject("other");
    std::vector<std::string> calls;
    auto seq = Tweens::Sequence();
    seq->Append(Tweens::Move(*box, Vec3(1, 0, 0), 0.25f)->SetEase(Ease::Linear))
        ->Join(Tweens::Move(*other, Vec3(0, 1, 0), 0.5f)->SetEase(Ease::Linear))
        ->AppendCallback([&] { calls.push_back("joined done"); })
        ->AppendInterval(0.25f)
        ->Append(Tweens::Move(*box, Vec3(5, 0, 0), 0.25f)->SetEase(Ease::Linear))
        ->OnComplete([&] { calls.push_back("complete"); });
    EXPECT_EQ(Active(), 1u);  // the parts run inside the sequence only
    harness.Frame();
    harness.Frames(16);
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_FLOAT_EQ(other->transform().position().y, 0.5f);
    EXPECT_TRUE(calls.empty());
    harness.Frames(16);
    EXPECT_THAT(calls, ElementsAre("joined done"));
    harness.Frames(16);  // the interval
    EXPECT_FLOAT_EQ(X(), 1.0f);
    harness.Frames(8);
    // The last move takes its start when its turn comes: halfway from 1 to 5 is 3. From the
    // position at creation, 0, it would be 2.5.
    EXPECT_FLOAT_EQ(X(), 3.0f);
    harness.Frames(8);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    EXPECT_THAT(calls, ElementsAre("joined done", "complete"));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsOnComplete) {
    bool completed = false;
    auto t = Tweens::Move(*box, Vec3(4, 0, 0), 1.0f)->OnComplete([&] { completed = true; });
    harness.Frames(3);
    // Kill(true) moves the target to the end and runs the callback within the call; no further
    // frame is needed. A plain kill does neither.
    t->Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(X(), 4.0f);
}

}  // namespace
