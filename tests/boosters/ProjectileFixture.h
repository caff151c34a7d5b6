// ProjectileFixture: a bare world with stand-ins for the boss's damage receivers and for traps, and
// booster projectiles taken straight from their templates.
#pragma once

#include <gtest/gtest.h>

#include "boosters/BoosterProjectile.h"
#include "core/HitInterfaces.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/GameHarness.h"

namespace test {

/// Records the damage a boss part receives.
struct BossPartStandIn : engine::Component, game::ITakeDamage {
    int hits = 0;
    float total = 0;
    void TakeDamage(float) override {}
    float TakeDamageAndReturnValue(float damage) override {
        ++hits;
        total += damage;
        return damage;
    }
};

struct TrapStandIn : engine::Component, game::IExplodeable, game::IActiveable {
    int explosions = 0, activations = 0;
    float ActiveExplosion() override { return float(++explosions); }
    void Active() override { ++activations; }
};

class ProjectileTest : public testing::Test {
public:
    /// A box collider at `position` with the tag and layer given.
    engine::SceneObject* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                             const std::string& tag = "Untagged", int layer = 0) {
        engine::SceneObject* box = harness.engine().CreateObject(name);
        box->SetTag(tag);
        box->SetLayer(layer);
        box->transform().SetPosition(position);
        box->AddComponent<engine::BoxCollider>()->SetSize(size);
        return box;
    }
    BossPartStandIn* BossPart(engine::Vec3 position, engine::Vec3 size = engine::Vec3(4.0f)) {
        return Box("bossPart", position, size, "Boss", 12)->AddComponent<BossPartStandIn>();
    }
    /// A projectile from its template, placed, switched on and given its share.
    template <class T>
    T* Launch(const std::string& templ, engine::Vec3 position, float division = 1,
              engine::Vec3 velocity = engine::Vec3(0.0f)) {
        engine::SceneObject* copy = harness.Spawn(templ);
        copy->SetActive(false);
        copy->transform().SetPosition(position);
        copy->SetActive(true);
        T* projectile = copy->GetComponent<T>();
        EXPECT_NE(projectile, nullptr);
        projectile->GetDamageData(division);
        if (auto* body = copy->GetComponent<engine::Rigidbody>()) body->SetVelocity(velocity);
        return projectile;
    }
    static float Figure(game::BoosterSystemType kind) { return kFigures[std::size_t(kind)]; }

    // content/data/boosters/booster_data.json
    static constexpr float kFigures[12] = {0, 0, 3000, 6000, 2500, 5000, 3000, 6000, 8000, 4000, 0, 9000};

    GameProcess process;
    Harness harness{GameOptions()};
};

}  // namespace test
