// The purpose pools of the play scene: hit effects and decals, smoke and explosions, booster
// projectiles, player bullets and laser bullets, each with fixed templates from the scene.
#pragma once

#include "core/PooledList.h"
#include "core/Singleton.h"

namespace game {

/// The saved bullet power.
enum class PowerSystemType { DefaultBullet = 0, FreezeBullet = 1, FireBullet = 2, CriticalBullet = 3 };

/// A stored power outside the four kinds counts as the default bullet.
PowerSystemType PowerFromSave(int stored);

// Three separate lists: normal hits, critical hits and decals. Create replaces the base version
// without calling it, so the pool is registered by the first instance() lookup.
class BulletHitEffectPool : public Singleton<BulletHitEffectPool> {
public:
    // Decals ignore pool_Amount: this is both their stock at creation and the number added when
    // all of them are on, so the list goes from 20 to 40.
    static constexpr int kDecalBatch = 20;
    engine::TemplateRef HitEffect_Template, HitEffect2_Template, decalBullet, default_BulletHitEffect;
    // Serves as first stock and as growth step: with 3, a fourth simultaneous normal hit effect
    // brings objectList to 6 copies.
    int pool_Amount = 3;
    PooledList objectList, criticalObjectList, decalBulletList;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    engine::SceneObject* GetPooledObjects() { return objectList.Get(*this, pool_Amount); }
    // The first call makes the first batch, as Create leaves this list empty.
    engine::SceneObject* GetPooledCriticalObjects() { return criticalObjectList.Get(*this, pool_Amount); }
    engine::SceneObject* GetPooledDecalBullets() { return decalBulletList.Get(*this, kDecalBatch); }
};

class SmokeExplosionEffectPool : public Singleton<SmokeExplosionEffectPool> {
public:
    engine::TemplateRef smoke_Effect, explosion_Effect;
    // Applies to each list on its own, so 20 means 40 copies at creation.
    int pool_Amount = 20;
    PooledList smokeList, explosionList;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    /// 0 smoke, 1 explosion, anything else nothing.
    engine::SceneObject* GetPooledObjects(int index);
};

// Four lists share one pool_Amount but fill and grow independently; with the default of 3,
// creation makes up to 12 copies.
class BoosterBulletPool : public Singleton<BoosterBulletPool> {
public:
    engine::TemplateRef B52_Bullet, bazooka_Bullet, LazerBeam_Bullet, AllyPlane_Bomb;
    int pool_Amount = 3;
    PooledList B52BulletList, BazookaBulletList, LazerBeamBulletList, AllyPlaneBombList;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    /// 0 bomber bullets, 1 bazooka, 2 laser beam, 3 ally bombs, anything else nothing.
    engine::SceneObject* GetPooledObjects(int index);
};

// Stocks bullets for the equipped gun only: a right and left pair of lists for the hand gun, one
// list for any other gun.
class PlayerBulletPooling : public Singleton<PlayerBulletPooling> {
public:
    // Compared with currentGunEquipped from the save record to choose between the paired and the
    // single stock.
    static constexpr int kHandGunIndex = 6;
    engine::TemplateRef default_BulletTemplate, freezy_BulletTemplate, fire_BulletTemplate,
        critical_BulletTemplate;
    engine::TemplateRef default_HandGun_BulletTemplate_Right, default_HandGun_BulletTemplate_Left;
    engine::TemplateRef freezy_HandGun_BulletTemplate_Right, freezy_HandGun_BulletTemplate_Left;
    engine::TemplateRef fire_HandGun_BulletTemplate_Right, fire_HandGun_BulletTemplate_Left;
    engine::TemplateRef critical_HandGun_BulletTemplate_Right, critical_HandGun_BulletTemplate_Left;
    int pool_Amount = 10;
    // pool1 holds the right-hand bullets or, for other guns, the only stock; pool2 is filled for
    // the hand gun alone.
    PooledList pool1, pool2;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    engine::SceneObject* GetPooledObjects() { return pool1.Get(*this, pool_Amount); }
    // Draws on the same list as GetPooledObjects, so a copy switched on through one getter is busy
    // for the other as well.
    engine::SceneObject* GetPooled_HandGunBullets_Right() { return pool1.Get(*this, pool_Amount); }
    engine::SceneObject* GetPooled_HandGunBullets_Left() { return pool2.Get(*this, pool_Amount); }
};

class DefaultBulletHitEffectPool : public Singleton<DefaultBulletHitEffectPool> {
public:
    engine::TemplateRef defaultBulletHitEffect_Template;
    int pool_Amount = 3;
    PooledList objectList;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    engine::SceneObject* GetPooledObjects() { return objectList.Get(*this, pool_Amount); }
};

// One list, whose template is chosen by the saved power when the pool is created.
class LazerBulletPooling : public Singleton<LazerBulletPooling> {
public:
    engine::TemplateRef lazerBullet_Normal, lazerBullet_Freezy, lazerBullet_Fire, lazerBullet_Critical;
    int pool_Amount = 15;
    PooledList pool;

    void Fields(engine::FieldVisitor& v) override;
    void Create() override;
    engine::SceneObject* GetPooledObjects() { return pool.Get(*this, pool_Amount); }
};

/// Switches its object off a set time of game time after each switch-on.
class AutoSetInactive : public engine::Component {
public:
    // Read at each switch-on; a change made while a wait is running takes effect from the next
    // one.
    float delay = 0;
    void Fields(engine::FieldVisitor& v) override { v("delay", delay); }
    void OnEnable() override;

private:
    engine::Routine SwitchOffLater(float seconds);
};

}  // namespace game
