// BossHealth: damage gate, hit feedbacks, the one death and the health bar.
#include "boss/BossHealth.h"

#include "core/EventManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "ui/hud/KillCounterController.h"

namespace game {

using Event = EventManager::EventName;

// Holds the boss's hit points from the first hit to the win. Damage counts once onGameReady has
// opened the gate; TakeDamageAndReturnValue then lowers the points, picks the hit reaction or
// calls Die, and refreshes the bar. Die announces onPlayerWin itself, while a loss that arrives
// first shuts the gate for good, so a level ends as either won or lost.
void BossHealth::Fields(engine::FieldVisitor& v) {
    v("progressBar", progressBar);
    v("getNormalHit_FB", getNormalHit_FB);
    v("getHeavyDamage_FB", getHeavyDamage_FB);
    v("death_FB", death_FB);
    v("animationController", animationController);
    v("bossDataSO", bossDataSO);
}

void BossHealth::Methods(engine::MethodTable& m) {
    m("CanTakeDamageFunction", &BossHealth::CanTakeDamageFunction);
    m("Healing", &BossHealth::Healing);
}

void BossHealth::Validate(const engine::ContentCheck& check) const {
    if (!bossDataSO) check.Fail("bossDataSO", "the boss needs its tuning data for its hit points");
}

void BossHealth::OnEnable() {
    EventManager::RegisterEvent(Event::onGameReady, this, &BossHealth::CanTakeDamageFunction);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &BossHealth::RememberWin);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &BossHealth::CloseGateOnLoss);
    healthBarController = Singleton<HealthBarController>::instance();
    // A boss without a bar of its own keeps the scene's bar.
    if (HealthBarController* bar = healthBarController.get(); bar && progressBar)
        bar->TargetProgressBar = progressBar;
    if (!animationController) animationController = GetComponent<BossAnimatorController>();
    maxHP = currentHP = bossDataSO ? bossDataSO->maxHP : 0;
}

void BossHealth::CanTakeDamageFunction() {
    // A ready event that comes after the loss must not reopen the gate.
    if (!levelLost_) canTakeDamage = true;
}

void BossHealth::CloseGateOnLoss() {
    if (levelWon_) return;  // the win came first and stands
    levelLost_ = true;
    canTakeDamage = false;
}

float BossHealth::TakeDamageAndReturnValue(float damage) {
    // The full amount goes back even when nothing was lost, so callers can't read from the result
    // whether the hit counted.
    if (!canTakeDamage) return damage;
    currentHP -= damage;
    HP_Percentage = maxHP > 0 ? currentHP * 100 / maxHP : 0;
    if (currentHP > 0) {
        // A hit of 1000 or more that the boss survives adds the heavy feedback and the GetHit
        // state to the normal feedback; one of 999 plays the normal feedback alone.
        if (damage >= kHeavyHit) {
            if (getHeavyDamage_FB) getHeavyDamage_FB->Play();
            if (animationController) animationController->ChangeState(BossStateEnum::GetHit);
        }
        if (getNormalHit_FB) getNormalHit_FB->Play();
    } else if (!hasPlayDeathFB) {
        Die();
    }
    ShowHealth();
    return damage;
}

void BossHealth::Die() {
    if (KillCounterController* counter = Singleton<KillCounterController>::instance())
        ++counter->bossKillCount;
    if (death_FB) death_FB->Play();
    if (animationController) animationController->ChangeState(BossStateEnum::Dead);
    hasPlayDeathFB = true;  // before the win's handlers run, so none of them can kill twice
    EventManager::TriggerEvent(Event::onPlayerWin);
    // The killing hit may go below zero: 300 points minus 1000 leaves -700. Setting zero here,
    // before the caller runs ShowHealth, keeps a negative value off the bar.
    currentHP = 0;
}

void BossHealth::ShowHealth() {
    if (!healthBarController) healthBarController = Singleton<HealthBarController>::instance();
    if (HealthBarController* bar = healthBarController.get()) bar->UpdateHealthBar(currentHP, maxHP);
}

void BossHealth::Healing() {
    // With a maximum of 10000 and 4000 points left, 6000 are missing and the target is 600.
    healAmountTarget = ((bossDataSO ? bossDataSO->maxHP : maxHP) - currentHP) * 10 / 100;
    StartRoutine(HealRoutine());
}

engine::Routine BossHealth::HealRoutine() {
    // The hit points are tested again after each one-second wait, so healing stops once the boss
    // is dead.
    while (currentHealAmount <= healAmountTarget && currentHP > 0) {
        currentHP += 200;
        currentHealAmount += 200;
        ShowHealth();
        co_await engine::WaitSeconds{1};
    }
}

}  // namespace game
