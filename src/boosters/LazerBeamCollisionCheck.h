// LazerBeamCollisionCheck: a laser beam that damages the boss once when the boss enters its
// trigger, then winds down on real time and switches itself off.
#pragma once

#include "boosters/BoosterProjectile.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/routine/Routine.h"

namespace game {

class LazerBeamCollisionCheck : public BoosterProjectile {
public:
    engine::Ref<engine::EffectSequence> hitEffect_FB;
    engine::Ref<engine::ParticleEmitter> particle;
    bool hasBossTakeDamage = false;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void GetDamageData(float division) override;

private:
    engine::Routine WindDown();
};

}  // namespace game
