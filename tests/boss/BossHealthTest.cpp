// The boss's one pool of hit points: body parts and head, the grab break, detachable parts, the
// health bar, the kill count, the single win and the first-outcome rule.
#include <gtest/gtest.h>

#include "boss/BossFixture.h"
#include "boss/DetachableBodyPart.h"
#include "boss/HeadHealth.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace bosstest {
namespace {

// Hits go in through the damage interface of a body part or the head and come out as a returned
// figure, a change in the boss's single pool of hit points, a bar value, a kill count and play-bus
// events. The level must be announced ready before damage counts, and a grab event arms the head.
// Events raised in a different order, loss before win or win before loss, decide whether later
// damage still lands.
class BossHealthTest : public BossFixture {};

// Separates the figure returned to the shooter from the hit points really lost. They differ in one
// situation: an armed head hit of 1300 returns 3900 but costs 7000.
struct HitCase {
    const char* part;
    float damage;
    bool armed;
    float shown;
    float lost;
};

class PartHits : public BossFixture, public testing::WithParamInterface<HitCase> {};

TEST_P(PartHits, EachPartShowsAndDealsItsOwnFigure) {
    const HitCase c = GetParam();
    Build();
    Ready();
    if (c.armed) game::EventManager::TriggerEvent(Event::onBossGrabPlayer);
    // Taken after the events, so the difference covers the hit alone.
    const float before = health->currentHP;
    EXPECT_FLOAT_EQ(Damageable(c.part)->TakeDamageAndReturnValue(c.damage), c.shown);
    EXPECT_FLOAT_EQ(before - health->currentHP, c.lost);
}

// The limit for head hits is inclusive: 1300 is tripled to 3900, while 1301 passes through
// unchanged. The same limit decides the armed case, where only a hit of up to 1300 costs the fixed
// 7000.
INSTANTIATE_TEST_SUITE_P(Cases, PartHits,
                         testing::Values(HitCase{"Body", 500, false, 500, 500},
                                         HitCase{"FistR", 80, true, 80, 80},  // only the head is armed
                                         HitCase{"Head", 100, false, 300, 300},
                                         HitCase{"Head", 1300, false, 3900, 3900},
                                         HitCase{"Head", 1301, false, 1301, 1301},
                                         HitCase{"Head", 1300, true, 3900, 7000},
                                         HitCase{"Head", 1301, true, 1301, 1301}));

TEST_F(BossHealthTest, HitsBeforeTheLevelIsReadyShowTheFullAmountAndChangeNothing) {
    Build();
    // The ready event has not been raised, yet the head still triples its returned figure, 3 x 500
    // = 1500; only the pool is closed.
    EXPECT_FLOAT_EQ(Damageable("Head")->TakeDamageAndReturnValue(500), 1500);
    EXPECT_FLOAT_EQ(Damageable("Body")->TakeDamageAndReturnValue(500), 500);
    EXPECT_FLOAT_EQ(health->currentHP, health->maxHP);
    EXPECT_FLOAT_EQ(barController->Value, 0);  // the bar was never touched
}

TEST_F(BossHealthTest, AnArmedHeadHitBreaksTheGrabOnceAndAHeavyHitKeepsItArmed) {
    Build();
    Ready();
    auto* head = Part("Head")->GetComponent<game::HeadHealth>();
    game::EventManager::TriggerEvent(Event::onBossGrabPlayer);
    // One above the limit, so it costs its plain 1301 and leaves the grab unbroken. The next hit
    // of 10 is what breaks it and costs 7000.
    head->TakeDamageAndReturnValue(1301);
    EXPECT_TRUE(head->canTargetBossHead);
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 0);
    head->TakeDamageAndReturnValue(10);
    EXPECT_FALSE(head->canTargetBossHead);
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 1);
    EXPECT_EQ(bus(Event::onBossGetHit), 1);
    head->TakeDamageAndReturnValue(10);  // disarmed: tripled, no second break
    EXPECT_EQ(bus(Event::onStopBossGrabPlayer), 1);
    // The plain heavy hit, the fixed cost of the break and the tripled last hit: 8331 in all.
    EXPECT_FLOAT_EQ(health->maxHP - health->currentHP, 1301 + 7000 + 30);
}

