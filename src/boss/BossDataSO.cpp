// BossDataSO fields, in content order.
#include "boss/BossDataSO.h"

namespace game {

// Ties each tuning value to its content name and sets the range it may take, so that the code
// reading it can rely on positive hit points and move speed and on no negative times or distances.
void BossDataSO::Fields(engine::FieldVisitor& v) {
    v("maxHP", maxHP, engine::Above(0));
    v("baseDamage", baseDamage, engine::AtLeast(0));
    v("actionTime", actionTime, engine::AtLeast(0));
    v("coolDownTime", coolDownTime, engine::AtLeast(0));
    v("throwForce", throwForce, engine::AtLeast(0));
    v("slowTime_CatchPlayer_Duration", slowTime_CatchPlayer_Duration, engine::AtLeast(0));
    // BossSkill multiplies this by 1.5 in escape mode before passing it on, so 40 becomes 60.
    v("slowTime_CatchPlayer_Percentage", slowTime_CatchPlayer_Percentage, engine::Above(0).AtMost(100));
    v("slowTime_ThrowObject_Duration", slowTime_ThrowObject_Duration, engine::AtLeast(0));
    v("slowTime_ThrowObject_Percentage", slowTime_ThrowObject_Percentage, engine::Above(0).AtMost(100));
    v("minDistanceToPerformAttack", minDistanceToPerformAttack, engine::AtLeast(0));
    v("minDistanceToPerformThrowObject", minDistanceToPerformThrowObject, engine::AtLeast(0));
    v("rotateSpeed", rotateSpeed, engine::AtLeast(0));
    v("moveSpeed", moveSpeed, engine::Above(0));
}

}  // namespace game
