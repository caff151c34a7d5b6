// Registration of the player's types under their content names.
#include "player/PlayerTypes.h"

#include "player/BulletTimeController.h"
#include "player/CollisionCheckForSlowTime.h"
#include "player/GunPropertyAsset.h"
#include "player/Guns.h"
#include "player/HelicopterController.h"
#include "player/HelicopterHealth.h"
#include "player/HelicopterPathPointAsigner.h"
#include "player/PlayerAnimatorController.h"
#include "player/PlayerBullet.h"
#include "player/PlayerController.h"
#include "player/PlayerGunSetUp.h"
#include "player/PlayerSkinLoader.h"
#include "player/ShieldBehavior.h"
#include "player/WingRotateCustomDirection.h"

namespace game {

// Binds each class to the string by which content names it, with components and data assets going
// through separate registry calls. The strings are plain text that the compiler does not compare
// with the template argument, so a slip in one still builds. When a class is renamed, keeping its
// string keeps existing content matching.
void RegisterPlayerTypes(engine::Registry& r) {
    r.AddComponentType<PlayerController>("PlayerController");
    r.AddComponentType<HelicopterController>("HelicopterController");
    r.AddComponentType<HelicopterHealth>("HelicopterHealth");
    r.AddComponentType<HelicopterPathPointAsigner>("HelicopterPathPointAsigner");
    r.AddComponentType<WingRotateCustomDirection>("WingRotateCustomDirection");
    r.AddComponentType<ShieldBehavior>("ShieldBehavior");
    // Gun data is registered as assets, not components, so these two need AddAssetType; a new data
    // type for guns belongs with this call.
    r.AddAssetType<GunPropertyAsset>("GunPropertyAsset");
    r.AddAssetType<GunPropertySO>("GunPropertySO");
    r.AddComponentType<GunBaseFunction>("GunBaseFunction");
    r.AddComponentType<Gun1>("Gun1");
    r.AddComponentType<Gun2>("Gun2");
    r.AddComponentType<Gun3>("Gun3");
    r.AddComponentType<Gun4>("Gun4");
    r.AddComponentType<Gun5>("Gun5");
    r.AddComponentType<Gun6>("Gun6");
    // The suffix is part of the registered name, so content that says just "Gun7" does not match
    // this entry.
    r.AddComponentType<Gun7_HandGun>("Gun7_HandGun");
    r.AddComponentType<Gun8>("Gun8");
    r.AddComponentType<Gun9>("Gun9");
    r.AddComponentType<PlayerGunSetUp>("PlayerGunSetUp");
    r.AddComponentType<DefaultBullet>("DefaultBullet");
    r.AddComponentType<DefaultHandGunBullet>("DefaultHandGunBullet");
    r.AddComponentType<CriticalBullet>("CriticalBullet");
    r.AddComponentType<PlayerSkinLoader>("PlayerSkinLoader");
    r.AddComponentType<PlayerAnimatorController>("PlayerAnimatorController");
    r.AddComponentType<CollisionCheckForSlowTime>("CollisionCheckForSlowTime");
    r.AddComponentType<BulletTimeController>("BulletTimeController");
}

}  // namespace game
