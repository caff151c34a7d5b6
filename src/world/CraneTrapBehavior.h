// CraneTrapBehavior: a crane that falls when the boss walks into it: one blast for small enemies and
// the boss, and the fallen crane shown in place of the standing one.
#pragma once

#include <vector>

#include "platform/effects/EffectSequence.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class CraneTrapBehavior : public engine::Component {
public:
    static constexpr float kReach = 20;
    static constexpr float kSmallEnemyDamage = 1000;
    static constexpr float kBossDamage = 7000;

    engine::Ref<engine::EffectSequence> craneRotate_FB;
    engine::Ref<engine::EffectSequence> explosion_FB;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::SceneObject> root;
    bool hasExplode = false;
    std::vector<engine::Ref<engine::Collider>> colliders;
    bool hasBossTakeDamage = false;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Blast();
};

}  // namespace game
