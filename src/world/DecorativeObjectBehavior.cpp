// DecorativeObjectBehavior: a ground probe every third frame, a 2.5 s fall or flight, knocks on
// building pieces while flying.
#include "world/DecorativeObjectBehavior.h"

#include <algorithm>

#include "core/HitInterfaces.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Lets a piece of scenery fall or fly off, either when the ground under it is gone or when
// something sets it off. Both ways only raise the active flag; from then on Update moves the
// object along its flight and switches it off at the end. While active it also sets off the
// building pieces it touches, so destruction can spread from one object to the next.
void DecorativeObjectBehavior::Fields(engine::FieldVisitor& v) {
    ScriptedFlight::Fields(v);
    v("explosion_Particle", explosion_Particle);
}

void DecorativeObjectBehavior::Methods(engine::MethodTable& m) {
    m("ActiveDestructive", &DecorativeObjectBehavior::ActiveDestructive);
}

void DecorativeObjectBehavior::Start() {
    decorativeExpSound = Singleton<BuildingDestructionSoundManager>::instance();
    // Each object draws its own speeds and spin, so neighbours set off together do not move alike.
    initialVelocity = static_cast<float>(engine::Random::Range(2, 9));
    initialVelocityForward = static_cast<float>(engine::Random::Range(10, 29));
    gravity = -10;
    randomRotateSpeed = static_cast<float>(engine::Random::Range(-15, 14));
    RecordStart();
}

void DecorativeObjectBehavior::Update() {
    // The count goes up before the test, and isFall ends the probing after the first miss. An
    // object set off by a hit does not set isFall, so it goes on probing in flight.
    if (++frameCount % kProbeEveryFrames == 0 && !isFall) {
        engine::RaycastHit hit;
        if (!engine::Physics::RayCast(transform().position(), {0, -1, 0}, kGroundProbe, hit)) {
            active = true;
            isFall = true;
        }
    }
    if (!active) return;
    const bool ended = Advance();
    // The time is capped so that a long last frame cannot overshoot the final pose: with the 2.5 s
    // limit, 2.52 s counts as 2.5 s, and a spin speed of 10 ends at 5 * 10 * 2.5 = 125.
    const float t = std::min(elapsedTime, kMaxFlightTime);
    PlaceAt(t, 5 * randomRotateSpeed * t, false);
    if (ended) object().SetActive(false);
}

void DecorativeObjectBehavior::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& struck = other.object();
    if (active && struck.CompareTag("Building")) {
        if (auto* piece = FindHitInterface<IDestructable>(struck)) piece->ActiveDestructive();
    }
    if (struck.CompareTag("Boss")) {
        ActiveDestructive();
        // Later boss contacts play the sound again but not the particles.
        if (!hasPlayParticle) {
            if (engine::ParticleEmitter* particles = explosion_Particle.get()) particles->Play();
            hasPlayParticle = true;
        }
    }
}

void DecorativeObjectBehavior::ActiveDestructive() {
    // The lookup is repeated here in case Start has not run yet or found no manager.
    if (!decorativeExpSound) decorativeExpSound = Singleton<BuildingDestructionSoundManager>::instance();
    if (auto* sounds = decorativeExpSound.get()) sounds->PlayDecorativeObjectExplosion();
    active = true;
}

}  // namespace game
