// BombTrapBehavior: the one blast, and the warning its companion volume plays.
#include "world/BombTrapBehavior.h"

#include <limits>

#include "core/WorldRecord.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "world/ActiveDestructivePars.h"
#include "world/TrapBlast.h"

namespace game {

void BombTrapBehavior::Fields(engine::FieldVisitor& v) {
    v("visualEffect_FB", visualEffect_FB);
    v("explosiveBomb_FB", explosiveBomb_FB);
    v("radius", radius);
    v("layerMaskEnvironment", layerMaskEnvironment);
}

void BombTrapBehavior::Methods(engine::MethodTable& m) {
    m("ActiveEffect", &BombTrapBehavior::ActiveEffect);
}

// Explode still runs without the sequence, dealing damage with no explosion effect, so the gap is
// reported here.
void BombTrapBehavior::Validate(const engine::ContentCheck& check) const {
    if (!explosiveBomb_FB) check.Fail("explosiveBomb_FB", "the bomb trap needs its explosion sequence");
}

void BombTrapBehavior::Start() {
    rb = GetComponent<engine::Rigidbody>();
}

// Blasts at most once and returns the stored damage. A later call skips the blast and gets the
// same value; a call arriving from inside the blast gets whatever is stored so far.
float BombTrapBehavior::ActiveExplosion() {
    if (!hasExplode) {
        hasExplode = true;  // before the blast, so a chain that comes back here stops
        WorldRecord::NoteSetOff(*this);
        Explode();
    }
    return damageToBoss;
}

void BombTrapBehavior::ActiveEffect() {
    if (engine::EffectSequence* fb = visualEffect_FB.get()) fb->Play();
}

// Works in order: damage, break and push what is in radius, then break path pieces, then hide and
// schedule the switch-off.
void BombTrapBehavior::Explode() {
    // Cleared before the loop because every damage call below is given this same flag.
    hasBossTakeDamage = false;
    if (engine::EffectSequence* fb = explosiveBomb_FB.get()) fb->Play();
    const engine::Vec3 centre = transform().position();
    // The count limit is the largest int, so in practice radius alone bounds the result.
    colliders = BlastQuery(centre, radius, engine::Physics::kAllLayers, std::numeric_limits<int>::max());
    for (const engine::Ref<engine::Collider>& ref : colliders) {
        // What an earlier collider's damage destroyed or switched off reads null.
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        if (DealBlastDamage(*collider, kBlastDamage, kBlastDamage, hasBossTakeDamage)) {
            HideMesh();
            damageToBoss = kBlastDamage;
        }
        // The damage just dealt may have removed this very collider, so the reference is tested
        // again before the raw pointer is used.
        if (!ref) continue;
        engine::SceneObject& struck = collider->object();
        // SelfDestruct is virtual, so a building runs its own version here.
        if (auto* prop = struck.GetComponent<ActiveDestructivePars>()) prop->SelfDestruct();
        if (auto* body = struck.GetComponent<engine::Rigidbody>()) {
            // Each axis is drawn separately between -kPushRange and kPushRange, so the push has a
            // random direction, not one away from the centre. As an impulse it acts at once and
            // moves heavier bodies less.
            body->AddForce(engine::Vec3(engine::Random::Range(-kPushRange, kPushRange),
                                        engine::Random::Range(-kPushRange, kPushRange),
                                        engine::Random::Range(-kPushRange, kPushRange)),
                           engine::ForceMode::Impulse);
        }
    }
    // A second search with its own reach and layer mask; changing radius does not affect which
    // path pieces break.
    buildingPathColliders =
        BlastQuery(centre, kPathPieceReach, layerMaskEnvironment, std::numeric_limits<int>::max());
    // References are resolved one by one, since breaking one piece may remove another that is
    // still in the list.
    for (const engine::Ref<engine::Collider>& ref : buildingPathColliders) {
        if (engine::Collider* collider = ref.get())
            if (auto* piece = FindHitInterface<IDestructable>(collider->object()))
                piece->ActiveDestructiveExplosion();
    }
    // Hides the mesh even when the damage branch above never ran; repeating it changes nothing.
    HideMesh();
    StartRoutine(SwitchOffLater());
}

void BombTrapBehavior::HideMesh() {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
}

// The object stays active for kVanishAfter seconds with only its mesh hidden, then goes as a
// whole.
engine::Routine BombTrapBehavior::SwitchOffLater() {
    co_await engine::WaitSeconds{kVanishAfter};
    object().SetActive(false);
}

void BombTrapEffectCheck::Fields(engine::FieldVisitor& v) {
    v("mainPart", mainPart);
}

// Looks the trap up on every enable; with mainPart unset the earlier reference is left as it was.
void BombTrapEffectCheck::OnEnable() {
    if (engine::SceneObject* main = mainPart.get()) bombTrapBehavior = main->GetComponent<BombTrapBehavior>();
}

// Plays the warning for the first "Boss" entry only. Other objects return before the flag is set,
// so they do not use it up.
void BombTrapEffectCheck::OnTriggerEnter(engine::Collider& other) {
    if (hasPlayEffect || !other.object().CompareTag("Boss")) return;
    if (BombTrapBehavior* trap = bombTrapBehavior.get()) trap->ActiveEffect();
    hasPlayEffect = true;
}

}  // namespace game
