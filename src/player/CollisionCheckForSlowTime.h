// CollisionCheckForSlowTime: a trigger zone that runs the game at one fifth of its speed while a
// "Zombie" is inside, and makes the first one that ever enters it twice as fast.
#pragma once

#include "core/Singleton.h"

namespace game {

class CollisionCheckForSlowTime : public Singleton<CollisionCheckForSlowTime> {
public:
    static constexpr float kSlowTimeScale = 0.2f;
    static constexpr float kSlowFixedStepPerScale = 0.01f;
    static constexpr float kNormalFixedStep = 0.02f;
    static constexpr float kEntrantSpeedUp = 2;

    bool canIncreaseSpeed = true;
    bool canSlowTime = false;
    int enemyInsideCollider = 0;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;
};

}  // namespace game
