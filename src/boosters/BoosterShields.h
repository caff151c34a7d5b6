// The boosters that fire nothing: the two shields and the boss freeze announce themselves on the
// play bus within the press and switch their activation object off again.
#pragma once

#include "boss/BossBehavior.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Component.h"

namespace game {

class BoosterShield : public engine::Component {
public:
    engine::Ref<engine::EffectSequence> shield_Active_Indicator;
    void Fields(engine::FieldVisitor& v) override { v("shield_Active_Indicator", shield_Active_Indicator); }
    void OnEnable() override;
};

class BoosterShieldCounterAttack : public engine::Component {
public:
    engine::Ref<engine::EffectSequence> shield_Active_Indicator;
    void Fields(engine::FieldVisitor& v) override { v("shield_Active_Indicator", shield_Active_Indicator); }
    void OnEnable() override;
};

class BoosterStopBossAction : public engine::Component {
public:
    engine::Ref<BossBehavior> bossBehavior;
    void OnEnable() override;
};

}  // namespace game
