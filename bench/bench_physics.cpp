// Ray casts through our physics layer against the same rays straight into Bullet, 500 boxes.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"

namespace {

// Builds one reproducible scene that both benchmarks share: rotated boxes of random size, plus a
// fixed set of rays to cast through them. The rays are stored as origin and direction in two
// parallel vectors, so one index must be used for both.
struct BoxField {
    BoxField() {
        engine::EngineConfig config;
        config.registerTypes = engine::RegisterPhysicsTypes;
        engine = std::make_unique<engine::Engine>(config);
        // The fixed seed makes each run draw the same boxes and rays. All values come from one
        // sequence, so adding or moving a draw shifts everything after it.
        engine::Random::Seed(7);
        for (int i = 0; i < 500; ++i) {
            engine::SceneObject* o = engine->CreateObject("box");
            o->transform().SetPosition({engine::Random::Range(-50.0f, 50.0f),
                                        engine::Random::Range(0.0f, 20.0f),
                                        engine::Random::Range(-50.0f, 50.0f)});
            o->transform().SetEulerAngles({0, engine::Random::Range(0.0f, 90.0f), 0});
            o->AddComponent<engine::BoxCollider>()->SetSize({engine::Random::Range(0.5f, 4.0f),
                                                             engine::Random::Range(0.5f, 4.0f),
                                                             engine::Random::Range(0.5f, 4.0f)});
            // Puts 50 of the 500 boxes on layer 2, the bit the Bullet benchmark's mask leaves out.
            if (i % 10 == 0) o->SetLayer(2);
        }
        // The count is a power of two so that the loops can wrap with `& 1023`: ray 1024 is ray 0
        // again. Change both together.
        for (int i = 0; i < 1024; ++i) {
            const engine::Vec3 from{engine::Random::Range(-60.0f, 60.0f), engine::Random::Range(0.0f, 30.0f),
                                    -60.0f};
            const engine::Vec3 to{engine::Random::Range(-60.0f, 60.0f), engine::Random::Range(0.0f, 20.0f),
                                  60.0f};
            origins.push_back(from);
            directions.push_back(to - from);
        }
        // Must follow the last box change, since the Bullet benchmark queries the collision world
        // directly and never syncs.
        world().Sync();
    }
    engine::PhysicsWorld& world() { return engine->System<engine::PhysicsWorld>(); }

    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::Vec3> origins, directions;
};

BoxField& Field() {
    // Built on the first call, which each benchmark makes before its timed loop.
    static BoxField field;
    return field;
}

// Outreaches the longest stored direction, sqrt(120² + 120² + 30²) or about 172, so rays run past
// their target points.
constexpr float kLength = 200.0f;

void BM_BulletRayTest(benchmark::State& state) {
    BoxField& f = Field();
    btCollisionWorld& world = f.world().bulletWorld();
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        const engine::Vec3 o = f.origins[i & 1023];
        // Bullet takes two end points, so the direction is scaled to kLength here, inside the
        // timed work.
        const engine::Vec3 d = glm::normalize(f.directions[i & 1023]) * kLength;
        ++i;
        const btVector3 from(o.x, o.y, o.z), to(o.x + d.x, o.y + d.y, o.z + d.z);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        // Group -1 sets every bit; the mask clears only bit 2.
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = ~(1 << 2);
        world.rayTest(from, to, callback);
        hits += callback.hasHit();
        benchmark::DoNotOptimize(callback.m_hitPointWorld);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
    state.SetItemsProcessed(static_cast<std::int64_t>(i));
}
BENCHMARK(BM_BulletRayTest);

void BM_EngineRayCast(benchmark::State& state) {
    BoxField& f = Field();
    engine::PhysicsWorld& world = f.world();
    std::size_t i = 0, hits = 0;
    engine::RaycastHit hit;
    for (auto _ : state) {
        const engine::Vec3 o = f.origins[i & 1023];
        const engine::Vec3 d = f.directions[i & 1023];
        ++i;
        // The direction goes in unnormalised, at least 120 long, with the range passed separately.
        hits += world.RayCast(o, d, kLength, engine::Physics::kDefaultRaycastLayers, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(i);
    state.SetItemsProcessed(static_cast<std::int64_t>(i));
}
BENCHMARK(BM_EngineRayCast);

}  // namespace

BENCHMARK_MAIN();
