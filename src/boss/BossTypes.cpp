// Registration of the boss's types under their content names.
#include "boss/BossTypes.h"

#include "boss/BossBehavior.h"
#include "boss/BossDataSO.h"
#include "boss/BossSkill.h"
#include "boss/EnemyGhostController.h"

namespace game {

void RegisterBossTypes(engine::Registry& r) {
    r.AddAssetType<BossDataSO>("BossDataSO");
    r.AddComponentType<BossBehavior>("BossBehavior");
    r.AddComponentType<BossSkill>("BossSkill");
    r.AddComponentType<EnemyGhostController>("EnemyGhostController");
}

}  // namespace game
