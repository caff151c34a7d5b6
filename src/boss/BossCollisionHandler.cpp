// BossCollisionHandler: every 11th contact a smoke, every 21st an explosion, from the scene's pool.
#include "boss/BossCollisionHandler.h"

namespace game {

// Thins the stream of physics contacts down to occasional effects: two independent counters decide
// when a contact earns a smoke or an explosion, each with its own sound and pool object. Start
// fetches the shared pool and sound manager, and the helpers look them up again while a reference
// is empty.
void BossCollisionHandler::Start() {
    smokePool = Singleton<SmokeExplosionEffectPool>::instance();
    buildingSound = Singleton<BuildingDestructionSoundManager>::instance();
}

BuildingDestructionSoundManager* BossCollisionHandler::Sounds() {
    if (!buildingSound) buildingSound = Singleton<BuildingDestructionSoundManager>::instance();
    return buildingSound.get();
}

void BossCollisionHandler::PlayNormalDestructionSound() {
    if (BuildingDestructionSoundManager* sounds = Sounds()) sounds->PlayNormalDestructionSound();
}

void BossCollisionHandler::PlayHeavyDestructionSound() {
    if (BuildingDestructionSoundManager* sounds = Sounds()) sounds->PlayHeavyDestructionSound();
}

// A missing pool and a pool with nothing to give both end in null, which also empties the caller's
// smoke or explosion reference.
engine::SceneObject* BossCollisionHandler::PlaceEffect(int kind) {
    if (!smokePool) smokePool = Singleton<SmokeExplosionEffectPool>::instance();
    SmokeExplosionEffectPool* pool = smokePool.get();
    engine::SceneObject* effect = pool ? pool->GetPooledObjects(kind) : nullptr;
    if (!effect) return nullptr;
    effect->transform().SetPosition(transform().position());
    effect->SetActive(true);
    return effect;
}

void BossCollisionHandler::OnCollisionEnter(const engine::Collision&) {
    // Ten contacts only raise the counter; the eleventh plays and resets it. As the cycles are 11
    // and 21 long, contact 231 is the first to trigger both effects.
    if (++smokeCounter > kContactsPerSmoke) {
        PlayNormalDestructionSound();
        smoke = PlaceEffect(0);
        smokeCounter = 0;
    }
    if (++explosionCounter > kContactsPerExplosion) {
        PlayHeavyDestructionSound();
        explosion = PlaceEffect(1);
        explosionCounter = 0;
    }
}

}  // namespace game
