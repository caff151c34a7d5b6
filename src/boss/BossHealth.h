// BossHealth: the boss's one pool of hit points, its death and the level's win.
#pragma once

#include "boss/BossAnimatorController.h"
#include "boss/BossDataSO.h"
#include "core/HitInterfaces.h"
#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ProgressBar.h"
#include "ui/hud/HealthBarController.h"

namespace game {

class BossHealth : public Singleton<BossHealth>, public ITakeDamage {
public:
    static constexpr float kHeavyHit = 1000;

    engine::Ref<engine::ProgressBar> progressBar;
    engine::Ref<engine::EffectSequence> getNormalHit_FB;
    engine::Ref<engine::EffectSequence> getHeavyDamage_FB;
    engine::Ref<engine::EffectSequence> death_FB;
    engine::Ref<BossAnimatorController> animationController;
    engine::Ref<HealthBarController> healthBarController;
    engine::AssetRef<BossDataSO> bossDataSO;
    float maxHP = 0;
    float currentHP = 0;
    bool hasPlayDeathFB = false;
    bool canTakeDamage = false;
    float HP_Percentage = 0;
    float healAmountTarget = 0;
    float currentHealAmount = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

    /// Does nothing: the boss loses hit points only through TakeDamageAndReturnValue.
    void TakeDamage(float) override {}
    /// Lowers the hit points once the level is ready; returns the amount unchanged.
    float TakeDamageAndReturnValue(float damage) override;

    /// onGameReady: opens the damage gate.
    void CanTakeDamageFunction();
    /// Heals a tenth of the missing hit points, 200 a second (nothing calls it).
    void Healing();

    void StopMoveAndMoveColliderAway() {}
    void SlowEnemyDown() {}
    void BurnEnemyDown(float) {}
    bool CheckAliveToIncreaseKillCounter() const { return currentHP <= 0; }

private:
    /// onPlayerLose: a level already lost can no longer be won by damage still in flight.
    void CloseGateOnLoss();
    void RememberWin() { levelWon_ = true; }
    void Die();
    void ShowHealth();
    engine::Routine HealRoutine();

    bool levelWon_ = false;
    bool levelLost_ = false;
};

}  // namespace game
