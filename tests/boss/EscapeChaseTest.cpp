// The boss in an escape level: it hunts the hostage, backs off before a throw, grabs the hostage
// wherever it is after the wind-up, and the hostage's shields decide what the grab does.
#include <gtest/gtest.h>

#include "boss/BossFixture.h"
#include "boss/HeadHealth.h"
#include "boss/HostageAnimationController.h"
#include "boss/HostageController.h"
#include "boss/HostageHealth.h"
#include "platform/anim/Animator.h"
#include "platform/math/Math.h"

namespace escapetest {
namespace {

using bosstest::BossFixture;
using bosstest::Event;
using game::EventManager;

// Adds a hostage to the boss fixture and checks that chase, throw and grab then go by the hostage
// instead of the helicopter. BuildWithHostage has to come first: the hostage's first frame raises
// the event that puts the skill component and the helicopter into escape mode. From then on the
// boss approaches without being given a skill, and a throw or grab adds its own distance check and
// wind-up. The shield tests leave the grab out and hit the hostage's health directly, reading the
// result from the lose event and the boss's health.
class EscapeChase : public BossFixture {
protected:
    /// The boss and its stand-ins, then a hostage without a path standing `distance` in front of it.
    void BuildWithHostage(float distance) {
        Build(/*playerDistance=*/30);
        hostage = harness.engine().CreateObject("Hostage");
        hostage->transform().SetPosition({0, 0, distance});
        hostage->SetActive(false);  // the animator binds its clips when it is created
        hostage->AddComponent<engine::Animator>()->controller = engine::AssetRef<engine::AnimatorController>(
            std::dynamic_pointer_cast<engine::AnimatorController>(
                harness.engine().content().LoadAsset("escape/hostage_animator")));
        hostage->AddComponent<game::HostageAnimationController>();
        hostageHealth = hostage->AddComponent<game::HostageHealth>();
        controller = hostage->AddComponent<game::HostageController>();
        // Switched on only now, when the animator has its controller and the hostage's other
        // components are in place.
        hostage->SetActive(true);
        harness.Frame();  // the hostage's first frame announces the escape mode
    }
    float Reach() const { return skill->bossDataSO->minDistanceToPerformAttack; }
    float Speed() const { return skill->bossDataSO->moveSpeed; }
    // Measured between the two origins, in the same unit as Reach, so the two can be compared
    // directly.
    float DistanceToHostage() const {
        return engine::Distance(boss->transform().position(), hostage->transform().position());
    }
    std::string HostageState() const { return hostage->GetComponent<engine::Animator>()->currentState(); }
    bool RunUntil(Event e, int count, double limit = 30) {
        // Real seconds, so a limit must also cover any slow motion. The count is cumulative: a
        // second grab is awaited with 2.
        const double end = harness.clock().Now() + limit;
        while (bus(e) < count && harness.clock().Now() < end) harness.Frame();
        return bus(e) >= count;
    }

