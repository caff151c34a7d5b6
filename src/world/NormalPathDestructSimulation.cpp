// NormalPathDestructSimulation: thinned effects (smoke every 4th, explosion every 5th, sounds at the
// 10th and 26th piece), a 2.5 s flight, and the freeze at the end of the level.
#include "world/NormalPathDestructSimulation.h"

#include "core/EventManager.h"
#include "core/WorldRecord.h"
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
    DrawStart({{1, 5}, {4, 14}, {-10, 9}, -25});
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
    WorldRecord::NotePieceBroken(*this);
    if (++soundBuildingCounter == kNormalSoundAt) {
        if (auto* sounds = Sounds()) sounds->PlayNormalDestructionSound();
    } else if (soundBuildingCounter >= kHeavySoundAt) {
        if (auto* sounds = Sounds()) sounds->PlayHeavyDestructionSound();
        soundBuildingCounter = 0;
    }
    if (smokeCounter + 1 >= kSmokeEvery) randomScale = engine::Random::Range(1, 3);
    smoke = CountEffect(smokeCounter, {0, kSmokeEvery - 1, static_cast<float>(randomScale), nullptr}, smoke);
    explosion = CountEffect(explosionCounter, {1, kExplosionEvery - 1, 8, nullptr}, explosion);
    active = true;
}

void NormalPathDestructSimulation::ActiveDestructiveExplosion() {
    if (stopDetect) return;
    // Stronger start values; a piece already flying carries on from its current time.
    DrawStart({{20, 59}, {-90, 89}, {-10, 9}, -25});
    active = true;
}

void NormalPathDestructSimulation::StopFalling() {
    stopDetect = true;
    active = false;
}

}  // namespace game
