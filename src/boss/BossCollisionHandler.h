// BossCollisionHandler: thinned smoke, explosions and crash sounds as the boss's body knocks into things.
#pragma once

#include "core/PurposePools.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class BossCollisionHandler : public engine::Component {
public:
    static constexpr int kContactsPerSmoke = 10;
    static constexpr int kContactsPerExplosion = 20;

    engine::Ref<SmokeExplosionEffectPool> smokePool;
    int smokeCounter = 0;
    int explosionCounter = 0;
    engine::Ref<engine::SceneObject> smoke, explosion;

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::SceneObject* PlaceEffect(int kind);
    // The building sound manager comes with the destructible buildings; until a scene has one the
    // contacts stay silent.
    void PlayNormalDestructionSound() {}
    void PlayHeavyDestructionSound() {}
};

}  // namespace game