TEST_F(BossHealthTest, TheBarShowsPercentAndHeavyHitsPlayTheirFeedback) {
    Build();
    Ready();
    // Cleared after the build and the ready event, so the counts cover only the hits below.
    harness.engine().System<engine::EffectSystem>().ClearLog();
    const float max = health->maxHP;
    // The two hits add up to exactly three quarters of the maximum, leaving 25 percent, and are
    // split so that the second is just under the heavy limit.
    Damageable("Body")->TakeDamageAndReturnValue(max * 0.75f - 999);
    Damageable("Body")->TakeDamageAndReturnValue(999);
    EXPECT_FLOAT_EQ(barController->Value, 25);
    EXPECT_FLOAT_EQ(bar->value, 25);
    EXPECT_EQ(Plays("FX_HeavyHit"), 1);  // the first hit is far above 1000, the second just below
    EXPECT_EQ(Plays("FX_NormalHit"), 2);
    // Exactly 1000 already counts as heavy. Heavy hits play the normal feedback as well, which is
    // why that count rises with every hit.
    Damageable("Body")->TakeDamageAndReturnValue(1000);
    EXPECT_EQ(Plays("FX_HeavyHit"), 2);
    EXPECT_EQ(Plays("FX_NormalHit"), 3);
}

TEST_F(BossHealthTest, TheKillingHitCountsOneKillAndWinsOnceLaterHitsOnlyLowerTheBar) {
    Build();
    Ready();
    harness.engine().System<engine::EffectSystem>().ClearLog();
    Damageable("Head")->TakeDamageAndReturnValue(health->maxHP);  // above 1300: passed on as it is
    EXPECT_EQ(bus(Event::onPlayerWin), 1);
    EXPECT_EQ(killCounter->bossKillCount, 1);
    EXPECT_FLOAT_EQ(health->currentHP, 0);
    EXPECT_EQ(Plays("FX_Death"), 1);
    // The killing hit plays the death feedback in place of the hit feedbacks, not on top of them.
    EXPECT_EQ(Plays("FX_NormalHit") + Plays("FX_HeavyHit"), 0);
    EXPECT_FLOAT_EQ(bar->value, 0);
    harness.Frames(10);
    EXPECT_EQ(AnimatorState(), "dead");

    EXPECT_FLOAT_EQ(Damageable("Head")->TakeDamageAndReturnValue(100), 300);  // the head stays shootable
    EXPECT_FLOAT_EQ(health->currentHP, -300);
    // The bar is not held at zero for hits after death: 300 below zero shows as a negative
    // percentage.
    EXPECT_FLOAT_EQ(barController->Value, -300 * 100 / health->maxHP);
    EXPECT_EQ(bus(Event::onPlayerWin), 1);
    EXPECT_EQ(killCounter->bossKillCount, 1);
    EXPECT_EQ(Plays("FX_Death"), 1);
    EXPECT_FALSE(Part("Body")->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(Part("Head")->GetComponent<engine::Collider>()->enabled());
}

TEST_F(BossHealthTest, AfterALossDamageStillInFlightCannotKillTheBoss) {
    Build();
    Ready();
    Damageable("Body")->TakeDamageAndReturnValue(100);
    game::EventManager::TriggerEvent(Event::onPlayerLose);
    // Twice the maximum would kill if it landed. The shooter still gets the full figure back, but
    // the pool keeps the value it had at the loss.
    EXPECT_FLOAT_EQ(Damageable("Body")->TakeDamageAndReturnValue(health->maxHP * 2), health->maxHP * 2);
    EXPECT_FLOAT_EQ(health->currentHP, health->maxHP - 100);
    EXPECT_EQ(bus(Event::onPlayerWin), 0);
    EXPECT_EQ(killCounter->bossKillCount, 0);
}

TEST_F(BossHealthTest, ALossAfterTheWinDoesNotCloseTheGate) {
    Build();
    Ready();
    Damageable("Body")->TakeDamageAndReturnValue(health->maxHP);
    // The mirror of the loss test: the win came first, so this event must leave the pool open and
    // the next 50 still land.
    game::EventManager::TriggerEvent(Event::onPlayerLose);
    Damageable("Body")->TakeDamageAndReturnValue(50);
    EXPECT_FLOAT_EQ(health->currentHP, -50);
}

TEST_F(BossHealthTest, WithoutBarOrCounterTheBossStillDiesAndWins) {
    // The bar and counter pointers stay null in this world, so the outcome is read from the event
    // and the death flag alone.
    Build(30, /*withBar=*/false, /*withCounter=*/false);
    Ready();
    Damageable("Body")->TakeDamageAndReturnValue(health->maxHP + 5);
    EXPECT_EQ(bus(Event::onPlayerWin), 1);
    EXPECT_TRUE(health->hasPlayDeathFB);
}

TEST_F(BossHealthTest, ABarWithNoMaximumShowsZero) {
    Build();
    // A plain percentage would divide by zero here and give infinity; the bar must show zero
    // instead.
    barController->UpdateHealthBar(500, 0);
    EXPECT_FLOAT_EQ(barController->Value, 0);
    EXPECT_FLOAT_EQ(bar->value, 0);
}

TEST_F(BossHealthTest, AShotPartFallsOffAndASecondShotPutsItBackAndFlingsItAgain) {
    Build();
    engine::SceneObject* plate = Part("ShoulderPlateL");
    auto* part = plate->GetComponent<game::DetachableBodyPart>();
    // Remembered before the shot, because the plate has no parent once it has come off.
    engine::Transform* onBoss = plate->transform().parent();
    const engine::Vec3 home = plate->transform().position();
    auto* animator = boss->GetComponent<engine::Animator>();
    part->animator = animator;
    static_cast<game::IDetachable*>(part)->DetachBodyPart();
    // Switched off as soon as the part is shot, before any frame, and back on by about 2.35 s with
    // its speed at 0.7.
    EXPECT_FALSE(animator->enabled());
    harness.Seconds(0.25);
    EXPECT_EQ(plate->transform().parent(), onBoss);  // still on the boss for 0.3 s
    // Now 0.35 s after the shot, just past the delay: the plate is free of the boss and under
    // physics, with upward speed.
    harness.Seconds(0.1);
    auto* body = plate->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(plate->transform().parent(), nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    EXPECT_GT(body->velocity().y, 0);
    harness.Seconds(1.0);
    EXPECT_GT(engine::Distance(plate->transform().position(), home), 5.0f);
    harness.Seconds(1.0);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FLOAT_EQ(animator->speed, 0.7f);

    static_cast<game::IDetachable*>(part)->DetachBodyPart();
    // The plate was more than 5 units away after the first shot, so being within 2 of its place
    // shows that it was put back. The margin allows for the new fling having begun.
    harness.Seconds(0.3);
    // Put back at its recorded place on the boss (as the boss stands now), then flung again.
    EXPECT_LT(engine::Distance(plate->transform().position(), onBoss->TransformPoint(part->originalLocalPos)),
              2.0f);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(BossHealthTest, TheBossInTheMainPlaySceneDiesFromHeadHitsAndWinsOnce) {
    harness.LoadScene("Main Play Scene");
    // Waits at most 1280 frames for the opening to finish; the assertion after it reports a scene
    // that never becomes ready.
    for (int i = 0; i < 64 * 20 && bus(Event::onGameReady) == 0; ++i) harness.Frame();  // the opening
    ASSERT_EQ(bus(Event::onGameReady), 1);
    auto* bossHealth = game::BossHealth::instance();
    ASSERT_NE(bossHealth, nullptr);
    engine::SceneObject* head = FindIn(&bossHealth->object(), "Head");
    auto* target = game::FindHitInterface<game::ITakeDamage>(*head);
    int shots = 0;
    // Each unarmed shot of 120 to the head costs 360. The cap of 1000 shots ends the loop if
    // damage never lands, and the frame after each shot lets the scene run as it would in play.
    while (bossHealth->currentHP > 0 && shots < 1000) {
        target->TakeDamageAndReturnValue(120);
        ++shots;
        harness.Frame();
    }
    EXPECT_LE(bossHealth->currentHP, 0);
    // Gives the scene time after the death, so a repeated win or kill on a later frame would show
    // in the counts.
    harness.Frames(30);
    EXPECT_EQ(bus(Event::onPlayerWin), 1);
    EXPECT_EQ(game::KillCounterController::instance()->bossKillCount, 1);
    EXPECT_FLOAT_EQ(game::HealthBarController::instance()->Value, 0);
}

}  // namespace
}  // namespace bosstest
