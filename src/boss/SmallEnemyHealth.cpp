// SmallEnemyHealth: hits, the death steps and the timed slow-down.
#include "boss/SmallEnemyHealth.h"

#include "platform/effects/EffectSequence.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "player/CollisionCheckForSlowTime.h"

namespace game {

// Subtracts hits from a health count and, once it is used up, freezes the enemy, reports the death
// and switches the object off after a delay. OnEnable refills the health and reverses what a death
// changed, so the same object can be switched on again. The slow-down runs beside this: it scales
// the agent's speed, and a delayed call scales it back.
void SmallEnemyHealth::Fields(engine::FieldVisitor& v) {
    v("onHit_FeedBack", onHit_FeedBack);
    v("onEnemyDie", onEnemyDie);
    v("onEnemyHit", onEnemyHit);
    v("slowTime", slowTime);
    v("maxHealth", maxHealth, engine::Above(0));
    v("deathTime", deathTime, engine::AtLeast(0));
}

void SmallEnemyHealth::Methods(engine::MethodTable& m) {
    m("TakeDamage", &SmallEnemyHealth::TakeDamage);
    m("SlowEnemyDown", &SmallEnemyHealth::SlowEnemyDown);
    m("ResetSlowEffect", &SmallEnemyHealth::ResetSlowEffect);
    m("StopMoveAndMoveColliderAway", &SmallEnemyHealth::StopMoveAndMoveColliderAway);
    m("BurnEnemyDown", &SmallEnemyHealth::BurnEnemyDown);
}

// Looks up only the references that are still empty, so repeated calls are cheap and a part
// already found is kept.
void SmallEnemyHealth::FetchOwnParts() {
    if (!agent) agent = object().GetComponent<engine::NavAgent>();
    if (!colliderXXX) colliderXXX = object().GetComponent<engine::BoxCollider>();
    if (!body) body = object().GetComponent<engine::Rigidbody>();
}

void SmallEnemyHealth::OnEnable() {
    FetchOwnParts();
    if (engine::BoxCollider* box = colliderXXX.get()) {
        box->SetEnabled(true);
        // Remembered before any death can move the collider; DeathRoutine needs this value to put
        // it back.
        originalCenterPos = box->center();
    }
    if (engine::Rigidbody* rb = body.get()) rb->SetKinematic(false);
    if (engine::NavAgent* navAgent = agent.get()) navAgent->SetEnabled(true);
    currentHealth = maxHealth;
}

void SmallEnemyHealth::TakeDamage(float damage) {
    if (onHit_FeedBack) onHit_FeedBack->Play();
    if (onEnemyHit.HasAny()) onEnemyHit.Invoke(&object());
    currentHealth -= damage;
    // A hit of 120 on 100 health leaves -20 here. Listeners of onEnemyDie run before the value is
    // raised to 0, so they must test for zero or less.
    if (currentHealth <= 0) {
        StopMoveAndMoveColliderAway();
        StartRoutine(DeathRoutine());
        onEnemyDie.Invoke(&object());
        currentHealth = 0;
    }
}

// Only logs the call and hands the damage back; health stays as it was.
float SmallEnemyHealth::TakeDamageAndReturnValue(float damage) {
    LogHitNotSupported("SmallEnemyHealth", "TakeDamageAndReturnValue");
    return damage;
}

void SmallEnemyHealth::StopMoveAndMoveColliderAway() {
    FetchOwnParts();
    if (engine::Rigidbody* rb = body.get()) rb->SetKinematic(true);
    if (engine::BoxCollider* box = colliderXXX.get()) box->SetCenter(kMovedAwayCenter);
    if (engine::NavAgent* navAgent = agent.get()) navAgent->SetEnabled(false);
}

engine::Routine SmallEnemyHealth::DeathRoutine() {
    // The collider goes back in the same frame, so a dying enemy can still be hit where it stands.
    if (engine::BoxCollider* box = colliderXXX.get()) box->SetCenter(originalCenterPos);
    co_await engine::WaitSeconds{deathTime};
    object().SetActive(false);
}

void SmallEnemyHealth::SlowEnemyDown() {
    engine::NavAgent* navAgent = agent.get();
    // An agent switched off by death is left alone. The flag keeps slow-downs from stacking, which
    // would give 0.49 of the speed.
    if (!navAgent || !navAgent->isActiveAndEnabled() || isActiveEffect) return;
    navAgent->speed *= kSlowFactor;
    // The reset is requested by its text name, so renaming the method means changing this string
    // too.
    Invoke("ResetSlowEffect", kSlowSeconds);
    isActiveEffect = true;
}

void SmallEnemyHealth::ResetSlowEffect() {
    // Without a slow-down in force there is nothing to undo; dividing would speed the enemy up.
    if (!isActiveEffect) return;
    // Dividing by the same factor restores the speed: 10 became 7 and returns to 10.
    if (engine::NavAgent* navAgent = agent.get()) navAgent->speed /= kSlowFactor;
    isActiveEffect = false;
}

}  // namespace game
