// SpikeTrapBehavior: spikes that hurt the boss once and make every small enemy that walks in bleed.
#pragma once

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/hud/KillCounterController.h"

namespace game {

class SpikeTrapBehavior : public engine::Component {
public:
    static constexpr float kBossDamage = 3500;
    static constexpr float kBleedDamage = 100;
    static constexpr int kBleedHits = 5;
    static constexpr float kBleedInterval = 0.5f;

    engine::Ref<engine::EffectSequence> spikeTrap_FB;
    engine::Ref<engine::EffectSequence> spikeTrap_InActive_FB;
    bool isDamagingBoss = false;
    engine::Ref<KillCounterController> killCounterController;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    // Each bleeding enemy keeps its own receiver, so several bleed side by side.
    engine::Routine Bleed(engine::Ref<ITakeDamage> receiver);
};

}  // namespace game
