// ExplosiveObjectBehavior: one life per switch-on: live until it explodes, crashes into the
// helicopter, the level is won or (without counting time) 8 s have passed.
#include "world/ExplosiveObjectBehavior.h"

#include <limits>
#include "core/EventManager.h"
#include "core/TimeController.h"
#include "core/WorldRecord.h"
#include "platform/physics/Collider.h"

#include "platform/physics/Physics.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "world/TrapBlast.h"

namespace game {

// Runs an object that can be shot, set off by another blast or flown into. ActiveExplosion queries
// the blast once, passes the explosion to one neighbour, damages one receiver and hides the
// object; a helicopter crash skips the blast and only damages the helicopter. hasExplode is the
// latch between these two ends: whichever comes first shuts out the other. Hiding leaves the
// object active until the SetInActive routine switches it off, and the next switch-on makes it
// damageable again.
void ExplosiveObjectBehavior::Fields(engine::FieldVisitor& v) {
    v("isGravityBall", isGravityBall);
    v("canCountTime", canCountTime);
    v("getHit_FB", getHit_FB);
    v("explode_FB", explode_FB);
    v("hitHelicopter_FB", hitHelicopter_FB);
    v("radius", radius);
    v("layerMask", layerMask);
}

void ExplosiveObjectBehavior::Validate(const engine::ContentCheck& check) const {
    // getHit_FB is not checked here, so content may leave it empty.
    if (!explode_FB) check.Fail("explode_FB", "an explosive object needs its explosion sequence");
    if (!hitHelicopter_FB)
        check.Fail("hitHelicopter_FB", "an explosive object needs its helicopter-crash sequence");
}

void ExplosiveObjectBehavior::Create() {
    meshRenderer = GetComponent<engine::MeshRenderer>();
    boxCollider = GetComponent<engine::BoxCollider>();
    rb = GetComponent<engine::Rigidbody>();
}

void ExplosiveObjectBehavior::OnEnable() {
    helicopterController = Singleton<HelicopterController>::instance();
    canGetDamage = true;
    if (canCountTime) {
        if (engine::MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(true);
        if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(true);
    } else {
        // Without counted time the life timer starts at once, and with it the steps SetInActive
        // takes before its wait.
        StartRoutine(SetInActive(kLifeWithoutShot));
    }
    // One connection per object: re-registering at every switch-on would stack duplicate handlers.
    EventManager::UnRegisterEvent(PlaySceneEvent::onPlayerWin, this,
                                  &ExplosiveObjectBehavior::EndMissionHandle);
    EventManager::UnRegisterEvent(PlaySceneEvent::BossImmobilized, this, &ExplosiveObjectBehavior::StopMove);
    EventManager::RegisterEvent(PlaySceneEvent::onPlayerWin, this,
                                &ExplosiveObjectBehavior::EndMissionHandle);
    EventManager::RegisterEvent(PlaySceneEvent::BossImmobilized, this, &ExplosiveObjectBehavior::StopMove);
}

// However it was switched off, the next switch-on starts a fresh life.
void ExplosiveObjectBehavior::OnDisable() {
    hasExplode = false;
}

// The camera reset and the gravity ball event come before the wait, so they belong to the start of
// the countdown and not to the switch-off.
engine::Routine ExplosiveObjectBehavior::SetInActive(float time) {
    if (HelicopterController* helicopter = helicopterController.get()) helicopter->TriggerEventCameraReset();
    if (isGravityBall) EventManager::TriggerEvent(PlaySceneEvent::onGravityBallStop);
    co_await engine::WaitSeconds{time};
    hasExplode = false;
    object().SetActive(false);
}

// Returns kDamage on every path, even for a repeated call that does nothing else.
float ExplosiveObjectBehavior::ActiveExplosion() {
    if (hasExplode) return kDamage;
    // Must be set before the neighbour is called. If A and B lie in each other's blast, A sets off
    // B, and B's call back to A returns at the check above; without the latch the two would call
    // each other without end.
    hasExplode = true;
    if (!canGetDamage) {
        if (engine::EffectSequence* fb = getHit_FB.get()) fb->Play();
        return kDamage;
    }
    WorldRecord::NoteSetOff(*this);
    if (engine::EffectSequence* fb = explode_FB.get()) fb->Play();
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(engine::Vec3(0.0f));
    // Has to come before both walks, which read this one list, and before Hide, so the object's
    // own box is still enabled during the query.
    colliders = BlastQuery(transform().position(), static_cast<float>(radius), layerMask,
                           std::numeric_limits<int>::max());
    SetOffOneNeighbour();
    DamageOneReceiver();
    Hide();
    StartRoutine(SetInActive(kSpentAfterExplosion));
    canGetDamage = false;
    return kDamage;
}

// Only the first neighbour in list order is set off, so a blast spreads as a chain. If A finds B
// and B finds C, damage is dealt by C first, then B, then A.
void ExplosiveObjectBehavior::SetOffOneNeighbour() {
    for (const engine::Ref<engine::Collider>& ref : colliders) {
        engine::Collider* collider = ref.get();
        // Its own collider lies in its own blast; stopping there would end every chain.
        if (!collider || &collider->object() == &object()) continue;
        if (IExplodeable* neighbour = FindHitInterface<IExplodeable>(collider->object())) {
            canGetDamage = false;
            // Depth first: the neighbour's own chain runs before this object deals its damage.
            WorldRecord::Cause chain(SetOffBy::Blast);
            // The chain object lives to the end of this block, so it covers the neighbour's whole
            // explosion and is gone before this object deals its own damage.
            neighbour->ActiveExplosion();
            return;
        }
    }
}

// Stops at the first collider with a receiver; further receivers in the blast get nothing from
// this object. With no receiver, BreakSlowTimeRoutine is not called either.
void ExplosiveObjectBehavior::DamageOneReceiver() {
    for (const engine::Ref<engine::Collider>& ref : colliders) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        if (ITakeDamage* receiver = FindHitInterface<ITakeDamage>(collider->object())) {
            receiver->TakeDamageAndReturnValue(kDamage);
            if (TimeController* time = TimeController::instance()) time->BreakSlowTimeRoutine();
            return;
        }
    }
}

void ExplosiveObjectBehavior::Hide() {
    if (engine::MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(false);
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
}

void ExplosiveObjectBehavior::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& struck = other.object();
    // An object that has already exploded or crashed does no crash damage while it waits to be
    // switched off.
    if (hasExplode || !struck.CompareTag("PlayerHelicopter")) return;
    if (ITakeDamage* helicopter = FindHitInterface<ITakeDamage>(struck))
        helicopter->TakeDamage(kHelicopterDamage);
    if (engine::EffectSequence* fb = hitHelicopter_FB.get()) fb->Play();
    Hide();
    // From here a shot gets kDamage back from ActiveExplosion but starts no blast.
    hasExplode = true;
    StartRoutine(SetInActive(kSpentAfterCrash));
}

void ExplosiveObjectBehavior::EndMissionHandle() {
    if (engine::EffectSequence* fb = explode_FB.get()) fb->Play();
    Hide();
    // OnDisable leaves the event handlers registered, so the win can also reach an object that is
    // switched off; the routine is started only on an active one.
    if (object().activeInHierarchy()) StartRoutine(SetInActive(kSpentAfterWin));
}

// Ends the motion but not the life: hasExplode and any running timer are untouched, so the object
// can still be shot or flown into.
void ExplosiveObjectBehavior::StopMove() {
    if (engine::Rigidbody* body = rb.get()) body->SetVelocity(engine::Vec3(0.0f));
    if (HelicopterController* helicopter = helicopterController.get()) helicopter->TriggerEventCameraReset();
}

}  // namespace game
