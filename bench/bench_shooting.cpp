// Shooting costs in the play scene: allocations per shot while the fastest gun fires steadily at a
// target that takes every hit, and the bullets' swept hit and decal tests against raw ray casts.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "boss/BossBehavior.h"
#include "core/GameManager.h"
#include "core/HitInterfaces.h"
#include "core/ObjectPoolingManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "player/Guns.h"
#include "player/PlayerBullet.h"
#include "player/PlayerController.h"
#include "player/PlayerGunSetUp.h"

#include "AllocationCounter.h"
#include "PlayScene.h"

namespace {

constexpr double kStep = 1.0 / 64.0;
constexpr int kFastestGun = 7;  // Gun8: six bullets a burst, the most bullets per second
constexpr int kLiveBullets = 200;

/// Takes every hit as a boss part would, and counts them.
class BenchTarget : public engine::Component, public game::ITakeDamage {
public:
    long long hits = 0;
    void TakeDamage(float) override { ++hits; }
    float TakeDamageAndReturnValue(float damage) override {
        ++hits;
        return damage;
    }
};

/// The play scene entered from the menu with the given gun saved, on a manual clock.
class PlayScene : public bench::PlayScene {
public:
    explicit PlayScene(int gun)
        : bench::PlayScene("bench-shooting", kStep,
                           [gun](game::GunSaveClass& record) { record.currentGunEquipped = gun; }) {}
};

engine::SceneObject* MakeBox(engine::Engine& e, const char* tag, int layer, engine::Vec3 at,
                             engine::Vec3 size) {
    engine::SceneObject* o = e.CreateObject(tag);
    o->SetTag(tag);
    o->SetLayer(layer);
    o->transform().SetPosition(at);
    o->AddComponent<engine::BoxCollider>()->SetSize(size);
    return o;
}

// Steady fire for 10 s of game time at a boss-tagged target with a wall right behind it: every
// bullet damages, shows its number, places a hit effect and a decal. Then the same frames without
// firing: every allocation of an idle frame counts, freed or not, as the player pays for it.
void BM_SteadyFireAllocations(benchmark::State& state) {
    PlayScene play(kFastestGun);
    engine::Engine& e = play.engine();
    game::PlayerController* shooter = game::PlayerController::instance();
    auto* gun = game::PlayerGunSetUp::instance()->gun->GetComponent<game::FiringGun>();
    // The target and the wall behind it ride with the muzzle, so the helicopter's flight never
    // takes them out of the line of fire.
    engine::Transform& muzzle = gun->firePoint->transform();
    engine::SceneObject* target = MakeBox(e, "Boss", 12, engine::Vec3(0.0f), {6.0f, 6.0f, 0.5f});
    target->transform().SetParent(&muzzle, false);
    target->transform().SetLocalPosition({0.0f, 0.0f, 12.0f});
    auto* counter = target->AddComponent<BenchTarget>();
    engine::SceneObject* wall = MakeBox(e, "Untagged", 14, engine::Vec3(0.0f), {20.0f, 20.0f, 0.5f});
    wall->transform().SetParent(&muzzle, false);
    wall->transform().SetLocalPosition({0.0f, 0.0f, 12.8f});

    auto fire = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Each frame is a tap; the gun's own gate keeps the steady rate.
            shooter->onGunFire.Emit(target->transform().position() - muzzle.position());
            play.Frames(1);
        }
    };
    // The level's own events (the opening's end, the boss's throws and grabs, the music's turn to
    // its climax) allocate whether or not anyone shoots, and would land in one window and not the
    // other: wait out the opening and switch the boss off (an idle player loses to its first grab),
    // so both windows see the same quiet scene.
    for (int i = 0; i < 64 * 20 && !shooter->canShoot; ++i) play.Frames(1);
    if (game::BossBehavior* boss = game::BossBehavior::instance()) boss->object().SetActive(false);
    // Warm-up past a decal's 5 s life, then on until a window as long as the measured one adds no
    // pooled copy: the hit and decal pools grow now and then to their working size over the first
    // twenty seconds or so, and that growth is not a cost of each shot.
    auto* pools = game::ObjectPoolingManager::instance();
    auto copies = [pools] {
        std::size_t n = 0;
        for (const auto& pool : pools->_pools) n += pool.size();
        return n;
    };
    const int frames = 10 * 64;
    fire(8 * 64);
    // The calm music hands over to its climax once per level, a while after the start.
    if (game::GameManager* manager = game::GameManager::instance())
        for (int i = 0; i < 64 * 60 && manager->bossfightMode_climax_NOT_Activated_FB &&
                        manager->bossfightMode_climax_NOT_Activated_FB->IsPlaying();
             ++i)
            fire(1);
    for (int window = 0; window < 6; ++window) {
        const std::size_t before = copies();
        fire(frames);
        if (copies() == before) break;
    }
    long long allocations = 0, shots = 0;
    for (auto _ : state) {
        const long long hitsBefore = counter->hits;
        const long long before = gAllocations.load();
        fire(frames);
        allocations += gAllocations.load() - before;
        shots += counter->hits - hitsBefore;
    }
    // The same frames without firing: what the rest of the scene allocates.
    const long long idleBefore = gAllocations.load();
    play.Frames(frames);
    const long long idle = gAllocations.load() - idleBefore;
    const double runs = double(state.iterations());
    state.counters["shots"] = double(shots) / runs;
    state.counters["allocs_per_shot"] = shots ? double(allocations) / double(shots) : 0.0;
    // What the shots themselves cost, without the scene's own per-frame allocations.
    state.counters["net_allocs_per_shot"] =
        shots ? (double(allocations) / runs - double(idle)) / (double(shots) / runs) : 0.0;
    state.counters["allocs_firing"] = double(allocations) / runs;
    state.counters["allocs_idle_per_frame"] = double(idle) / double(frames);
}
BENCHMARK(BM_SteadyFireAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Segments of one frame's flight through the level that strike nothing on either mask, so the
/// bullets stay live; the same segments feed both benchmarks.
struct Segments {
    std::vector<engine::Vec3> from, to;
};

Segments MissingSegments(engine::Vec3 centre, float length, int count) {
    Segments s;
    engine::Random::Seed(17);
    while (static_cast<int>(s.from.size()) < count) {
        const engine::Vec3 from =
            centre + engine::Vec3(engine::Random::Range(-40.0f, 40.0f), engine::Random::Range(1.0f, 30.0f),
                                  engine::Random::Range(-40.0f, 40.0f));
        const engine::Vec3 dir = engine::Random::OnUnitSphere();
        engine::RaycastHit hit;
        if (engine::Physics::RayCast(from, dir, length, game::PlayerBullet::kHittableMask, hit)) continue;
        if (engine::Physics::RayCast(from, dir, length, game::PlayerBullet::kSurfaceMasks, hit)) continue;
        s.from.push_back(from);
        s.to.push_back(from + dir * length);
    }
    return s;
}

struct SweepWorld {
    PlayScene play{kFastestGun};
    Segments segments;
    std::vector<game::DefaultBullet*> bullets;

    SweepWorld() {
        engine::Engine& e = play.engine();
        engine::SceneObject* boss = nullptr;
        for (engine::SceneObject* o : e.activeScene().objects())
            if (o->tag() == "Boss" && !boss) boss = o;
        const engine::Vec3 centre = boss ? boss->transform().position() : engine::Vec3(0.0f);
        // A few targets among the buildings, as traps and shields stand in a level.
        for (int i = 0; i < 8; ++i)
            MakeBox(e, i % 2 ? "Trap" : "EnemyShield", 12,
                    centre + engine::Vec3(-30.0f + 8.0f * float(i), 3.0f, 20.0f), {2.0f, 2.0f, 2.0f});
        segments = MissingSegments(centre, 150.0f * float(kStep), kLiveBullets);
        auto* pool = game::ObjectPoolingManager::instance();
        const engine::TemplateRef bulletTemplate(e.content().LoadTemplate("bullets/default"));
        for (int i = 0; i < kLiveBullets; ++i) {
            game::PooledObject* copy = pool->Get(bulletTemplate);
            engine::SceneObject& o = copy->object();
            o.transform().SetPosition(segments.to[std::size_t(i)]);
            o.SetActive(true);
            bullets.push_back(o.GetComponent<game::DefaultBullet>());
        }
        play.Frames(1);
    }
};

SweepWorld& World() {
    static SweepWorld world;
    return world;
}

// 200 live bullets' hit and decal tests over one frame's segment each.
void BM_BulletSweeps(benchmark::State& state) {
    SweepWorld& w = World();
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.bullets.size(); ++i) {
            game::DefaultBullet* b = w.bullets[i];
            b->prePos = w.segments.from[i];
            b->timer = 0;
            b->LateUpdate();
        }
        benchmark::ClobberMemory();
    }
    long long live = 0;
    for (game::DefaultBullet* b : w.bullets) live += b->object().activeSelf() ? 1 : 0;
    state.counters["live_bullets"] = double(live);
    state.SetItemsProcessed(state.iterations() * kLiveBullets);
}
BENCHMARK(BM_BulletSweeps)->Unit(benchmark::kMicrosecond);

// The same 400 nearest-hit ray casts, made directly.
void BM_RawRayCasts(benchmark::State& state) {
    SweepWorld& w = World();
    const float length = 150.0f * float(kStep);
    for (auto _ : state) {
        for (std::size_t i = 0; i < w.bullets.size(); ++i) {
            const engine::Vec3 dir = (w.segments.to[i] - w.segments.from[i]) / length;
            engine::RaycastHit hit;
            benchmark::DoNotOptimize(engine::Physics::RayCast(w.segments.from[i], dir, length,
                                                              game::PlayerBullet::kHittableMask, hit));
            benchmark::DoNotOptimize(engine::Physics::RayCast(w.segments.from[i], dir, length,
                                                              game::PlayerBullet::kSurfaceMasks, hit));
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kLiveBullets);
}
BENCHMARK(BM_RawRayCasts)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
