// ExplodeableObjectSimulation: sideways flight of 6 s, then the piece is destroyed.
#include "world/ExplodeableObjectSimulation.h"

#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace game {

void ExplodeableObjectSimulation::OnEnable() {
    RecordStart();
    DrawSideDirection();
}

void ExplodeableObjectSimulation::Start() {
    FetchSceneParts();
    initialVelocity = static_cast<float>(engine::Random::Range(1, 9));
    initialVelocityForward = static_cast<float>(engine::Random::Range(15, 39));
    gravity = -25;
    randomRotateSpeed = static_cast<float>(engine::Random::Range(2, 14));
}

void ExplodeableObjectSimulation::Update() {
    if (active && FlyFrame(true)) engine::Destroy(&object());
}

void ExplodeableObjectSimulation::OnTriggerEnter(engine::Collider& other) {
    if (other.object().CompareTag("Boss")) ActiveDestructive();
}

void ExplodeableObjectSimulation::ActiveDestructive() {
    if (++smokeCounter > kSmokeAfter) {
        if (auto* sounds = Sounds()) sounds->PlayExplosionSound1();
        smoke = PlaceEffect(0, 1);
        smokeCounter = 0;
    }
    if (++explosionCounter > kExplosionAfter) {
        if (auto* sounds = Sounds()) sounds->PlayExplosionSound2();
        explosion = PlaceEffect(1, 8);
        explosionCounter = 0;
    }
    active = true;
}

}  // namespace game
