// HelicopterController: flight, boss-facing turn and threat swings.
#include "player/HelicopterController.h"

#include <algorithm>

#include "boss/BossBehavior.h"
#include "boss/BossSkill.h"
#include "core/EventManager.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

namespace game {

namespace {
using Event = EventManager::EventName;
// Flies the helicopter from point to point while turning it toward the boss, and lets a threat
// take over its heading for a while. Event handlers only set flags and speeds or start routines;
// Update reads those flags each frame and decides whether Fly runs. Outside escape mode a swing
// pauses Fly, so ChangeTargetRoutine alone steers until TriggerEventCameraReset clears
// hasTargetChange. moveSpeed is shared by the handlers, SlowTimeRoutine and Fly, and the latest
// write wins.
constexpr float kReachDistance = 2.0f;
constexpr float kGrabCrawlSpeed = 0.7f;
constexpr float kFrozenBossSpeed = 0.5f;
constexpr float kAfterFreezeSpeed = 10.0f;
constexpr double kFreezeSeconds = 6.0;
}  // namespace

void HelicopterController::Fields(engine::FieldVisitor& v) {
    v("slowTimeEffect_FB", slowTimeEffect_FB);
    v("moveSpeed", moveSpeed);
    v("maxClamp", maxClamp);
    v("rotationSpeed", rotationSpeed);
    v("rotationOffet", rotationOffet);
    v("pathPoints", pathPoints);
    v("triggerCamera", triggerCamera);
    v("min_FOV", min_FOV);
    v("max_FOV", max_FOV);
    v("FOV_ChangeSpeed", FOV_ChangeSpeed);
}

void HelicopterController::Methods(engine::MethodTable& m) {
    m("TriggerEventCameraReset", &HelicopterController::TriggerEventCameraReset);
}

void HelicopterController::Create() {
    // ResetCameraRoutine halves rotationSpeed. ChangeTargetRoutine restores it from this copy, so
    // the halving does not build up over several swings.
    originalRotateSpeed = rotationSpeed;
    EventManager::RegisterEvent(Event::onEscapeModeActivated, this,
                                &HelicopterController::ChangeToEscapeMode);
    EventManager::RegisterEvent(Event::onGameReady, this, &HelicopterController::GetReFerenceAndStartMoving);
    EventManager::RegisterEvent(Event::BossImmobilized, this, &HelicopterController::StopTimeEffect);
    EventManager::RegisterEvent(Event::onBossGrabPlayer, this, &HelicopterController::RePositionHelicopter);
    EventManager::RegisterEvent(Event::onStopBossGrabPlayer, this, &HelicopterController::ReGainSpeed);
    player = PlayerController::instance();
    currentPoint = 0;
}

void HelicopterController::ChangeToEscapeMode() {
    bossBehavior = BossBehavior::instance();
    isEscapeMode = true;
    BossSkill* skill = BossSkill::instance();
    // Without a BossSkill or its data the current speed stays.
    if (skill && skill->bossDataSO) moveSpeed = skill->bossDataSO->moveSpeed;
}

void HelicopterController::GetReFerenceAndStartMoving() {
    bossBehavior = BossBehavior::instance();
    // Starts the one-second countdown in Update; flight does not begin here.
    startCounterTimer = true;
}

void HelicopterController::StopTimeEffect() {
    StartRoutine(SlowTimeRoutine());
}

void HelicopterController::RePositionHelicopter() {
    if (!isEscapeMode) isBossCatchingPlayer = true;
}

// The flag has to be cleared, because Fly sets the crawl speed again on every frame while it is
// set. The speed from before the grab is not restored; a new one is drawn.
void HelicopterController::ReGainSpeed() {
    if (isEscapeMode) return;
    isBossCatchingPlayer = false;
    moveSpeed = static_cast<float>(engine::Random::Range(10, 16));
}

engine::Routine HelicopterController::SlowTimeRoutine() {
    if (engine::EffectSequence* effect = slowTimeEffect_FB.get()) effect->Play();
    moveSpeed = kFrozenBossSpeed;
    // Counted in real time, so a slowed game does not stretch it: at a time scale of 0.2, six
    // scaled seconds would last thirty real ones.
    co_await engine::WaitRealSeconds{kFreezeSeconds};
    // The effect is looked up again because it may have gone during the wait.
    if (engine::EffectSequence* effect = slowTimeEffect_FB.get()) effect->Stop();
    moveSpeed = kAfterFreezeSpeed;
}

void HelicopterController::Update() {
    const float dt = engine::Time::deltaTime();
    if (startCounterTimer) {
        timer += dt;
        // Escape mode cuts the countdown short.
        if (timer > 1.0f || isEscapeMode) {
            hasGameStarted = true;
            startCounterTimer = false;
        }
    }
    // Escape mode flies on even during a swing. With no path points Fly is skipped, and the turn
    // toward the boss with it.
    const bool flying = isEscapeMode || (hasGameStarted && !hasTargetChange);
    if (flying && !pathPoints.empty()) Fly(dt);
}

void HelicopterController::Fly(float dt) {
    const int count = static_cast<int>(pathPoints.size());
    if (currentPoint < 0 || currentPoint >= count) currentPoint = 0;
    if (engine::SceneObject* point = pathPoints[currentPoint].get()) {
        engine::Transform& self = transform();
        const engine::Vec3 goal = point->transform().position();
        direction = engine::Normalized(goal - self.position());
        self.SetPosition(self.position() + direction * moveSpeed * dt);
        // The reach distance must stay larger than one frame's step, or the helicopter could jump
        // past a point. At speed 15 and 0.02 s per frame the step is 0.3, well inside 2.
        if (engine::Distance(goal, self.position()) <= kReachDistance) {
            // The last point closes the loop visually and is never flown to.
            ++currentPoint;
            // With five points the index runs 0, 1, 2, 3 and then returns to 0.
            if (currentPoint >= count - 1) currentPoint = 0;
        }
    }
    // Comes after the move, so the crawl takes effect on the next frame. Repeating it each frame
    // overrides speeds set elsewhere during the grab.
    if (isBossCatchingPlayer) moveSpeed = kGrabCrawlSpeed;
    TurnTowardBoss();
}

void HelicopterController::TurnTowardBoss() {
    BossBehavior* boss = bossBehavior.get();
    if (!boss) return;
    if (!player) player = PlayerController::instance();
    engine::Transform& self = transform();
    // The heading is measured from the player when there is one, so it is the player's line to the
    // boss that counts.
    const engine::Vec3 from = player ? player->transform().position() : self.position();
    const engine::Quat q = engine::LookRotation(boss->GetCenterPosition() - from + rotationOffet);
    // Roll and pitch are dropped component-wise on purpose; Nlerp renormalises.
    targetRotation_Helicopter = engine::Quat(q.w, 0.0f, q.y, std::clamp(q.z, -maxClamp, maxClamp));
    // Unscaled time keeps the turn at full pace in slow motion, while the flight itself slows
    // down. At speed 10 and 0.016 s it covers 0.16 of the remaining turn.
    const float t = rotationSpeed * engine::Time::unscaledDeltaTime();
    self.SetRotation(engine::Nlerp(self.rotation(), targetRotation_Helicopter, t));
}

// While a swing is running, another call does not change its target; the first one holds until a
// reset clears isChanging. Clearing isReturning lets the next reset start its own camera return.
void HelicopterController::TriggerEventTargetChange(engine::Transform* target) {
    hasTargetChange = true;
    isReturning = false;
    if (isChanging) return;
    isChanging = true;
    // If a reset and a new swing fall between two frames, hasTargetChange is true again before the
    // old loop tests it, so that loop would not end by itself.
    StopRoutine(swingRoutine_);  // a swing that has not yet seen its reset must not turn alongside
    // A null target leaves this empty: the view still widens, but the helicopter does not turn.
    engine::Ref<engine::SceneObject> aim;
    if (target) aim = &target->object();
    swingRoutine_ = StartRoutine(ChangeTargetRoutine(aim));
}

void HelicopterController::TriggerEventCameraReset() {
    hasTargetChange = false;
    isChanging = false;
    // Repeated resets after one swing start a single return, so rotationSpeed is halved only once.
    if (isReturning) return;
    isReturning = true;
    StartRoutine(ResetCameraRoutine());
}

void HelicopterController::SetPathPoints(const std::vector<engine::Ref<engine::SceneObject>>& points) {
    pathPoints = points;
    // An index that still fits is kept, so flight goes on from the same position in the new list.
    if (currentPoint >= static_cast<int>(pathPoints.size())) currentPoint = 0;
}

engine::Routine HelicopterController::ChangeTargetRoutine(engine::Ref<engine::SceneObject> target) {
    isChangingCamera = true;
    rotationSpeed = originalRotateSpeed;
    while (hasTargetChange) {
        // Real time again: at 40 degrees per second, widening from 78.8 to 90 takes about 0.28 s
        // even in slow motion.
        const float realDt = engine::Time::unscaledDeltaTime();
        if (engine::VirtualCamera* camera = triggerCamera.get(); camera && camera->fieldOfView < max_FOV)
            camera->SetFieldOfView(std::min(camera->fieldOfView + FOV_ChangeSpeed * realDt, max_FOV));
        // A target that is gone skips the turn; only the reset ends the swing.
        if (engine::SceneObject* aim = target.get()) {
            engine::Transform& self = transform();
            targetRotation = engine::LookRotation(aim->transform().position() - self.position());
            // Twice the rate of the boss turn, so a threat comes into view sooner.
            self.SetRotation(engine::Nlerp(self.rotation(), targetRotation, rotationSpeed * 2.0f * realDt));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine HelicopterController::ResetCameraRoutine() {
    // The boss turn keeps this lower rate until the next swing restores the original.
    rotationSpeed *= 0.5f;
    while (true) {
        engine::VirtualCamera* camera = triggerCamera.get();
        if (!camera || camera->fieldOfView <= min_FOV) break;
        const float realDt = engine::Time::unscaledDeltaTime();
        // Clamping to min_FOV lets the test above end the loop without overshooting the normal
        // view.
        camera->SetFieldOfView(std::max(camera->fieldOfView - FOV_ChangeSpeed * realDt, min_FOV));
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
}

}  // namespace game
