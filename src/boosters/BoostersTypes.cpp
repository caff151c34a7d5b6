// Registration of the boosters' types under their content names.
#include "boosters/BoostersTypes.h"

#include "boosters/BoosterMainPlaySceneController.h"
#include "boosters/BoosterShields.h"
#include "boosters/BoosterSystemSO.h"

namespace game {

void RegisterBoostersTypes(engine::Registry& r) {
    r.AddAssetType<BoosterSystemSO>("BoosterSystemSO");
    r.AddComponentType<BoosterMainPlaySceneController>("BoosterMainPlaySceneController");
    r.AddComponentType<BoosterShield>("BoosterShield");
    r.AddComponentType<BoosterShieldCounterAttack>("BoosterShieldCounterAttack");
    r.AddComponentType<BoosterStopBossAction>("BoosterStopBossAction");
}

}  // namespace game
