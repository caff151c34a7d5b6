// The older launchers' shots.
#include "boosters/BoosterBaseFunction.h"

#include "boosters/BoosterLaunch.h"

#include "core/PurposePools.h"
#include "platform/random/Random.h"

namespace game {

namespace {

// Fires shots aimed by the caller: a bomber run scatters bombs around a hit position, and a
// bazooka sends one rocket along a direction. Each launcher plays its effect if one is set, then
// hands every projectile to Launch, which takes it from a numbered list of the bullet pool and
// passes it to LaunchProjectile. The two constants pick the list.
constexpr int kBombList = 0;
constexpr int kRocketList = 1;

void PlayIfSet(const engine::Ref<engine::EffectSequence>& effect) {
    if (engine::EffectSequence* fb = effect.get()) fb->Play();
}

void Launch(int list, engine::Vec3 from, engine::Vec3 flight, float speed) {
    BoosterBulletPool* pool = BoosterBulletPool::instance();
    // A missing pool becomes a null projectile, which LaunchProjectile ignores. The empty entries
    // leave the projectile's rotation, scale and damage as they are.
    LaunchProjectile(pool ? pool->GetPooledObjects(list) : nullptr, {from, {}, {}, flight, speed, {}});
}

float RandomInt(int from, int to) {
    return float(engine::Random::Range(from, to));
}

}  // namespace

void B52Launcher::Fields(engine::FieldVisitor& v) {
    v("B52Launcher_FB", B52Launcher_FB);
    v("warningObject", warningObject);
    v("light_Pointing", light_Pointing);
}

void B52Launcher::Shoot(engine::Vec3 /*direction*/, engine::Vec3 hitPos) {
    PlayIfSet(B52Launcher_FB);
    engine::Engine& world = object().engine();
    if (warningObject) world.Instantiate(warningObject, hitPos, engine::Quat(1, 0, 0, 0));
    if (light_Pointing) world.Instantiate(light_Pointing, hitPos, engine::Euler(-90, 0, 0));
    for (int i = 0; i < kBombs; ++i) {
        const engine::Vec3 from =
            hitPos + engine::Vec3(RandomInt(-60, 60), RandomInt(150, 300), RandomInt(-60, 60));
        const engine::Vec3 target = hitPos + engine::Vec3(RandomInt(-10, 10), 0, RandomInt(-10, 10));
        // The offset only supplies a direction. LaunchProjectile normalises it, so a bomb dropped
        // from 300 flies as fast as one from 150.
        Launch(kBombList, from, target - from, kBombSpeed);
    }
}

void BazookaLauncher::Fields(engine::FieldVisitor& v) {
    v("BazookaLauncher_FB", BazookaLauncher_FB);
    v("firePoint", firePoint);
}

void BazookaLauncher::Shoot(engine::Vec3 direction, engine::Vec3 /*hitPos*/) {
    PlayIfSet(BazookaLauncher_FB);
    // Without a fire point the rocket starts at the launcher itself.
    const engine::Vec3 from = firePoint ? firePoint->transform().position() : transform().position();
    Launch(kRocketList, from, direction, kRocketSpeed);
}

}  // namespace game
