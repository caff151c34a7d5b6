// The shield and boss-freeze boosters: one bus event per press.
#include "boosters/BoosterShields.h"

#include "core/EventManager.h"

namespace game {

namespace {

using Event = EventManager::EventName;

void Announce(engine::Component& booster, const engine::Ref<engine::EffectSequence>& indicator, Event event) {
    if (engine::EffectSequence* fb = indicator.get()) fb->Play();
    EventManager::TriggerEvent(event);
    booster.object().SetActive(false);
}

}  // namespace

void BoosterShield::OnEnable() {
    Announce(*this, shield_Active_Indicator, Event::onShieldActivated);
}

void BoosterShieldCounterAttack::OnEnable() {
    Announce(*this, shield_Active_Indicator, Event::onShieldCounterAttack_Activated);
}

void BoosterStopBossAction::OnEnable() {
    bossBehavior = BossBehavior::instance();
    EventManager::TriggerEvent(Event::BossImmobilized);
    object().SetActive(false);
}

}  // namespace game
