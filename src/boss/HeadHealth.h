// HeadHealth: the boss's weak point: small hits count triple, and while a grab has armed it a hit
// breaks the grab with a heavy blow.
#pragma once

#include "boss/BossHealth.h"
#include "core/HitInterfaces.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class HeadHealth : public engine::Component, public ITakeDamage {
public:
    static constexpr float kMultipliedUpTo = 1300;
    static constexpr float kMultiplier = 3;
    static constexpr float kGrabBreakDamage = 7000;

    engine::Ref<BossHealth> mainHealth;
    bool canTargetBossHead = false;
    engine::Ref<engine::ParticleEmitter> targetParticle;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void TakeDamage(float) override { LogHitNotSupported("HeadHealth", "TakeDamage"); }
    float TakeDamageAndReturnValue(float damage) override;
    /// onBossGrabPlayer: the head becomes the weak point.
    void ChangeStateToCanTakeDamage();
    /// onBossGetHit: back to normal.
    void ChangeStateToNormalCondition();

    void StopMoveAndMoveColliderAway() {}
    void SlowEnemyDown() {}
    void BurnEnemyDown(float) {}
    bool CheckAliveToIncreaseKillCounter() const { return false; }

private:
    float Deal(float damage);
};

}  // namespace game
