// The boss's skills: facing, the grab with its reach, hold, damage and head break, the throw with
// its clip events and thrown objects, the end handlers and the play bus at the boss's end.
#include <set>

#include <gtest/gtest.h>

#include "boss/BossFixture.h"
#include "boss/HeadHealth.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "world/ExplosiveObjectBehavior.h"

namespace bosstest {
namespace {

class BossSkills : public BossFixture {
protected:
    /// Frames until the event has been raised `count` times, at most `limit` real seconds.
    bool RunUntil(Event e, int count, double limit = 30) {
        // The limit runs on the harness clock, so slow motion does not stretch it and an event
        // that never comes ends in false instead of a hang.
        const double end = harness.clock().Now() + limit;
        while (bus(e) < count && harness.clock().Now() < end) harness.Frame();
        // The count is the total so far, not the number since the call: after one stop event,
        // waiting for the next one means asking for 2.
        return bus(e) >= count;
    }
    std::vector<engine::SceneObject*> Thrown() {
        std::vector<engine::SceneObject*> out;
        // Thrown objects are recognised by their explosive component; those flagged as gravity
        // balls are left out. The scene owns the objects, so the list is a snapshot to be taken
        // again after anything spawns or goes.
        for (engine::SceneObject* o : harness.engine().activeScene().objects())
            if (auto* e = o->GetComponent<game::ExplosiveObjectBehavior>(); e && !e->isGravityBall)
                out.push_back(o);
        return out;
    }
    // Read from the boss's data, so the expected distances follow a change there; the fixed
    // distances in the tests must still fall on the right side of it.
    float Reach() const { return skill->bossDataSO->minDistanceToPerformAttack; }
};

TEST_F(BossSkills, TheBossTurnsTowardThePlayerAboutTheVerticalAxisOnly) {
    Build();
    // The height matters: looking straight at (60, 40, 0) from the origin would give a forward y
    // of about 0.55, so a boss that tilted would fail the check below.
    player->transform().SetPosition({60, 40, 0});
    harness.Seconds(5);
    const engine::Vec3 forward = boss->transform().Forward();
    EXPECT_NEAR(forward.y, 0, 1e-4f);
    // A dot product above 0.99 allows about 8 degrees of error around the x axis.
    EXPECT_GT(engine::Dot(forward, engine::Vec3(1, 0, 0)), 0.99f);
    EXPECT_EQ(boss->transform().position(), engine::Vec3(0));
}

TEST_F(BossSkills, WithinReachTheGrabStartsAtOnceAndItsDamageLandsOnce) {
    Build(/*playerDistance=*/30);
    // Precondition for the rest: beyond this distance the boss would walk first and the timings
    // below would not hold.
    ASSERT_LT(engine::Distance(player->transform().position(), boss->transform().position()), Reach());
    skill->ActivateSkill(game::BossStateEnum::Grab);
    EXPECT_FALSE(skill->isRunningToPlayer);
    EXPECT_TRUE(behavior->isSkillOnStillActivated);
    EXPECT_TRUE(GrabWarningShown());
    // The two waits bracket the pause: no event at 0.45 s, exactly one at 0.55 s.
    harness.Seconds(0.45);
    EXPECT_EQ(bus(Event::onBossGrabPlayer), 0);  // the grab's pause is half a real second
    harness.Seconds(0.1);
    EXPECT_EQ(bus(Event::onBossGrabPlayer), 1);
    EXPECT_TRUE(skill->canDamagePlayer);
    EXPECT_TRUE(Part("Head")->GetComponent<game::HeadHealth>()->canTargetBossHead);

    // The warning holds until the grab clip's damage lands, which it does once.
    bool warned = true;
    const double end = harness.clock().Now() + 5;
    // The warning is sampled before each frame, so the frame in which the hit lands is not
    // sampled; by then the warning must already be gone.
    while (heliHealth->hits.empty() && harness.clock().Now() < end) {
        warned = warned && GrabWarningShown();
        harness.Frame();
    }
    EXPECT_TRUE(warned);
    EXPECT_FALSE(GrabWarningShown());
    EXPECT_EQ(heliHealth->hits, std::vector<float>{100});
    // A repeated damage call within the same grab must add nothing, since the first one used up
    // the grab's single strike.
    skill->DamagePlayer();
    EXPECT_EQ(heliHealth->hits.size(), 1u);

    ASSERT_TRUE(RunUntil(Event::onStopBossGrabPlayer, 1));
    // A grab that runs its full course raises onBossGetHit too, although nobody hit the head here.
    EXPECT_EQ(bus(Event::onBossGetHit), 1);
    EXPECT_FALSE(Part("Head")->GetComponent<game::HeadHealth>()->canTargetBossHead);
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
    // Time enough for a doubled routine to show itself as a second grab or stop event.
    harness.Seconds(6);
    EXPECT_EQ(bus(Event::onBossGrabPlayer), 1);  // one grab routine per grab
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 1);
}

TEST_F(BossSkills, AHeadHitBreaksTheGrabButTheHoldTheWaitAndTheWalkBackStillFollow) {
    Build(/*playerDistance=*/30);
    health->CanTakeDamageFunction();  // open for damage without starting the skill loop
    skill->ActivateSkill(game::BossStateEnum::Grab);
    ASSERT_TRUE(RunUntil(Event::onBossGrabPlayer, 1));
    const double grabbed = engine::Time::timeAsDouble();
    GameSeconds(0.6);  // the grab clip has started its slow motion
    // Without slow motion running at this point, the later check that the scale is back at 1 would
    // prove nothing.
    ASSERT_LT(engine::Time::timeScale(), 1.0f);
    const float before = health->currentHP;

    // The returned value and the boss's loss differ: a hit of 100 on the head returns 300, while
    // the boss's health drops by 7000.
    EXPECT_FLOAT_EQ(Damageable("Head")->TakeDamageAndReturnValue(100), 300);
    EXPECT_FLOAT_EQ(before - health->currentHP, 7000);
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 1);
    EXPECT_EQ(bus(Event::onBossGetHit), 1);
    EXPECT_FALSE(skill->canDamagePlayer);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    harness.Frames(2);
    // rfind with position 0 is a prefix test; the hit animation is one of several variants, so
    // only the start of the name is fixed.
    EXPECT_EQ(AnimatorState().rfind("getHit", 0), 0u) << AnimatorState();
    skill->DamagePlayer();  // a late grab-damage event
    EXPECT_TRUE(heliHealth->hits.empty());

