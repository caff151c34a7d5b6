// BossDataSO fields, in content order.
#include "boss/BossDataSO.h"

namespace game {

void BossDataSO::Fields(engine::FieldVisitor& v) {
    v("maxHP", maxHP);
    v("baseDamage", baseDamage);
    v("actionTime", actionTime);
    v("coolDownTime", coolDownTime);
    v("throwForce", throwForce);
    v("slowTime_CatchPlayer_Duration", slowTime_CatchPlayer_Duration);
    v("slowTime_CatchPlayer_Percentage", slowTime_CatchPlayer_Percentage);
    v("slowTime_ThrowObject_Duration", slowTime_ThrowObject_Duration);
    v("slowTime_ThrowObject_Percentage", slowTime_ThrowObject_Percentage);
    v("minDistanceToPerformAttack", minDistanceToPerformAttack);
    v("minDistanceToPerformThrowObject", minDistanceToPerformThrowObject);
    v("rotateSpeed", rotateSpeed);
    v("moveSpeed", moveSpeed);
}

}  // namespace game
