// The maps' traps and explosive barrels as a player meets them: each can be shot from the
// helicopter's loop, and a charge shot once the level is ready costs the boss its 7000.
#include <gtest/gtest.h>

#include <limits>

#include "boss/BossHealth.h"
#include "core/EventManager.h"
#include "core/HitInterfaces.h"
#include "core/LevelSpawnController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/HelicopterPathPointAsigner.h"
#include "support/GameHarness.h"
#include "world/ExplosiveTrapBehavior.h"

namespace worldtest {
namespace {

constexpr int kHittableMask = 1 << 12;

class MapObjects : public testing::TestWithParam<int> {
protected:
    game::LevelSpawnController* Enter(int levelIndex) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = levelIndex;
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Seconds(1);
        return harness.engine().Find<game::LevelSpawnController>();
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

TEST_P(MapObjects, EveryTrapAndBarrelCanBeShotFromTheLoop) {
    game::LevelSpawnController* spawner = Enter(GetParam());
    ASSERT_TRUE(spawner && spawner->spawnedMap);
    auto* asigner = spawner->spawnedMap->GetComponentInChildren<game::HelicopterPathPointAsigner>();
    ASSERT_NE(asigner, nullptr);
    int shootables = 0;
    for (engine::Collider* collider : spawner->spawnedMap->GetComponentsInChildren<engine::Collider>()) {
        engine::SceneObject& o = collider->object();
        if (!o.CompareTag("Trap")) continue;
        ++shootables;
        EXPECT_EQ(o.layer(), 12) << o.name();
        EXPECT_TRUE(o.GetComponent<game::IExplodeable>() || o.GetComponent<game::IActiveable>()) << o.name();
        // The nearest loop point sees it with nothing hittable in between.
        engine::Vec3 from{0.0f};
        float nearest = std::numeric_limits<float>::max();
        for (const auto& point : asigner->pathPoints) {
            const float d = glm::length(point->transform().position() - o.transform().position());
            if (d < nearest) nearest = d, from = point->transform().position();
        }
        const engine::Vec3 to = o.transform().position() - from;
        engine::RaycastHit hit;
        ASSERT_TRUE(
            engine::Physics::RayCast(from, glm::normalize(to), glm::length(to) + 2, kHittableMask, hit))
            << o.name();
        EXPECT_EQ(hit.object.get(), &o) << o.name() << " is behind " << hit.object->name();
    }
    EXPECT_GE(shootables, 6);
}

INSTANTIATE_TEST_SUITE_P(EveryMap, MapObjects, testing::Range(0, 5),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

TEST(MapObjectsPlay, AChargeShotOnceTheLevelIsReadyCostsTheBoss7000) {
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    harness.LoadScene("Menu Scene");
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Seconds(1);
    game::EventManager::TriggerEvent(game::PlaySceneEvent::onGameReady);
    game::BossHealth* boss = game::BossHealth::instance();
    ASSERT_NE(boss, nullptr);
    engine::SceneObject* charge = nullptr;
    for (auto* explodeable : harness.engine().FindAll<game::ExplosiveTrapBehavior>())
        charge = &explodeable->object();
    ASSERT_NE(charge, nullptr);
    auto* trap = charge->GetComponent<game::IExplodeable>();
    const float before = boss->currentHP;
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 7000);
    EXPECT_FLOAT_EQ(before - boss->currentHP, 7000);
}

}  // namespace
}  // namespace worldtest
