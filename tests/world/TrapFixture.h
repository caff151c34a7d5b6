// TrapFixture: the brute boss with its stand-ins (from the boss tests), plus small-enemy stand-ins
// and helpers to build traps in code and walk colliders into them.
#pragma once

#include <string>
#include <vector>

#include "boss/BossFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace worldtest {

/// A small enemy's damage receiver: counts what it is dealt and when.
struct SmallEnemyStandIn : engine::Component, game::ITakeDamage {
    std::vector<float> hits;
    std::vector<double> times;
    void TakeDamage(float damage) override {
        hits.push_back(damage);
        times.push_back(engine::Time::timeAsDouble());
    }
    float TakeDamageAndReturnValue(float damage) override {
        TakeDamage(damage);
        return damage;
    }
    float total() const {
        float sum = 0;
        for (float h : hits) sum += h;
        return sum;
    }
};

class TrapFixture : public bosstest::BossFixture {
protected:
    /// The boss at the origin, ready to take damage.
    void BuildReady() {
        Build();
        Ready();
    }
    float BossLost() const { return health->maxHP - health->currentHP; }

    /// An object with a box collider on `layer`, tagged `tag`, carrying T; made off and switched on.
    template <class T>
    T* Make(const std::string& name, engine::Vec3 position, const std::string& tag = "Trap", int layer = 12,
            bool trigger = false) {
        engine::SceneObject* o = harness.engine().CreateObject(name);
        o->SetActive(false);
        o->SetTag(tag);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->SetTrigger(trigger);
        T* component = o->AddComponent<T>();
        o->SetActive(true);
        return component;
    }

    SmallEnemyStandIn* SmallEnemy(engine::Vec3 position) {
        return Make<SmallEnemyStandIn>("SmallEnemy", position, "Zombie");
    }

    engine::EffectSequence* Sequence(const std::string& name, float waitSeconds = 0) {
        auto* sequence = harness.engine().CreateObject(name)->AddComponent<engine::EffectSequence>();
        if (waitSeconds > 0) {
            engine::EffectStep wait;
            wait.type = engine::EffectStepType::Wait;
            wait.seconds = waitSeconds;
            sequence->steps.push_back(wait);
        }
        return sequence;
    }

    engine::Collider& BossBody() { return *Part("Body")->GetComponent<engine::Collider>(); }
};

}  // namespace worldtest
