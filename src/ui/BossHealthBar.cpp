// The boss health bar, its canvas and billboard, and the kill counter.
#include "core/EventManager.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "ui/HealthBarController.h"
#include "ui/HealthBarLookAtCamera.h"
#include "ui/HideHealthBarCanvas.h"
#include "ui/KillCounterController.h"

namespace game {

using Event = EventManager::EventName;

// Drives the boss health bar, shows and hides its canvas, turns it towards the camera and counts
// kills. Health arrives through UpdateHealthBar as current and maximum points and leaves as a
// percentage on the progress bar. The canvas follows game events registered in its Start, while
// the camera turn and the streak timeout run every frame. The kill counter keeps a running total
// apart from a short streak count, and only the streak is cleared by the timeout.
void HealthBarController::Fields(engine::FieldVisitor& v) {
    v("TargetProgressBar", TargetProgressBar);
    v("ChangeBarValueBtn", ChangeBarValueBtn);
}

void HealthBarController::UpdateHealthBar(float currentHP, float maxHP) {
    // A percentage from 0 to 100: 30 of 120 points gives 25. A maximum of zero or less gives 0
    // instead of a division by zero. Value is kept even when no bar is assigned.
    Value = maxHP > 0 ? currentHP / maxHP * 100 : 0;
    if (engine::ProgressBar* bar = TargetProgressBar.get()) {
        bar->SetRange(0, 100);
        bar->SetValue(Value);
    }
}

void KillCounterController::Fields(engine::FieldVisitor& v) {
    v("killEffects", killEffects);
    v("killCount_Txt", killCount_Txt);
    v("resetTime", resetTime);
}

void KillCounterController::Methods(engine::MethodTable& m) {
    m("IncreaseKillCount", &KillCounterController::IncreaseKillCount);
    m("IncreaseBossKillCount", &KillCounterController::IncreaseBossKillCount);
    m("ResetKillCount", &KillCounterController::ResetKillCount);
}

void KillCounterController::Start() {
    ResetKillCount();
}

void KillCounterController::Update() {
    // The reset also restarts the clock, so with no kills it runs about once per resetTime and not
    // every frame.
    if (engine::Time::time() - lastKillTime > resetTime) ResetKillCount();
}

void KillCounterController::IncreaseKillCount() {
    ++killCount_Temp;
    ++killCountTotal;
    if (killCount_Txt) killCount_Txt->SetText(std::to_string(killCountTotal));
    lastKillTime = engine::Time::time();
    // Effect i belongs to streak i + 2: the second kill shows effect 0, the third shows effect 1
    // and turns effect 0 off. A first kill shows none.
    for (std::size_t i = 0; i < killEffects.size(); ++i)
        if (engine::SceneObject* effect = killEffects[i].get())
            effect->SetActive(killCount_Temp == static_cast<int>(i) + 2);
    // Must follow the loop, which switches off effects that don't match the count. From the eighth
    // kill on, the last effect stays lit until the streak is reset.
    if (killCount_Temp >= 8 && !killEffects.empty())
        if (engine::SceneObject* last = killEffects.back().get()) last->SetActive(true);
}

void KillCounterController::ResetKillCount() {
    // killCountTotal is left alone, so the label keeps its number.
    killCount_Temp = 0;
    lastKillTime = engine::Time::time();
    for (const auto& effect : killEffects)
        if (effect) effect->SetActive(false);
}

void HideHealthBarCanvas::Methods(engine::MethodTable& m) {
    m("HideHealthBar", &HideHealthBarCanvas::HideHealthBar);
    m("AppearHealthBarCanvas", &HideHealthBarCanvas::AppearHealthBarCanvas);
    m("CheckTurnOffUI", &HideHealthBarCanvas::CheckTurnOffUI);
}

void HideHealthBarCanvas::Start() {
    saveAndLoad = Singleton<SaveAndLoad>::instance();
    healthBar = GetComponent<engine::Canvas>();
    // Needs healthBar from the line above, as hiding returns early without a canvas. The bar then
    // stays hidden until onGameReady or onUIOn.
    HideHealthBar();
    CheckTurnOffUI();
    EventManager::RegisterEvent(Event::onUIOff, this, &HideHealthBarCanvas::HideHealthBar);
    EventManager::RegisterEvent(Event::onUIOn, this, &HideHealthBarCanvas::AppearHealthBarCanvas);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &HideHealthBarCanvas::HideHealthBar);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &HideHealthBarCanvas::HideHealthBar);
    EventManager::RegisterEvent(Event::onGameReady, this, &HideHealthBarCanvas::AppearHealthBarCanvas);
}

void HideHealthBarCanvas::HideHealthBar() {
    engine::Canvas* canvas = healthBar.get();
    if (!canvas) return;
    engine::Tweens::Kill(&object());  // a running appearance must not bring it back
    transform().SetLocalScale(engine::Vec3(0.0f));
    canvas->targetDisplay = kHiddenDisplay;
}

void HideHealthBarCanvas::AppearHealthBarCanvas() {
    engine::Canvas* canvas = healthBar.get();
    if (!canvas) return;
    engine::Tweens::Kill(&object());
    // Grows from the present scale, which is 0 after a hide. The display is switched back at once,
    // so the growth can be seen.
    engine::Tweens::Scale(object(), 1.0f, kAppearSeconds);
    canvas->targetDisplay = 0;
}

void HideHealthBarCanvas::CheckTurnOffUI() {
    // Only ever hides; a cleared uiOff does not bring the bar back.
    if (SaveAndLoad* save = saveAndLoad.get(); save && save->gunSaveClass.uiOff) HideHealthBar();
}

void HealthBarLookAtCamera::Update() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;
    const engine::Vec3 toCamera = engine::Normalized(camera->transform().position() - transform().position());
    transform().SetRotation(engine::LookRotation(toCamera));
}

}  // namespace game
