// Registration of the game core's types under their content names.
#include "core/CoreTypes.h"

#include "core/GameManager.h"
#include "core/KeyedPools.h"
#include "core/LevelSpawnController.h"
#include "core/ObjectPoolingManager.h"
#include "core/PurposePools.h"
#include "core/SaveAndLoad.h"
#include "core/TimeController.h"

namespace game {

// The strings are the names content uses. A C++ class can be renamed freely, but changing its
// string cuts off content that still uses the old one. A new core type needs its own line here
// before content can name it.
void RegisterCoreTypes(engine::Registry& r) {
    r.AddComponentType<SaveAndLoad>("SaveAndLoad");
    // Data assets go through AddAssetType, while types that sit on scene objects go through
    // AddComponentType; the two kinds are mixed in this list, so check which one a new type needs.
    r.AddAssetType<SaveDataAsset>("SaveDataAsset");
    r.AddAssetType<LevelInfoSO>("LevelInfoSO");
    r.AddAssetType<DecorativeObjectDataSO>("DecorativeObjectDataSO");
    r.AddComponentType<LevelSpawnController>("LevelSpawnController");
    r.AddComponentType<GameManager>("GameManager");
    r.AddComponentType<PooledObject>("PooledObject");
    r.AddComponentType<ObjectPoolingManager>("ObjectPoolingManager");
    r.AddAssetType<ObjectPoolingSO>("ObjectPoolingSO");
    r.AddComponentType<BulletHitEffectPool>("BulletHitEffectPool");
    r.AddComponentType<SmokeExplosionEffectPool>("SmokeExplosionEffectPool");
    r.AddComponentType<BoosterBulletPool>("BoosterBulletPool");
    r.AddComponentType<PlayerBulletPooling>("PlayerBulletPooling");
    r.AddComponentType<DefaultBulletHitEffectPool>("DefaultBulletHitEffectPool");
    r.AddComponentType<LazerBulletPooling>("LazerBulletPooling");
    r.AddComponentType<AutoSetInactive>("AutoSetInactive");
    r.AddComponentType<TimeController>("TimeController");
    r.AddComponentType<AudioSourcePooling>("AudioSourcePooling");
    r.AddComponentType<BulletPooling>("BulletPooling");
    r.AddComponentType<EffectPool>("EffectPool");
    r.AddComponentType<EnemyBulletPool>("EnemyBulletPool");
    r.AddComponentType<EnemyPool>("EnemyPool");

    // Without these a scene loads but nothing in it ever starts.
    for (const char* type : {"GameManager", "LevelSpawnController", "PlayerController"})
        r.RequireInScene("Main Play Scene", type);
    // The rule holds just the type's name, and this function does not register MenuSceneManager
    // itself. Nothing ties the string to the class at compile time, so a renamed type must be
    // changed here by hand.
    r.RequireInScene("Menu Scene", "MenuSceneManager");
    r.RequireInScene("Menu Scene", "SaveAndLoad");  // else no progress is ever written
}

}  // namespace game
