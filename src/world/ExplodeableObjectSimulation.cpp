// ExplodeableObjectSimulation: sideways flight of 6 s, then the piece is destroyed.
#include "world/ExplodeableObjectSimulation.h"

#include "core/WorldRecord.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

// The boss's touch only records the break, counts the effects and raises active; the flight itself
// happens in Update, which destroys the object once FlyFrame reports the end.
void ExplodeableObjectSimulation::OnEnable() {
    RecordStart();
    DrawSideDirection();
}

void ExplodeableObjectSimulation::Start() {
    FetchSceneParts();
    // With the upper bounds excluded, velocity is 1 to 8, forward 15 to 38 and spin 2 to 13.
    DrawStart({{1, 9}, {15, 39}, {2, 14}, -25});
}

void ExplodeableObjectSimulation::Update() {
    if (active && FlyFrame(true)) engine::Destroy(&object());
}

void ExplodeableObjectSimulation::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Boss")) ActiveDestructive();
}

void ExplodeableObjectSimulation::ActiveDestructive() {
    WorldRecord::NotePieceBroken(*this);
    using Sounds = BuildingDestructionSoundManager;
    // Both counters are shared by all pieces of this class and run separately: counted from zero,
    // piece 6 gets smoke, piece 21 an explosion and piece 42 both.
    smoke = CountEffect(smokeCounter, {0, kSmokeAfter, 1, &Sounds::PlayExplosionSound1}, smoke);
    explosion =
        CountEffect(explosionCounter, {1, kExplosionAfter, 8, &Sounds::PlayExplosionSound2}, explosion);
    active = true;
}

}  // namespace game
