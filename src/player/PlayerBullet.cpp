// The player bullets' swept test, hit rules by tag and interface, floating texts and effects.
#include "player/PlayerBullet.h"

#include <algorithm>

#include "core/HitInterfaces.h"
#include "core/WorldRecord.h"
#include "platform/effects/EffectSequence.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"

namespace game {

namespace {
// A surface with this tag gets no decal and does not end the bullet's flight: Sweep skips both for
// it.
constexpr const char* kNoDecalTag = "NotColliableObject";
}

std::string DamageText(float value) {
    return engine::General(value);
}

// Shared ------------------------------------------------------------------------------------------

void PlayerBullet::Fields(engine::FieldVisitor& v) {
    v("gunSO", gunSO);
    v("floatingText_FB", floatingText_FB);
    v("floatingText_HeadHit_FB", floatingText_HeadHit_FB);
    v("floatingText_SuperHit_FB", floatingText_SuperHit_FB);
    v("liveTime", liveTime);
    v("layerMask", layerMask);
    v("layerMask2", layerMask2);
    v("offset", offset);
}

// Only the plain damage text is mandatory; the show methods simply display nothing when the
// head-hit or super-hit text is unset. Empty gun entries are reported one by one because
// PickDamageFromGunData dereferences its drawn entry without testing it.
void PlayerBullet::Validate(const engine::ContentCheck& check) const {
    if (!floatingText_FB) check.Fail("floatingText_FB", "a bullet needs its floating damage text");
    if (gunSO.empty()) check.Fail("gunSO", "a bullet needs the gun assets in gun-index order");
    for (const auto& asset : gunSO)
        if (!asset) check.Fail("gunSO", "has an empty entry");
}

void PlayerBullet::Methods(engine::MethodTable& m) {
    m("SetInActiveBullet", &PlayerBullet::SetInActiveBullet);
}

// Runs on each launch from the pool. prePos must be the muzzle position here, otherwise the first
// segment would stretch from where the previous flight ended. Clearing flownClear_ keeps the first
// test from reaching back behind the muzzle.
void PlayerBullet::OnEnable() {
    timer = 0;
    prePos = transform().position();
    flownClear_ = 0;
}

void PlayerBullet::SetInActiveBullet() {
    timer = 0;
    object().SetActive(false);
}

// Null tells the caller to use its own fallback: a fixed damage in DefaultBullet, a random gun's
// damage in the other two kinds.
const GunPropertyAsset* PlayerBullet::SavedGunAsset() {
    saveAndLoad = SaveAndLoad::instance();
    if (SaveAndLoad* save = saveAndLoad.get())
        return GunAssetAt(gunSO, save->gunSaveClass.currentGunEquipped, "Bullet currentGunEquipped");
    return nullptr;
}

void PlayerBullet::ShowTrail(std::vector<engine::Ref<engine::SceneObject>>& trails, int index) {
    // Every trail goes off first, so at most one is lit whatever state the list was in.
    for (auto& trail : trails)
        if (trail) trail->SetActive(false);
    // This return has to stay ahead of the indexing below, which needs at least one element.
    if (trails.empty()) return;
    const int shown = GuardedIndex(index, trails.size(), "trailEffect");
    if (engine::SceneObject* trail = trails[static_cast<std::size_t>(shown)].get()) trail->SetActive(true);
}

// Takes the figure the target reported, not the amount sent. With a base damage of 100, a reported
// 100 shows the plain text and 130 shows the head-hit text; a target that reduces a critical hit
// to 100 or less gets the plain one. The figure is stored even when there is no text to play.
void PlayerBullet::ShowBossValue(float value) {
    damageToBoss = value;
    engine::EffectSequence* sequence =
        value <= currentBulletDamage ? floatingText_FB.get() : floatingText_HeadHit_FB.get();
    if (!sequence) return;
    char text[engine::kGeneralCapacity];  // every hit shows a number: no allocation for it
    sequence->SetFloatingText(engine::General(value, text));
    sequence->Play();
}

void PlayerBullet::ShowTrapValue(float value) {
    explosiveDamageToBoss = value;
    // Figures up to 1 are stored but never shown.
    if (value <= 1.0f) return;
    if (engine::EffectSequence* sequence = floatingText_SuperHit_FB.get()) {
        char text[engine::kGeneralCapacity];
        sequence->SetFloatingText(engine::General(value, text));
        sequence->Play();
    }
}

void PlayerBullet::PlaceEffect(engine::SceneObject* placed, engine::Vec3 point, engine::Vec3 facing,
                               float scale) {
    if (!placed) return;  // the pool had none to give: the hit still counts
    // Callers pass the vector from the hit point to the bullet's current position, so the effect
    // faces onward along the flight.
    bulletDirection = facing;
    reverseRotation = engine::LookRotation(engine::Normalized(facing));
    placed->transform().SetPositionAndRotation(point, reverseRotation);
    // The default scale of 0 means "leave the copy's scale as it is", not "shrink to nothing".
    if (scale > 0) placed->transform().SetLocalScale(engine::Vec3(scale));
    // Switched on last, so the effect becomes active already in its final place.
    placed->SetActive(true);
}

void PlayerBullet::AgeOneStep() {
    timer += engine::Time::fixedDeltaTime();
    // The activeSelf test matters because a strike earlier in the same step may already have
    // switched the bullet off.
    if (timer > liveTime && object().activeSelf()) SetInActiveBullet();
}

// Makes two separate tests: hittable targets first, then surfaces for the decal. The caller must
// move prePos up to `p` afterwards, or the next test would cover the same segment again.
void PlayerBullet::Sweep(engine::Vec3 p) {
    const engine::Vec3 segment = p - prePos;
    const float length = glm::length(segment);
    const engine::Vec3 direction = length > 1e-5f ? segment / length : engine::Vec3(0.0f);
    // A target flying at the bullet can move over the segment's start between two tests, and a ray
    // that starts inside a collider does not see it: the test starts up to one segment further back,
    // over path already flown clear since the muzzle or the last strike.
    const float back = std::min(length, flownClear_);
    // Example: prePos at 10, p at 12 and 1.5 flown clear gives back = 1.5, so the ray starts at
    // 8.5 and runs 3.5 to end exactly at p.
    engine::RaycastHit hit;
    if (engine::Physics::RayCast(prePos - direction * back, direction, length + back, layerMask, hit)) {
        // Reset on any hit, even one whose tag has no rule. A bullet that flies on therefore does
        // not reach back over the target it has just struck.
        flownClear_ = 0;
        if (engine::SceneObject* struck = hit.object.get()) OnStruck(*struck, hit, p);
    } else if (length > 0) {
        flownClear_ = length;  // a frame without a physics step moves nothing and keeps the last
    }
    // Starts at prePos without the reach-back, and runs even when the first test has just switched
    // the bullet off, so one segment can both hit a target and leave a decal.
    engine::RaycastHit surface;
    if (engine::Physics::RayCast(prePos, direction, length, layerMask2, surface)) {
        engine::SceneObject* wall = surface.object.get();
        if (wall && wall->tag() != kNoDecalTag) {
            if (engine::SceneObject* decal = TakeDecal()) {
                decal->transform().SetPositionAndRotation(surface.point + offset,
                                                          engine::LookRotation(surface.normal));
                decal->SetActive(true);
            }
            // Outside the decal check, so an exhausted pool still ends the flight; skipped when
            // the strike above already switched the bullet off.
            if (object().activeSelf()) EndFlight();
        }
    }
}

void PlayerBullet::DamageAndShow(engine::SceneObject& struck, float amount) {
    if (auto* target = FindHitInterface<ITakeDamage>(struck))
        ShowBossValue(target->TakeDamageAndReturnValue(amount));
}

void PlayerBullet::DamageQuietly(engine::SceneObject& struck) {
    if (auto* target = FindHitInterface<ITakeDamage>(struck)) target->TakeDamage(currentBulletDamage);
}

// The explosion and the shootable part are looked up independently: a trap may have either, both
// or neither. The cause object lives to the end of the inner block, so the explosion runs within
// its lifetime, while Activate creates its own for the second action.
IActiveable* PlayerBullet::SetOffTrap(engine::SceneObject& struck) {
    if (auto* trap = FindHitInterface<IExplodeable>(struck)) {
        WorldRecord::Cause shot(SetOffBy::Bullet);
        ShowTrapValue(trap->ActiveExplosion());
    }
    return FindHitInterface<IActiveable>(struck);
}

void PlayerBullet::Activate(IActiveable& shootable) {
    WorldRecord::Cause shot(SetOffBy::Bullet);
    shootable.Active();
}

void PlayerBullet::PickDamageFromGunData() {
    // With no gun assets the current damage stays as it was.
    if (gunSO.empty()) return;
    // Relies on the integer range excluding its upper bound: three assets must give 0, 1 or 2.
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, int(gunSO.size())));
    currentBulletDamage = static_cast<float>(gunSO[pick]->damage);
}

