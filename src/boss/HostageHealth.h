// HostageHealth: the escape hostage's damage intake; an unshielded hit loses the level.
#pragma once

#include "core/HitInterfaces.h"
#include "core/Singleton.h"
#include "platform/anim/Animator.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Ref.h"

namespace game {

class HostageController;

class HostageHealth : public Singleton<HostageHealth>, public ITakeDamage {
public:
    static constexpr float kCounterAttackDamage = 7000;

    engine::Ref<engine::EffectSequence> normalShield_Active_FB;
    engine::Ref<engine::EffectSequence> counterAttackShield_Active_FB;
    engine::Ref<engine::Animator> anim;
    engine::Ref<HostageController> hostageController;
    bool canTakeDamage = false;  // no shield is up
    bool canDamageBoss_CounterAttackShield = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    /// Any amount loses the level unless a shield takes the hit.
    void TakeDamage(float damage) override;
    float TakeDamageAndReturnValue(float damage) override { return damage; }

    void ActiveShield();
    void ActiveCounterAttackShield();
};

}  // namespace game
