// WorldObjectsFixture: an empty play world headless with the scene's building sounds, a small smoke
// and explosion pool, and a stand-in boss body that can be walked into trigger volumes.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/PurposePools.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Template.h"
#include "support/GameHarness.h"
#include "world/BossFightBuildingPathSimulation.h"
#include "world/ExplodeableObjectSimulation.h"
#include "world/NormalPathDestructSimulation.h"

namespace worldtest {

using Event = game::EventManager::EventName;

class WorldObjectsFixture : public testing::Test {
protected:
    WorldObjectsFixture() {
        // The pieces' effect counters are class-wide; each test starts its own count.
        game::NormalPathDestructSimulation::smokeCounter = 0;
        game::NormalPathDestructSimulation::explosionCounter = 0;
        game::NormalPathDestructSimulation::soundBuildingCounter = 0;
        game::BossFightBuildingPathSimulation::smokeCounter = 0;
        game::BossFightBuildingPathSimulation::explosionCounter = 0;
        game::ExplodeableObjectSimulation::smokeCounter = 0;
        game::ExplodeableObjectSimulation::explosionCounter = 0;
    }

    /// The sound manager and the smoke pool, as the play scene has them.
    void BuildScene(bool withPool = true) {
        harness.Spawn("world_objects/building_sounds");
        if (withPool) {
            engine::SceneObject* poolObject = harness.engine().CreateObject("SmokeExplosionEffectPool");
            poolObject->SetActive(false);
            pool = poolObject->AddComponent<game::SmokeExplosionEffectPool>();
            pool->smoke_Effect = Template("effects/smoke");
            pool->explosion_Effect = Template("effects/explosion");
            pool->pool_Amount = 2;
            poolObject->SetActive(true);
        }
    }

    engine::TemplateRef Template(const std::string& path) {
        return engine::TemplateRef(harness.engine().content().LoadTemplate(path));
    }

    /// A new object at `position` carrying T (added while the object is off, so its hooks see the
    /// pose), switched on.
    template <class T>
    T* Make(const std::string& name, engine::Vec3 position, const std::string& tag = "Untagged") {
        engine::SceneObject* o = harness.engine().CreateObject(name);
        o->SetActive(false);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        T* component = o->AddComponent<T>();
        o->SetActive(true);
        return component;
    }

    /// A boss body: a kinematic body with a solid box on the hittable layer, tagged "Boss".
    engine::BoxCollider* MakeBoss(engine::Vec3 position, engine::Vec3 size = {2, 2, 2}) {
        engine::SceneObject* o = harness.engine().CreateObject("BossStandIn");
        o->SetTag("Boss");
        o->SetLayer(12);
        o->transform().SetPosition(position);
        o->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        engine::BoxCollider* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    /// A collider on an object with `tag`, for calling contact hooks directly.
    engine::BoxCollider* Other(const std::string& tag) {
        engine::SceneObject* o = harness.engine().CreateObject("Other_" + tag);
        o->SetTag(tag);
        o->transform().SetPosition({500, 500, 500});
        return o->AddComponent<engine::BoxCollider>();
    }

    /// How often a sequence was played since the fixture began.
    int Plays(const std::string& sequence) {
        int n = 0;
        for (const auto& entry : harness.engine().System<engine::EffectSystem>().log())
            n += entry.sequence == sequence && entry.step == "Play";
        return n;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::SmokeExplosionEffectPool* pool = nullptr;
};

}  // namespace worldtest
