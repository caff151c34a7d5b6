// PlayWorld: the play scene entered from the menu with a chosen save, plus a test target that
// records every hit interface call made on it.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/HitInterfaces.h"
#include "core/ObjectPoolingManager.h"
#include "core/SaveAndLoad.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "support/GameHarness.h"

namespace playertest {

/// Carries every interface a shot may call; records the calls and keeps hit points.
class TestTarget : public engine::Component,
                   public game::ITakeDamage,
                   public game::IExplodeable,
                   public game::IActiveable,
                   public game::IDetachable {
public:
    float hitPoints = 10000;
    float shownFactor = 1;    // what TakeDamageAndReturnValue returns, times the amount
    float blastValue = 7000;  // what ActiveExplosion returns
    std::vector<std::string> calls;

    void TakeDamage(float damage) override {
        hitPoints -= damage;
        calls.push_back("TakeDamage " + std::to_string(int(damage)));
    }
    float TakeDamageAndReturnValue(float damage) override {
        hitPoints -= damage;
        calls.push_back("TakeDamageAndReturnValue " + std::to_string(int(damage)));
        return damage * shownFactor;
    }
    float ActiveExplosion() override {
        calls.push_back("ActiveExplosion");
        return blastValue;
    }
    void Active() override { calls.push_back("Active"); }
    void DetachBodyPart() override { calls.push_back("DetachBodyPart"); }
};

/// Only takes damage: for the "missing interface" rows.
class DamageOnly : public engine::Component, public game::ITakeDamage {
public:
    std::vector<std::string> calls;
    void TakeDamage(float damage) override { calls.push_back("TakeDamage " + std::to_string(int(damage))); }
    float TakeDamageAndReturnValue(float damage) override {
        calls.push_back("TakeDamageAndReturnValue " + std::to_string(int(damage)));
        return damage;
    }
};

class PlayWorld : public testing::Test {
protected:
    /// The menu first (it makes the save object), then the play scene with this save.
    game::GunSaveClass& EnterPlay(int gun = 0, int skin = 0) {
        harness.LoadScene("Menu Scene");
        game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
        record.currentGunEquipped = gun;
        record.currentSkinEquipped = skin;
        harness.engine().LoadSceneNow("Main Play Scene");
        return record;
    }
    engine::TemplateRef Template(const std::string& path) {
        return engine::TemplateRef(harness.engine().content().LoadTemplate(path));
    }
    /// A box collider of the given tag and layer, far from the level so nothing else is in the way.
    template <class T = TestTarget>
    T* MakeTarget(const std::string& tag, engine::Vec3 position, int layer = 12,
                  engine::Vec3 size = {4.0f, 4.0f, 0.5f}) {
        engine::SceneObject* o = harness.engine().CreateObject(tag + " target");
        o->SetTag(tag);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
        return o->template AddComponent<T>();
    }
    /// A surface that only the decal test sees.
    engine::SceneObject* MakeWall(engine::Vec3 position, const std::string& tag = "Untagged",
                                  int layer = 14) {
        engine::SceneObject* o = harness.engine().CreateObject("wall");
        o->SetTag(tag);
        o->SetLayer(layer);
        o->transform().SetPosition(position);
        o->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 20.0f, 0.5f});
        return o;
    }
    /// Texts shown by floating-text steps, as "sequence:text".
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> out;
        for (const auto& e : harness.engine().System<engine::EffectSystem>().log())
            if (e.step == "FloatingText") out.push_back(e.sequence + ":" + e.detail);
        return out;
    }
    /// Active copies of a pooled template in the object pool manager.
    int ActiveCopies(const std::string& path) {
        auto* pool = game::ObjectPoolingManager::instance();
        const engine::TemplateRef t = Template(path);
        int n = 0;
        for (std::size_t i = 0; i < pool->_templates.size(); ++i)
            if (pool->_templates[i] == t)
                for (auto& copy : pool->_pools[i])
                    if (copy && copy->object().activeSelf()) ++n;
        return n;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

}  // namespace playertest
