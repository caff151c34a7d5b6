// The shield and boss-freeze boosters: one bus event per press.
#include "boosters/BoosterShields.h"

#include "core/EventManager.h"
#include "player/HelicopterController.h"
#include "player/HelicopterHealth.h"

namespace game {

namespace {

using Event = EventManager::EventName;

// The bubble belongs to the helicopter, which the slot bar's content cannot name: an indicator left
// unset is taken from the scene's helicopter when the booster runs.
HelicopterHealth* SceneHelicopterHealth() {
    HelicopterController* helicopter = HelicopterController::instance();
    return helicopter ? helicopter->object().GetComponent<HelicopterHealth>() : nullptr;
}

void Announce(engine::Component& booster, const engine::Ref<engine::EffectSequence>& indicator, Event event) {
    if (engine::EffectSequence* fb = indicator.get()) fb->Play();
    EventManager::TriggerEvent(event);
    booster.object().SetActive(false);
}

}  // namespace

void BoosterShield::OnEnable() {
    if (!shield_Active_Indicator)
        if (HelicopterHealth* health = SceneHelicopterHealth())
            shield_Active_Indicator = health->shieldShow_FB;
    Announce(*this, shield_Active_Indicator, Event::onShieldActivated);
}

void BoosterShieldCounterAttack::OnEnable() {
    if (!shield_Active_Indicator)
        if (HelicopterHealth* health = SceneHelicopterHealth())
            shield_Active_Indicator = health->counterAttackShieldShow_FB;
    Announce(*this, shield_Active_Indicator, Event::onShieldCounterAttack_Activated);
}

void BoosterStopBossAction::OnEnable() {
    bossBehavior = BossBehavior::instance();
    EventManager::TriggerEvent(Event::BossImmobilized);
    object().SetActive(false);
}

}  // namespace game
