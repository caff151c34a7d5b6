// SmallEnemyHealth: hit points of a small navigation-mesh enemy placed in content; it stops, reports
// its death and switches itself off after its death time.
#pragma once

#include "core/HitInterfaces.h"
#include "platform/math/Types.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Methods.h"
#include "platform/scene/Ref.h"

namespace engine {
class BoxCollider;
class EffectSequence;
class NavAgent;
class Rigidbody;
}  // namespace engine

namespace game {

class CollisionCheckForSlowTime;

class SmallEnemyHealth : public engine::Component, public ITakeDamage {
public:
    static constexpr float kSlowFactor = 0.7f;
    static constexpr float kSlowSeconds = 5;
    static constexpr engine::Vec3 kMovedAwayCenter{0, 5, 0};

    engine::Ref<engine::EffectSequence> onHit_FeedBack;
    engine::ContentEvent<engine::SceneObject*> onEnemyDie;  // raised with the enemy's object
    engine::ContentEvent<engine::SceneObject*> onEnemyHit;
    engine::Ref<CollisionCheckForSlowTime> slowTime;  // content reference; nothing reads it
    engine::Vec3 originalCenterPos{0.0f};
    float maxHealth = 100;
    float currentHealth = 0;
    float deathTime = 1;
    engine::Ref<engine::NavAgent> agent;
    engine::Ref<engine::BoxCollider> colliderXXX;
    engine::Ref<engine::Rigidbody> body;
    bool isActiveEffect = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    void TakeDamage(float damage) override;
    float TakeDamageAndReturnValue(float damage) override;

    /// The agent walks at 70 percent for 5 game seconds; ignored while a slow-down is in force.
    void SlowEnemyDown();
    void ResetSlowEffect();
    void StopMoveAndMoveColliderAway();
    bool CheckAliveToIncreaseKillCounter() const { return currentHealth <= 0; }
    void BurnEnemyDown(float) {}

private:
    void FetchOwnParts();
    engine::Routine DeathRoutine();
};

}  // namespace game
