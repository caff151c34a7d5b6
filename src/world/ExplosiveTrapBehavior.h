// ExplosiveTrapBehavior: a shootable charge that deals heavy damage to the boss wherever it stands,
// then takes its collider out of reach until it is switched on again.
#pragma once

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class ExplosiveTrapBehavior : public engine::Component, public IExplodeable {
public:
    static constexpr float kDamage = 7000;

    engine::Ref<engine::EffectSequence> explode_FB;
    engine::Ref<engine::BoxCollider> boxCollider;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    /// Returns 7000 in every case.
    float ActiveExplosion() override;
};

}  // namespace game
