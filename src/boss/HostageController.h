// HostageController: the escape hostage: announces the escape mode, runs its path on the
// navigation mesh, begs when the boss attacks, wins at the rescue trigger and boards the rescue
// helicopter.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Physics.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "world/HostageCameraTarget.h"

namespace game {

class BossSkill;
class HelicopterController;
class HelicopterStunt;
class HostageAnimationController;

class HostageController : public Singleton<HostageController>, public IHostageCameraTarget {
public:
    static constexpr float kReachPointDistance = 4;
    static constexpr float kGroundCheckLength = 5;
    static constexpr float kSprintFactor = 2.5f;
    static constexpr float kSprintSeconds = 0.5f;
    static constexpr float kSeatRunSpeed = 17;
    static constexpr float kSeatReachDistance = 0.5f;
    static constexpr float kSeatTurnSeconds = 3;
    static constexpr float kBegRealSeconds = 1.5f;
    static constexpr float kAfterBegSeconds = 2;

    engine::Ref<engine::EffectSequence> help_FB;
    engine::Ref<engine::EffectSequence> scare_FB;
    engine::Ref<engine::EffectSequence> hit_FB;
    engine::Ref<engine::SceneObject> centerPos;
    engine::Ref<BossSkill> bossSkill;
    engine::Ref<HelicopterController> helicopterController;
    engine::Ref<HostageAnimationController> hostageAnim;
    std::vector<engine::Ref<engine::SceneObject>> pathPoints;
    int currentIndex = 0;
    engine::Ref<engine::NavAgent> agent;
    bool canMove = false;
    engine::Ref<HelicopterStunt> helicopterStunt;
    bool startMoveToHelicopter = false;
    bool isGameOver = false;
    bool hasTouchColliderWin = false;
    float distanceToTargetPoint = 0;
    engine::Vec3 targetDirection{0.0f};
    float distance = 0;
    engine::RaycastHit hit;
    bool canIncreseSpeed = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    engine::Transform& HostageTransform() override { return transform(); }

    /// Calls for help, announces the escape mode and starts the run along the path.
    void StartMovement();
    /// onBossGrabPlayer and onBossThrowObject: fright, a begging pose, then the run again.
    void ChangeAnim();
    /// onPlayerWin: boards the rescue helicopter after the trigger, otherwise dances in place.
    void StopMoveAndDance();
    /// onPlayerLose.
    void StopMoveAndDie();
    /// Sends the agent to the current path point and moves on to the next one once it is near.
    void SetDestination();
    /// Starts a short sprint when there is no ground under the hostage.
    void CheckRayCast();
    void AnimateRotationWithTween(engine::Vec3 eulerDegrees);

private:
    bool isDead_ = false;  // after "Die" no other state may play

    float RunSpeed() const;
    void ChangeState(const char* stateName);
    void StepToSeat(float dt);
    engine::Routine SprintRoutine();
    engine::Routine BegRoutine();
};

}  // namespace game