// The call after the wait is virtual, so a hand-gun bullet also gets its scale restored.
engine::Routine PlayerBullet::SwitchOffAfter(float duration) {
    co_await engine::WaitSeconds{duration};
    SetInActiveBullet();
}

// DefaultBullet -----------------------------------------------------------------------------------

DefaultBullet::DefaultBullet() {
    liveTime = 2.5f;
    layerMask2 = kSurfaceMasks;
}

void DefaultBullet::Fields(engine::FieldVisitor& v) {
    PlayerBullet::Fields(v);
    v("hitEffect", hitEffect);
    v("decalEffect", decalEffect);
    v("trailEffects", trailEffects);
}

void DefaultBullet::Create() {
    GetDamageForBullet();
}

void DefaultBullet::GetDamageForBullet() {
    if (const GunPropertyAsset* asset = SavedGunAsset()) {
        currentBulletDamage = static_cast<float>(asset->damage);
        ShowTrail(trailEffects, asset->trailEffect);
        return;
    }
    currentBulletDamage = kDefaultDamage;
    ShowTrail(trailEffects, 0);
}

void DefaultBullet::LateUpdate() {
    // The segment is tested before prePos advances, and ageing comes last, so a bullet still tests
    // its final segment in the frame in which it expires.
    currentPosition = transform().position();
    Sweep(currentPosition);
    prePos = currentPosition;
    AgeOneStep();
}

