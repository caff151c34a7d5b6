// SpikeTrapBehavior: the boss spends the spikes; small enemies lose 100 five times, 0.5 s apart.
#include "world/SpikeTrapBehavior.h"

#include "core/WorldRecord.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace game {

void SpikeTrapBehavior::Fields(engine::FieldVisitor& v) {
    v("spikeTrap_FB", spikeTrap_FB);
    v("spikeTrap_InActive_FB", spikeTrap_InActive_FB);
}

void SpikeTrapBehavior::OnEnable() {
    killCounterController = KillCounterController::instance();
    if (engine::EffectSequence* fb = spikeTrap_FB.get()) fb->Play();
}

void SpikeTrapBehavior::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& struck = other.object();
    // The flag is set on the first boss contact and OnEnable does not clear it, so later boss
    // contacts do nothing, even after re-enabling. Small enemies do not depend on it and still
    // bleed on spent spikes.
    if (struck.CompareTag("Boss") && !isDamagingBoss) {
        WorldRecord::NoteSetOff(*this, SetOffBy::Boss);
        // A boss without a damage receiver takes nothing, yet the spikes are still spent.
        if (ITakeDamage* boss = FindHitInterface<ITakeDamage>(struck))
            boss->TakeDamageAndReturnValue(kBossDamage);
        if (engine::EffectSequence* fb = spikeTrap_FB.get()) fb->Stop();
        if (engine::EffectSequence* fb = spikeTrap_InActive_FB.get()) fb->Play();
        isDamagingBoss = true;
    } else if (struck.CompareTag("Zombie")) {
        if (ITakeDamage* enemy = FindHitInterface<ITakeDamage>(struck))
            StartRoutine(Bleed(engine::Ref<ITakeDamage>(enemy)));
    }
}

// Hits come before the waits, at about 0, 0.5, 1, 1.5 and 2 s, 500 damage in total. Leaving the
// spikes does not stop it, and walking in again starts another run beside the first.
engine::Routine SpikeTrapBehavior::Bleed(engine::Ref<ITakeDamage> receiver) {
    for (int i = 0; i < kBleedHits; ++i) {
        // An enemy destroyed meanwhile reads null and stops bleeding.
        ITakeDamage* enemy = receiver.get();
        if (!enemy) co_return;
        enemy->TakeDamage(kBleedDamage);
        co_await engine::WaitSeconds{kBleedInterval};
    }
}

}  // namespace game
