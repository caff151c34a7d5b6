// ExplosiveTrapBehavior: 7000 to the boss per shot while its collider is on.
#include "world/ExplosiveTrapBehavior.h"

#include "boss/BossHealth.h"
#include "core/WorldRecord.h"
#include "platform/scene/Fields.h"

namespace game {

// boxCollider is not visited, since OnEnable looks it up itself.
void ExplosiveTrapBehavior::Fields(engine::FieldVisitor& v) {
    v("explode_FB", explode_FB);
}

// Re-enabling the object re-arms a trap whose box was switched off by an earlier shot.
void ExplosiveTrapBehavior::OnEnable() {
    boxCollider = GetComponent<engine::BoxCollider>();
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(true);
}

float ExplosiveTrapBehavior::ActiveExplosion() {
    WorldRecord::NoteSetOff(*this);
    if (engine::EffectSequence* fb = explode_FB.get()) fb->Play();
    // Only a shot that finds a boss spends the trap; with none, the effect still plays and 7000 is
    // returned, but the box stays on.
    if (BossHealth* boss = BossHealth::instance()) {
        boss->TakeDamageAndReturnValue(kDamage);
        if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
    }
    return kDamage;
}

}  // namespace game
