// BossDataSO: the boss's tuning values, read by the boss, the hostage and the helicopter.
#pragma once

#include "platform/scene/DataAsset.h"

namespace game {

class BossDataSO : public engine::DataAsset {
public:
    float maxHP = 0;
    float baseDamage = 0;
    float actionTime = 0;
    float coolDownTime = 0;
    float throwForce = 0;
    float slowTime_CatchPlayer_Duration = 0;
    float slowTime_CatchPlayer_Percentage = 0;
    float slowTime_ThrowObject_Duration = 0;
    float slowTime_ThrowObject_Percentage = 0;
    float minDistanceToPerformAttack = 0;
    float minDistanceToPerformThrowObject = 0;
    float rotateSpeed = 0;
    float moveSpeed = 0;

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace game
