// TimeController: slow motion on the gameplay time layer, counted in real seconds, and camera switches.
#include "core/TimeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/camera/CameraBlender.h"
#include "platform/effects/EffectSequence.h"
#include "platform/render/Camera.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace game {

void TimeController::Fields(engine::FieldVisitor& v) {
    v("maxTime", maxTime, engine::AtLeast(0));
    v("countDown_Object", countDown_Object);
    v("countDown_FB", countDown_FB);
    v("countdown_Txt", countdown_Txt);
}

void TimeController::Methods(engine::MethodTable& m) {
    m("BreakSlowTimeRoutine", &TimeController::BreakSlowTimeRoutine);
    m("StartTimeCountDown", &TimeController::StartTimeCountDown);
}

void TimeController::Start() {
    // Called for its side effect: it looks up the main camera's blender and keeps it in
    // brainCamera.
    Blender();
    gameMananger = Singleton<GameManager>::instance();
    EventManager::RegisterEvent(EventManager::EventName::onGameReady, this,
                                &TimeController::StartTimeCountDown);
}

void TimeController::Update() {
    if (canCount) CountDown(engine::Time::deltaTime());
}

void TimeController::CountDown(float deltaTime) {
    // The first counted frame loads maxTime and already subtracts its own time: from 90 with a
    // frame of 0.02 s, timer becomes 89.98 and the label shows 89.
    if (!isTimerRunning) {
        isTimerRunning = true;
        timer = maxTime;
    }
    timer = std::max(0.0f, timer - deltaTime);
    // The flag keeps the warning from being switched on and played again on every later frame
    // under the limit.
    if (timer <= kCountDownWarning && !hasPlayCountDown) {
        hasPlayCountDown = true;
        if (engine::SceneObject* shown = countDown_Object.get()) shown->SetActive(true);
        if (engine::EffectSequence* fb = countDown_FB.get()) fb->Play();
    }
    engine::Text* label = countdown_Txt.get();
    if (timer > 0) {
        if (label) label->text = std::to_string(int(std::floor(timer)));
        return;
    }
    // Cleared before the loss is reported, so the next Update does not count again and report a
    // second one.
    canCount = false;
    isTimerRunning = false;
    if (label) label->text = "TIME UP";
    if (GameManager* manager = gameMananger.get()) manager->PlayerLose_UIShowUp_And_StopEverything();
}

engine::CameraBlender* TimeController::Blender() {
    // Searches again whenever the reference is empty, so a blender that was missing or has been
    // destroyed can be replaced; the result may still be null.
    if (!brainCamera) {
        if (engine::Camera* main = engine::Camera::Main())
            brainCamera = main->object().GetComponent<engine::CameraBlender>();
    }
    return brainCamera.get();
}

void TimeController::SlowTime(float slow_Percentage, float duration) {
    if (isSlowingTime) return;
    onSlowTimeActive.Emit(this);
    // For example, 30 gives a scale of 0.3 and a fixed step of 0.006 s, which keeps the number of
    // physics steps per real second unchanged. Negative percentages count as 0.
    const float scale = std::max(0.0f, slow_Percentage) / 100.0f;
    engine::Time::SetTimeScale(scale);
    // At a standstill no physics step runs anyway; keep a usable step for when time moves again.
    engine::Time::SetFixedDeltaTime(scale > 0 ? scale * kNormalFixedStep : kNormalFixedStep);
    slowRoutine_ = StartRoutine(SlowTimeRoutine(duration));
}

engine::Routine TimeController::SlowTimeRoutine(float duration) {
    isSlowingTime = true;
    // Real seconds are needed here: a wait in game time would be stretched by the slow motion
    // itself and would not end at scale 0.
    co_await engine::WaitRealSeconds{duration};
    // Emitted before the speed is restored, while isSlowingTime is still true.
    onBreakSlowTime.Emit(this);
    RestoreNormalSpeed();
}

void TimeController::BreakSlowTimeRoutine() {
    // The waiting routine must be stopped first; otherwise it would wake later and cut short a
    // newer slow motion. Stopping it also means onBreakSlowTime is not emitted on this path.
    StopRoutine(slowRoutine_);
    slowRoutine_ = {};
    RestoreNormalSpeed();
}

void TimeController::RestoreNormalSpeed() {
    // Only the gameplay layer: an open settings pause stays in force.
    engine::Time::SetTimeScale(1);
    engine::Time::SetFixedDeltaTime(kNormalFixedStep);
    isSlowingTime = false;
}

void TimeController::SetActiveObject(engine::SceneObject* obj, float duration, float blendTime) {
    StartRoutine(ActiveObjectRoutine(engine::Ref<engine::SceneObject>(obj), duration, blendTime));
}

// The object is held by reference wrapper and tested again after the wait, because it may be
// destroyed in the meantime. The blender is fetched anew for the same reason.
engine::Routine TimeController::ActiveObjectRoutine(engine::Ref<engine::SceneObject> obj, float duration,
                                                    float blendTime) {
    if (engine::CameraBlender* blender = Blender()) blender->SetDefaultBlendTime(blendTime);
    if (obj) obj->SetActive(true);
    co_await engine::WaitRealSeconds{duration};
    if (engine::CameraBlender* blender = Blender()) blender->SetDefaultBlendTime(kSwitchEndBlendTime);
    if (obj) obj->SetActive(false);
}

}  // namespace game
