// GlassProtectorController: a glass shield that shatters when shot: hidden, its collider off.
#pragma once

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class GlassProtectorController : public engine::Component, public IActiveable {
public:
    engine::Ref<engine::EffectSequence> explosion_FB;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Active() override;

private:
    void FetchParts();
};

}  // namespace game
