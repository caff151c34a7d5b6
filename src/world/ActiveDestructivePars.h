// ActiveDestructivePars: an intact prop or building that swaps to its broken version on contact with
// the boss, a trap or (for buildings) a thrown object.
#pragma once

#include "platform/effects/EffectSequence.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class ActiveDestructivePars : public engine::Component {
public:
    engine::Ref<engine::SceneObject> root_DestruciveObject;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Shows the broken version and hides the intact one (renderer and box collider off).
    virtual void SelfDestruct();

protected:
    virtual bool BreaksOnCollision(const engine::SceneObject& other) const;
    virtual bool BreaksOnTrigger(const engine::SceneObject& other) const;
    void Swap();
};

class ActiveDestructivePars_EXPLODEBUILDING : public ActiveDestructivePars {
public:
    engine::Ref<engine::EffectSequence> Explosion_FB;

    void Fields(engine::FieldVisitor& v) override;
    void SelfDestruct() override;

protected:
    bool BreaksOnCollision(const engine::SceneObject& other) const override;
    bool BreaksOnTrigger(const engine::SceneObject& other) const override;
};

}  // namespace game