// The manager is looked up on first need and again for as long as it is missing. The slot is
// overwritten on each call, so it becomes null when no copy could be had.
engine::SceneObject* DefaultBullet::TakeFromPool(const engine::TemplateRef& pooled,
                                                 engine::Ref<engine::SceneObject>& slot) {
    if (!pool) pool = ObjectPoolingManager::instance();
    ObjectPoolingManager* manager = pool.get();
    PooledObject* copy = manager && pooled ? manager->Get(pooled) : nullptr;
    slot = copy ? &copy->object() : nullptr;
    return slot.get();
}

engine::SceneObject* DefaultBullet::TakeHitEffect() {
    return TakeFromPool(hitEffect, localVariable_hitEffect);
}

engine::SceneObject* DefaultBullet::TakeDecal() {
    return TakeFromPool(decalEffect, localVariable_decalEffect);
}

void DefaultBullet::OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit, engine::Vec3 p) {
    const std::string& tag = struck.tag();
    if (tag == "Boss") {
        if (auto* part = FindHitInterface<IDetachable>(struck)) part->DetachBodyPart();
        PlaceEffect(TakeHitEffect(), hit.point, p - hit.point);
        DamageAndShow(struck, currentBulletDamage);
        SetInActiveBullet();
    } else if (tag == "EnemyShield") {
        PlaceEffect(TakeHitEffect(), hit.point, p - hit.point, 2.0f);
        DamageQuietly(struck);
        SetInActiveBullet();
    } else if (tag == "Trap") {
        if (IActiveable* shootable = SetOffTrap(struck)) Activate(*shootable);
        SetInActiveBullet();
    }
}

// DefaultHandGunBullet ----------------------------------------------------------------------------

DefaultHandGunBullet::DefaultHandGunBullet() {
    liveTime = 3.0f;
    layerMask2 = kGroundMask;
}

void DefaultHandGunBullet::Fields(engine::FieldVisitor& v) {
    // Calls the PlayerBullet version directly, since the effect fields are listed here again; the
    // trail list is left out for this kind.
    PlayerBullet::Fields(v);
    v("hitEffect", hitEffect);
    v("decalEffect", decalEffect);
    v("startScale", startScale);
    v("targetScale", targetScale);
    v("scaleDuration", scaleDuration);
}

void DefaultHandGunBullet::Start() {
    GetDamageForBullet();
}

// Unlike the DefaultBullet version, this leaves the trails untouched.
void DefaultHandGunBullet::GetDamageForBullet() {
    if (const GunPropertyAsset* asset = SavedGunAsset()) {
        currentBulletDamage = static_cast<float>(asset->damage);
        return;
    }
    PickDamageFromGunData();
}

// Resets the growth timers but not the scale; that was already restored when the bullet was last
// switched off.
void DefaultHandGunBullet::OnEnable() {
    PlayerBullet::OnEnable();
    scaleTimer = 0;
    timerDelay = 0;
}

void DefaultHandGunBullet::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    timerDelay += dt;
    // Growth waits 0.15 s, then runs for scaleDuration. With the defaults, a scaleTimer of 0.1 out
    // of 0.2 gives t = 0.5 and a scale of 1 + 7 * 0.5 = 4.5. A duration of 0 never enters the
    // block, so there is no division by zero.
    if (timerDelay >= kGrowDelay && scaleTimer < scaleDuration) {
        scaleTimer += dt;
        // The last step usually overshoots the duration; the clamp stops the scale at exactly
        // targetScale.
        const float t = std::clamp(scaleTimer / scaleDuration, 0.0f, 1.0f);
        transform().SetLocalScale(startScale + (targetScale - startScale) * t);
    }
    DefaultBullet::LateUpdate();
}

void DefaultHandGunBullet::SetInActiveBullet() {
    // Without this, a reused bullet would start at its grown size and keep it through the growth
    // delay.
    transform().SetLocalScale(startScale);
    PlayerBullet::SetInActiveBullet();
}

