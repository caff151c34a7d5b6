// NormalPathDestructSimulation: thinned effects (smoke every 4th, explosion every 5th, sounds at the
// 10th and 26th piece), a 2.5 s flight, and the freeze at the end of the level.
#include "world/NormalPathDestructSimulation.h"

#include "core/EventManager.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace game {

void NormalPathDestructSimulation::Fields(engine::FieldVisitor& v) {
    BuildingPiece::Fields(v);
    v("randomScale", randomScale);
}

void NormalPathDestructSimulation::OnEnable() {
    RecordStart();
}

void NormalPathDestructSimulation::Start() {
    FetchSceneParts();
    initialVelocity = static_cast<float>(engine::Random::Range(1, 5));
    initialVelocityForward = static_cast<float>(engine::Random::Range(4, 14));
    gravity = -25;
    randomRotateSpeed = static_cast<float>(engine::Random::Range(-10, 9));
    EventManager::RegisterEvent(PlaySceneEvent::onPlayerLose, this,
                                &NormalPathDestructSimulation::StopFalling);
    EventManager::RegisterEvent(PlaySceneEvent::onPlayerWin, this,
                                &NormalPathDestructSimulation::StopFalling);
}

void NormalPathDestructSimulation::Update() {
    if (!active) return;
    if (FlyFrame(false)) object().SetActive(false);
}

void NormalPathDestructSimulation::OnTriggerEnter(engine::Collider& other) {
    if (stopDetect) return;
    if (other.object().CompareTag("Boss") || other.object().CompareTag("Trap")) ActiveDestructive();
}

void NormalPathDestructSimulation::ActiveDestructive() {
    // Frozen pieces ignore every later contact, a flying prop's knock included.
    if (stopDetect) return;
    if (++soundBuildingCounter == kNormalSoundAt) {
        if (auto* sounds = Sounds()) sounds->PlayNormalDestructionSound();
    } else if (soundBuildingCounter >= kHeavySoundAt) {
        if (auto* sounds = Sounds()) sounds->PlayHeavyDestructionSound();
        soundBuildingCounter = 0;
    }
    if (++smokeCounter >= kSmokeEvery) {
        randomScale = engine::Random::Range(1, 3);
        smoke = PlaceEffect(0, static_cast<float>(randomScale));
        smokeCounter = 0;
    }
    if (++explosionCounter >= kExplosionEvery) {
        explosion = PlaceEffect(1, 8);
        explosionCounter = 0;
    }
    active = true;
}

void NormalPathDestructSimulation::ActiveDestructiveExplosion() {
    if (stopDetect) return;
    // Stronger start values; a piece already flying carries on from its current time.
    initialVelocity = static_cast<float>(engine::Random::Range(20, 59));
    initialVelocityForward = static_cast<float>(engine::Random::Range(-90, 89));
    randomRotateSpeed = static_cast<float>(engine::Random::Range(-10, 9));
    gravity = -25;
    active = true;
}

void NormalPathDestructSimulation::StopFalling() {
    stopDetect = true;
    active = false;
}

}  // namespace game
