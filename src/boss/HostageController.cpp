// HostageController: the hostage's run, its reactions to the boss and its rescue.
#include "boss/HostageController.h"

#include "boss/BossSkill.h"
#include "boss/HelicopterStunt.h"
#include "boss/HostageAnimationController.h"
#include "core/EventManager.h"
#include "platform/math/Math.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "player/HelicopterController.h"

namespace game {

using Event = EventManager::EventName;

namespace {
// Resolves the reference once and skips an empty one, so an effect left unset in content costs its
// feedback and nothing else.
void PlayIfSet(const engine::Ref<engine::EffectSequence>& effect) {
    if (engine::EffectSequence* sequence = effect.get()) sequence->Play();
}
}  // namespace

// The boss, helicopter and rescue references are left out on purpose: Start fills them from the
// singletons, so content cannot set them here.
void HostageController::Fields(engine::FieldVisitor& v) {
    v("help_FB", help_FB);
    v("scare_FB", scare_FB);
    v("hit_FB", hit_FB);
    v("centerPos", centerPos);
    v("hostageAnim", hostageAnim);
    v("pathPoints", pathPoints);
    v("agent", agent);
}

void HostageController::Methods(engine::MethodTable& m) {
    m("StartMovement", &HostageController::StartMovement);
    m("ChangeAnim", &HostageController::ChangeAnim);
    m("StopMoveAndDance", &HostageController::StopMoveAndDance);
    m("StopMoveAndDie", &HostageController::StopMoveAndDie);
}

// An empty path passes, since the loop then has nothing to test; StartMovement copes with it by
// leaving the hostage standing. Effects, `centerPos` and `hostageAnim` are optional and go
// unchecked.
void HostageController::Validate(const engine::ContentCheck& check) const {
    for (std::size_t i = 0; i < pathPoints.size(); ++i)
        if (!pathPoints[i]) check.Fail("pathPoints[" + std::to_string(i) + "]", "missing path point");
    if (!agent) check.Fail("agent", "the hostage runs through its navigation agent");
}

// Depends on `bossSkill`, which Start resolves; called earlier it would take the branch for a
// missing boss.
float HostageController::RunSpeed() const {
    BossSkill* skills = bossSkill.get();
    const BossDataSO* data = skills ? skills->GetBossDataSO() : nullptr;
    // Without a boss the hostage keeps the agent's own speed.
    if (!data) return agent ? agent->speed : 0.0f;
    return data->moveSpeed;
}

// The single gate for animation changes: once `isDead_` is set every request is dropped, including
// those from routines that were already waiting.
void HostageController::ChangeState(const char* stateName) {
    if (isDead_) return;
    if (HostageAnimationController* animation = hostageAnim.get()) animation->ChangeState(stateName);
}

// The order matters: the boss reference comes before RunSpeed reads it, and the event handlers are
// registered before StartMovement raises the first event.
void HostageController::Start() {
    canIncreseSpeed = true;
    helicopterStunt = Singleton<HelicopterStunt>::instance();
    // An animation controller assigned in content wins; the lookup on the own object is only the
    // fallback.
    if (!hostageAnim) hostageAnim = GetComponent<HostageAnimationController>();
    helicopterController = Singleton<HelicopterController>::instance();
    bossSkill = Singleton<BossSkill>::instance();
    if (engine::NavAgent* navAgent = agent.get()) navAgent->speed = RunSpeed();
    currentIndex = 0;
    EventManager::RegisterEvent(Event::onBossGrabPlayer, this, &HostageController::ChangeAnim);
    EventManager::RegisterEvent(Event::onBossThrowObject, this, &HostageController::ChangeAnim);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &HostageController::StopMoveAndDance);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &HostageController::StopMoveAndDie);
    StartMovement();
}

// With no path points the call for help and the escape event still go out, but `canMove` stays
// false and Update never steers the agent.
void HostageController::StartMovement() {
    PlayIfSet(help_FB);
    EventManager::TriggerEvent(Event::onEscapeModeActivated);
    if (pathPoints.empty()) return;
    if (!startMoveToHelicopter) ChangeState("Run");
    canMove = true;
    if (engine::NavAgent* navAgent = agent.get())
        if (engine::SceneObject* first = pathPoints.front().get())
            navAgent->SetDestination(first->transform().position());
}

void HostageController::Update() {
    engine::NavAgent* navAgent = agent.get();
    // Steering needs all three conditions; an agent that is off the mesh gets no destination and
    // starts no sprint that frame.
    if (canMove && navAgent && navAgent->isOnNavMesh()) {
        CheckRayCast();
        SetDestination();
    }
    // Kept outside the agent branch because boarding begins after StopMoveAndDance has cleared
    // `canMove` and disabled the agent.
    if (startMoveToHelicopter) StepToSeat(engine::Time::deltaTime());
}

// Casts a ray 5 units straight down. `canIncreseSpeed` acts as a latch, so a gap that lasts many
// frames starts one sprint at a time.
void HostageController::CheckRayCast() {
    const bool grounded =
        engine::Physics::RayCast(transform().position(), engine::Vec3(0, -1, 0), kGroundCheckLength, hit);
    if (!grounded && canIncreseSpeed) {
        canIncreseSpeed = false;
        StartRoutine(SprintRoutine());
    }
}

// With boss data and a `moveSpeed` of 4, the agent runs at 10 for half a game second, then at 4
// again. The latch reopens last, so sprints never overlap.
engine::Routine HostageController::SprintRoutine() {
    if (engine::NavAgent* navAgent = agent.get()) navAgent->speed = kSprintFactor * RunSpeed();
    co_await engine::WaitSeconds{kSprintSeconds};
    // The agent is resolved afresh after the wait, as it may have gone in the meantime.
    if (engine::NavAgent* navAgent = agent.get()) navAgent->speed = RunSpeed();
    canIncreseSpeed = true;
}

