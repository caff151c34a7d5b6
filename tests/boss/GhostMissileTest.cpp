// The ghost missile: its rise and homing timeline, its hit on the helicopter, being shot back into
// the boss, and the freeze, win and loss that explode it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "boss/EnemyGhostController.h"
#include "platform/math/Math.h"
#include "player/HeliFixtures.h"
#include "player/HelicopterHealth.h"

namespace heli_test {
namespace {

// Flies the ghost missile through simulated time against a boss placed at {0, 10, 0} and reads the
// outcome from its own state, the effect log and the event counters. The flight tests put a
// helicopter or a shooter in place first, then launch a ghost and step the harness clock past the
// moments that matter. Damage returned to the boss arrives in the fixture's intakes, so a strike
// on the boss can be told from a plain explosion. Counters for a loss are created before the
// launch so that no event is missed.
class GhostMissile : public HelicopterWorld {
protected:
    void SetUp() override { MakeBoss({0, 10, 0}); }

    game::EnemyGhostController* Launch(engine::Vec3 at) {
        engine::SceneObject* ghost = harness.Spawn("ghost/ghost_missile");
        ghost->transform().SetPosition(at);
        auto* controller = ghost->GetComponent<game::EnemyGhostController>();
        return controller;
    }
    // All three conditions are needed: an exploded ghost stays active for about another second, so
    // the active flag alone would still report it as flying.
    bool Flying(game::EnemyGhostController* ghost) {
        return ghost->object().activeSelf() && ghost->boxCollider->enabled() && !ghost->hasExploded;
    }
};

// The shot tests below stand in for a bullet by calling Active, which matches play only while this
// lookup finds IActiveable and no IExplodeable.
TEST_F(GhostMissile, IsAShootableTrapThatOnlyActivates) {
    engine::SceneObject* ghost = harness.Spawn("ghost/ghost_missile");
    EXPECT_EQ(ghost->tag(), "Trap");
    EXPECT_EQ(ghost->layer(), 12);
    auto* box = ghost->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(game::FindHitInterface<game::IExplodeable>(*ghost), nullptr);  // a bullet then activates it
    EXPECT_NE(game::FindHitInterface<game::IActiveable>(*ghost), nullptr);
}

TEST_F(GhostMissile, UndisturbedItRisesTwoSecondsHomesEightThenExplodesAndSwitchesOff) {
    MakeShooter({0, 30, -2000});  // far enough never to be reached
    game::HelicopterController* heli = SpawnHelicopter({0, 30, -2000});
    heli->TriggerEventTargetChange(&heli->transform());  // the launch's swing
    game::EnemyGhostController* ghost = Launch({0, 12, 25});
    harness.Seconds(1.0);
    EXPECT_NEAR(ghost->transform().localScale().x, 0.7f, 0.02f);
    harness.Seconds(0.9);
    // Two clocks split the flight: elapsedTime covers the rise and timer stays at zero until
    // homing begins. The checks at 1.9 s and 2.1 s bracket the change at 2 s.
    EXPECT_LT(ghost->elapsedTime, 2.0f);
    EXPECT_FLOAT_EQ(ghost->timer, 0.0f);
    EXPECT_GT(ghost->transform().position().y, 20.0f);  // it climbs toward the raised aim
    harness.Seconds(0.2);
    EXPECT_GT(ghost->timer, 0.0f);
    harness.Seconds(7.7);  // about 9.8 s in
    EXPECT_TRUE(Flying(ghost));
    EXPECT_LT(ghost->transform().Forward().z, -0.9f);  // heading for the player
    // This brings the flight to 10.1 s, just past 2 s of rise plus 8 s of homing.
    harness.Seconds(0.3);
    EXPECT_FALSE(Flying(ghost));
    EXPECT_EQ(Plays("ExplodeEffect"), 1);
    EXPECT_FALSE(heli->hasTargetChange);  // the swing is reset
    EXPECT_TRUE(ghost->object().activeSelf());
    harness.Seconds(1.05);
    EXPECT_FALSE(ghost->object().activeSelf());
}

TEST_F(GhostMissile, HittingTheHelicopterLosesTheLevel) {
    game::HelicopterController* heli = SpawnHelicopter({0, 30, -40});
    EventCounter* losses = Count(Event::onPlayerLose);
    game::EnemyGhostController* ghost = Launch({0, 12, 25});
    // Eight seconds is short of the ten second lifetime, so the explosion must come from the hit
    // and not from running out of time.
    harness.Seconds(8);
    EXPECT_EQ(losses->heard, 1);
    EXPECT_FALSE(Flying(ghost));
    EXPECT_EQ(Plays("ExplodeEffect"), 1);
    EXPECT_LT(engine::Distance(ghost->transform().position(), heli->transform().position()), 15.0f);
}

TEST_F(GhostMissile, ShotDuringTheRiseItTurnsBackAndStrikesTheBossOnce) {
    game::HelicopterController* heli = SpawnHelicopter({0, 30, -60});
    EventCounter* losses = Count(Event::onPlayerLose);
    game::EnemyGhostController* ghost = Launch({0, 12, 25});
    harness.Seconds(0.5);
    auto* activeable = game::FindHitInterface<game::IActiveable>(ghost->object());
    activeable->Active();
    activeable->Active();  // a second shot changes nothing
    EXPECT_EQ(Plays("ShotEffect"), 1);
    EXPECT_FLOAT_EQ(ghost->missileSpeed, 0.0f);
    const engine::Vec3 shotAt = ghost->transform().position();
    harness.Seconds(1.0);
    EXPECT_LT(engine::Distance(ghost->transform().position(), shotAt), 0.01f);  // spinning in place
    int frames = 0;
    // The speed is held at zero through the spin and the retreat, and becomes non-zero when the
    // charge starts, so this loop measures the retreat. The cap of 128 frames, two seconds, keeps
    // a stuck ghost from hanging the test.
    while (ghost->missileSpeed == 0.0f && frames < 128) {
        harness.Frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 64.0, 0.5, 0.05);  // backed off 12 units from the boss over 0.5 s
    const engine::Vec3 away = engine::Normalized(shotAt - boss->transform().position());
    // The dot product keeps only the movement along the line from the boss through the shot point,
    // so a positive 12 means straight back from the boss.
    EXPECT_NEAR(engine::Dot(ghost->transform().position() - shotAt, away), 12.0f, 0.3f);
    EXPECT_FLOAT_EQ(ghost->missileSpeed, 90.0f);
    EXPECT_FLOAT_EQ(ghost->missileTurnSpeed, 500.0f);
    EXPECT_EQ(ghost->target.get(), boss->centerPos.get());
    harness.Seconds(3);
    // Exactly one entry proves a single strike despite the two shots, and the empty list on the
    // boss's own intake shows that the damage is not counted twice.
    EXPECT_EQ(partIntake->returned, std::vector<float>{500.0f});
    EXPECT_TRUE(bossIntake->returned.empty());
    EXPECT_EQ(losses->heard, 0);
    EXPECT_FALSE(Flying(ghost));
    EXPECT_FALSE(heli->hasTargetChange);
}

TEST_F(GhostMissile, ATurnedGhostPassesThroughTheHelicopterAndBossCollidersWithoutAnIntake) {
    // On the straight line from {0, 30, 45} to the boss, the height at z 20 is 10 + 20 * 20 / 45,
    // about 18.9, so a helicopter at height 18 is in the way.
    game::HelicopterController* heli = SpawnHelicopter({0, 18, 20});  // on the line back to the boss
    EventCounter* losses = Count(Event::onPlayerLose);
    engine::SceneObject* armour = engine().CreateObject("Armour");  // "Boss" but no intake
    armour->SetTag("Boss");
    armour->SetLayer(12);
    armour->transform().SetPosition({0, 30, 30});
    // The plate covers heights 15 to 45 at z 30, where the line passes at about 23. A ghost that
    // exploded on the tag alone would stop here and return no damage.
    armour->AddComponent<engine::BoxCollider>()->SetSize({30, 30, 2});
    game::EnemyGhostController* ghost = Launch({0, 30, 45});
    ghost->transform().SetRotation(engine::Euler(0, 180, 0));
    ghost->Active();
    harness.Seconds(5);
    EXPECT_EQ(losses->heard, 0);
    EXPECT_EQ(partIntake->returned, std::vector<float>{500.0f});
    (void)heli;
}

TEST_F(GhostMissile, FreezeWinOrLossExplodesEveryFlyingGhostOnce) {
    MakeShooter({0, 30, -2000});
    for (Event e : {Event::BossImmobilized, Event::onPlayerWin, Event::onPlayerLose}) {
        SCOPED_TRACE(game::EventManager::Name(e));
        // Ghosts from earlier rounds still exist, switched off. Clearing the log makes the count
        // of two belong to this round's pair, and a leftover ghost that reacted would push it
        // higher.
        engine().System<engine::EffectSystem>().ClearLog();
        game::EnemyGhostController* a = Launch({0, 12, 25});
        game::EnemyGhostController* b = Launch({10, 12, 25});
        harness.Seconds(3);
        // No frame runs between the event and the checks, so the ghosts have to explode inside the
        // event call itself.
        game::EventManager::TriggerEvent(e);
        EXPECT_FALSE(Flying(a));
        EXPECT_FALSE(Flying(b));
        EXPECT_EQ(Plays("ExplodeEffect"), 2);
        harness.Seconds(1.1);
        EXPECT_FALSE(a->object().activeSelf());
        // Later events reach the switched-off ghosts and must change nothing.
        game::EventManager::TriggerEvent(Event::BossImmobilized);
        game::EventManager::TriggerEvent(Event::onPlayerWin);
        game::EventManager::TriggerEvent(Event::onPlayerLose);
        a->Active();
        harness.Frame();
        EXPECT_EQ(Plays("ExplodeEffect"), 2);
        EXPECT_EQ(Plays("ShotEffect"), 0);
    }
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning), testing::IsEmpty());
}

}  // namespace
}  // namespace heli_test
