// HelicopterHealth: shields, the counter-attack and the fatal hit.
#include "player/HelicopterHealth.h"

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"

namespace game {

namespace {
using Event = EventManager::EventName;

void PlayIfSet(const engine::Ref<engine::EffectSequence>& effect) {
    if (engine::EffectSequence* sequence = effect.get()) sequence->Play();
}
}  // namespace

void HelicopterHealth::Fields(engine::FieldVisitor& v) {
    v("burningEffect_FB", burningEffect_FB);
    v("fallAction_FB", fallAction_FB);
    v("shieldActive_FB", shieldActive_FB);
    v("counterAttackShieldActive_FB", counterAttackShieldActive_FB);
    v("shieldShow_FB", shieldShow_FB);
    v("counterAttackShieldShow_FB", counterAttackShieldShow_FB);
}

void HelicopterHealth::Methods(engine::MethodTable& m) {
    m("TakeDamage", &HelicopterHealth::TakeDamage);
    m("ActiveShield", &HelicopterHealth::ActiveShield);
    m("ActiveCounterAttackShield", &HelicopterHealth::ActiveCounterAttackShield);
}

// The same two shield methods are also offered by name in Methods, so a shield can go up through
// an event or a direct call. PlayerWon is reachable by name nowhere in that table; it depends on
// this registration.
void HelicopterHealth::Start() {
    EventManager::RegisterEvent(Event::onShieldActivated, this, &HelicopterHealth::ActiveShield);
    EventManager::RegisterEvent(Event::onShieldCounterAttack_Activated, this,
                                &HelicopterHealth::ActiveCounterAttackShield);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &HelicopterHealth::PlayerWon);
}

void HelicopterHealth::ActiveShield() {
    onShieldActive = true;
}

// Both flags are needed: TakeDamage looks at the counter-attack flag after onShieldActive has let
// the hit through, so that flag alone would not stop a fatal hit.
void HelicopterHealth::ActiveCounterAttackShield() {
    onShieldActive = true;
    canDamageBoss_CounterAttackShield = true;
}

void HelicopterHealth::PlayerWon() {
    hasPlayerWon = true;
}

// The amount is ignored, since a hit either loses the level or uses up a shield, however small it
// is. The win test comes first, so a hit after the win costs no shield and plays nothing.
void HelicopterHealth::TakeDamage(float) {
    if (hasPlayerWon) return;
    if (!onShieldActive) {
        PlayIfSet(fallAction_FB);
        PlayIfSet(burningEffect_FB);
        EventManager::TriggerEvent(Event::onPlayerLose);
        return;
    }
    if (canDamageBoss_CounterAttackShield) {
        // The boss receives the fixed kCounterAttackDamage, not the amount of the incoming hit.
        // Without a boss or a damage receiver on it, the shield is spent all the same.
        PlayIfSet(counterAttackShieldActive_FB);
        // The boss's damage intake sits on the scheduler's object.
        if (BossBehavior* boss = BossBehavior::instance())
            if (ITakeDamage* bossHealth = boss->object().GetComponent<ITakeDamage>())
                bossHealth->TakeDamageAndReturnValue(kCounterAttackDamage);
        canDamageBoss_CounterAttackShield = false;
    } else {
        PlayIfSet(shieldActive_FB);
    }
    // Either shield absorbs one hit. Unless it is raised again, the next call takes the losing
    // branch above.
    onShieldActive = false;
}

float HelicopterHealth::TakeDamageAndReturnValue(float damage) {
    return damage;
}

}  // namespace game
