// BulletTimeController: the camera steps and the real-time waits of the bullet-time sequence.
#include "player/BulletTimeController.h"

#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "player/PlayerController.h"

namespace game {

// Runs a timed sequence that slows the game, switches between two virtual cameras and then
// restores speed, field of view and shooting. SetActiveFall and ResetRoutine both start their
// coroutine through Run, which stops the one in progress, so two sequences never compete for the
// time scale. The waits count real seconds because at a scale of 0.002 a scaled wait would last
// 500 times as long. The other camera methods act at once, outside any sequence.
void BulletTimeController::Fields(engine::FieldVisitor& v) {
    v("playerFocusCamera", playerFocusCamera);
    v("bulletTimeCamera", bulletTimeCamera);
    v("initialTimeScale", initialTimeScale);
}

void BulletTimeController::Methods(engine::MethodTable& m) {
    m("Pre_Registration", &BulletTimeController::Pre_Registration);
    m("ActivePlayerFocusCamera", &BulletTimeController::ActivePlayerFocusCamera);
    m("ActiveFollowBulletCamera", &BulletTimeController::ActiveFollowBulletCamera);
    m("ActiveBulletTimeCamera", &BulletTimeController::ActiveBulletTimeCamera);
    m("CheckHitSucessToStopBulletTime", &BulletTimeController::CheckHitSucessToStopBulletTime);
    m("SetActiveFall", &BulletTimeController::SetActiveFall);
    m("ResetRoutine", &BulletTimeController::ResetRoutine);
}

void BulletTimeController::Start() {
    // Without a main camera brainCamera is not set here, and SetBlendTime does nothing while it is
    // empty.
    if (engine::Camera* main = engine::Camera::Main())
        brainCamera = main->object().GetComponent<engine::CameraBlender>();
    player = Singleton<PlayerController>::instance();
    canActiveBulletTime = true;
}

void BulletTimeController::OnDisable() {
    // A sequence cut short must not leave the game nearly stopped.
    if (IsRunning()) SetScale(initialTimeScale);
    // Cleared last, because IsRunning above looks the sequence up by this handle.
    sequence_ = {};
}

bool BulletTimeController::IsRunning() const {
    return object().engine().routines().IsRunning(sequence_);
}

void BulletTimeController::SetScale(float scale) {
    engine::Time::SetTimeScale(scale);
    // A zero step is refused by the engine; at a standstill no step runs anyway.
    engine::Time::SetFixedDeltaTime(scale > 0 ? scale * kFixedStepPerScale : kNormalFixedStep);
}

void BulletTimeController::SetBlendTime(float seconds) {
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(seconds);
}

void BulletTimeController::ClearTargets(engine::VirtualCamera* camera) {
    if (!camera) return;
    camera->SetFollow(nullptr);
    camera->SetLookAt(nullptr);
}

void BulletTimeController::SetCameraActive(engine::VirtualCamera* camera, bool active) {
    if (camera) camera->object().SetActive(active);
}

void BulletTimeController::LetPlayerShoot() {
    // Start may have found no player instance, so an empty ref is looked up again here.
    if (!player) player = Singleton<PlayerController>::instance();
    if (PlayerController* shooter = player.get()) shooter->canShoot = true;
}

void BulletTimeController::Pre_Registration(engine::SceneObject* target) {
    if (engine::VirtualCamera* camera = bulletTimeCamera.get()) {
        camera->SetFollow(target);
        camera->SetLookAt(target);
    }
}

void BulletTimeController::ActivePlayerFocusCamera(engine::SceneObject* targetToFollow) {
    engine::VirtualCamera* focus = playerFocusCamera.get();
    // The switch comes before the null check, so the bullet-time camera goes off even when there
    // is no focus camera.
    SetCameraActive(focus, true);
    SetCameraActive(bulletTimeCamera.get(), false);
    if (!focus) return;
    focus->SetFollow(targetToFollow);
    focus->SetLookAt(player ? &player->object() : nullptr);
}

void BulletTimeController::ActiveFollowBulletCamera(engine::SceneObject* target) {
    SetBlendTime(kFollowBulletBlendTime);
    SetCameraActive(playerFocusCamera.get(), false);
    SetCameraActive(bulletTimeCamera.get(), true);
    Pre_Registration(target);
}

void BulletTimeController::Run(engine::Routine routine) {
    // A stopped sequence skips its remaining steps, so the scale and cameras stay as it left them
    // until the new one changes them.
    StopRoutine(sequence_);
    sequence_ = StartRoutine(std::move(routine));
}

void BulletTimeController::SetActiveFall(engine::SceneObject* target) {
    Run(SetActiveFallRoutine(engine::Ref<engine::SceneObject>(target)));
}

void BulletTimeController::ResetRoutine() {
    Run(ResetSequence());
}

// Takes a Ref by value because the coroutine outlives the call and reads the target again after
// the first wait. The waits add up to 3.8 real seconds.
engine::Routine BulletTimeController::SetActiveFallRoutine(engine::Ref<engine::SceneObject> target) {
    SetScale(0.002f);
    if (engine::VirtualCamera* focus = playerFocusCamera.get()) {
        focus->object().SetActive(true);
        focus->SetLookAt(player ? &player->object() : nullptr);
        focus->SetFollow(target.get());
    }
    co_await engine::WaitRealSeconds{0.3};

    SetBlendTime(2);
    Pre_Registration(target.get());
    SetCameraActive(playerFocusCamera.get(), false);
    SetCameraActive(bulletTimeCamera.get(), true);
    co_await engine::WaitRealSeconds{0.5};

    SetScale(0.005f);
    co_await engine::WaitRealSeconds{1};

    // Most of the game time passes from here: 2 real seconds at 0.1 make 0.2 game seconds, against
    // 0.8 * 0.002 + 1 * 0.005 = 0.0066 before.
    SetScale(0.1f);
    // The camera is fetched from its ref again after each wait, since it may have gone in the
    // meantime.
    if (engine::VirtualCamera* camera = bulletTimeCamera.get()) camera->SetFieldOfView(30);
    co_await engine::WaitRealSeconds{1.5};

    // Only the follow target is dropped; the look-at target stays set for the last half second.
    if (engine::VirtualCamera* camera = bulletTimeCamera.get()) camera->SetFollow(nullptr);
    co_await engine::WaitRealSeconds{0.5};

    LetPlayerShoot();
    SetBlendTime(0);
    if (engine::VirtualCamera* camera = bulletTimeCamera.get()) {
        camera->SetFieldOfView(kRestingFieldOfView);
        ClearTargets(camera);
        camera->object().SetActive(false);
    }
    SetScale(initialTimeScale);
    ClearTargets(playerFocusCamera.get());
}

// The time scale is left alone during the wait: a sequence replaced at 0.005 stays at 0.005 for
// that second, then goes to initialTimeScale.
engine::Routine BulletTimeController::ResetSequence() {
    ClearTargets(bulletTimeCamera.get());
    co_await engine::WaitRealSeconds{1};
    SetBlendTime(0);
    SetCameraActive(bulletTimeCamera.get(), false);
    SetScale(initialTimeScale);
    ClearTargets(playerFocusCamera.get());
    canActiveBulletTime = true;
    LetPlayerShoot();
    if (engine::VirtualCamera* camera = bulletTimeCamera.get()) camera->SetFieldOfView(kRestingFieldOfView);
}

}  // namespace game
