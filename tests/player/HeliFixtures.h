// Small stand-ins for the helicopter tests: a boss with a centre and a damage intake, the shooter,
// path points, and counters of bus events and effect plays.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/time/Time.h"
#include "player/HelicopterController.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace heli_test {

using Event = game::EventManager::EventName;

/// A "Boss" damage intake that records what reached it.
struct RecordingDamage : engine::Component, game::ITakeDamage {
    std::vector<float> returned;
    std::vector<float> plain;
    void TakeDamage(float damage) override { plain.push_back(damage); }
    float TakeDamageAndReturnValue(float damage) override {
        returned.push_back(damage);
        return damage;
    }
};

/// Counts how often a bus event was raised while the test listened.
struct EventCounter : engine::Component {
    Event event{};
    int heard = 0;
    void Listen(Event e) {
        event = e;
        game::EventManager::RegisterEvent(e, this, &EventCounter::Heard);
    }
    void Heard() { ++heard; }
};

class HelicopterWorld : public testing::Test {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    engine::Engine& engine() { return harness.engine(); }

    /// The boss: BossBehavior on the root, a centre point at `centre`, a damage intake on the root
    /// and a "Boss"-tagged collider around the centre carrying its own intake.
    game::BossBehavior* MakeBoss(engine::Vec3 centre = {0, 10, 0}) {
        engine::SceneObject* root = engine().CreateObject("Boss");
        root->SetTag("Boss");
        boss = root->AddComponent<game::BossBehavior>();
        bossIntake = root->AddComponent<RecordingDamage>();
        engine::SceneObject* centreObject = engine().CreateObject("BossCentre");
        centreObject->transform().SetParent(&root->transform());
        centreObject->transform().SetPosition(centre);
        centreObject->SetTag("Boss");
        centreObject->SetLayer(12);
        centreObject->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 6});
        partIntake = centreObject->AddComponent<RecordingDamage>();
        boss->centerPos = centreObject;
        return boss;
    }

    game::PlayerController* MakeShooter(engine::Vec3 at) {
        engine::SceneObject* object = engine().CreateObject("Player");
        object->transform().SetPosition(at);
        return object->AddComponent<game::PlayerController>();
    }

    game::HelicopterController* SpawnHelicopter(engine::Vec3 at) {
        engine::SceneObject* object = harness.Spawn("helicopter/helicopter");
        object->transform().SetPosition(at);
        return object->GetComponent<game::HelicopterController>();
    }

    std::vector<engine::Ref<engine::SceneObject>> MakePath(const std::vector<engine::Vec3>& points) {
        std::vector<engine::Ref<engine::SceneObject>> path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            engine::SceneObject* p = engine().CreateObject("PathPoint_" + std::to_string(i));
            p->transform().SetPosition(points[i]);
            path.emplace_back(p);
        }
        return path;
    }

    EventCounter* Count(Event e) {
        auto* counter = engine().CreateObject("counter")->AddComponent<EventCounter>();
        counter->Listen(e);
        return counter;
    }

    /// How often the effect sequence on the named object was played.
    int Plays(const std::string& sequenceObject) {
        int plays = 0;
        for (const auto& entry : engine().System<engine::EffectSystem>().log())
            if (entry.sequence == sequenceObject && entry.step == "Play") ++plays;
        return plays;
    }

    /// Runs frames until `seconds` of real time have passed (the harness clock is real time).
    void Real(double seconds) { harness.Seconds(seconds); }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::BossBehavior* boss = nullptr;
    RecordingDamage* bossIntake = nullptr;
    RecordingDamage* partIntake = nullptr;
};

}  // namespace heli_test
