// HommingMissle: the bullet volley's missile: it flies straight for a while on its launch
// velocity, then grows, turns toward the boss centre and flies at it until it hits the boss once.
#pragma once

#include "boosters/BoosterProjectile.h"
#include "boss/BossBehavior.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"

namespace game {

class HommingMissle : public BoosterProjectile {
public:
    engine::Ref<BossBehavior> bossBehavior;
    float missileSpeed = 20;
    float originalSpeed = 0;
    float missileTurnSpeed = 120;
    engine::Ref<engine::EffectSequence> hitBoss_Effect;
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<engine::BoxCollider> boxCollider;
    engine::Ref<engine::ParticleEmitter> trailBack;
    float elapsedTime = 0;
    float goStraightTime = 2;
    bool hasBossTakeDamage = false;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void GetDamageData(float division) override;

    /// One frame's turn toward `target`, at most `maxDegrees`.
    static engine::Quat TurnToward(engine::Quat current, engine::Quat target, float maxDegrees);

private:
    engine::Routine Flight();
    engine::Routine SwitchOffLater();
    engine::RoutineHandle flight_;
};

}  // namespace game
