// The maps' traps, shootable objects, destructibles and small enemies as a player meets them: each
// kind stands in some map, the shootable ones can be hit from the helicopter's loop, the ones the
// boss sets off lie in its view and its walk, and the charges, bombs and throws act on them in play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "boss/BossHealth.h"
#include "boss/SmallEnemyHealth.h"
#include "core/EventManager.h"
#include "core/HitInterfaces.h"
#include "core/LevelSpawnController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "player/HelicopterPathPointAsigner.h"
#include "support/GameHarness.h"
#include "world/ActiveDestructivePars.h"
#include "world/BombB52.h"
#include "world/BombTrapBehavior.h"
#include "world/BossFightBuildingPathSimulation.h"
#include "world/CraneTrapBehavior.h"
#include "world/ExplodeableObjectSimulation.h"
#include "world/ExplosiveTrapBehavior.h"
#include "world/GlassProtectorController.h"
#include "world/HandCubeController.h"
#include "world/LazerTrapActiveBehavior.h"
#include "world/SetInActivePlane.h"
#include "world/SpikeTrapBehavior.h"
#include "world/TrainActivationController.h"

namespace worldtest {
namespace {

// Bit 12 matches the layer number 12 that the tests expect on shootable objects. Rays cast with
// this mask pass through colliders on other layers, so scenery between the loop and an object does
// not count as being in the way.
constexpr int kHittableMask = 1 << 12;
// This is both the range of level indexes and the number of different sets of kinds expected
// below, so it can only grow while each added level holds a set of its own.
constexpr int kLevels = 5;  // the first five levels walk the five maps in order

/// One kind of level object and how to find every copy of it in a spawned level.
struct Kind {
    const char* name;
    bool shootable;  // hit by bullets (else set off by the boss, a blast or a throw)
    // Takes the engine as an argument because the table is shared: one test passes the fixture's
    // engine, another passes a separate engine for each level.
    std::function<std::vector<engine::SceneObject*>(engine::Engine&)> find;
};

// Returns the objects that own the components, so that kinds with unrelated component types can
// share one signature. The pointers are borrowed from the engine and must not outlive its scene.
template <class T>
std::vector<engine::SceneObject*> All(engine::Engine& e) {
    std::vector<engine::SceneObject*> out;
    for (T* c : e.FindAll<T>()) out.push_back(&c->object());
    return out;
}

// The three colours share one component class, so only the type field can split them into separate
// kinds.
std::vector<engine::SceneObject*> Cubes(engine::Engine& e, game::HandCubeType type) {
    std::vector<engine::SceneObject*> out;
    for (auto* cube : e.FindAll<game::HandCubeController>())
        if (cube->handCubeType == type) out.push_back(&cube->object());
    return out;
}

// Enemies and their shields both carry SmallEnemyHealth, so the tag tells them apart. An object
// with the tag but without that component is not found.
std::vector<engine::SceneObject*> Tagged(engine::Engine& e, const char* tag) {
    std::vector<engine::SceneObject*> out;
    for (auto* enemy : e.FindAll<game::SmallEnemyHealth>())
        if (enemy->object().CompareTag(tag)) out.push_back(&enemy->object());
    return out;
}

// The table is built on first use and then shared. The names are also keys: "small enemy" and
// "enemy shield" are looked up by text further down, and a name changed only here would read as a
// count of zero there.
const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = {
        {"bomb trap", true, All<game::BombTrapBehavior>},
        {"explosive trap", true, All<game::ExplosiveTrapBehavior>},
        {"glass shield", true, All<game::GlassProtectorController>},
        {"red hand cube", true, [](engine::Engine& e) { return Cubes(e, game::HandCubeType::RedHand); }},
        {"green hand cube", true, [](engine::Engine& e) { return Cubes(e, game::HandCubeType::GreenHand); }},
        {"blue hand cube", true, [](engine::Engine& e) { return Cubes(e, game::HandCubeType::BlueHand); }},
        {"small enemy", true, [](engine::Engine& e) { return Tagged(e, "Zombie"); }},
        {"enemy shield", true, [](engine::Engine& e) { return Tagged(e, "EnemyShield"); }},
        {"train", false, All<game::TrainActivationController>},
        {"crane", false, All<game::CraneTrapBehavior>},
        {"spikes", false, All<game::SpikeTrapBehavior>},
        {"laser part", false, All<game::LazerTrapActiveBehavior>},
        {"clean-up volume", false, All<game::SetInActivePlane>},
        {"bomber plane", false, All<game::BombB52>},
        {"swap prop", false,
         [](engine::Engine& e) {
             // Buildings are a subclass with a row of their own. The cast leaves them out here, so
             // a building is never counted as a plain prop.
             std::vector<engine::SceneObject*> out;
             for (auto* prop : e.FindAll<game::ActiveDestructivePars>())
                 if (!dynamic_cast<game::ActiveDestructivePars_EXPLODEBUILDING*>(prop))
                     out.push_back(&prop->object());
             return out;
         }},
        {"swap building", false, All<game::ActiveDestructivePars_EXPLODEBUILDING>},
        {"boss-fight piece", false, All<game::BossFightBuildingPathSimulation>},
        {"explodeable piece", false, All<game::ExplodeableObjectSimulation>},
    };
    return kinds;
}

class LevelWorld : public testing::Test {
protected:
    // The level index has to be written before the play scene loads, since that scene spawns the
    // level it names. The second of play that follows gives the map and the boss time to appear.
    // The result is null if the scene has no spawner, so callers that use it check it first.
    game::LevelSpawnController* Enter(int levelIndex) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = levelIndex;
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Seconds(1);
        return harness.engine().Find<game::LevelSpawnController>();
    }
    // Reads the loop from the spawned map, so spawnedMap must already be set. A map without an
    // asigner gives an empty list, which the caller has to reject: with no points, the
    // nearest-point search would leave the ray starting at the world origin.
    std::vector<engine::Vec3> Loop(game::LevelSpawnController* spawner) {
        std::vector<engine::Vec3> points;
        auto* asigner = spawner->spawnedMap->GetComponentInChildren<game::HelicopterPathPointAsigner>();
        if (asigner)
            for (const auto& point : asigner->pathPoints) points.push_back(point->transform().position());
        return points;
    }
    engine::Engine& engine() { return harness.engine(); }

