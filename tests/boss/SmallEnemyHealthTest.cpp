// Small enemies as the levels hold them: hits, the death with its stop and switch-off, coming back
// with full health, and the one-at-a-time slow-down.
#include <gtest/gtest.h>

#include <vector>

#include "boss/SmallEnemyHealth.h"
#include "platform/effects/EffectSequence.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameHarness.h"

namespace {

// Spawns one small enemy from its asset and drives its health component directly, watching the
// agent, body and collider that a death switches off. Listeners added in SetUp collect every hit
// and death report, and feedback is counted from the effect log. Timed tests step to either side
// of the death time or the slow-down's end.
class SmallEnemy : public testing::Test {
protected:
    void SetUp() override {
        enemyObject = harness.Spawn("world_objects/small_enemy");
        enemy = enemyObject->GetComponent<game::SmallEnemyHealth>();
        agent = enemyObject->GetComponent<engine::NavAgent>();
        box = enemyObject->GetComponent<engine::BoxCollider>();
        body = enemyObject->GetComponent<engine::Rigidbody>();
        body->SetUseGravity(false);  // no ground here
        // The lists record the reported object as well as the number of reports, so a test can
        // tell both how often and for whom an event fired.
        enemy->onEnemyHit.AddListener(nullptr, [this](engine::SceneObject* o) { hits.push_back(o); });
        enemy->onEnemyDie.AddListener(nullptr, [this](engine::SceneObject* o) { deaths.push_back(o); });
        harness.Frame();
    }
    int FeedbackPlays() {
        int plays = 0;
        // The log is not cleared in these tests, so this is the total since the harness started.
        for (const auto& entry : harness.engine().System<engine::EffectSystem>().log())
            if (entry.sequence == "FX_EnemyHit" && entry.step == "Play") ++plays;
        return plays;
    }
    float Max() const { return enemy->maxHealth; }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::SceneObject* enemyObject = nullptr;
    game::SmallEnemyHealth* enemy = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::SceneObject*> hits, deaths;
};

TEST_F(SmallEnemy, EveryHitPlaysTheFeedbackAndReportsTheEnemyWithoutKillingEarly) {
    EXPECT_FLOAT_EQ(enemy->currentHealth, Max());
    enemy->TakeDamage(Max() / 2);
    // Leaves exactly half a point: with a maximum of 100 the hits would be 50 and 49.5. Anything
    // above zero must count as alive.
    enemy->TakeDamage(Max() / 2 - 0.5f);
    EXPECT_FLOAT_EQ(enemy->currentHealth, 0.5f);
    EXPECT_EQ(FeedbackPlays(), 2);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], enemyObject);
    EXPECT_TRUE(deaths.empty());
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(body->isKinematic());
}

// Exactly the remaining hit points and any overkill both kill once.
class SmallEnemyKill : public SmallEnemy, public testing::WithParamInterface<float> {};

TEST_P(SmallEnemyKill, ItStopsReportsTheDeathAndSwitchesOffAfterItsDeathTime) {
    const engine::Vec3 centre = box->center();
    // Leaves 20 points, so the parameter 20 is an exact kill and 7000 a large overkill. Both must
    // end at 0, not at a negative value such as -6980.
    enemy->TakeDamage(Max() - 20);
    enemy->TakeDamage(GetParam());
    EXPECT_FLOAT_EQ(enemy->currentHealth, 0);
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], enemyObject);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(box->center(), centre);  // put back in the same frame
    // Despite its name, the method answers true once the enemy is dead and false again after it
    // comes back.
    EXPECT_TRUE(enemy->CheckAliveToIncreaseKillCounter());

    // Checks 0.1 s before the death time and then 0.1 s after it.
    harness.Seconds(enemy->deathTime - 0.1);
    EXPECT_TRUE(enemyObject->activeSelf());
    harness.Seconds(0.2);
    EXPECT_FALSE(enemyObject->activeSelf());

    enemyObject->SetActive(true);  // back with full health, walking and simulated again
    EXPECT_FLOAT_EQ(enemy->currentHealth, Max());
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(enemy->CheckAliveToIncreaseKillCounter());
}

INSTANTIATE_TEST_SUITE_P(Amounts, SmallEnemyKill, testing::Values(20.0f, 7000.0f));

TEST_F(SmallEnemy, AHitOnTheDyingEnemyDiesAgainButTheFirstDeathTimeStillEndsIt) {
    enemy->TakeDamage(Max() + 10);
    harness.Seconds(enemy->deathTime / 2);
    enemy->TakeDamage(1);
    // Each hit at zero health reports a death again, so a listener that counts kills can hear of
    // the same enemy twice.
    EXPECT_EQ(deaths.size(), 2u);
    EXPECT_FLOAT_EQ(enemy->currentHealth, 0);
    // Ends 0.1 s after the first death's time. Had the second hit restarted the wait, the enemy
    // would stay on until one and a half death times.
    harness.Seconds(enemy->deathTime / 2 + 0.1);
    EXPECT_FALSE(enemyObject->activeSelf());
    enemyObject->SetActive(true);
    harness.Seconds(enemy->deathTime + 0.5);  // the second death's wait died with the switch-off
    EXPECT_TRUE(enemyObject->activeSelf());
}

TEST_F(SmallEnemy, TheDisplayedDamageHitIsRefusedAndChangesNothing) {
    // Twice the maximum would surely kill if it were applied, so full health proves the hit was
    // ignored.
    enemy->TakeDamageAndReturnValue(Max() * 2);
    EXPECT_FLOAT_EQ(enemy->currentHealth, Max());
    EXPECT_TRUE(deaths.empty());
    EXPECT_EQ(FeedbackPlays(), 0);
}

TEST_F(SmallEnemy, ASlowDownHoldsFiveGameSecondsAndDoesNotStack) {
    const float speed = agent->speed;
    enemy->SlowEnemyDown();
    harness.Seconds(2);
    enemy->SlowEnemyDown();
    // A stacked slow-down would give 0.7 * 0.7 = 0.49 of the speed.
    EXPECT_FLOAT_EQ(agent->speed, speed * 0.7f);
    EXPECT_TRUE(enemy->isActiveEffect);
    // That is 5.1 s after the first call. The second call at 2 s must not extend the effect, or it
    // would last until 7 s.
    harness.Seconds(3.1);
    EXPECT_FLOAT_EQ(agent->speed, speed);
    EXPECT_FALSE(enemy->isActiveEffect);

    enemy->ResetSlowEffect();  // nothing to undo: the enemy is not sped up
    // Undoing a factor that was never applied would leave the agent at 1 / 0.7, about 1.43 times
    // its speed.
    EXPECT_FLOAT_EQ(agent->speed, speed);

    agent->SetEnabled(false);  // a stopped agent is not slowed
    enemy->SlowEnemyDown();
    EXPECT_FLOAT_EQ(agent->speed, speed);
    EXPECT_FALSE(enemy->isActiveEffect);
}

}  // namespace
