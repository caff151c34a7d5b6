// BossCollisionHandler: thinned smoke, explosions and crash sounds as the boss's body knocks into things.
#pragma once

#include "core/PurposePools.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "world/BuildingDestructionSoundManager.h"

namespace game {

class BossCollisionHandler : public engine::Component {
public:
    static constexpr int kContactsPerSmoke = 10;
    static constexpr int kContactsPerExplosion = 20;

    engine::Ref<SmokeExplosionEffectPool> smokePool;
    int smokeCounter = 0;
    int explosionCounter = 0;
    engine::Ref<engine::SceneObject> smoke, explosion;
    engine::Ref<BuildingDestructionSoundManager> buildingSound;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::SceneObject* PlaceEffect(int kind);
    // A scene without the building sound manager keeps the contacts silent.
    BuildingDestructionSoundManager* Sounds();
    void PlayNormalDestructionSound();
    void PlayHeavyDestructionSound();
};

}  // namespace game
