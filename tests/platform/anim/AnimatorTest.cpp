// Animator: cross-fade timing, clip events, requests within a frame, triggers, exits and bad names.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Methods.h"
#include "support/Harness.h"

using engine::Animator;
using testing::ElementsAre;

namespace {

// Records clip events in the order they arrive, so a test can check both which events fired and
// how often. Methods binds each event name to a member function, and a clip event reaches the
// probe through that name.
struct EventProbe : engine::Component {
    std::vector<std::string> calls;
    void Methods(engine::MethodTable& m) override {
        m("Hit", &EventProbe::Hit);
        m("Step", &EventProbe::Step);
    }
    // The cast drops any fraction, which keeps the recorded text short and exact: an amount of 2.0
    // is stored as "Hit 2", not "Hit 2.000000".
    void Hit(float amount) { calls.push_back("Hit " + std::to_string(static_cast<int>(amount))); }
    void Step() { calls.push_back("Step"); }
};

// Handed to the harness as an option so that both the animation types and the probe are known
// before the constructor loads the scene that uses them.
void Register(engine::Registry& r) {
    engine::RegisterAnimTypes(r);
    r.AddComponentType<EventProbe>("MotionEventProbe");
}

class AnimatorTest : public testing::Test {
protected:
    // The pointers are looked up once, after the scene is loaded, and are owned by the engine
    // inside the harness. The closing frame starts the default state, so frame counts in the tests
    // begin with Idle already playing.
    AnimatorTest() : harness(test::HarnessOptions{.registerTypes = Register}) {
        harness.LoadScene("motion_animator");
        hero = harness.Find("Hero");
        animator = hero->GetComponent<Animator>();
        probe = hero->GetComponent<EventProbe>();
        arm = &hero->transform().Find("Arm")->object();
        harness.Frame();  // the default state's first frame
    }
    float ArmX() const { return arm->transform().localPosition().x; }

    test::Harness harness;
    engine::SceneObject* hero = nullptr;
    Animator* animator = nullptr;
    EventProbe* probe = nullptr;
    engine::SceneObject* arm = nullptr;
};

// At 64 frames a second the 0.25 s fade takes 16 frames. The arm goes from 0 to 10, so frame 8
// gives 5, frame 15 is still short of 10 and frame 16 lands on it. The target is reported as the
// current state from the start of the fade.
TEST_F(AnimatorTest, CrossFadeBlendsOverAFractionOfTheCurrentStateLength) {
    ASSERT_EQ(animator->currentState(), "Idle");
    animator->CrossFade("Attack", 0.25f);  // Idle lasts 1 s: a 0.25 s fade
    harness.Frames(8);
    EXPECT_EQ(animator->currentState(), "Attack");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(ArmX(), 5.0f);
    harness.Frames(7);
    EXPECT_LT(ArmX(), 10.0f);
    harness.Frame();
    EXPECT_FLOAT_EQ(ArmX(), 10.0f);
    EXPECT_FALSE(animator->IsInTransition());
}

// Reaching the event time exactly counts as passing it: frame 32 is 32/64 = 0.5. The 40 further
// frames run past the clip's end at frame 64, so the exit must not fire the event again.
TEST_F(AnimatorTest, ClipEventFiresOnceAtItsNormalizedTime) {
    animator->Play("Attack");
    harness.Frames(31);  // 31/64 s into a 1 s clip
    EXPECT_TRUE(probe->calls.empty());
    harness.Frame();  // exactly 0.5
    EXPECT_THAT(probe->calls, ElementsAre("Hit 2"));
    harness.Frames(40);
    EXPECT_THAT(probe->calls, ElementsAre("Hit 2"));
}

// The fade lasts 16 frames and Attack would reach 0.5 after 8 of them, well inside it. Walk's
// event comes 8 frames into its 32-frame loop and next at frame 40, so 20 frames record it once.
TEST_F(AnimatorTest, TheSourceStateOfACrossFadeFiresNoEvents) {
    animator->Play("Attack");
    harness.Frames(24);                  // 0.375 of Attack, its event at 0.5 still ahead
    animator->CrossFade("Walk", 0.25f);  // fading out across Attack's 0.5
    harness.Frames(20);
    EXPECT_THAT(probe->calls, ElementsAre("Step"));  // Walk's own event only
}

// One loop is 32 frames, which puts the event at frames 8 and 40.
TEST_F(AnimatorTest, LoopingStateFiresItsEventOncePerLoop) {
    animator->Play("Walk");  // 0.5 s loop, event at 0.25 of it
    harness.Frames(64);      // two loops
    EXPECT_THAT(probe->calls, ElementsAre("Step", "Step"));
}

// Requests take effect when the frame runs, so the later Play replaces the pending CrossFade. The
// second half shows that a hashed name selects the same state as its text.
TEST_F(AnimatorTest, TheLastRequestOfAFrameWins) {
    animator->CrossFade("Attack", 0.1f);
    animator->Play("Walk");
    harness.Frame();
    EXPECT_EQ(animator->currentState(), "Walk");
    animator->Play(Animator::StringToHash("Attack"));
    harness.Frame();
    EXPECT_EQ(animator->currentState(), "Attack");
}

// Attack lasts 64 frames, so frame 63 is its last one as the current state. The exit fade to Idle
// is a fraction of the length of the state being left: 0.25 of 1 s is 16 frames, after which the
// arm is back at 0.
TEST_F(AnimatorTest, NonLoopingClipExitsToItsAuthoredState) {
    animator->Play("Attack");
    harness.Frames(63);
    EXPECT_EQ(animator->currentState(), "Attack");
    harness.Frame();
    EXPECT_EQ(animator->currentState(), "Idle");
    harness.Frames(16);  // 0.25 of Attack's second
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
}

// Setting a trigger that the current state doesn't use leaves it pending. Play spends one frame
// entering Walk, and the next frame takes the transition to Shoot and clears the trigger.
TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    animator->SetTrigger("Fire");  // only Walk leaves on Fire
    harness.Frames(3);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Fire"));
    animator->Play("Walk");
    harness.Frame();
    EXPECT_EQ(animator->currentState(), "Walk");
    harness.Frame();
    EXPECT_EQ(animator->currentState(), "Shoot");
    EXPECT_FALSE(animator->IsTriggerSet("Fire"));
}

