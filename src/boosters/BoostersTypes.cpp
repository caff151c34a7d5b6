// Registration of the boosters' types under their content names.
#include "boosters/BoostersTypes.h"

#include "boosters/AllyAircraft.h"
#include "boosters/BoosterBaseFunction.h"
#include "boosters/BoosterBombs.h"
#include "boosters/BoosterMainPlaySceneController.h"
#include "boosters/BoosterShields.h"
#include "boosters/BoosterSystemSO.h"
#include "boosters/HommingMissle.h"
#include "boosters/LazerBeamCollisionCheck.h"
#include "boosters/StrikeBoosters.h"

namespace game {

// Binds each booster type to the string it is registered under: one data asset through
// AddAssetType, then the components through AddComponentType. The string is a literal separate
// from the template argument, so renaming a C++ class leaves its registered name alone, while
// editing the string changes that name even though the class still compiles. A new booster class
// needs its header included above and a line here. The shared base StrikeBooster has no entry,
// since only the concrete strikes deriving from it are registered.
void RegisterBoostersTypes(engine::Registry& r) {
    r.AddAssetType<BoosterSystemSO>("BoosterSystemSO");
    r.AddComponentType<BoosterMainPlaySceneController>("BoosterMainPlaySceneController");
    r.AddComponentType<BoosterShield>("BoosterShield");
    r.AddComponentType<BoosterShieldCounterAttack>("BoosterShieldCounterAttack");
    r.AddComponentType<BoosterStopBossAction>("BoosterStopBossAction");
    r.AddComponentType<B52BulletCheckCollision>("B52BulletCheckCollision");
    r.AddComponentType<AllyBombCollisionCheck>("AllyBombCollisionCheck");
    r.AddComponentType<BazookaBulletCheckCollision>("BazookaBulletCheckCollision");
    r.AddComponentType<LazerBeamCollisionCheck>("LazerBeamCollisionCheck");
    r.AddComponentType<HommingMissle>("HommingMissle");
    r.AddComponentType<BoosterB52>("BoosterB52");
    r.AddComponentType<BoosterBazooka>("BoosterBazooka");
    r.AddComponentType<BoosterLazerBeam>("BoosterLazerBeam");
    r.AddComponentType<BoosterBulletHell>("BoosterBulletHell");
    r.AddComponentType<BoosterNuclearBomb>("BoosterNuclearBomb");
    r.AddComponentType<BoosterAllyHelicopterBomb>("BoosterAllyHelicopterBomb");
    r.AddComponentType<AllyPlaneBombController>("AllyPlaneBombController");
    r.AddComponentType<B52Launcher>("B52Launcher");
    r.AddComponentType<BazookaLauncher>("BazookaLauncher");
}

}  // namespace game
