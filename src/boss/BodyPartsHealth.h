// BodyPartsHealth: a boss collider that passes every hit on to the boss's one pool of hit points.
#pragma once

#include "boss/BossHealth.h"
#include "core/HitInterfaces.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class BodyPartsHealth : public engine::Component, public ITakeDamage {
public:
    engine::Ref<BossHealth> bossHealth;
    engine::Ref<engine::Collider> collider;

    void OnEnable() override;
    void TakeDamage(float) override { LogHitNotSupported("BodyPartsHealth", "TakeDamage"); }
    float TakeDamageAndReturnValue(float damage) override;
    /// onPlayerWin: the dead boss stops catching shots with its body.
    void TurnOffCollider();

    void StopMoveAndMoveColliderAway() {}
    void SlowEnemyDown() {}
    bool CheckAliveToIncreaseKillCounter() const { return false; }
};

}  // namespace game