    // Declared before the harness so that it is constructed first and destroyed last.
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

// The parameter is the zero-based level index that is handed to Enter.
class MapObjects : public LevelWorld, public testing::WithParamInterface<int> {};

// Where shots aim at an object: its box's centre.
engine::Vec3 Centre(const engine::SceneObject& o) {
    // The box's centre is an offset in the object's own space, so it goes through the transform to
    // include position, rotation and scale. Objects without a box are aimed at by their pivot.
    if (const auto* box = o.GetComponent<engine::BoxCollider>())
        return o.transform().TransformPoint(box->center());
    return o.transform().position();
}

// A shootable object is hit first by a ray from the nearest loop point; a glass shield in front of
// it is what the player breaks first.
void ExpectShootableFromTheLoop(engine::SceneObject& o, const std::vector<engine::Vec3>& loop) {
    const engine::Vec3 target = Centre(o);
    engine::Vec3 from{0.0f};
    // Starting from the largest float lets the first loop point win whatever its distance. On a
    // tie the earlier point stays.
    float nearest = std::numeric_limits<float>::max();
    for (const engine::Vec3& point : loop)
        if (const float d = glm::length(point - target); d < nearest) nearest = d, from = point;
    const engine::Vec3 to = target - from;
    // The ray runs 2 units past the target, so an object whose centre is 50 away is searched for
    // over 52.
    const auto hits =
        engine::Physics::RayCastAll(from, glm::normalize(to), glm::length(to) + 2, kHittableMask);
    // The first hit that is neither the target nor glass decides the result, so this walk depends
    // on the hits being ordered from near to far.
    for (const engine::RaycastHit& hit : hits) {
        // This comes before the glass check so that a shield under test counts as reached. In the
        // other order it would be skipped as its own cover and reported as out of reach.
        if (hit.object.get() == &o) return;
        if (hit.object->GetComponent<game::GlassProtectorController>()) continue;
        ADD_FAILURE() << o.name() << " is behind " << hit.object->name();
        return;
    }
    // Reached when the ray met nothing on the layer, or nothing but glass.
    ADD_FAILURE() << o.name() << " is out of the bullets' reach";
}

// The helicopter faces the boss all along its loop: from some loop point the object lies within
// 35 degrees of that view, no farther than the loop's far side. What comes down from the sky (the
// bomber's bomb) is judged where it lands.
void ExpectInTheLoopsView(engine::SceneObject& o, const std::vector<engine::Vec3>& loop, engine::Vec3 boss) {
    engine::Vec3 at = o.transform().position();
    // A plane at height 120 is judged as if it were at 30, while an object at height 5 keeps its
    // own height.
    at.y = std::min(at.y, 30.0f);
    // One fitting loop point is enough, so the function returns at the first and fails only after
    // trying them all.
    for (const engine::Vec3& point : loop) {
        const engine::Vec3 view = glm::normalize(boss - point);
        const engine::Vec3 toObject = at - point;
        // Both vectors have length one, so their dot product is the cosine of the angle between
        // them, and a larger value means a smaller angle. The limit is about 0.82: an object 20
        // degrees off gives 0.94 and passes, one 40 degrees off gives 0.77 and fails.
        if (glm::length(toObject) < 180 &&
            glm::dot(view, glm::normalize(toObject)) > std::cos(glm::radians(35.0f)))
            return;
    }
    ADD_FAILURE() << o.name() << " at " << at.x << ", " << at.z << " is seen from no loop point";
}

TEST_P(MapObjects, EveryObjectStandsWhereTheHelicopterSeesItAndShotsReachTheShootableOnes) {
    game::LevelSpawnController* spawner = Enter(GetParam());
    // An ASSERT stops the test here, because the lines below dereference the spawner, its map and
    // its boss.
    ASSERT_TRUE(spawner && spawner->spawnedMap && spawner->spawnedBoss);
    const std::vector<engine::Vec3> loop = Loop(spawner);
    ASSERT_FALSE(loop.empty());
    // Taken once, one second into the level, so every view check uses the same boss position even
    // though the boss can walk.
    const engine::Vec3 boss = spawner->spawnedBoss->transform().position();
    for (const Kind& kind : Kinds())
        for (engine::SceneObject* o : kind.find(engine())) {
            SCOPED_TRACE(kind.name);
            if (kind.shootable) {
                EXPECT_EQ(o->layer(), 12) << o->name();
                ExpectShootableFromTheLoop(*o, loop);
            } else {
                ExpectInTheLoopsView(*o, loop, boss);
            }
        }
    // Whatever carries the shootable tag answers a shot.
    for (engine::Collider* collider : spawner->spawnedMap->GetComponentsInChildren<engine::Collider>()) {
        engine::SceneObject& o = collider->object();
        // This pass starts from the tag rather than from the table, so it also catches a tagged
        // object that belongs to none of the listed kinds.
        if (!o.CompareTag("Trap")) continue;
        EXPECT_EQ(o.layer(), 12) << o.name();
        // The two interfaces are the two ways an object can react to being shot, and having either
        // one is enough.
        EXPECT_TRUE(o.GetComponent<game::IExplodeable>() || o.GetComponent<game::IActiveable>()) << o.name();
    }
}

// Index 0 is shown as "Level1", so test names count from one while the parameter counts from zero.
INSTANTIATE_TEST_SUITE_P(EveryMap, MapObjects, testing::Range(0, kLevels),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param + 1);
                         });

