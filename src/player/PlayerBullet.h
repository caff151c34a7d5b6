// The player bullets: pooled projectiles that sweep the segment they travelled, act on what they
// struck by its tag and hit interfaces, show the damage and leave hit effects and decals.
#pragma once

#include <vector>

#include "core/HitInterfaces.h"
#include "core/ObjectPoolingManager.h"
#include "core/PurposePools.h"
#include "core/SaveAndLoad.h"
#include "platform/math/Types.h"
#include "platform/physics/Physics.h"
#include "platform/routine/Routine.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "player/GunPropertyAsset.h"

namespace engine {
class EffectSequence;
}

namespace game {

/// Text of a damage figure: at most 7 significant digits, no exponent, no trailing zeros, any locale.
std::string DamageText(float value);

/// What the three bullet kinds share: the base damage, the floating texts and the swept hit test.
class PlayerBullet : public engine::Component {
public:
    static constexpr int kHittableMask = 1 << 12;
    static constexpr int kSurfaceMasks = (1 << 13) | (1 << 14);
    static constexpr int kGroundMask = 1 << 14;
    static constexpr float kDefaultDamage = 100.0f;

    std::vector<engine::AssetRef<GunPropertyAsset>> gunSO;
    engine::Ref<SaveAndLoad> saveAndLoad;
    float currentBulletDamage = 0;
    engine::Ref<engine::EffectSequence> floatingText_FB, floatingText_HeadHit_FB, floatingText_SuperHit_FB;
    float damageToBoss = 0;
    float explosiveDamageToBoss = 0;
    engine::Vec3 prePos{0.0f};
    float timer = 0;
    float liveTime = 0;
    int layerMask = kHittableMask;
    int layerMask2 = kSurfaceMasks;
    engine::Vec3 offset{0.0f, 0.04f, 0.0f};
    engine::Vec3 bulletDirection{0.0f};
    engine::Quat reverseRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    /// Fixes the base damage (and trail, pass-through) from the saved gun, once per instance.
    virtual void GetDamageForBullet() = 0;
    /// Age back to 0 and the bullet off, which returns it to its pool.
    virtual void SetInActiveBullet();

protected:
    /// One swept test from prePos to `p`: the hit rules, then the decal.
    void Sweep(engine::Vec3 p);
    float flownClear_ = 0;  // length of the last segment, when it struck nothing
    virtual void OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit, engine::Vec3 p) = 0;
    /// A free decal from this kind's pool, or null.
    virtual engine::SceneObject* TakeDecal() = 0;
    /// What the bullet does once it has hit something that stops it.
    virtual void EndFlight() { SetInActiveBullet(); }
    /// The base damage from the saved gun's asset; `fallback` without a save object. Returns the asset.
    const GunPropertyAsset* SavedGunAsset();
    void ShowBossValue(float value);
    void ShowTrapValue(float value);
    /// Places an effect at `point` facing along `facing`, optionally at a uniform scale, and switches it on.
    void PlaceEffect(engine::SceneObject* effect, engine::Vec3 point, engine::Vec3 facing, float scale = 0);
    void ShowTrail(std::vector<engine::Ref<engine::SceneObject>>& trails, int index);
    void AgeOneStep();
    /// The struck object's damage figure for `amount`, shown; nothing without a damage receiver.
    void DamageAndShow(engine::SceneObject& struck, float amount);
    /// A hit whose amount is not shown (shields, small enemies).
    void DamageQuietly(engine::SceneObject& struck);
    /// Sets a trap off and shows its figure; returns its shootable part, if any, for the caller to
    /// activate.
    IActiveable* SetOffTrap(engine::SceneObject& struck);
    /// A shootable's action, set off by this shot.
    static void Activate(IActiveable& shootable);
    engine::Routine SwitchOffAfter(float duration);
    /// Without a save object: the damage of one of the bullet's own gun assets, drawn at random.
    void PickDamageFromGunData();
};

/// The ordinary bullet: tested late in every frame; detaches a boss part before damaging it.
class DefaultBullet : public PlayerBullet {
public:
    engine::Ref<ObjectPoolingManager> pool;
    engine::TemplateRef hitEffect, decalEffect;
    engine::Ref<engine::SceneObject> localVariable_hitEffect, localVariable_decalEffect;
    std::vector<engine::Ref<engine::SceneObject>> trailEffects;
    engine::Vec3 currentPosition{0.0f};

    DefaultBullet();
    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    void LateUpdate() override;
    void GetDamageForBullet() override;

protected:
    void OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit, engine::Vec3 p) override;
    engine::SceneObject* TakeDecal() override;
    engine::SceneObject* TakeHitEffect();

private:
    // A copy from the object pool manager, remembered in `slot`; null when none can be had.
    engine::SceneObject* TakeFromPool(const engine::TemplateRef& pooled,
                                      engine::Ref<engine::SceneObject>& slot);
};

/// The hand-gun bullet: grows after launch, tested late in every frame.
class DefaultHandGunBullet : public DefaultBullet {
public:
    engine::Vec3 startScale{1.0f}, targetScale{8.0f};
    float scaleDuration = 0.2f;
    float scaleTimer = 0;
    float timerDelay = 0;
    static constexpr float kGrowDelay = 0.15f;

    DefaultHandGunBullet();
    void Fields(engine::FieldVisitor& v) override;
    void Create() override {}
    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;
    void GetDamageForBullet() override;
    void SetInActiveBullet() override;
    void SetInactiveBulletRoutine(float duration);

protected:
    void OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit, engine::Vec3 p) override;
};

/// The critical bullet: tested every physics step; a quarter of its boss hits deal 30% more, and it
/// may pass through what it strikes.
class CriticalBullet : public PlayerBullet {
public:
    static constexpr float kCriticalChance = 0.25f;
    static constexpr float kCriticalBonus = 0.3f;
    static constexpr float kPassThroughLife = 2.0f;

    engine::Ref<BulletHitEffectPool> bulletHitEffectPool;
    engine::Ref<engine::SceneObject> effect, decalBullet;
    std::vector<engine::Ref<engine::SceneObject>> trailEffects;
    bool canPassThroughEnemies = false;
    float chance = 0;

    CriticalBullet();
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void GetDamageForBullet() override;
    void SetInactiveBulletRoutine(float duration);

protected:
    void OnStruck(engine::SceneObject& struck, const engine::RaycastHit& hit, engine::Vec3 p) override;
    engine::SceneObject* TakeDecal() override;
    void EndFlight() override;
};

}  // namespace game
