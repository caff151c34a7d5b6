// ExplosiveObjectBehavior: a throwable or level object that blows up when shot, heavily damaging
// what it finds nearby and setting off one explosive neighbour, and that hurts the helicopter it
// flies into; the boss's gravity ball is one too.
#pragma once

#include <vector>

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "player/HelicopterController.h"

namespace game {

class ExplosiveObjectBehavior : public engine::Component, public IExplodeable {
public:
    static constexpr float kDamage = 7000;
    static constexpr float kHelicopterDamage = 100;
    static constexpr float kLifeWithoutShot = 8;
    static constexpr float kSpentAfterExplosion = 2;
    static constexpr float kSpentAfterCrash = 3;
    static constexpr float kSpentAfterWin = 6;

    bool isGravityBall = false;
    bool canCountTime = true;
    engine::Ref<engine::EffectSequence> getHit_FB;
    engine::Ref<engine::EffectSequence> explode_FB;
    engine::Ref<engine::EffectSequence> hitHelicopter_FB;
    int radius = 20;
    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Ref<HelicopterController> helicopterController;
    bool canGetDamage = false;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::Rigidbody> rb;
    bool hasExplode = false;
    int layerMask = 4096;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Explodes at most once per life; returns 7000 in every case.
    float ActiveExplosion() override;
    /// onPlayerWin: the object blows up and goes.
    void EndMissionHandle();
    /// BossImmobilized: the object stops where it is.
    void StopMove();
    /// Ends the camera's turn toward a target at once, switches the object off `time` s later.
    engine::Routine SetInActive(float time);

private:
    void Hide();
    void SetOffOneNeighbour();
    void DamageOneReceiver();
};

}  // namespace game