void DefaultHandGunBullet::SetInactiveBulletRoutine(float duration) {
    StartRoutine(SwitchOffAfter(duration));
}

void DefaultHandGunBullet::OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit,
                                    engine::Vec3 p) {
    const std::string& tag = struck.tag();
    if (tag == "Boss") {
        PlaceEffect(TakeHitEffect(), hit.point, p - hit.point, 2.0f);
        DamageAndShow(struck, currentBulletDamage);
        SetInActiveBullet();
    } else if (tag == "EnemyShield") {
        PlaceEffect(TakeHitEffect(), hit.point, p - hit.point, 2.0f);
        DamageQuietly(struck);
        SetInActiveBullet();
    } else if (tag == "Trap") {
        // The hit effect appears only for traps with a shootable part; the bullet stops either
        // way.
        if (IActiveable* shootable = SetOffTrap(struck)) {
            PlaceEffect(TakeHitEffect(), hit.point, p - hit.point);
            Activate(*shootable);
        }
        SetInActiveBullet();
    }
}

// CriticalBullet ----------------------------------------------------------------------------------

CriticalBullet::CriticalBullet() {
    liveTime = 2.0f;
    layerMask2 = kGroundMask;
}

void CriticalBullet::Fields(engine::FieldVisitor& v) {
    PlayerBullet::Fields(v);
    v("trailEffects", trailEffects);
}

void CriticalBullet::Start() {
    GetDamageForBullet();
}

void CriticalBullet::GetDamageForBullet() {
    if (const GunPropertyAsset* asset = SavedGunAsset()) {
        currentBulletDamage = static_cast<float>(asset->damage);
        ShowTrail(trailEffects, asset->trailEffect);
        canPassThroughEnemies = asset->canPassThroughEnemies;
    } else {
        PickDamageFromGunData();
        canPassThroughEnemies = true;
        ShowTrail(trailEffects, 1);
    }
    // Fetched on both paths, because hit effects and decals come from this pool whether or not a
    // save exists.
    bulletHitEffectPool = BulletHitEffectPool::instance();
}

void CriticalBullet::FixedUpdate() {
    Sweep(transform().position());
    prePos = transform().position();
    AgeOneStep();
}

void CriticalBullet::SetInactiveBulletRoutine(float duration) {
    // No routine is started for a bullet that is off, whether by itself or through a parent.
    if (object().activeInHierarchy()) StartRoutine(SwitchOffAfter(duration));
}

// A pass-through bullet stays active and keeps sweeping, so it can strike further targets and
// surfaces, each of which comes through here again. The age limit in AgeOneStep still applies
// meanwhile.
void CriticalBullet::EndFlight() {
    if (canPassThroughEnemies)
        SetInactiveBulletRoutine(kPassThroughLife);
    else
        SetInActiveBullet();
}

engine::SceneObject* CriticalBullet::TakeDecal() {
    BulletHitEffectPool* effects = bulletHitEffectPool.get();
    decalBullet = effects ? effects->GetPooledDecalBullets() : nullptr;
    return decalBullet.get();
}

void CriticalBullet::OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit, engine::Vec3) {
    BulletHitEffectPool* effects = bulletHitEffectPool.get();
    const engine::Vec3 facing = transform().position() - hit.point;
    const std::string& tag = struck.tag();
    if (tag == "Boss") {
        chance = engine::Random::Value();
        // Example: a base of 200 with a draw of 0.2 sends 200 + 200 * 0.3 = 260; a draw of 0.6
        // sends 200. The same flag picks the effect below, so a critical hit shows its own effect
        // even if the target reports a lower figure.
        const bool critical = chance <= kCriticalChance;
        DamageAndShow(struck, critical ? currentBulletDamage + currentBulletDamage * kCriticalBonus
                                       : currentBulletDamage);
        effect = effects ? (critical ? effects->GetPooledCriticalObjects() : effects->GetPooledObjects())
                         : nullptr;
        PlaceEffect(effect.get(), hit.point, facing);
        EndFlight();
    } else if (tag == "Zombie") {
        // Without the pool the effect is null and PlaceEffect returns at once, while the damage
        // below is still dealt.
        effect = effects ? effects->GetPooledObjects() : nullptr;
        PlaceEffect(effect.get(), hit.point, facing, 0.7f);
        DamageQuietly(struck);
        EndFlight();
    } else if (tag == "EnemyShield") {
        effect = effects ? effects->GetPooledObjects() : nullptr;
        PlaceEffect(effect.get(), hit.point, facing, 2.0f);
        DamageQuietly(struck);
        EndFlight();
    } else if (tag == "Trap") {
        if (IActiveable* shootable = SetOffTrap(struck)) Activate(*shootable);
        EndFlight();
    }
}

}  // namespace game
