// BossSkill in escape levels: the boss hunts the hostage instead of facing the player.
#include "boss/BossSkill.h"
#include "boss/HostageController.h"
#include "core/EventManager.h"
#include "platform/math/Math.h"

namespace game {

namespace {
using Event = EventManager::EventName;
// Drives the boss's hunt for the hostage, one step at a time through StepEscape, while coroutines
// handle the timed parts of the throw and the grab. A coroutine that finds the distance wrong sets
// isRunningToPlayer and ends; the step then walks the boss until the distance fits and starts the
// attack itself. escapeRetreat_ tells the step which of the two walks is under way, so it must be
// set whenever isRunningToPlayer is.
constexpr float kFarFactor = 1.2f;  // beyond 1.2 x reach the boss turns five times as fast
constexpr float kFarTurnMultiplier = 5;
constexpr float kGrabReachFactor = 1.5f;  // escape grabs close in to 1.5 x reach
constexpr float kThrowWindUp = 1;
constexpr float kGrabWindUp = 3;
constexpr float kAfterGrabSeconds = 3;
constexpr float kGrabRecoverSeconds = 2;
}  // namespace

void BossSkill::ChangeBossBehaviorToEscapeMode() {
    hostageController = Singleton<HostageController>::instance();
    isEscapeMode = true;
}

engine::SceneObject* BossSkill::Hostage() const {
    if (HostageController* hostage = hostageController.get()) return &hostage->object();
    return nullptr;
}

void BossSkill::StepEscape(float dt) {
    engine::SceneObject* hostage = Hostage();
    if (!hostage) return;  // nothing left to hunt
    const engine::Vec3 target = hostage->transform().position();
    const float reach = bossDataSO->minDistanceToPerformAttack;
    distanceToHostage = engine::Distance(transform().position(), target);
    // With a reach of 20 the limit is 24: at 25 the boss turns at five times rotateSpeed, at 24 or
    // less at the plain rate.
    speedMultiplier = distanceToHostage > kFarFactor * reach ? kFarTurnMultiplier : 1.0f;
    // One-shot request: clearing it keeps the walk state from being set again on each step.
    if (canChangeAnimWalk) {
        ChangeState(BossStateEnum::WalkFordWard);
        canChangeAnimWalk = false;
    }
    if (isTimeStop) return;
    FaceToward(target, bossDataSO->rotateSpeed * speedMultiplier * dt);
    MoveHorizontallyToward(target, bossDataSO->moveSpeed * dt);
    // The ordinary step above has already been taken, so the walks below add to it rather than
    // replace it.
    if (!isRunningToPlayer) return;
    if (escapeRetreat_)
        StepEscapeRetreat(dt);
    else
        StepEscapeApproach(dt);
}

engine::Routine BossSkill::EscapeThrowRoutine() {
    SetSkillStillActive(true);
    co_await engine::WaitSeconds{kThrowWindUp};
    engine::SceneObject* hostage = Hostage();
    distanceToPlayer =
        hostage ? engine::Distance(transform().position(), hostage->transform().position()) : 0.0f;
    // A missing hostage also goes straight to the throw, since its distance of 0 would otherwise
    // count as too close.
    if (!hostage || distanceToPlayer > bossDataSO->minDistanceToPerformAttack) {
        ChangeState(BossStateEnum::Throw);
        co_return;
    }
    // Too close to throw: back off first.
    escapeRetreat_ = true;
    isRunningToPlayer = true;
    ChangeState(BossStateEnum::WalkBackWard);
}

void BossSkill::StepEscapeRetreat(float dt) {
    // Hostage() is used unchecked here because StepEscape returns early when there is none.
    const engine::Vec3 target = Hostage()->transform().position();
    distanceToPlayer_SecondCheck = engine::Distance(transform().position(), target);
    // The factor -2 outweighs the forward step StepEscape has just made: +0.1 and -0.2 leave a net
    // 0.1 backwards.
    MoveHorizontallyToward(target, -2 * bossDataSO->moveSpeed * dt);
    if (distanceToPlayer_SecondCheck >= bossDataSO->minDistanceToPerformAttack) {
        ChangeState(BossStateEnum::Throw);
        isRunningToPlayer = false;
    }
}

void BossSkill::StartEscapeGrabApproach() {
    SetSkillStillActive(true);
    engine::SceneObject* hostage = Hostage();
    distanceToPlayer =
        hostage ? engine::Distance(transform().position(), hostage->transform().position()) : 0.0f;
    // With a reach of 20, a hostage at 31 is walked up to first, while one at 30 or nearer is
    // grabbed from here.
    if (hostage && distanceToPlayer > kGrabReachFactor * bossDataSO->minDistanceToPerformAttack) {
        escapeRetreat_ = false;
        isRunningToPlayer = true;
        ChangeState(BossStateEnum::WalkFordWard);
    } else {
        StartRoutine(EscapeGrabRoutine());
    }
}

void BossSkill::StepEscapeApproach(float dt) {
    const engine::Vec3 target = Hostage()->transform().position();
    distanceToPlayer_SecondCheck = engine::Distance(transform().position(), target);
    MoveHorizontallyToward(target, 2 * bossDataSO->moveSpeed * dt);
    if (distanceToPlayer_SecondCheck <= kGrabReachFactor * bossDataSO->minDistanceToPerformAttack) {
        // Cleared before the grab starts, or the next step would come back here and start a second
        // one.
        isRunningToPlayer = false;
        StartRoutine(EscapeGrabRoutine());
    }
}

engine::Routine BossSkill::EscapeGrabRoutine() {
    co_await engine::WaitSeconds{kGrabWindUp};
    ChangeState(BossStateEnum::Grab);
    Play(grabPlayer_FB);
    // The same half-second as the normal grab between the warning and the hold, so the warning
    // is seen before the hostage is taken.
    co_await engine::WaitRealSeconds{kGrabPauseRealSeconds};
    co_await GrabHoldRoutine();
    co_await engine::WaitSeconds{kAfterGrabSeconds};
    co_await engine::WaitSeconds{kGrabRecoverSeconds};
    // Reached five seconds after the hold ends; the skill counts as active from the approach until
    // here.
    SetSkillStillActive(false);
    canChangeAnimWalk = true;
}

}  // namespace game