    // The head hit raised the first stop event; the second comes from the grab routine, which goes
    // on through its hold after the break.
    ASSERT_TRUE(RunUntil(Event::onStopBossGrabPlayer, 2));
    const double heldFor = engine::Time::timeAsDouble() - grabbed;
    // Measured in game time from the grab event, so the slow motion in between does not lengthen
    // the expected hold.
    const float hold = skill->bossDataSO->actionTime + game::BossSkill::kAfterHoldSeconds;
    EXPECT_NEAR(heldFor, hold, 0.1);
    EXPECT_TRUE(heliHealth->hits.empty());
}

TEST_F(BossSkills, OutOfReachTheBossWalksUpGrabsOnceAndWalksBack) {
    Build(/*playerDistance=*/100);
    skill->ActivateSkill(game::BossStateEnum::Grab);
    EXPECT_TRUE(skill->isRunningToPlayer);
    harness.Frames(2);
    EXPECT_EQ(AnimatorState(), "walkForward");
    ASSERT_TRUE(RunUntil(Event::onBossGrabPlayer, 1));
    EXPECT_FALSE(skill->isRunningToPlayer);
    const engine::Vec3 reached = boss->transform().position();
    EXPECT_FLOAT_EQ(reached.y, 0);
    EXPECT_NEAR(engine::Distance(reached, player->transform().position()), Reach(), 0.5f);
    ASSERT_TRUE(RunUntil(Event::onStopBossGrabPlayer, 1));
    EXPECT_TRUE(skill->isRunningToOriginalPos);
    harness.Seconds(2);
    // The walk up went along positive z, so a smaller z than at the grab means the boss is
    // returning.
    EXPECT_LT(boss->transform().position().z, reached.z);  // on its way back
    EXPECT_EQ(bus(Event::onBossGrabPlayer), 1);
}

