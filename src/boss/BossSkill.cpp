// BossSkill: dispatch, facing, throw and grab.
#include "boss/BossSkill.h"

namespace game {

void BossSkill::Fields(engine::FieldVisitor& v) {
    v("bossDataSO", bossDataSO);
}

}  // namespace game
