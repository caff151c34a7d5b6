// EnemyGhostController: the boss's skull ghost missile: rises, homes on the player, and can be shot
// back into the boss.
#pragma once

#include "core/HitInterfaces.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

namespace game {

class BossBehavior;
class HelicopterController;

class EnemyGhostController : public engine::Component, public IActiveable {
public:
    static constexpr float kHitBossDamage = 500;
    static constexpr float kHitPlayerDamage = 100;
    static constexpr float kHomingSeconds = 8;

    engine::Ref<HelicopterController> helicopterController;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<BossBehavior> bossBehavior;
    float missileSpeed = 20;
    float originalSpeed = 20;
    float missileTurnSpeed = 120;  // degrees per second
    engine::Ref<engine::EffectSequence> playerHit_Effect;
    engine::Ref<engine::EffectSequence> hitBoss_Effect;
    engine::Ref<engine::MeshRenderer> skinMeshRenderer;
    engine::Ref<engine::BoxCollider> boxCollider;
    float elapsedTime = 0;
    float goStraightTime = 2;
    engine::Vec3 direction{0.0f};
    engine::Quat lookRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float timer = 0;
    bool hasChangeTarget = false;
    engine::Ref<engine::SceneObject> target;
    bool hasExploded = false;  // an exploded ghost has nothing left to do

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The ghost is shot: it spins, backs away from the boss and flies into it.
    void Active() override;
    /// Freeze, win or loss: the ghost explodes where it is.
    void StopMove();

private:
    engine::Routine FlightRoutine();
    engine::Routine SwitchOffRoutine();
    void TurnAndMove(engine::Vec3 aimPoint, bool hasAim, float dt);
    void BackOff();
    void BreakUp();
    void Explode();
};

}  // namespace game
