// DepthWaterControllerInLevel: listens from each enabling; the depth camera is switched on by the
// main camera controller, which registered earlier.
#include "world/DepthWaterControllerInLevel.h"

#include <algorithm>

#include "core/EventManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "world/CameraDepthCapture.h"

namespace game {

// Shows the water and pillars when the rescue-mode event arrives, then lifts the water by a set
// height on request. The event handler also passes the listed objects to the depth capture.
// RasingWaterLevel starts a routine that moves the water a little each frame until animateTime is
// used up. StopRaisingWater sets isGameOver, which blocks new rises and ends a running one where
// it stands.
void DepthWaterControllerInLevel::Fields(engine::FieldVisitor& v) {
    v("Pillar_Hostages", Pillar_Hostages);
    v("waterAndWaterEffects", waterAndWaterEffects);
    v("objects_ToBeRendered_In_Water", objects_ToBeRendered_In_Water);
    v("heightIncrementValue", heightIncrementValue);
    v("animateTime", animateTime);
}

void DepthWaterControllerInLevel::Methods(engine::MethodTable& m) {
    m("AddObjectToDepthCamera_And_ActiveWater",
      &DepthWaterControllerInLevel::AddObjectToDepthCamera_And_ActiveWater);
    m("RasingWaterLevel", &DepthWaterControllerInLevel::RasingWaterLevel);
    m("StopRaisingWater", &DepthWaterControllerInLevel::StopRaisingWater);
}

void DepthWaterControllerInLevel::Validate(const engine::ContentCheck& check) const {
    // Only the water is required; the pillars and the depth camera are checked for null where they
    // are used.
    if (!waterAndWaterEffects) check.Fail("waterAndWaterEffects", "the water to show is missing");
}

void DepthWaterControllerInLevel::OnEnable() {
    EventManager::RegisterEvent(EventManager::EventName::onRescueModeActive, this,
                                &DepthWaterControllerInLevel::AddObjectToDepthCamera_And_ActiveWater);
}

void DepthWaterControllerInLevel::AddObjectToDepthCamera_And_ActiveWater() {
    if (engine::SceneObject* pillars = Pillar_Hostages.get()) pillars->SetActive(true);
    depthCamera = CameraDepthCapture::instance();
    if (CameraDepthCapture* capture = depthCamera.get()) {
        for (const auto& obj : objects_ToBeRendered_In_Water) capture->Add(obj.get());
    } else {
        engine::Log::Warning("DepthWaterControllerInLevel on " + object().name() +
                             ": no depth camera is on; the water shows without depth");
    }
    if (engine::SceneObject* water = waterAndWaterEffects.get()) water->SetActive(true);
}

void DepthWaterControllerInLevel::RasingWaterLevel() {
    if (isGameOver) return;
    StartRoutine(RaiseWater());
}

engine::Routine DepthWaterControllerInLevel::RaiseWater() {
    engine::SceneObject* water = waterAndWaterEffects.get();
    if (!water) co_return;
    currentWaterLevel += heightIncrementValue;
    // The goal is fixed once from the height at the start, so the per-frame moves below all head
    // for the same point.
    engine::Vec3 target = water->transform().localPosition();
    target.y += heightIncrementValue;
    elapsedTime = 0;
    while (elapsedTime < animateTime && !isGameOver) {
        const float dt = engine::Time::deltaTime();
        elapsedTime += dt;
        // Looked up again after each wait, because the object may have gone between frames.
        if (engine::SceneObject* w = waterAndWaterEffects.get()) {
            const engine::Vec3 from = w->transform().localPosition();
            // The divisor is the time left at the start of this frame, which keeps the speed even.
            // With animateTime 6 and dt 0.5 the first step is 0.5 / 6 and the last is 0.5 / 0.5 =
            // 1, landing on the target. A frame longer than the time left clamps to 1 instead of
            // overshooting.
            const float step = std::clamp(dt / std::max(animateTime - elapsedTime + dt, 1e-5f), 0.0f, 1.0f);
            w->transform().SetLocalPosition(from + (target - from) * step);
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
