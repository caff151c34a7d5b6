// The booster bombs: flight test, explosion, blast and switch-off.
#include "boosters/BoosterBombs.h"

#include "core/WorldRecord.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace game {

// Carries a bomb from activation to switch-off, with each kind supplying its masks, limits and
// delays through rules() and its extras through the hooks. OnEnable resets the state an earlier
// flight left behind, FixedUpdate ray-tests the stretch flown since the last step, and a hit leads
// to Explode and later to SwitchOff. The object must be placed before it is enabled, because
// OnEnable takes prePos from its position. GetDamageData must come after enabling, because
// OnEnable sets damage afresh.
void BoosterBomb::FieldsAfterShared(engine::FieldVisitor& v) {
    v("explode_FB", explode_FB);
    v("radius", radius);
    v("liveTime", liveTime);
    v("meshRenderer", meshRenderer);
    v("rb", rb);
}

void BoosterBomb::OnEnable() {
    damage = ActivationDamage();
    startCounterLiveTime = false;
    timer = 0;
    timer2 = 0;
    // References set in the content win; the lookup only fills those left empty.
    if (!rb) rb = object().GetComponent<engine::Rigidbody>();
    if (!meshRenderer) meshRenderer = object().GetComponentInChildren<engine::MeshRenderer>();
    if (engine::Rigidbody* body = rb.get()) body->SetKinematic(false);
    if (engine::MeshRenderer* mesh = meshRenderer.get()) mesh->SetEnabled(true);
    // The first segment starts where the launcher placed the bomb.
    prePos = transform().position();
    OnActivated();
}

void BoosterBomb::FixedUpdate() {
    const float step = engine::Time::fixedDeltaTime();
    const engine::Vec3 position = transform().position();
    if (!startCounterLiveTime) {
        const engine::Vec3 segment = position - prePos;
        const float length = glm::length(segment);
        // A bomb that has not moved gets a zero direction, which avoids dividing by a zero length.
        const engine::Vec3 direction = length > 1e-5f ? segment / length : engine::Vec3(0.0f);
        const Rules r = rules();
        engine::RaycastHit hit;
        if (engine::Physics::RayCast(prePos, direction, length, r.rayMask, hit))
            if (engine::SceneObject* struck = hit.object.get()) {
                const std::string& tag = struck->tag();
                // A boss sets off every kind; buildings and traps count only where the rules say
                // so.
                if (tag == "Boss" || (r.explodesOnBuildingAndTrap && tag == "Building")) {
                    Explode();
                    startCounterLiveTime = true;
                } else if (r.explodesOnBuildingAndTrap && tag == "Trap") {
                    Explode();
                    // Stays in scope over both trap calls, so whatever the trap does there runs
                    // under the booster's cause.
                    WorldRecord::Cause bomb(SetOffBy::Booster);
                    if (auto* trap = FindHitInterface<IExplodeable>(*struck)) trap->ActiveExplosion();
                    if (auto* trap = FindHitInterface<IActiveable>(*struck)) trap->Active();
                    startCounterLiveTime = true;
                }
            }
    }
    // Entered in the very step of the explosion, so that step already counts towards the delay.
    // The body is frozen and hidden while the object stays active until the delay ends.
    if (startCounterLiveTime) {
        if (engine::Rigidbody* body = rb.get()) body->SetKinematic(true);
        if (engine::MeshRenderer* mesh = meshRenderer.get()) mesh->SetEnabled(false);
        timer2 += step;
        if (timer2 >= rules().switchOffAfter) {
            SwitchOff();
            return;
        }
    }
    prePos = transform().position();
    timer += step;
    // The lifetime keeps running after an explosion: with liveTime 8 and a delay of 2, a bomb that
    // explodes at 7 seconds goes just after 8, not at 9.
    if (timer > liveTime) SwitchOff();
}

void BoosterBomb::SwitchOff() {
    timer = 0;
    object().SetActive(false);
}

