// PlayerController: taps to aim points, the fire gate, the idle drift and the figure's states.
#include "player/PlayerController.h"

#include <algorithm>
#include <array>

#include "core/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/effects/EffectSequence.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"

namespace game {

namespace {
// ApplyAnimState tests for any negative transition, so the sign is what counts, not the exact
// value.
constexpr float kTrigger = -1.0f;
constexpr std::array<AnimStateRow, 19> kLevelStates{{
    {"Aim", 0.3f},
    {"SingleShoot", 0.05f},
    {"HandGunEquip", 0.1f},
    {"HandGunIdle", 0.1f},
    {"HandGunFire", 0.01f},
    {"ShotGunIdle", 0.1f},
    {"ShotGunEquip", 0.1f},
    {"ShotGunFire", 0.01f},
    {"MachineGunIdle", 0.1f},
    {"MachineGunEquip", 0.1f},
    {"MachineGunFire", kTrigger},
    {"BazookaIdle", 0.1f},
    {"BazookaEquip", 0.1f},
    {"BazookaFire", 0.05f},
    {"B52Idle", 0.1f},
    {"B52Equip", 0.1f},
    {"B52Fire", 0.02f},
    {"PlayerWin", 1.0f},
    {"Idle", 0.5f},
}};
}  // namespace

// The result points into the caller's table, so that table must outlive its use; both tables in
// this program are constants. The comparison is case-sensitive and the first match wins.
const AnimStateRow* FindAnimState(const AnimStateRow* table, std::size_t count, std::string_view name) {
    for (std::size_t i = 0; i < count; ++i)
        if (table[i].name == name) return &table[i];
    return nullptr;
}

void ApplyAnimState(engine::Animator& animator, const AnimStateRow& row) {
    if (row.transition < 0)
        animator.SetTrigger(row.name);
    else
        animator.CrossFade(row.name, row.transition);
}

void PlayerController::Fields(engine::FieldVisitor& v) {
    v("gunFireRate", gunFireRate);
    v("shoot_FB", shoot_FB);
    v("target", target);
    v("firePoint", firePoint);
    v("rotationSpeed", rotationSpeed);
    v("animator", animator);
    v("ThirdPersonShoot_Camera", ThirdPersonShoot_Camera);
    v("canShoot", canShoot);
}

void PlayerController::Methods(engine::MethodTable& m) {
    m("ChangeState", &PlayerController::ChangeState);
    m("PlayShootFB", &PlayerController::PlayShootFB);
    m("ChangePlayerShootingState", &PlayerController::ChangePlayerShootingState);
    m("StopPlayerShooting", &PlayerController::StopPlayerShooting);
}

void PlayerController::Start() {
    using Event = EventManager::EventName;
    EventManager::RegisterEvent(Event::onGameReady, this, &PlayerController::ChangePlayerShootingState);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &PlayerController::StopPlayerShooting);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &PlayerController::StopPlayerShooting);
    mainCamera = engine::Camera::Main();
    // Starting in the reset state lets the idle drift begin without a first tap, once shooting is
    // allowed.
    resetTargetObject = true;
    startCount = false;
}

// The result, also kept in targetDirection, is a point in the world and not a direction. If the
// ray hits nothing, it is the point kAimRayLength along the ray. Without a camera the previous
// point is returned unchanged.
engine::Vec3 PlayerController::GunRayCastShoot(engine::Vec2 screenPoint) {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    engine::Camera* camera = mainCamera.get();
    if (!camera) return targetDirection;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    if (engine::Physics::RayCast(ray, kAimRayLength, hit))
        targetDirection = hit.point;
    else
        targetDirection = ray.origin + ray.direction * kAimRayLength;
    return targetDirection;
}

// Covers a share of the remaining distance: from 0 towards 10 with a fraction of 0.25 the target
// moves to 2.5, then to 4.375. Clamping to 1 keeps a long frame from overshooting the point.
void PlayerController::MoveTargetToward(engine::Vec3 point, float fraction) {
    engine::SceneObject* aim = target.get();
    if (!aim || fraction <= 0) return;  // a write of zero motion would still round the pose
    const engine::Vec3 position = aim->transform().position();
    aim->transform().SetPosition(position + (point - position) * std::clamp(fraction, 0.0f, 1.0f));
}

void PlayerController::Update() {
    const float dt = engine::Time::deltaTime();
    if (canShoot && !levelEnded) {
        if (engine::Input::GetMouseButtonDown(0)) {
            const engine::Vec2 press = engine::Input::mousePosition();
            // A press on the interface must not fire the gun. The camera test keeps a press from
            // starting a shot at an old aim point when no ray can be cast.
            if (!engine::IsPointerOverUI(press) && (mainCamera || engine::Camera::Main())) {
                GunRayCastShoot(press);
                startCount = true;
                resetTargetObject = false;
                timerForResetTarget = 0;
            }
        }
        // A press made while the fire gate is closed is not lost. startCount stays true, the
        // target keeps moving, and the shot goes off in the first update after the gate opens.
        // Several presses in that time give one shot, at the latest point.
        if (startCount) {
            MoveTargetToward(targetDirection, rotationSpeed * dt);
            // isFirstShot is true while the gate is closed; the block at the end of Update opens
            // it again.
            if (!isFirstShot) {
                isFirstShot = true;
                startCountFirstShot = true;
                if (onGunFire.HasHandlers()) {
                    // Handlers receive the vector from the muzzle to the aim point at its full
                    // length, not normalised. Without a fire point the player's own position
                    // stands in.
                    const engine::Vec3 origin =
                        firePoint ? firePoint->transform().position() : transform().position();
                    onGunFire.Emit(targetDirection - origin);
                }
                startCount = false;
                resetTargetObject = true;
            }
        }
        // The delay counts from the last press, which sets the timer to 0. The drift then runs at
        // a fortieth of the aiming speed: with a rotationSpeed of 10 and a frame of 0.02 s the
        // fraction is 0.005 instead of 0.2.
        if (resetTargetObject) {
            timerForResetTarget += dt;
            if (timerForResetTarget > kIdleDelay && ThirdPersonShoot_Camera)
                MoveTargetToward(ThirdPersonShoot_Camera->transform().Forward() * 300.0f,
                                 rotationSpeed * 0.025f * dt);
        }
    }
    // Kept outside the canShoot test, so a gate that has closed still opens after shooting stops.
    // gunFireRate is a waiting time, so a larger value means slower fire: at 0.5 the gate opens
    // once more than half a second has been counted.
    if (startCountFirstShot) {
        timer2 += dt;
        if (timer2 > gunFireRate) {
            isFirstShot = false;
            startCountFirstShot = false;
            timer2 = 0;
        }
    }
}

void PlayerController::ChangeState(std::string animName) {
    const AnimStateRow* row = FindAnimState(kLevelStates.data(), kLevelStates.size(), animName);
    if (row && animator) ApplyAnimState(*animator, *row);
}

void PlayerController::PlayShootFB() {
    if (shoot_FB) shoot_FB->Play();
}

// This does not clear levelEnded, so a ready event arriving after the level has ended cannot bring
// shooting back.
void PlayerController::ChangePlayerShootingState() {
    canShoot = true;
}

// Clearing startCount drops a shot still waiting for the gate. Win and lose both end here, and a
// second call changes nothing.
void PlayerController::StopPlayerShooting() {
    canShoot = false;
    levelEnded = true;
    startCount = false;
}

}  // namespace game
