// HelicopterHealth: the helicopter's damage intake; an unshielded hit loses the level.
#pragma once

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class HelicopterHealth : public engine::Component, public ITakeDamage {
public:
    static constexpr float kCounterAttackDamage = 7000;

    engine::Ref<engine::EffectSequence> burningEffect_FB;
    engine::Ref<engine::EffectSequence> fallAction_FB;
    engine::Ref<engine::EffectSequence> shieldActive_FB;
    engine::Ref<engine::EffectSequence> counterAttackShieldActive_FB;
    // Shown by the shield boosters when the shield goes up; the two hit sequences above take it down.
    engine::Ref<engine::EffectSequence> shieldShow_FB;
    engine::Ref<engine::EffectSequence> counterAttackShieldShow_FB;
    bool onShieldActive = false;
    bool canDamageBoss_CounterAttackShield = false;
    bool hasPlayerWon = false;  // a late hit must not put a loss over a win

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;

    void TakeDamage(float damage) override;
    float TakeDamageAndReturnValue(float damage) override;

    void ActiveShield();
    void ActiveCounterAttackShield();
    void PlayerWon();
};

}  // namespace game