    engine::SceneObject* hostage = nullptr;
    game::HostageHealth* hostageHealth = nullptr;
    game::HostageController* controller = nullptr;
};

TEST_F(EscapeChase, AHostageWithoutAPathStillMakesAnEscapeLevelAndStaysPut) {
    BuildWithHostage(40);
    EXPECT_EQ(bus(Event::onEscapeModeActivated), 1);
    EXPECT_TRUE(skill->isEscapeMode);
    EXPECT_TRUE(helicopter->isEscapeMode);
    EXPECT_EQ(skill->hostageController.get(), controller);
    EXPECT_FALSE(controller->canMove);
    harness.Seconds(2);
    // Exact equality: without a path the hostage must not drift at all.
    EXPECT_EQ(hostage->transform().position(), engine::Vec3(0, 0, 40));
}

// The hostage's distance and the turn multiplier the boss is expected to pick for it.
struct ChaseCase {
    const char* name;
    float distance;
    float turnMultiplier;
};

class EscapeChaseDistance : public EscapeChase, public testing::WithParamInterface<ChaseCase> {};

TEST_P(EscapeChaseDistance, TheBossWalksAtTheHostageAtItsSpeedAndTurnsFasterWhenItIsFar) {
    const ChaseCase c = GetParam();
    BuildWithHostage(0);
    // Put the hostage to the boss's right so that the turn shows.
    hostage->transform().SetPosition({c.distance, 0, 0});
    // Taken before the single frame below, so that frame's step counts as part of the distance
    // walked.
    const engine::Vec3 start = boss->transform().position();
    harness.Frame();
    EXPECT_FLOAT_EQ(skill->speedMultiplier, c.turnMultiplier);
    harness.Seconds(1);
    const engine::Vec3 moved = boss->transform().position() - start;
    EXPECT_NEAR(moved.y, 0, 1e-5f);
    // No drift along z, although the boss starts out facing that way: it walks straight at the
    // hostage while its body is still turning.
    EXPECT_NEAR(moved.z, 0, 1e-3f);
    // One frame of 1/64 s plus one second of walking, hence the factor 1 + 1/64.
    EXPECT_NEAR(moved.x, Speed() * (1 + 1.0f / 64), 0.1f);  // walked straight at it
    // The hostage stands 90 degrees from the starting direction. After the same time the fivefold
    // turn must have passed 80 degrees and the plain one must not.
    const float turned = engine::Angle(engine::Vec3(0, 0, 1), boss->transform().Forward());
    if (c.turnMultiplier > 1)
        EXPECT_GT(turned, 80);  // nearly turned around already
    else
        EXPECT_LT(turned, 80);
}

INSTANTIATE_TEST_SUITE_P(Distances, EscapeChaseDistance,
                         testing::Values(ChaseCase{"Far", 100, 5}, ChaseCase{"Near", 40, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EscapeChase, AFrozenBossStopsChasing) {
    BuildWithHostage(100);
    skill->isTimeStop = true;
    const engine::Vec3 start = boss->transform().position();
    harness.Seconds(2);
    EXPECT_EQ(boss->transform().position(), start);
    skill->isTimeStop = false;
    harness.Seconds(1);
    // Nine tenths of a second's walk is enough to show that the chase resumed.
    EXPECT_GT(boss->transform().position().z, start.z + Speed() * 0.9f);
}

TEST_F(EscapeChase, AThrowTooCloseToTheHostageBacksOffToReachThenThrowsOnce) {
    // Closer than the boss's reach, which is what makes it back off before the throw.
    BuildWithHostage(20);
    skill->ActivateSkill(game::BossStateEnum::Throw);
    EXPECT_EQ(bus(Event::onBossThrowObject), 1);
    EXPECT_TRUE(behavior->isSkillOnStillActivated);
    harness.Frames(2);
    EXPECT_EQ(HostageState(), "Beg");  // the throw frightens the hostage
    // Just past the one-second wind-up, when the distance is checked and the retreat begins.
    GameSeconds(1.05);
    // The flag covers the retreat as well: it means the boss is moving to its skill distance, in
    // whichever direction.
    ASSERT_TRUE(skill->isRunningToPlayer);
    harness.Frames(2);
    EXPECT_EQ(AnimatorState().rfind("walkBackward", 0), 0u) << AnimatorState();
    const double end = harness.clock().Now() + 10;
    while (skill->isRunningToPlayer && harness.clock().Now() < end) harness.Frame();
    // Tells a finished retreat from a loop that ran out of its ten seconds.
    ASSERT_FALSE(skill->isRunningToPlayer);
    // The distance that ended the retreat, as the skill itself measured it; the boss stops on the
    // first value that is not below its reach.
    EXPECT_GE(skill->distanceToPlayer_SecondCheck, Reach());
    EXPECT_NEAR(DistanceToHostage(), Reach(), 0.5f);
    harness.Frames(2);
    EXPECT_EQ(AnimatorState().rfind("throw", 0), 0u) << AnimatorState();
}

TEST_F(EscapeChase, AThrowFromBeyondReachStartsAfterTheWindUpWithoutBackingOff) {
    BuildWithHostage(80);
    skill->ActivateSkill(game::BossStateEnum::Throw);
    GameSeconds(1.05);
    // Same moment as in the test above, but from 80 the distance is already enough and the throw
    // follows directly.
    EXPECT_FALSE(skill->isRunningToPlayer);
    harness.Frames(2);
    EXPECT_EQ(AnimatorState().rfind("throw", 0), 0u) << AnimatorState();
}

// The escape boss warns as the normal one does: "GRAB!" after the wind-up, the hold half a real
// second later, the warning up until the hostage is taken.
TEST_F(EscapeChase, AGrabWithinOneAndAHalfReachesIsWarnedAfterThreeSecondsThenTakesTheHostage) {
    bossTemplate = "bosses/murkvale";
    BuildWithHostage(55);
    // Together with the missing walk up this places 55 between one and one and a half reaches, so
    // the reach must be at least about 36.7 and below 55.
    ASSERT_GT(DistanceToHostage(), Reach());
    skill->ActivateSkill(game::BossStateEnum::Grab);
    EXPECT_FALSE(skill->isRunningToPlayer);  // no walk up
    // The waits bracket the three-second wind-up: no warning at 2.9 s, warning at 3.1 s.
    GameSeconds(2.9);
    EXPECT_FALSE(GrabWarningShown());
    GameSeconds(0.2);
    EXPECT_TRUE(GrabWarningShown());
    EXPECT_EQ(Plays("FX_Grab"), 1);
    EXPECT_EQ(bus(Event::onBossGrabPlayer), 0);
    // The warning has been up for about 0.1 s already, so another 0.5 s takes the test past the
    // half-second pause.
    harness.Seconds(0.5);
    EXPECT_EQ(bus(Event::onBossGrabPlayer), 1);
    EXPECT_TRUE(skill->canDamagePlayer);
    EXPECT_TRUE(Part("Head")->GetComponent<game::HeadHealth>()->canTargetBossHead);
    harness.Frames(2);
    EXPECT_EQ(HostageState(), "Beg");
    EXPECT_FALSE(helicopter->isBossCatchingPlayer);  // the helicopter flies on

    bool warned = true;
    const double end = harness.clock().Now() + 5;
    while (bus(Event::onPlayerLose) == 0 && harness.clock().Now() < end) {
        // Sampled before each frame, so the frame that takes the hostage is left out; after it the
        // warning must be down.
        warned = warned && GrabWarningShown();
        harness.Frame();
    }
    ASSERT_EQ(bus(Event::onPlayerLose), 1);
    EXPECT_TRUE(warned);
    EXPECT_FALSE(GrabWarningShown());
    EXPECT_TRUE(heliHealth->hits.empty());  // the grab went for the hostage
    harness.Frames(2);
    EXPECT_EQ(HostageState(), "Die");
    // A grab that takes the hostage ends the level and raises no stop event.
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 0);
}

TEST_F(EscapeChase, AGrabFromFarClosesInAtThreeTimesTheWalkThenGrabs) {
    BuildWithHostage(150);
    skill->ActivateSkill(game::BossStateEnum::Grab);
    EXPECT_TRUE(skill->isRunningToPlayer);
    const float before = DistanceToHostage();
    harness.Seconds(1);
    // The closing walk covers three times the normal distance per second; the chase tests above
    // measure the plain speed.
    EXPECT_NEAR(before - DistanceToHostage(), 3 * Speed(), 0.5f);
    const double end = harness.clock().Now() + 20;
    while (skill->isRunningToPlayer && harness.clock().Now() < end) harness.Frame();
    // The walk ends at one and a half reaches, not at reach as in a normal level.
    EXPECT_LE(skill->distanceToPlayer_SecondCheck, 1.5f * Reach());
    EXPECT_TRUE(RunUntil(Event::onBossGrabPlayer, 1, 3.5));
}

TEST_F(EscapeChase, AHeadHitSavesTheHostageAndTheHeadStaysArmedAfterTheGrab) {
    BuildWithHostage(40);
    health->CanTakeDamageFunction();
    skill->ActivateSkill(game::BossStateEnum::Grab);
    // Three seconds of wind-up and half a second of pause fit into the limit of four.
    ASSERT_TRUE(RunUntil(Event::onBossGrabPlayer, 1, 4));
    Damageable("Head")->TakeDamageAndReturnValue(100);
    EXPECT_FALSE(skill->canDamagePlayer);
    // Long enough for the whole routine to run out, so a late strike at the hostage would show as
    // a loss.
    harness.Seconds(12);  // hold, waits and recovery
    EXPECT_EQ(bus(Event::onPlayerLose), 0);
    EXPECT_FALSE(behavior->isSkillOnStillActivated);
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 1);  // only the head hit's

    // A second grab ends on its own and raises nothing, so the head is still armed afterwards.
    skill->ActivateSkill(game::BossStateEnum::Grab);
    ASSERT_TRUE(RunUntil(Event::onBossGrabPlayer, 2, 4));
    // The shield absorbs this grab's strike; without it the level would be lost and the routine
    // would not reach its own end.
    hostageHealth->ActiveShield();
    harness.Seconds(12);
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 1);
    EXPECT_TRUE(Part("Head")->GetComponent<game::HeadHealth>()->canTargetBossHead);
    const float before = health->currentHP;
    Damageable("Head")->TakeDamageAndReturnValue(100);
    // No grab is running now, yet the hit costs the boss the same 7000 as one that breaks a grab,
    // and it raises the stop event again.
    EXPECT_FLOAT_EQ(before - health->currentHP, 7000);
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 2);
}

