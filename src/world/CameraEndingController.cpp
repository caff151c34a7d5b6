// CameraEndingController: the boss view on a loss and the hostage view on an escape win.
#include "world/CameraEndingController.h"

#include "boss/BossBehavior.h"
#include "platform/scene/SceneObject.h"
#include "world/MainCameraBlender.h"

namespace game {

// Frames the end of a level with one virtual camera, in one of two ways picked by cameraEndingType
// when the component is enabled. OnEnable first looks up the blender and the boss, which both ways
// use. The boss view is set up at once, while the hostage view runs as a routine that holds on the
// hostage for seven seconds and then moves the same camera to the boss. A missing boss, hostage or
// blender leaves out the steps that need it.
void CameraEndingController::Fields(engine::FieldVisitor& v) {
    v("cameraEndingType", cameraEndingType);
    v("cameraVirual", cameraVirual);
    v("offSet", offSet);
}

void CameraEndingController::Validate(const engine::ContentCheck& check) const {
    if (!cameraVirual) check.Fail("cameraVirual", "an ending camera needs its virtual camera");
}

void CameraEndingController::OnEnable() {
    brainCamera = FindMainCameraBlender();
    bossBehavior = BossBehavior::instance();
    if (cameraEndingType == CameraEndingType::BossView) {
        BossShot();
    } else {
        hostageController = FindHostageCameraTarget();
        StartRoutine(HostageShot());
    }
}

void CameraEndingController::BossShot() {
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(1);
    BossBehavior* boss = bossBehavior.get();
    if (!boss) return;
    // The offset is along the world axes and is applied once: a boss centre at (5, 2, 30) puts
    // this object at (5, 12, 40).
    transform().SetPosition(boss->GetCenterPosition() + engine::Vec3(0, 10, 10));
    if (engine::VirtualCamera* shot = cameraVirual.get())
        shot->SetLookAt(&boss->GetCenterTransform()->object());
}

engine::Routine CameraEndingController::HostageShot() {
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(0);
    engine::VirtualCamera* shot = cameraVirual.get();
    IHostageCameraTarget* hostage = hostageController.get();
    if (!shot) co_return;
    if (hostage) {
        engine::Transform& target = hostage->HostageTransform();
        // The parent is set before the local position, which is measured from it.
        shot->transform().SetParent(&target, false);
        shot->transform().SetLocalPosition(engine::Vec3(1.8f, 1.7f, 2.2f));
        shot->SetFollow(&target.object());
        shot->SetLookAt(&target.object());
    }
    co_await engine::WaitSeconds{7};
    // The pointers are read again after the wait, since the objects may have gone in those seven
    // seconds.
    shot = cameraVirual.get();
    BossBehavior* boss = bossBehavior.get();
    if (!shot) co_return;
    shot->SetFieldOfView(40);
    if (engine::CameraBlender* blender = brainCamera.get()) {
        blender->SetDefaultBlendTime(2);
        blender->BlendAgain();  // the same shot moves to the boss: blend there rather than jump
    }
    if (boss) {
        engine::Transform* centre = boss->GetCenterTransform();
        shot->transform().SetParent(centre, false);
        shot->transform().SetLocalPosition(engine::Vec3(-0.07f, 0.331f, 0.781f));
        shot->SetLookAt(&centre->object());
        shot->SetFollow(&centre->object());
    } else {
        // With no boss to move to, the camera is still taken off the hostage.
        shot->transform().SetParent(nullptr, true);
    }
}

}  // namespace game
