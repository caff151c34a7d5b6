// HostageHealth: shields shared with the helicopter, the counter-attack and the fatal hit.
#include "boss/HostageHealth.h"

#include "boss/BossHealth.h"
#include "boss/HostageController.h"
#include "core/EventManager.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"

namespace game {

using Event = EventManager::EventName;

// Decides whether a hit on the hostage loses the level or uses up a shield. The shield events
// clear canTakeDamage, and the counter-attack one also arms a strike at the boss; TakeDamage reads
// both flags and then drops the shield.
void HostageHealth::Fields(engine::FieldVisitor& v) {
    v("normalShield_Active_FB", normalShield_Active_FB);
    v("counterAttackShield_Active_FB", counterAttackShield_Active_FB);
    v("anim", anim);
    v("hostageController", hostageController);
}

void HostageHealth::Methods(engine::MethodTable& m) {
    m("TakeDamage", &HostageHealth::TakeDamage);
    m("ActiveShield", &HostageHealth::ActiveShield);
    m("ActiveCounterAttackShield", &HostageHealth::ActiveCounterAttackShield);
}

void HostageHealth::OnEnable() {
    canTakeDamage = true;
    EventManager::RegisterEvent(Event::onShieldActivated, this, &HostageHealth::ActiveShield);
    EventManager::RegisterEvent(Event::onShieldCounterAttack_Activated, this,
                                &HostageHealth::ActiveCounterAttackShield);
}

void HostageHealth::ActiveShield() {
    canTakeDamage = false;
}

void HostageHealth::ActiveCounterAttackShield() {
    // Shields don't stack: raising one twice before a hit still absorbs a single hit.
    canTakeDamage = false;
    canDamageBoss_CounterAttackShield = true;
}

void HostageHealth::TakeDamage(float) {
    if (canTakeDamage) {
        EventManager::TriggerEvent(Event::onPlayerLose);
        return;
    }
    // Checked ahead of the normal shield, so a normal shield raised over an unspent counter-attack
    // one still answers with 7000 damage.
    if (canDamageBoss_CounterAttackShield) {
        if (BossHealth* boss = Singleton<BossHealth>::instance())
            boss->TakeDamageAndReturnValue(kCounterAttackDamage);
        if (counterAttackShield_Active_FB) counterAttackShield_Active_FB->Play();
        canDamageBoss_CounterAttackShield = false;
    } else if (normalShield_Active_FB) {
        normalShield_Active_FB->Play();
    }
    // With one shield up, the first hit ends here and the second raises onPlayerLose.
    canTakeDamage = true;  // a shield takes one hit
}

}  // namespace game
