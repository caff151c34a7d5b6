// The boss's parts: body parts, the head, detachable parts, and the thrown objects' end.
#include "boss/BodyPartsHealth.h"
#include "boss/DetachableBodyPart.h"
#include "boss/HeadHealth.h"
#include "boss/ThrowObjectController.h"
#include "core/EventManager.h"
#include "platform/physics/Collision.h"
#include "platform/random/Random.h"
#include "player/HelicopterController.h"

namespace game {

using Event = EventManager::EventName;

// Routes hits on the boss's parts into the single pool of BossHealth and handles what comes off or
// is thrown. Body parts pass damage on unchanged, while the head multiplies smaller hits and can
// break a grab. The head's weak phase opens with onBossGrabPlayer and closes with onBossGetHit,
// which BossSkill sends when the grab ends. Detachable parts fall off under physics and wake up
// again later, and thrown objects switch themselves off on impact or when their lifetime runs out.
void BodyPartsHealth::OnEnable() {
    bossHealth = Singleton<BossHealth>::instance();
    collider = GetComponent<engine::Collider>();
    EventManager::RegisterEvent(Event::onPlayerWin, this, &BodyPartsHealth::TurnOffCollider);
}

// Without a BossHealth the amount is still returned, so the caller sees the same result as for a
// hit that was dealt.
float BodyPartsHealth::TakeDamageAndReturnValue(float damage) {
    if (!bossHealth) bossHealth = Singleton<BossHealth>::instance();
    BossHealth* health = bossHealth.get();
    return health ? health->TakeDamageAndReturnValue(damage) : damage;
}

void BodyPartsHealth::TurnOffCollider() {
    if (engine::Collider* own = collider.get()) own->SetEnabled(false);
}

void HeadHealth::Fields(engine::FieldVisitor& v) {
    v("targetParticle", targetParticle);
}

void HeadHealth::OnEnable() {
    mainHealth = Singleton<BossHealth>::instance();
    EventManager::RegisterEvent(Event::onBossGrabPlayer, this, &HeadHealth::ChangeStateToCanTakeDamage);
    EventManager::RegisterEvent(Event::onBossGetHit, this, &HeadHealth::ChangeStateToNormalCondition);
}

void HeadHealth::ChangeStateToCanTakeDamage() {
    if (targetParticle) targetParticle->Play();
    canTargetBossHead = true;
}

void HeadHealth::ChangeStateToNormalCondition() {
    if (targetParticle) targetParticle->Stop();
    canTargetBossHead = false;
}

float HeadHealth::Deal(float damage) {
    if (!mainHealth) mainHealth = Singleton<BossHealth>::instance();
    if (BossHealth* health = mainHealth.get()) health->TakeDamageAndReturnValue(damage);
    return damage;
}

float HeadHealth::TakeDamageAndReturnValue(float damage) {
    // Hits above the limit skip the multiplier and also the grab break, even while the head is a
    // target.
    if (damage > kMultipliedUpTo) return Deal(damage);
    if (canTargetBossHead) {
        EventManager::TriggerEvent(Event::onStopBossGrabPlayer);
        if (targetParticle) targetParticle->Stop();
        // During a grab the boss loses the fixed kGrabBreakDamage whatever the weapon's strength,
        // but the caller is still told the hit times kMultiplier.
        Deal(kGrabBreakDamage);
        canTargetBossHead = false;
        return damage * kMultiplier;
    }
    Deal(damage * kMultiplier);
    return damage * kMultiplier;
}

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
    Record();
    // The animator stays off while physics carries the part; Drop switches it on again at the end.
    if (animator) animator->SetEnabled(false);
    StartRoutine(Drop());
}

engine::Routine DetachableBodyPart::Drop() {
    // hasExplode suppresses only this first burst; the one at recovery plays either way.
    if (!hasExplode) PlayExplosions();
    co_await engine::WaitSeconds{kBreakDelay};
    transform().SetParent(nullptr, true);
    // The recorded offset is applied to the parent's present position, so the part starts its fall
    // from its place on the boss even if the boss has moved since Record.
    if (engine::SceneObject* parent = originalParent.get())
        transform().SetPosition(parent->transform().TransformPoint(originalLocalPos));
    if (engine::Rigidbody* rb = body.get()) {
        rb->SetUseGravity(true);
        // Kinematic must be off before the push below, because a kinematic body ignores forces.
        // The vertical range of 20 to 40 means the part is thrown upwards each time.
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
    if (engine::Animator* a = animator.get()) a->speed = kRecoveredAnimatorSpeed;
    if (fog_Efect) fog_Efect->Play();
    PlayExplosions();
    if (engine::Animator* a = animator.get()) a->SetEnabled(true);
}

void ThrowObjectController::OnEnable() {
    // End only deactivates the object, so a later activation has to clear the flag and start a new
    // lifetime.
    ended_ = false;
    StartRoutine(Expire(lifeTime));
}

engine::Routine ThrowObjectController::Expire(float seconds) {
    co_await engine::WaitSeconds{seconds};
    End();
}

void ThrowObjectController::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // BossSkill keeps the object kinematic from spawning until the throw, which makes this flag
    // the sign that it has not been released.
    if (body && body->isKinematic()) return;  // still in the boss's hand
    // Grazing the thrower's own body on the way out is not a hit.
    if (const engine::SceneObject* other = collision.object.get(); other && other->CompareTag("Boss")) return;
    End();
}

void ThrowObjectController::End() {
    // Impact and lifetime can both lead here; the flag lets only the first one reset the camera
    // for this activation.
    if (ended_) return;
    ended_ = true;
    if (HelicopterController* helicopter = Singleton<HelicopterController>::instance())
        helicopter->TriggerEventCameraReset();
    object().SetActive(false);
}

}  // namespace game
