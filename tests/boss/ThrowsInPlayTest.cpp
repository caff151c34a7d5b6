// The boss's throws and gravity ball in the real play scene: a throw that reaches the helicopter loses
// the level, one shot at a throw in flight or at the gravity ball costs the boss 7000 and shows it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boss/BossHealth.h"
#include "boss/BossSkill.h"
#include "core/EventManager.h"
#include "platform/effects/EffectSequence.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "player/HelicopterController.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"
#include "world/ExplosiveObjectBehavior.h"

namespace bosstest {
namespace {

using Event = game::EventManager::EventName;

class ThrowsInPlay : public testing::Test {
protected:
    /// The first level, entered from the menu, its opening over.
    void Enter() {
        harness.LoadScene("Menu Scene");
        harness.engine().LoadSceneNow("Main Play Scene");
        for (int i = 0; i < 64 * 20 && !game::PlayerController::instance()->canShoot; ++i) harness.Frame();
        ASSERT_TRUE(game::PlayerController::instance()->canShoot);
        skill = game::BossSkill::instance();
        boss = game::BossHealth::instance();
        ASSERT_TRUE(skill && boss);
    }
    /// The helicopter held still in front of the boss, across from the barrel stack, so a throw's
    /// blast near the boss finds nothing else to set off; the boss turned toward it.
    void HoldHelicopterInFront() {
        game::HelicopterController* helicopter = game::HelicopterController::instance();
        helicopter->SetEnabled(false);
        helicopter->transform().SetPosition({0, 20, 50});
        harness.Seconds(3);
    }
    /// The throw clip's spawn and release events, as the boss's animation fires them.
    engine::SceneObject* Throw(int templateIndex) {
        std::vector<engine::TemplateRef> all = skill->throwObjects;
        skill->throwObjects = {all.at(templateIndex)};
        skill->InstantiateThrowObject();
        skill->throwObjects = all;
        engine::SceneObject* thrown = skill->obj.get();
        skill->ObjectThrowToPlayer();
        return thrown;
    }
    void Tap(engine::Vec3 world) {
        harness.engine().System<engine::InputSystem>().Tap(
            engine::Vec2(engine::Camera::Main()->WorldToScreenPoint(world)));
    }
    int Shown(const std::string& text) {
        int n = 0;
        for (const auto& e : harness.engine().System<engine::EffectSystem>().log())
            n += e.step == "FloatingText" && e.detail == text;
        return n;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::BossSkill* skill = nullptr;
    game::BossHealth* boss = nullptr;
};

TEST_F(ThrowsInPlay, EveryThrowFliesOnTheBulletsLayerAsAnExplosiveObject) {
    Enter();
    ASSERT_EQ(skill->throwObjects.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* thrown = Throw(i);
        ASSERT_NE(thrown, nullptr);
        EXPECT_TRUE(thrown->CompareTag("Trap")) << thrown->name();
        EXPECT_EQ(thrown->layer(), 12) << thrown->name();
        EXPECT_NE(thrown->GetComponent<game::ExplosiveObjectBehavior>(), nullptr) << thrown->name();
        EXPECT_NE(thrown->GetComponent<engine::Collider>(), nullptr) << thrown->name();
        thrown->SetActive(false);
    }
}

TEST_F(ThrowsInPlay, AThrowThatReachesTheHelicopterLosesTheLevel) {
    Enter();
    const int losses = game::EventManager::RaisedCount(Event::onPlayerLose);
    HoldHelicopterInFront();
    engine::SceneObject* thrown = Throw(2);
    const double end = harness.clock().Now() + 5;
    while (game::EventManager::RaisedCount(Event::onPlayerLose) == losses && harness.clock().Now() < end)
        harness.Frame();
    EXPECT_EQ(game::EventManager::RaisedCount(Event::onPlayerLose), losses + 1);
    EXPECT_TRUE(thrown->GetComponent<game::ExplosiveObjectBehavior>()->hasExplode);
}

TEST_F(ThrowsInPlay, OneShotAtAThrowInFlightCostsTheBoss7000AndShowsIt) {
    Enter();
    HoldHelicopterInFront();
    skill->SlowTime();  // the throw clip slows time as the object leaves the hand
    const engine::Vec3 hand = skill->bossHand->transform().position();
    engine::SceneObject* thrown = Throw(0);
    while (engine::Distance(thrown->transform().position(), hand) < 6) harness.Frame();
    const float before = boss->currentHP;
    Tap(thrown->transform().position());
    const double end = harness.clock().Now() + 2;
    while (boss->currentHP == before && harness.clock().Now() < end) harness.Frame();
    EXPECT_FLOAT_EQ(before - boss->currentHP, 7000);
    EXPECT_EQ(Shown("7000"), 1);
}

TEST_F(ThrowsInPlay, ShootingTheGravityBallStopsTheOrbitAndCostsTheBoss7000) {
    Enter();
    const int stops = game::EventManager::RaisedCount(Event::onGravityBallStop);
    skill->roarIndex = 0;  // the gravity ball, the last roar having been another attack
    skill->lastIndex_Roar = 1;
    skill->ActivateSkill(game::BossStateEnum::Roar);
    harness.Seconds(2);
    engine::SceneObject* ball = skill->gravity_LightningBall.get();
    ASSERT_TRUE(ball && ball->activeInHierarchy());
    ASSERT_TRUE(skill->isGravityBallActive);
    const float before = boss->currentHP;
    Tap(ball->transform().position());
    const double end = harness.clock().Now() + 2;
    while (skill->isGravityBallActive && harness.clock().Now() < end) harness.Frame();
    EXPECT_EQ(game::EventManager::RaisedCount(Event::onGravityBallStop), stops + 1);
    EXPECT_FALSE(skill->isGravityBallActive);
    EXPECT_FLOAT_EQ(before - boss->currentHP, 7000);
    harness.Seconds(2.5);
    EXPECT_FALSE(ball->activeSelf());
}

}  // namespace
}  // namespace bosstest
