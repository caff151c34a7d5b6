// HeadHealth: the multiplier, the armed head and the grab break.
#include "boss/HeadHealth.h"

#include "core/EventManager.h"

namespace game {

using Event = EventManager::EventName;

// Scales hits on the boss's head and passes them to the shared BossHealth. A grab event arms the
// head and lights its particle; the next hit of at most 1300, or onBossGetHit, disarms it again.
void HeadHealth::Fields(engine::FieldVisitor& v) {
    v("targetParticle", targetParticle);
}

void HeadHealth::OnEnable() {
    mainHealth = Singleton<BossHealth>::instance();
    EventManager::RegisterEvent(Event::onBossGrabPlayer, this, &HeadHealth::ChangeStateToCanTakeDamage);
    EventManager::RegisterEvent(Event::onBossGetHit, this, &HeadHealth::ChangeStateToNormalCondition);
}

void HeadHealth::ChangeStateToCanTakeDamage() {
    if (targetParticle) targetParticle->Play();
    canTargetBossHead = true;
}

void HeadHealth::ChangeStateToNormalCondition() {
    if (targetParticle) targetParticle->Stop();
    canTargetBossHead = false;
}

float HeadHealth::Deal(float damage) {
    if (!mainHealth) mainHealth = Singleton<BossHealth>::instance();
    if (BossHealth* health = mainHealth.get()) health->TakeDamageAndReturnValue(damage);
    return damage;
}

float HeadHealth::TakeDamageAndReturnValue(float damage) {
    // The limit is inclusive: 1300 deals 3900, while 1301 deals 1301. A hit above it also bypasses
    // the grab break, so an armed head stays armed.
    if (damage > kMultipliedUpTo) return Deal(damage);
    if (canTargetBossHead) {
        EventManager::TriggerEvent(Event::onStopBossGrabPlayer);
        if (targetParticle) targetParticle->Stop();
        // The fixed 7000 replaces the tripled hit: a 100 damage shot deals 7000 but reports 300 to
        // the caller.
        Deal(kGrabBreakDamage);
        canTargetBossHead = false;
        return damage * kMultiplier;
    }
    Deal(damage * kMultiplier);
    return damage * kMultiplier;
}

}  // namespace game