TEST_F(LevelWorld, EveryKindStandsInSomeMapAndNoTwoMapsHoldTheSameSet) {
    std::map<std::string, int> levelsHolding;
    std::set<std::set<std::string>> sets;
    for (int level = 0; level < kLevels; ++level) {
        // Each level gets its own process and harness, so nothing spawned or saved for one level
        // can leak into the next count. The fixture's own engine stays unused.
        test::GameProcess levelProcess;
        test::Harness levelHarness{test::GameOptions()};
        levelHarness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = level;
        levelHarness.engine().LoadSceneNow("Main Play Scene");
        levelHarness.Seconds(1);
        std::set<std::string> present;
        // A kind adds one per level however many copies stand there, so levelsHolding counts
        // levels and not objects.
        for (const Kind& kind : Kinds())
            if (!kind.find(levelHarness.engine()).empty())
                present.insert(kind.name), ++levelsHolding[kind.name];
        EXPECT_GE(present.size(), 6u) << "level " << level + 1;
        // Two levels with the same kinds collapse into one entry, which the size check at the end
        // notices.
        sets.insert(present);
    }
    // Indexing the map creates a zero for a kind that was never found, so a missing kind fails
    // here under its own name.
    for (const Kind& kind : Kinds()) EXPECT_GE(levelsHolding[kind.name], 1) << kind.name;
    EXPECT_GE(levelsHolding["small enemy"], 2);
    EXPECT_GE(levelsHolding["enemy shield"], 2);
    EXPECT_EQ(sets.size(), std::size_t{kLevels});
}