// One shield, whether the first hit still loses the level, and the health the boss loses over the
// whole test.
struct ShieldCase {
    const char* name;
    Event shield;  // raised before the hit; onGameReady stands for none
    bool loses;
    float bossDamage;
};

class HostageShields : public EscapeChase, public testing::WithParamInterface<ShieldCase> {};

TEST_P(HostageShields, AShieldTakesOneHitAndTheNextHitLoses) {
    const ShieldCase c = GetParam();
    BuildWithHostage(40);
    // The boss must be open to damage, or the counter-attack's 7000 could not show in its health.
    health->CanTakeDamageFunction();
    if (c.shield != Event::onGameReady) EventManager::TriggerEvent(c.shield);
    const float hp = health->currentHP;
    hostageHealth->TakeDamage(100);
    EXPECT_EQ(bus(Event::onPlayerLose), c.loses ? 1 : 0);
    EXPECT_FLOAT_EQ(hp - health->currentHP, c.bossDamage);
    // Without a shield the first hit has already lost the level, so there is no second hit to
    // check.
    if (c.loses) return;
    // The used-up shield leaves the hostage open again and the counter disarmed, which is why the
    // next hit loses and costs the boss nothing more.
    EXPECT_TRUE(hostageHealth->canTakeDamage);
    EXPECT_FALSE(hostageHealth->canDamageBoss_CounterAttackShield);
    hostageHealth->TakeDamage(100);
    EXPECT_EQ(bus(Event::onPlayerLose), 1);
    EXPECT_FLOAT_EQ(hp - health->currentHP, c.bossDamage);  // the counter strikes once
}

INSTANTIATE_TEST_SUITE_P(Shields, HostageShields,
                         testing::Values(ShieldCase{"None", Event::onGameReady, true, 0},
                                         ShieldCase{"Normal", Event::onShieldActivated, false, 0},
                                         ShieldCase{"CounterAttack", Event::onShieldCounterAttack_Activated,
                                                    false, 7000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EscapeChase, AnyAnimationNameOutsideTheHostagesFiveDoesNothing) {
    BuildWithHostage(40);
    auto* animation = hostage->GetComponent<game::HostageAnimationController>();
    animation->ChangeState("Dance");
    harness.Frames(2);
    // Shows that an accepted name does change the state, so the unchanged state after "Walk" means
    // that the name was ignored.
    EXPECT_EQ(HostageState(), "Dance");
    animation->ChangeState("Walk");
    harness.Frames(2);
    EXPECT_EQ(HostageState(), "Dance");
}

}  // namespace
}  // namespace escapetest
