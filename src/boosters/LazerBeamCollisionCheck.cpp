// LazerBeamCollisionCheck: one hit per activation and the real-time wind-down.
#include "boosters/LazerBeamCollisionCheck.h"

#include "platform/physics/Collider.h"

namespace game {

// Activation loads the whole damage figure and starts the beam, GetDamageData may then cut it to a
// share, and the first boss contact deals it and starts WindDown.
void LazerBeamCollisionCheck::Fields(engine::FieldVisitor& v) {
    BoosterProjectile::Fields(v);
    v("hitEffect_FB", hitEffect_FB);
    v("particle", particle);
}

void LazerBeamCollisionCheck::OnEnable() {
    damage = TotalDamage();
    hasBossTakeDamage = false;
    if (engine::ParticleEmitter* beam = particle.get()) beam->Play();
}

void LazerBeamCollisionCheck::GetDamageData(float division) {
    // Works on the value OnEnable loaded, so it must come after activation: 100 with a division of
    // 4 becomes 25, and 1 or less keeps 100.
    if (division > 1) damage /= division;
}

void LazerBeamCollisionCheck::OnTriggerEnter(engine::Collider& other) {
    if (hasBossTakeDamage) return;
    ITakeDamage* boss = BossReceiver(other.object());
    if (!boss) return;
    boss->TakeDamageAndReturnValue(damage);
    PlayIfSet(hitEffect_FB);
    StartRoutine(WindDown());
    hasBossTakeDamage = true;
}

engine::Routine LazerBeamCollisionCheck::WindDown() {
    // The particles stop 1.5 real seconds after the hit and the object goes off at 3, whatever the
    // game's time scale.
    co_await engine::WaitRealSeconds{1.5f};
    if (engine::ParticleEmitter* beam = particle.get()) beam->Stop();
    co_await engine::WaitRealSeconds{1.5f};
    object().SetActive(false);
}

}  // namespace game