TEST_F(AnimatorTest, UnknownNamesWarnWithObjectAndNameAndChangeNothing) {
    animator->CrossFade("Dance", 0.2f);
    animator->SetTrigger("Jump");
    harness.Frame();
    EXPECT_EQ(animator->currentState(), "Idle");
    const auto warnings = harness.LogLines(engine::LogLevel::Warning);
    // Both words must be in the same log line; two separate warnings, one naming the object and
    // one the bad name, would not pass.
    auto mentions = [&](const std::string& a, const std::string& b) {
        return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.find(a) != std::string::npos && w.find(b) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("Hero", "Dance"));
    EXPECT_TRUE(mentions("Hero", "Jump"));
}

// Step fires at frame 8, before the animator is switched off at frame 16. The 64 frames that
// follow would be two more loops, so a running animator would add two more calls.
TEST_F(AnimatorTest, DisabledAnimatorFreezesThePoseAndStopsEvents) {
    animator->Play("Walk");
    harness.Frames(16);  // half a loop: Arm halfway up
    const float y = arm->transform().localPosition().y;
    animator->SetEnabled(false);
    harness.Frames(64);
    EXPECT_FLOAT_EQ(arm->transform().localPosition().y, y);
    EXPECT_THAT(probe->calls, ElementsAre("Step"));
}

TEST_F(AnimatorTest, TracksReachNestedChildrenByPath) {
    animator->Play("Walk");
    harness.Frame();
    EXPECT_FLOAT_EQ(hero->transform().Find("Arm")->Find("Hand")->localScale().x, 2.0f);
}

// The child has to be called "Arm" because tracks find their targets by name path. Assigning or
// clearing the controller is picked up by a later frame, with no call to the animator needed, and
// clearing it empties the current state.
TEST_F(AnimatorTest, AControllerSetFromCodeAfterCreationBindsAndPlaysItsDefaultState) {
    engine::SceneObject* copy = harness.engine().CreateObject("Copy");
    engine::SceneObject* copyArm = harness.engine().CreateObject("Arm");
    copyArm->transform().SetParent(&copy->transform(), false);
    auto* late = copy->AddComponent<Animator>();
    harness.Frame();  // no controller yet: nothing to play
    EXPECT_EQ(late->currentState(), "");
    late->controller = animator->controller;
    harness.Frames(2);
    EXPECT_EQ(late->currentState(), "Idle");
    late->Play("Attack");
    harness.Frames(4);
    EXPECT_EQ(late->currentState(), "Attack");
    late->controller = {};
    harness.Frame();
    EXPECT_EQ(late->currentState(), "");
}

// The line rises 2 per unit of time, so 0.5 gives 1. Times before the first key or after the last
// return that key's value instead of extending the slope. For the ease at 0.25 the sum is 0.1875 -
// 0.03125 = 0.15625.
TEST(AnimationCurveTest, EvaluatesHermiteKeysAndHoldsEndValues) {
    const auto linear = engine::AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-1), 0.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(3), 4.0f);
    const auto ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // 3t^2 - 2t^3
}

}  // namespace