TEST_F(BossSkills, AThrowSpawnsInTheHandAndFliesAtThePlayer) {
    Build(/*playerDistance=*/60);
    harness.engine().System<engine::EffectSystem>().ClearLog();
    skill->InstantiateThrowObject();
    EXPECT_TRUE(behavior->isSkillOnStillActivated);
    EXPECT_EQ(Plays("FX_SpawnThrowObject"), 1);
    engine::SceneObject* thrown = skill->obj.get();
    ASSERT_NE(thrown, nullptr);
    // Until the release the object hangs on the hand and is kinematic, so it moves with the hand
    // and not by physics.
    EXPECT_EQ(thrown->transform().parent(), &Part("Hand")->transform());
    auto* body = thrown->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(body->isKinematic());

    // The line is taken before the release, from where the hand is at that moment; half a second
    // later the flight is compared with it.
    const engine::Vec3 aim =
        engine::Normalized(player->transform().position() - Part("Hand")->transform().position());
    skill->ObjectThrowToPlayer();
    EXPECT_EQ(thrown->transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    // The release drops the skill's references, so the test goes on with the pointers it took
    // earlier.
    EXPECT_FALSE(skill->obj);
    EXPECT_FALSE(skill->throwObject_Rb);
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
    EXPECT_TRUE(skill->canChangeAnimWalk);
    harness.Seconds(0.5);
    EXPECT_GT(engine::Dot(engine::Normalized(body->velocity()), aim), 0.99f);
    // The direction check normalises the velocity and would pass for a crawling object, so the
    // speed needs a check of its own.
    EXPECT_GT(engine::Magnitude(body->velocity()), 10.0f);
}

TEST_F(BossSkills, AReleaseWithoutASpawnPushesNothingButStillLetsTheBossGo) {
    Build();
    // With an empty list nothing can spawn, so the release finds no object. It must still clear
    // the activation flag, because the scheduler waits on it.
    skill->throwObjects.clear();
    harness.engine().System<engine::EffectSystem>().ClearLog();
    skill->InstantiateThrowObject();
    EXPECT_EQ(Plays("FX_SpawnThrowObject"), 1);
    EXPECT_TRUE(Thrown().empty());
    skill->ObjectThrowToPlayer();
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
    EXPECT_TRUE(skill->canChangeAnimWalk);
    // One of the two throw feedbacks is played per release, so the sum is fixed while the choice
    // is not.
    EXPECT_EQ(Plays("FX_Throw1") + Plays("FX_Throw2"), 1);

    skill->throwObject_FB.clear();  // nothing to play: nothing played
    skill->ObjectThrowToPlayer();
    EXPECT_EQ(Plays("FX_Throw1") + Plays("FX_Throw2"), 1);
}

TEST_F(BossSkills, TheThrowClipsEventsSpawnSlowAndReleaseOnItsOwn) {
    Build(/*playerDistance=*/60);
    // The slowdown is over before the 3.5 s are up, so the time scale alone could not show that it
    // happened; the signal is counted instead.
    int slowed = 0;
    time->onSlowTimeActive.Connect(nullptr, [&](game::TimeController*) { ++slowed; });
    skill->ActivateSkill(game::BossStateEnum::Throw);
    EXPECT_EQ(bus(Event::onBossThrowObject), 1);
    GameSeconds(3.5);
    EXPECT_EQ(slowed, 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    const auto thrown = Thrown();
    // An assert, because the lines below index the list.
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(thrown[0]->transform().parent(), nullptr);
    EXPECT_FALSE(thrown[0]->GetComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
}

TEST_F(BossSkills, WithoutAHelicopterTheThrowAndTheGrabStillRunAndHurtNobody) {
    Build(/*playerDistance=*/30);
    engine::Destroy(&helicopter->object());
    // The frame between lets the skills start with the helicopter already gone.
    harness.Frame();
    skill->ActivateSkill(game::BossStateEnum::Throw);
    GameSeconds(3.5);
    ASSERT_EQ(Thrown().size(), 1u);
    EXPECT_FALSE(Thrown()[0]->GetComponent<engine::Rigidbody>()->isKinematic());
    skill->ActivateSkill(game::BossStateEnum::Grab);
    ASSERT_TRUE(RunUntil(Event::onStopBossGrabPlayer, 1));
    EXPECT_FALSE(skill->canDamagePlayer);
}

TEST_F(BossSkills, TheRoarClipChargesReleasesAndZoomsWithoutHoldingTheScheduler) {
    Build();
    harness.engine().System<engine::EffectSystem>().ClearLog();
    skill->ActivateSkill(game::BossStateEnum::Roar);
    GameSeconds(2.5);
    EXPECT_EQ(Plays("FX_Accumulation"), 1);
    EXPECT_EQ(Plays("FX_Release"), 1);
    EXPECT_EQ(Plays("FX_AttackZoom"), 1);
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
}

TEST_F(BossSkills, AThrownObjectThatMeetsNothingEndsAfterEightGameSeconds) {
    Build(/*playerDistance=*/60);
    skill->InstantiateThrowObject();
    // Taken before the release, which clears skill->obj.
    engine::SceneObject* thrown = skill->obj.get();
    skill->ObjectThrowToPlayer();
    // Moved far off after the release, so the object flies on without meeting the player and only
    // its lifetime can end it.
    player->transform().SetPosition({0, 20, 500});
    // The waits bracket the lifetime: still active at 7.8 s, inactive at 8.1 s.
    GameSeconds(7.8);
    EXPECT_TRUE(thrown->activeSelf());
    GameSeconds(0.3);
    EXPECT_FALSE(thrown->activeSelf());
}

TEST_F(BossSkills, ALossStopsTheGrabAndTheBossRoarsWithoutAnAttack) {
    Build();
    skill->ActivateSkill(game::BossStateEnum::Grab);
    ASSERT_TRUE(RunUntil(Event::onBossGrabPlayer, 1));
    const int before = skill->lastIndex_Roar;
    const engine::Quat facing = skill->transform().rotation();
    game::EventManager::TriggerEvent(Event::onPlayerLose);
    EXPECT_TRUE(skill->isGameOver);
    EXPECT_FALSE(skill->canDamagePlayer);
    EXPECT_EQ(skill->lastIndex_Roar, before);  // no roar attack follows the level's end
    harness.Frames(2);
    EXPECT_EQ(AnimatorState().rfind("roar", 0), 0u) << AnimatorState();
    // Behind the boss and to its side, so a boss that still followed the player would have to turn
    // visibly.
    player->transform().SetPosition({40, 20, -30});
    harness.Seconds(10);
    // The loss cuts the routine off before its end, so no stop event follows, unlike after a head
    // hit.
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 0);
    EXPECT_EQ(bus(Event::onPlayerLose), 1);  // nothing strikes the fallen helicopter again
    EXPECT_TRUE(heliHealth->hits.empty());
    EXPECT_EQ(skill->transform().rotation(), facing);  // nor does the boss turn after it
}

TEST_F(BossSkills, AWinPlaysTheDieFeedbackAndDisarmsTheGrab) {
    Build();
    skill->ActivateSkill(game::BossStateEnum::Grab);
    ASSERT_TRUE(RunUntil(Event::onBossGrabPlayer, 1));
    // Cleared after the grab so that only effects from the win onward are counted.
    harness.engine().System<engine::EffectSystem>().ClearLog();
    game::EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(Plays("FX_Die"), 1);
    // Stands for a damage event of a grab clip still playing; with the grab disarmed it must
    // strike nothing.
    skill->DamagePlayer();
    EXPECT_TRUE(heliHealth->hits.empty());
}

TEST_F(BossSkills, DestroyingTheBossEmptiesThePlayBus) {
    Build();
    // Proves there were handlers to remove, otherwise the loop below would pass on an empty bus.
    ASSERT_TRUE(game::EventManager::GetEvent(Event::onPlayerWin).HasHandlers());
    engine::Destroy(boss);
    harness.Frame();
    // Goes through the events by number, which relies on their values running from 0 to
    // kEventCount - 1 without gaps.
    for (std::size_t i = 0; i < game::EventManager::kEventCount; ++i)
        EXPECT_FALSE(game::EventManager::GetEvent(static_cast<Event>(i)).HasHandlers()) << i;
}

// One boss state and the complete set of animator states it may lead to.
struct StateCase {
    game::BossStateEnum state;
    std::set<std::string> animatorStates;
};

class AnimationStates : public BossFixture, public testing::WithParamInterface<StateCase> {};

TEST_P(AnimationStates, EachBossStateCrossFadesToOneOfItsVariants) {
    Build();
    auto* animation = boss->GetComponent<game::BossAnimatorController>();
    std::set<std::string> seen;
    // Variants change from call to call, so the state is requested 24 times to let up to five of
    // them appear. The sets are compared as wholes: a variant that never shows fails the test just
    // as a foreign one does.
    for (int i = 0; i < 24; ++i) {
        animation->ChangeState(GetParam().state);
        harness.Frame();
        seen.insert(AnimatorState());
    }
    EXPECT_EQ(seen, GetParam().animatorStates);
}

using S = game::BossStateEnum;
INSTANTIATE_TEST_SUITE_P(
    States, AnimationStates,
    testing::Values(StateCase{S::Idle, {"idle_A_Crouch", "idle_B_Stood", "idle_AToB"}},
                    StateCase{S::Turn, {"turn"}}, StateCase{S::GetHit, {"getHit1", "getHit2", "getHit3"}},
                    StateCase{S::Dead, {"dead"}}, StateCase{S::Grab, {"grab1", "grab2"}},
                    StateCase{S::Roar, {"roar1", "roar2", "roar3", "roar4"}},
                    StateCase{S::Throw, {"throw1", "throw2", "throw3", "throw4", "throw5"}},
                    StateCase{S::WalkFordWard, {"walkForward"}},
                    StateCase{S::WalkBackWard, {"walkBackwardCrouch", "walkBackward1", "walkBackward2"}}));

// Both bosses' "GRAB!" reads at phone size: an opaque banner across most of the screen's width with
// large lettering, also when the level scales the boss up.
class GrabWarningLook : public BossFixture, public testing::WithParamInterface<const char*> {};

TEST_P(GrabWarningLook, TheBannerIsOpaqueAndSpansTheScreen) {
    // Must be set before Build, which creates the boss from it.
    bossTemplate = GetParam();
    Build();
    // A banner that inherited the boss's scale would grow threefold and leave the limits below.
    boss->transform().SetLocalScale({3, 3, 3});
    skill->ActivateSkill(game::BossStateEnum::Grab);
    harness.Frame();
    ASSERT_TRUE(GrabWarningShown());
    const engine::Vec2 screen = harness.engine().System<engine::UiSystem>().screenSize();
    const engine::Rect banner = Part("GrabWarningBanner")->GetComponent<engine::RectTransform>()->WorldRect();
    // On a screen 1000 units high and 500 wide, the banner must be at least 300 wide and 100 high,
    // lie between heights 500 and 800, and carry letters of at least 70.
    EXPECT_GE(banner.width, 0.6f * screen.x);
    EXPECT_GE(banner.height, 0.1f * screen.y);
    EXPECT_GE(banner.xMin(), 0);
    EXPECT_LE(banner.xMax(), screen.x);
    EXPECT_GT(banner.yMin(), 0.5f * screen.y);  // over the boss, under the top bar
    EXPECT_LE(banner.yMax(), 0.8f * screen.y);
    EXPECT_FLOAT_EQ(Part("GrabWarningBanner")->GetComponent<engine::UiImage>()->colour.a, 1);
    const auto* label = Part("GrabWarningLabel")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "GRAB!");
    EXPECT_FLOAT_EQ(label->colour.a, 1);
    // The font size is in canvas units; the canvas scale turns it into screen units, so size 100
    // at scale 0.5 counts as 50.
    const float canvasScale = Part("GrabWarning")->transform().lossyScale().y;
    EXPECT_GE(label->fontSize * canvasScale, 0.07f * screen.y);
}

INSTANTIATE_TEST_SUITE_P(Bosses, GrabWarningLook, testing::Values("bosses/brute", "bosses/murkvale"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Drops the seven characters of "bosses/", since a test name may not
                             // contain a slash: "bosses/brute" becomes "brute".
                             return std::string(info.param).substr(7);
                         });

}  // namespace
}  // namespace bosstest
