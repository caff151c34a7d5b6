// BossFightBuildingPathSimulation: sideways flight of 6 s, then the piece is destroyed.
#include "world/BossFightBuildingPathSimulation.h"

#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace game {

void BossFightBuildingPathSimulation::Fields(engine::FieldVisitor& v) {
    BuildingPiece::Fields(v);
    v("startDestrucDelayTime", startDestrucDelayTime);
}

void BossFightBuildingPathSimulation::OnEnable() {
    RecordStart();
    DrawSideDirection();
    Invoke("ActiveDestructive", startDestrucDelayTime);
}

void BossFightBuildingPathSimulation::Start() {
    FetchSceneParts();
    initialVelocity = static_cast<float>(engine::Random::Range(1, 4));
    initialVelocityForward = static_cast<float>(engine::Random::Range(10, 19));
    gravity = -20;
    randomRotateSpeed = static_cast<float>(engine::Random::Range(1, 5));
}

void BossFightBuildingPathSimulation::Update() {
    if (active && FlyFrame(true)) engine::Destroy(&object());
}

void BossFightBuildingPathSimulation::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Boss")) ActiveDestructive();
}

void BossFightBuildingPathSimulation::ActiveDestructive() {
    if (++smokeCounter > kEffectsAfter) {
        if (auto* sounds = Sounds()) sounds->PlayNormalDestructionSound();
        smoke = PlaceEffect(0, 0);
        smokeCounter = 0;
    }
    if (++explosionCounter > kEffectsAfter) {
        if (auto* sounds = Sounds()) sounds->PlayHeavyDestructionSound();
        explosion = PlaceEffect(1, 0);
        explosionCounter = 0;
    }
    active = true;
}

}  // namespace game
