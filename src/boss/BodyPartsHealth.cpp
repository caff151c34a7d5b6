// BodyPartsHealth: hits passed on one to one; the body's colliders go off at the win.
#include "boss/BodyPartsHealth.h"

#include "core/EventManager.h"

namespace game {

using Event = EventManager::EventName;

void BodyPartsHealth::OnEnable() {
    bossHealth = Singleton<BossHealth>::instance();
    collider = GetComponent<engine::Collider>();
    EventManager::RegisterEvent(Event::onPlayerWin, this, &BodyPartsHealth::TurnOffCollider);
}

float BodyPartsHealth::TakeDamageAndReturnValue(float damage) {
    if (!bossHealth) bossHealth = Singleton<BossHealth>::instance();
    BossHealth* health = bossHealth.get();
    return health ? health->TakeDamageAndReturnValue(damage) : damage;
}

void BodyPartsHealth::TurnOffCollider() {
    if (engine::Collider* own = collider.get()) own->SetEnabled(false);
}

}  // namespace game
