// The purpose pools: stock at creation, the saved bullet power, and the self-switch-off.
#include "core/PurposePools.h"

#include "core/SaveAndLoad.h"

namespace game {

// Stocks the pools for bullets, hit effects, smoke, explosions and boosters, and turns off timed
// objects. Each Create sets a list's template before calling Fill, which copies from it. The
// player and lazer bullet pools choose their template from the saved power through PowerFromSave,
// which maps values outside 0 to 3 to DefaultBullet. BulletHitEffectPool writes to that same save
// field, so the order of the Create calls affects which template they choose.
PowerSystemType PowerFromSave(int stored) {
    return stored >= 0 && stored <= 3 ? static_cast<PowerSystemType>(stored) : PowerSystemType::DefaultBullet;
}

void BulletHitEffectPool::Fields(engine::FieldVisitor& v) {
    v("HitEffect2_Template", HitEffect2_Template);
    v("decalBullet", decalBullet);
    v("default_BulletHitEffect", default_BulletHitEffect);
    v("pool_Amount", pool_Amount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

void BulletHitEffectPool::Create() {
    SaveAndLoad* save = Singleton<SaveAndLoad>::instance();
    HitEffect_Template = default_BulletHitEffect;
    objectList.templ = HitEffect_Template;
    objectList.Fill(*this, pool_Amount);
    // The critical list gets a template but no stock, so it stays empty until copies are requested
    // from it.
    criticalObjectList.templ = HitEffect2_Template;
    // The reset is written to disk-backed save data through Save as well as to memory. A bullet
    // pool created after this reads 0, while one created earlier uses the power that was stored
    // before. Without a SaveAndLoad instance the reset is skipped.
    if (save) {
        // Every play scene starts with the default bullet power.
        save->gunSaveClass.currentPowerSystemEquipped = 0;
        save->Save();
    }
    decalBulletList.templ = decalBullet;
    decalBulletList.Fill(*this, kDecalBatch);
}

void SmokeExplosionEffectPool::Fields(engine::FieldVisitor& v) {
    v("smoke_Effect", smoke_Effect);
    v("explosion_Effect", explosion_Effect);
    // The amount is the stock of each list and the batch size passed to Get, so it must be at
    // least 1 for growth to yield a copy.
    v("pool_Amount", pool_Amount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

void SmokeExplosionEffectPool::Create() {
    smokeList.templ = smoke_Effect;
    smokeList.Fill(*this, pool_Amount);
    explosionList.templ = explosion_Effect;
    explosionList.Fill(*this, pool_Amount);
}

// Index 0 gives smoke and 1 gives explosions; other values give null. When no copy is free, the
// chosen list grows by pool_Amount while the other is untouched.
engine::SceneObject* SmokeExplosionEffectPool::GetPooledObjects(int index) {
    if (index == 0) return smokeList.Get(*this, pool_Amount);
    if (index == 1) return explosionList.Get(*this, pool_Amount);
    return nullptr;
}

void BoosterBulletPool::Fields(engine::FieldVisitor& v) {
    v("B52_Bullet", B52_Bullet);
    v("bazooka_Bullet", bazooka_Bullet);
    v("LazerBeam_Bullet", LazerBeam_Bullet);
    v("AllyPlane_Bomb", AllyPlane_Bomb);
    v("pool_Amount", pool_Amount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

void BoosterBulletPool::Create() {
    // The two arrays are paired by position, so a new bullet must go at the same place in both,
    // and the loop bound must grow with them. Their order also matches the indices of
    // GetPooledObjects.
    PooledList* lists[] = {&B52BulletList, &BazookaBulletList, &LazerBeamBulletList, &AllyPlaneBombList};
    const engine::TemplateRef* templates[] = {&B52_Bullet, &bazooka_Bullet, &LazerBeam_Bullet,
                                              &AllyPlane_Bomb};
    for (int i = 0; i < 4; ++i) {
        lists[i]->templ = *templates[i];
        // The amount applies to each list, so a pool_Amount of 5 makes 20 copies in all.
        lists[i]->Fill(*this, pool_Amount);
    }
}

// Accepts 0 to 3 and returns null for other values. An exhausted list grows by pool_Amount copies.
engine::SceneObject* BoosterBulletPool::GetPooledObjects(int index) {
    switch (index) {
        case 0:
            return B52BulletList.Get(*this, pool_Amount);
        case 1:
            return BazookaBulletList.Get(*this, pool_Amount);
        case 2:
            return LazerBeamBulletList.Get(*this, pool_Amount);
        case 3:
            return AllyPlaneBombList.Get(*this, pool_Amount);
        default:
            return nullptr;
    }
}

void PlayerBulletPooling::Fields(engine::FieldVisitor& v) {
    v("default_BulletTemplate", default_BulletTemplate);
    v("freezy_BulletTemplate", freezy_BulletTemplate);
    v("fire_BulletTemplate", fire_BulletTemplate);
    v("critical_BulletTemplate", critical_BulletTemplate);
    v("default_HandGun_BulletTemplate_Right", default_HandGun_BulletTemplate_Right);
    v("default_HandGun_BulletTemplate_Left", default_HandGun_BulletTemplate_Left);
    v("freezy_HandGun_BulletTemplate_Right", freezy_HandGun_BulletTemplate_Right);
    v("freezy_HandGun_BulletTemplate_Left", freezy_HandGun_BulletTemplate_Left);
    v("fire_HandGun_BulletTemplate_Right", fire_HandGun_BulletTemplate_Right);
    v("fire_HandGun_BulletTemplate_Left", fire_HandGun_BulletTemplate_Left);
    v("critical_HandGun_BulletTemplate_Right", critical_HandGun_BulletTemplate_Right);
    v("critical_HandGun_BulletTemplate_Left", critical_HandGun_BulletTemplate_Left);
    v("pool_Amount", pool_Amount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

void PlayerBulletPooling::Create() {
    SaveAndLoad* save = Singleton<SaveAndLoad>::instance();
    // Without a save instance the gun index falls back to 7 and the power to the default bullet.
    const int gun = save ? save->gunSaveClass.currentGunEquipped : 7;
    const PowerSystemType power =
        save ? PowerFromSave(save->gunSaveClass.currentPowerSystemEquipped) : PowerSystemType::DefaultBullet;
    // The power's numeric value is the index into the template arrays below, so their order must
    // follow the stored values: a stored 2 selects the fire templates.
    const auto kind = static_cast<std::size_t>(power);
    // The hand gun needs two lists, with right-hand bullets in pool1 and left-hand ones in pool2.
    // The early return keeps pool1 from being given the normal template and filled again below.
    if (gun == kHandGunIndex) {
        const engine::TemplateRef* right[] = {
            &default_HandGun_BulletTemplate_Right, &freezy_HandGun_BulletTemplate_Right,
            &fire_HandGun_BulletTemplate_Right, &critical_HandGun_BulletTemplate_Right};
        const engine::TemplateRef* left[] = {
            &default_HandGun_BulletTemplate_Left, &freezy_HandGun_BulletTemplate_Left,
            &fire_HandGun_BulletTemplate_Left, &critical_HandGun_BulletTemplate_Left};
        pool1.templ = *right[kind];
        pool2.templ = *left[kind];
        pool1.Fill(*this, pool_Amount);
        pool2.Fill(*this, pool_Amount);
        return;
    }
    const engine::TemplateRef* normal[] = {&default_BulletTemplate, &freezy_BulletTemplate,
                                           &fire_BulletTemplate, &critical_BulletTemplate};
    // For other guns pool2 is left without a template or copies.
    pool1.templ = *normal[kind];
    pool1.Fill(*this, pool_Amount);
}

void DefaultBulletHitEffectPool::Fields(engine::FieldVisitor& v) {
    v("defaultBulletHitEffect_Template", defaultBulletHitEffect_Template);
    v("pool_Amount", pool_Amount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

void DefaultBulletHitEffectPool::Create() {
    objectList.templ = defaultBulletHitEffect_Template;
    objectList.Fill(*this, pool_Amount);
}

void LazerBulletPooling::Fields(engine::FieldVisitor& v) {
    v("lazerBullet_Normal", lazerBullet_Normal);
    v("lazerBullet_Freezy", lazerBullet_Freezy);
    v("lazerBullet_Fire", lazerBullet_Fire);
    v("lazerBullet_Critical", lazerBullet_Critical);
    v("pool_Amount", pool_Amount, engine::AtLeast(1).AtMost(engine::kMaxPoolSize));
}

// Picks the template by saved power alone, whatever gun is equipped. The array follows the same
// order as in PlayerBulletPooling, so a stored 3 selects the critical template.
void LazerBulletPooling::Create() {
    SaveAndLoad* save = Singleton<SaveAndLoad>::instance();
    const PowerSystemType power =
        save ? PowerFromSave(save->gunSaveClass.currentPowerSystemEquipped) : PowerSystemType::DefaultBullet;
    const engine::TemplateRef* templates[] = {&lazerBullet_Normal, &lazerBullet_Freezy, &lazerBullet_Fire,
                                              &lazerBullet_Critical};
    pool.templ = *templates[static_cast<std::size_t>(power)];
    pool.Fill(*this, pool_Amount);
}

// Runs each time the object is enabled, so a pooled copy that is handed out again starts a new
// wait.
void AutoSetInactive::OnEnable() {
    StartRoutine(SwitchOffLater(delay));
}

// The delay is taken by value, so changing the field during a wait affects only later ones.
engine::Routine AutoSetInactive::SwitchOffLater(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // Turning off the object's own flag is also what makes a copy free again for PooledList::Get.
    object().SetActive(false);
}

}  // namespace game