TEST_F(LevelWorld, AChargeShotOnceTheLevelIsReadyCostsTheBoss7000) {
    Enter(0);
    // Enter only lets the level run for a second. The ready event is raised by hand so that the
    // test does not depend on when the game would raise it.
    game::EventManager::TriggerEvent(game::PlaySceneEvent::onGameReady);
    game::BossHealth* boss = game::BossHealth::instance();
    ASSERT_NE(boss, nullptr);
    auto charges = engine().FindAll<game::ExplosiveTrapBehavior>();
    ASSERT_FALSE(charges.empty());
    auto* trap = charges.front()->object().GetComponent<game::IExplodeable>();
    // Comparing the loss rather than the remaining health keeps the test independent of the boss's
    // maximum. The health has already dropped when ActiveExplosion returns, and the returned value
    // reports the same amount.
    const float before = boss->currentHP;
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 7000);
    EXPECT_FLOAT_EQ(before - boss->currentHP, 7000);
}

TEST_F(LevelWorld, TheFirstMapsBombTrapBreaksThePropsBesideItAndPutsDownTheEnemiesInReach) {
    Enter(0);
    game::BombTrapBehavior* bomb = engine().FindAll<game::BombTrapBehavior>().front();
    const engine::Vec3 at = bomb->transform().position();
    // props first counts the props in range, then loses one for each whose broken version has
    // appeared. With three in range and three broken it ends at 0, and one left whole would leave
    // 1.
    int props = 0, enemies = 0;
    for (auto* prop : engine().FindAll<game::ActiveDestructivePars>())
        if (glm::distance(prop->transform().position(), at) < bomb->radius) ++props;
    // The enemies are remembered before the blast, so the later health check covers exactly those
    // that were in reach, wherever the blast has sent them.
    std::vector<game::SmallEnemyHealth*> inReach;
    for (auto* enemy : engine().FindAll<game::SmallEnemyHealth>())
        if (enemy->object().CompareTag("Zombie") &&
            glm::distance(enemy->transform().position(), at) < bomb->radius)
            inReach.push_back(enemy);
    // Without these minimums an empty neighbourhood would pass every check below.
    ASSERT_GE(props, 2);
    ASSERT_GE(inReach.size(), 1u);
    bomb->ActiveExplosion();
    for (auto* prop : engine().FindAll<game::ActiveDestructivePars>())
        if (glm::distance(prop->transform().position(), at) < bomb->radius)
            props -= prop->root_DestruciveObject->activeSelf() ? 1 : 0;
    EXPECT_EQ(props, 0);
    for (auto* enemy : inReach) enemies += enemy->currentHealth <= 0;
    EXPECT_EQ(enemies, static_cast<int>(inReach.size()));
}

TEST_F(LevelWorld, AThrowThroughATowerBringsItDown) {
    Enter(1);
    auto towers = engine().FindAll<game::ActiveDestructivePars_EXPLODEBUILDING>();
    ASSERT_FALSE(towers.empty());
    engine::SceneObject& tower = towers.front()->object();
    const engine::Vec3 target = Centre(tower);
    engine::SceneObject* crate = harness.Spawn("throwables/crate");
    // The crate starts 12 units short of the tower's centre and flies at 30 units per second, so
    // it covers the gap in 0.4 seconds, well inside the second that is simulated.
    crate->transform().SetPosition(target + engine::Vec3(0, 0, -12));
    auto* body = crate->GetComponent<engine::Rigidbody>();
    // A kinematic body is not moved by its velocity, and gravity would bend the path, so both are
    // switched off to get a straight flight into the tower.
    body->SetKinematic(false);
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 30});
    harness.Seconds(1);
    // Coming down is a swap: the broken version is switched on and the intact mesh is hidden.
    EXPECT_TRUE(towers.front()->root_DestruciveObject->activeSelf());
    EXPECT_FALSE(towers.front()->meshRenderer->enabled());
}

}  // namespace
}  // namespace worldtest