void BoosterBomb::Explode() {
    hasBossTakeDamage = false;
    PlayIfSet(explode_FB);
    OnExploded();
    const Rules r = rules();
    // The blast is centred on the end of the tested segment, not on the ray's hit point.
    const std::vector<engine::Collider*> found =
        engine::Physics::OverlapSphere(transform().position(), radius, r.blastMask);
    colliders.assign(found.begin(), found.end());
    std::size_t walked = 0;
    for (engine::Collider* collider : found) {
        // Null entries use up the limit too. With a limit of 5, entries 0 to 4 are walked and a
        // boss collider in sixth place takes no damage.
        if (walked++ >= r.blastLimit) break;
        if (!collider) continue;
        // A boss made of several colliders is hurt once per blast, by the first one that yields a
        // receiver.
        if (!hasBossTakeDamage)
            if (ITakeDamage* boss = BossReceiver(collider->object())) {
                boss->TakeDamageAndReturnValue(damage);
                hasBossTakeDamage = true;
            }
        OnBlastCollider(*collider);
    }
}

// Bomber bombs.

void B52BulletCheckCollision::Fields(engine::FieldVisitor& v) {
    BoosterProjectile::Fields(v);
    FieldsAfterShared(v);
}

// Divides in place, so it belongs once after each activation: a figure of 600 shared by 6 leaves
// 100 per bomb.
void B52BulletCheckCollision::GetDamageData(float division) {
    if (division > 1) damage /= division;
}

BoosterBomb::Rules B52BulletCheckCollision::rules() const {
    return {engine::Physics::kDefaultRaycastLayers, true, engine::Physics::kAllLayers, SIZE_MAX, 2.0f};
}

// Ally aircraft bombs.

void AllyBombCollisionCheck::Fields(engine::FieldVisitor& v) {
    BoosterProjectile::Fields(v);
    FieldsAfterShared(v);
    v("trailParticle", trailParticle);
}

// Activation has already cut the figure to a sixth, and this divides that again: 600 becomes 100,
// and a division of 2 leaves 50.
void AllyBombCollisionCheck::GetDamageData(float division) {
    damage /= division;
}

BoosterBomb::Rules AllyBombCollisionCheck::rules() const {
    return {engine::Physics::kDefaultRaycastLayers, true, engine::Physics::kAllLayers, SIZE_MAX, 2.0f};
}

void AllyBombCollisionCheck::OnExploded() {
    if (engine::ParticleEmitter* trail = trailParticle.get()) trail->Stop();
}

// Bazooka rockets.

void BazookaBulletCheckCollision::Fields(engine::FieldVisitor& v) {
    BoosterProjectile::Fields(v);
    FieldsAfterShared(v);
    v("canAddForce", canAddForce);
    v("trailEffect", trailEffect);
    v("rotationScript", rotationScript);
    v("layerMaskBoth", layerMaskBoth);
    v("layerMaskBoss", layerMaskBoss);
}

// Unlike the other kinds, a division of 1 or less restores the whole figure, undoing an earlier
// share.
void BazookaBulletCheckCollision::GetDamageData(float division) {
    if (division > 1)
        damage /= division;
    else
        damage = TotalDamage();
}

BoosterBomb::Rules BazookaBulletCheckCollision::rules() const {
    return {layerMaskBoth, false, layerMaskBoss, 5, 3.0f};
}

void BazookaBulletCheckCollision::OnActivated() {
    timer_ResetCameraChange = 0;
    startCountTime = false;
    // OnExploded turned the spin off, so a reused rocket needs it turned on again.
    if (engine::Component* spin = rotationScript.get()) spin->SetEnabled(true);
}

void BazookaBulletCheckCollision::OnExploded() {
    if (engine::ParticleEmitter* trail = trailEffect.get()) trail->Stop();
    if (engine::Component* spin = rotationScript.get()) spin->SetEnabled(false);
}

// Runs for the boss's colliders as well; those without an attached body get no push.
void BazookaBulletCheckCollision::OnBlastCollider(engine::Collider& collider) {
    if (!canAddForce) return;
    if (engine::Rigidbody* body = collider.attachedBody())
        body->AddForce(
            engine::Vec3(float(engine::Random::Range(-50, 50)), float(engine::Random::Range(-50, 50)),
                         float(engine::Random::Range(-50, 50))),
            engine::ForceMode::Impulse);
}

}  // namespace game
