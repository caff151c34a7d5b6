// CameraOpenningRescueMode: hostage shot widening on game time, boss shot, report, switch off.
#include "world/CameraOpenningRescueMode.h"

#include <algorithm>

#include "boss/BossBehavior.h"
#include "core/GameManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "world/MainCameraBlender.h"

namespace game {

// Plays a fixed opening as one routine: a hostage shot whose view widens, then a boss shot, then
// the report to the game manager. Shots change by switching the current camera object off, and the
// blend time set just before each switch decides how long the change takes. OnEnable must look up
// the boss, the hostage and the blender before it starts the routine, which reads them in its
// first step.
void CameraOpenningRescueMode::Fields(engine::FieldVisitor& v) {
    v("camera_1", camera_1);
    v("camera_2", camera_2);
    v("scene1_Duration", scene1_Duration);
    v("scene2_Duration", scene2_Duration);
    v("max_FOV", max_FOV);
    v("min_FOV", min_FOV);
    v("FOV_ChangeSpeed", FOV_ChangeSpeed);
}

void CameraOpenningRescueMode::Validate(const engine::ContentCheck& check) const {
    if (!camera_1) check.Fail("camera_1", "the rescue opening needs its hostage shot");
    if (!camera_2) check.Fail("camera_2", "the rescue opening needs its boss shot");
}

void CameraOpenningRescueMode::OnEnable() {
    brainCamera = FindMainCameraBlender();
    bossBehavior = BossBehavior::instance();
    hostage = FindHostageCameraTarget();
    StartRoutine(Sequence());
}

engine::Routine CameraOpenningRescueMode::Sequence() {
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(0);
    engine::VirtualCamera* first = camera_1.get();
    engine::VirtualCamera* second = camera_2.get();
    if (IHostageCameraTarget* target = hostage.get()) {
        if (first) first->SetLookAt(&target->HostageTransform().object());
    } else {
        // A zero duration keeps the widening loop from running at all, so the hostage camera is
        // switched off in this same first step.
        scene1_Duration = 0;  // no hostage: only the boss shot
    }
    if (BossBehavior* boss = bossBehavior.get(); boss && second)
        second->SetLookAt(&boss->GetCenterTransform()->object());

    elapsedTime = 0;
    if (first) first->SetFieldOfView(min_FOV);
    while (elapsedTime < scene1_Duration) {
        const float dt = engine::Time::deltaTime();
        // The step is scaled by frame time and capped at max_FOV. With the default values the view
        // goes from 5 to about 21 in 4 s; reaching 45 would take 10 s.
        if (engine::VirtualCamera* shot = camera_1.get(); shot && shot->fieldOfView < max_FOV)
            shot->SetFieldOfView(std::min(shot->fieldOfView + FOV_ChangeSpeed * dt, max_FOV));
        elapsedTime += dt;
        co_await engine::NextFrame{};
    }

    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(0.5f);
    if (engine::VirtualCamera* shot = camera_1.get()) shot->object().SetActive(false);
    co_await engine::WaitSeconds{scene2_Duration};
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(1);
    if (engine::VirtualCamera* shot = camera_2.get()) shot->object().SetActive(false);
    // Waits as long as the one-second blend set above, so the opening is reported done when that
    // time has passed.
    co_await engine::WaitSeconds{1};
    if (GameManager* manager = GameManager::instance())
        manager->ModuleCompleted(ModuleCompleted::CameraOpenning_Done);
    // Comes last because the routine runs on this very object.
    object().SetActive(false);
}

}  // namespace game