void HostageController::SetDestination() {
    // Past the last point the hostage keeps heading for it; the rescue trigger lies on the way.
    if (currentIndex < 0 || currentIndex >= static_cast<int>(pathPoints.size())) return;
    engine::SceneObject* point = pathPoints[static_cast<std::size_t>(currentIndex)].get();
    if (!point) {
        ++currentIndex;  // a removed point is skipped
        return;
    }
    const engine::Vec3 target = point->transform().position();
    // Sent again on each call, so a path point that moves is still followed.
    if (engine::NavAgent* navAgent = agent.get()) navAgent->SetDestination(target);
    distanceToTargetPoint = engine::Distance(transform().position(), target);
    // A distance of exactly 4 counts as reached. With three points the index ends at 3, where the
    // guard at the top returns; the next point's destination goes out on the following call.
    if (distanceToTargetPoint <= kReachPointDistance) ++currentIndex;
}

// Moves the transform directly toward the seat, once per frame, until it is within reach; the seat
// is read anew each time, so a moving helicopter is tracked.
void HostageController::StepToSeat(float dt) {
    HelicopterStunt* rescue = helicopterStunt.get();
    engine::SceneObject* seat = rescue ? rescue->hostageTarGetPos.get() : nullptr;
    if (!seat) {
        // No rescue helicopter to board: the hostage celebrates where it stands.
        startMoveToHelicopter = false;
        ChangeState("Dance");
        return;
    }
    const engine::Vec3 seatPosition = seat->transform().position();
    targetDirection = engine::Normalized(seatPosition - transform().position());
    // At 17 units per second a frame of 0.02 s covers at most 0.34 units.
    transform().SetPosition(engine::MoveTowards(transform().position(), seatPosition, kSeatRunSpeed * dt));
    distance = engine::Distance(transform().position(), seatPosition);
    if (distance > kSeatReachDistance) return;
    // Closes the last half unit at once, before the hostage becomes a child of the helicopter and
    // travels with it.
    transform().SetPosition(seatPosition);
    AnimateRotationWithTween(engine::EulerAngles(seat->transform().rotation()));
    transform().SetParent(&rescue->transform(), true);
    ChangeState("Dance");
    // Ends the calls from Update, so the departure effect is started once per boarding.
    startMoveToHelicopter = false;
    PlayIfSet(rescue->flyAway_FB);
}

void HostageController::AnimateRotationWithTween(engine::Vec3 eulerDegrees) {
    engine::Tweens::RotateEuler(object(), eulerDegrees, kSeatTurnSeconds);
}

void HostageController::OnTriggerEnter(engine::Collider& other) {
    if (isGameOver) return;
    const engine::SceneObject& touched = other.object();
    if (touched.CompareTag("WinObject")) {
        // Must be set before the event is raised: StopMoveAndDance handles onPlayerWin and reads
        // it to choose boarding over dancing in place.
        hasTouchColliderWin = true;
        EventManager::TriggerEvent(Event::onPlayerWin);
    }
    // No bullet touches the hostage: bullets test their path by ray and carry no collider, so
    // `hit_FB` has no caller.
}

void HostageController::ChangeAnim() {
    PlayIfSet(scare_FB);
    StartRoutine(BegRoutine());
}

// Swings the camera to the hostage, begs, then runs again. The first wait is in real time and the
// second in game time: at half speed that makes 1.5 + 4 = 5.5 real seconds instead of 3.5.
engine::Routine HostageController::BegRoutine() {
    if (isGameOver) co_return;
    HelicopterController* helicopter = helicopterController.get();
    // Without a `centerPos` the camera aims at the hostage's own transform.
    if (helicopter) helicopter->TriggerEventTargetChange(centerPos ? &centerPos->transform() : &transform());
    ChangeState("Beg");
    co_await engine::WaitRealSeconds{kBegRealSeconds};
    if (HelicopterController* still = helicopterController.get()) still->TriggerEventCameraReset();
    co_await engine::WaitSeconds{kAfterBegSeconds};
    // Tested after both waits, so a walk to the seat that began meanwhile is not interrupted.
    if (!startMoveToHelicopter) ChangeState("Run");
}

// The agent is switched off as well as stopped, so it cannot compete with StepToSeat for the
// transform.
void HostageController::StopMoveAndDance() {
    canMove = false;
    if (engine::NavAgent* navAgent = agent.get()) {
        navAgent->speed = 0;
        navAgent->SetEnabled(false);
    }
    if (hasTouchColliderWin) {
        startMoveToHelicopter = true;
    } else {
        // From here on new begs return at once and trigger contacts are ignored.
        isGameOver = true;
        ChangeState("Dance");
    }
    if (HelicopterController* helicopter = helicopterController.get())
        engine::Tweens::Scale(helicopter->object(), 0.0f, 0.0f);
}

void HostageController::StopMoveAndDie() {
    canMove = false;
    if (engine::NavAgent* navAgent = agent.get()) {
        navAgent->speed = 0;
        navAgent->SetEnabled(false);
    }
    startMoveToHelicopter = false;
    // Has to come before `isDead_` is set, since ChangeState would otherwise drop "Die" too.
    ChangeState("Die");
    // A beg started by the killing grab is still waiting to run again: the hostage stays down.
    isDead_ = true;
}

}  // namespace game
