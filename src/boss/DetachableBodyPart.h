// DetachableBodyPart (content name "DetachBodyPart"): a boss part that breaks away and falls when
// a default bullet hits it.
#pragma once

#include <vector>

#include "core/HitInterfaces.h"
#include "platform/anim/Animator.h"
#include "platform/math/Types.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

// The class cannot carry the name of its own operation, so it takes another in code.
class DetachableBodyPart : public engine::Component, public IDetachable {
public:
    static constexpr float kBreakDelay = 0.3f;
    static constexpr float kRecoverDelay = 2;
    static constexpr float kRecoveredAnimatorSpeed = 0.7f;

    engine::Ref<engine::Rigidbody> body;
    engine::Vec3 originalLocalPos{0.0f};
    engine::Ref<engine::SceneObject> originalParent;
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::ParticleEmitter>> explode_Effect;
    engine::Ref<engine::ParticleEmitter> fog_Efect;
    bool hasExplode = false;
    bool canAddTorque = true;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    /// Pauses the named animator and flings the part off; every call starts its own drop.
    void DetachBodyPart() override;

private:
    void Record();
    void PlayExplosions();
    engine::Routine Drop();
    bool recorded_ = false;
};

}  // namespace game
