// Registration of the boss's types under their content names.
#include "boss/BossTypes.h"

#include "boss/BodyPartsHealth.h"
#include "boss/BossAnimatorController.h"
#include "boss/BossBehavior.h"
#include "boss/BossCollisionHandler.h"
#include "boss/BossDataSO.h"
#include "boss/BossHealth.h"
#include "boss/BossSkill.h"
#include "boss/DetachableBodyPart.h"
#include "boss/EnemyGhostController.h"
#include "boss/FreezeMeshEffect.h"
#include "boss/GorvathFeedBack.h"
#include "boss/HeadHealth.h"
#include "boss/HelicopterStunt.h"
#include "boss/HostageAnimationController.h"
#include "boss/HostageController.h"
#include "boss/HostageHealth.h"
#include "boss/MurkvaleEscapeAnimationAndSoundController.h"
#include "boss/SmallEnemyHealth.h"
#include "boss/SmallEnemyWalk.h"
#include "boss/SpecialEventResponser.h"

namespace game {

// Ties each boss class to the text name it is registered under, so the class and its string have
// to be kept in step by hand. A new boss component needs its include above and a line here.
void RegisterBossTypes(engine::Registry& r) {
    // The boss's data is an asset, held by BossSkill through an AssetRef, so it goes through
    // AddAssetType while the rest are components.
    r.AddAssetType<BossDataSO>("BossDataSO");
    r.AddComponentType<BossBehavior>("BossBehavior");
    r.AddComponentType<BossSkill>("BossSkill");
    r.AddComponentType<EnemyGhostController>("EnemyGhostController");
    r.AddComponentType<BossAnimatorController>("BossAnimatorController");
    r.AddComponentType<BossCollisionHandler>("BossCollisionHandler");
    r.AddComponentType<GorvathFeedBack>("GorvathFeedBack");
    r.AddComponentType<SpecialEventResponser>("SpecialEventResponser");
    r.AddComponentType<MurkvaleEscapeAnimationAndSoundController>(
        "MurkvaleEscapeAnimationAndSoundController");
    r.AddComponentType<BossHealth>("BossHealth");
    r.AddComponentType<BodyPartsHealth>("BodyPartsHealth");
    r.AddComponentType<HeadHealth>("HeadHealth");
    // The one entry whose string differs from its class. DetachBodyPart is also the name of the
    // class's method, and C++ doesn't let a class have an ordinary method of its own name. Keep
    // the string when renaming the class, because content refers to the type by it.
    r.AddComponentType<DetachableBodyPart>("DetachBodyPart");
    r.AddComponentType<FreezeMeshEffect>("FreezeMeshEffect");
    r.AddComponentType<SmallEnemyHealth>("SmallEnemyHealth");
    r.AddComponentType<SmallEnemyWalk>("SmallEnemyWalk");
    r.AddComponentType<HostageController>("HostageController");
    r.AddComponentType<HostageHealth>("HostageHealth");
    r.AddComponentType<HostageAnimationController>("HostageAnimationController");
    r.AddComponentType<HelicopterStunt>("HelicopterStunt");
}

}  // namespace game
