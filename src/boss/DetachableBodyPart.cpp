// DetachableBodyPart: the drop sequence of a shot-off part.
#include "boss/DetachableBodyPart.h"

#include "platform/random/Random.h"

namespace game {

// Exposes the values that content sets on the part. The body, local position and parent are left
// out because Record fills them in at run time, once, while the part still hangs on the boss.
void DetachableBodyPart::Fields(engine::FieldVisitor& v) {
    v("animator", animator);
    v("explode_Effect", explode_Effect);
    v("fog_Efect", fog_Efect);
    v("hasExplode", hasExplode);
    v("canAddTorque", canAddTorque);
}

void DetachableBodyPart::Start() {
    Record();
}

// A hit may come before the part's first frame; its place on the boss is recorded then.
void DetachableBodyPart::Record() {
    if (recorded_) return;
    recorded_ = true;
    body = GetComponent<engine::Rigidbody>();
    originalLocalPos = transform().localPosition();
    if (engine::Transform* parent = transform().parent()) originalParent = &parent->object();
}

void DetachableBodyPart::PlayExplosions() {
    for (const auto& effect : explode_Effect)
        if (effect) effect->Play();
}

void DetachableBodyPart::DetachBodyPart() {
    // Has to come before the drop, which clears the parent; recorded afterwards, the part's place
    // on the boss would be lost.
    Record();
    if (animator) animator->SetEnabled(false);
    StartRoutine(Drop());
}

engine::Routine DetachableBodyPart::Drop() {
    if (!hasExplode) PlayExplosions();
    co_await engine::WaitSeconds{kBreakDelay};
    transform().SetParent(nullptr, true);
    // Puts the part at its recorded place relative to where the parent is now, dropping any offset
    // animation gave it. A local (0, 2, 0) under an unrotated, unscaled parent at (10, 5, 0)
    // becomes (10, 7, 0).
    if (engine::SceneObject* parent = originalParent.get())
        transform().SetPosition(parent->transform().TransformPoint(originalLocalPos));
    if (engine::Rigidbody* rb = body.get()) {
        // The body must stop being kinematic before the push, since a kinematic body does not
        // respond to forces.
        rb->SetUseGravity(true);
        rb->SetKinematic(false);
        using engine::Random;
        rb->AddForce(engine::Vec3(Random::Range(-10, 10), Random::Range(20, 40), Random::Range(-20, 20)),
                     engine::ForceMode::Impulse);
        if (canAddTorque)
            rb->AddTorque(
                engine::Vec3(Random::Range(-250, 160), Random::Range(-180, 380), Random::Range(-240, 140)),
                engine::ForceMode::Force);
    }
    co_await engine::WaitSeconds{kRecoverDelay};
    // Reached about 2.3 seconds after the hit. The speed is set before the animator is switched
    // back on, so it resumes at the slower rate.
    if (engine::Animator* a = animator.get()) a->speed = kRecoveredAnimatorSpeed;
    if (fog_Efect) fog_Efect->Play();
    PlayExplosions();
    if (engine::Animator* a = animator.get()) a->SetEnabled(true);
}

}  // namespace game
