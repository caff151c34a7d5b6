// BossFixture: the brute boss spawned headless beside a stand-in shooter and helicopter, a time
// controller, a main camera with its blender, the boss health bar and the kill counter.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boss/BossBehavior.h"
#include "boss/BossHealth.h"
#include "boss/BossSkill.h"
#include "core/EventManager.h"
#include "core/HitInterfaces.h"
#include "core/TimeController.h"
#include "platform/camera/CameraBlender.h"
#include "platform/effects/EffectSequence.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/ProgressBar.h"
#include "player/HelicopterController.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"
#include "ui/hud/HealthBarController.h"
#include "ui/hud/KillCounterController.h"

namespace bosstest {

using Event = game::EventManager::EventName;

/// Stands in for the helicopter's damage receiver until it lands: counts what it is dealt.
struct HelicopterHealthStandIn : engine::Component, game::ITakeDamage {
    std::vector<float> hits;
    void TakeDamage(float damage) override { hits.push_back(damage); }
    float TakeDamageAndReturnValue(float damage) override { return damage; }
};

/// Counts how often each play-bus event was raised from the moment it was made.
class BusCounter {
public:
    int operator()(Event e) const { return game::EventManager::RaisedCount(e) - start_[static_cast<int>(e)]; }
    BusCounter() {
        for (std::size_t i = 0; i < game::EventManager::kEventCount; ++i)
            start_[i] = game::EventManager::RaisedCount(static_cast<Event>(i));
    }

private:
    int start_[game::EventManager::kEventCount]{};
};

class BossFixture : public testing::Test {
protected:
    /// Builds the stand-ins; the player stands `playerDistance` in front of the boss, 20 up.
    void Build(float playerDistance = 30, bool withBar = true, bool withCounter = true) {
        engine::Engine& e = harness.engine();
        engine::SceneObject* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 20, -80});
        cam->AddComponent<engine::Camera>();
        blender = cam->AddComponent<engine::CameraBlender>();
        time = e.CreateObject("TimeController")->AddComponent<game::TimeController>();
        player = e.CreateObject("Player")->AddComponent<game::PlayerController>();
        player->transform().SetPosition({0, 20, playerDistance});
        engine::SceneObject* heli = e.CreateObject("Helicopter");
        helicopter = heli->AddComponent<game::HelicopterController>();
        heliHealth = heli->AddComponent<HelicopterHealthStandIn>();
        if (withBar) {
            engine::SceneObject* barObject = e.CreateObject("BossHealthBar");
            bar = barObject->AddComponent<engine::ProgressBar>();
            barController = barObject->AddComponent<game::HealthBarController>();
            barController->TargetProgressBar = bar;
        }
        if (withCounter)
            killCounter = e.CreateObject("KillCounter")->AddComponent<game::KillCounterController>();
        boss = harness.Spawn(bossTemplate);
        behavior = boss->GetComponent<game::BossBehavior>();
        skill = boss->GetComponent<game::BossSkill>();
        health = boss->GetComponent<game::BossHealth>();
        skill->isGameReady = true;  // the skills are driven by hand here, as they are in play
        harness.Frame();
    }
    void Ready() { game::EventManager::TriggerEvent(Event::onGameReady); }
    /// Runs frames until the game clock has moved on by `seconds` (slow motion stretches it).
    void GameSeconds(double seconds) {
        const double end = engine::Time::timeAsDouble() + seconds;
        while (engine::Time::timeAsDouble() < end) harness.Frame();
    }

    engine::SceneObject* Part(const std::string& name) const { return FindIn(boss, name); }
    static engine::SceneObject* FindIn(engine::SceneObject* root, const std::string& name) {
        if (root->name() == name) return root;
        for (engine::Transform* child : root->transform().children())
            if (engine::SceneObject* found = FindIn(&child->object(), name)) return found;
        return nullptr;
    }
    game::ITakeDamage* Damageable(const std::string& name) const {
        return game::FindHitInterface<game::ITakeDamage>(*Part(name));
    }
    /// How often a sequence of the boss was played since the log was cleared.
    int Plays(const std::string& sequence) {
        int n = 0;
        for (const auto& entry : harness.engine().System<engine::EffectSystem>().log())
            n += entry.sequence == sequence && entry.step == "Play";
        return n;
    }
    /// The boss's screen-wide "GRAB!" banner; shown while a grab is coming.
    bool GrabWarningShown() const { return Part("GrabWarning")->activeInHierarchy(); }
    std::string AnimatorState() const { return boss->GetComponent<engine::Animator>()->currentState(); }

    std::string bossTemplate = "bosses/brute";  // set before Build
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    BusCounter bus;
    engine::CameraBlender* blender = nullptr;
    game::TimeController* time = nullptr;
    game::PlayerController* player = nullptr;
    game::HelicopterController* helicopter = nullptr;
    HelicopterHealthStandIn* heliHealth = nullptr;
    engine::ProgressBar* bar = nullptr;
    game::HealthBarController* barController = nullptr;
    game::KillCounterController* killCounter = nullptr;
    engine::SceneObject* boss = nullptr;
    game::BossBehavior* behavior = nullptr;
    game::BossSkill* skill = nullptr;
    game::BossHealth* health = nullptr;
};

}  // namespace bosstest
