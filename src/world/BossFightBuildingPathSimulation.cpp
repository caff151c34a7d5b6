// BossFightBuildingPathSimulation: sideways flight of 6 s, then the piece is destroyed.
#include "world/BossFightBuildingPathSimulation.h"

#include "core/WorldRecord.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Two triggers lead to ActiveDestructive: the delayed call that OnEnable schedules and a contact
// with the boss. It moves nothing itself; it counts the effects and raises active, which Update
// waits for. From then on FlyFrame advances the piece once per frame, and the object is destroyed
// in the frame it reports the end.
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
    // The upper bounds are excluded, so velocity is 1 to 3, forward 10 to 18 and spin 1 to 4.
    DrawStart({{1, 4}, {10, 19}, {1, 5}, -20});
}

void BossFightBuildingPathSimulation::Update() {
    if (active && FlyFrame(true)) engine::Destroy(&object());
}

void BossFightBuildingPathSimulation::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Boss")) ActiveDestructive();
}

void BossFightBuildingPathSimulation::ActiveDestructive() {
    WorldRecord::NotePieceBroken(*this);
    using Sounds = BuildingDestructionSoundManager;
    // Scale 0 keeps the effect's own size. Between due pieces CountEffect hands back the smoke
    // passed in, so the slot keeps its last effect.
    smoke = CountEffect(smokeCounter, {0, kEffectsAfter, 0, &Sounds::PlayNormalDestructionSound}, smoke);
    explosion =
        CountEffect(explosionCounter, {1, kEffectsAfter, 0, &Sounds::PlayHeavyDestructionSound}, explosion);
    active = true;
}

}  // namespace game
