// HideHealthBarCanvas: hidden at once, shown with a one-second scale-up.
#include "ui/hud/HideHealthBarCanvas.h"

#include "core/EventManager.h"
#include "platform/scene/Methods.h"
#include "platform/tween/Tweens.h"

namespace game {

using Event = EventManager::EventName;

// Moves a canvas between hidden and shown as the level changes phase. Start fetches the canvas,
// hides it and then subscribes: win, lose and UI-off events hide it, game-ready and UI-on events
// show it. Both actions kill the tweens on this object before setting scale and display, so the
// latest call decides the state.
void HideHealthBarCanvas::Methods(engine::MethodTable& m) {
    m("HideHealthBar", &HideHealthBarCanvas::HideHealthBar);
    m("AppearHealthBarCanvas", &HideHealthBarCanvas::AppearHealthBarCanvas);
    m("CheckTurnOffUI", &HideHealthBarCanvas::CheckTurnOffUI);
}

void HideHealthBarCanvas::Start() {
    saveAndLoad = Singleton<SaveAndLoad>::instance();
    healthBar = GetComponent<engine::Canvas>();
    // Needs healthBar from the line above; with a null canvas the call returns early and changes
    // nothing.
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
    // Zero is also the scale from which a later appearance grows.
    transform().SetLocalScale(engine::Vec3(0.0f));
    canvas->targetDisplay = kHiddenDisplay;
}

void HideHealthBarCanvas::AppearHealthBarCanvas() {
    engine::Canvas* canvas = healthBar.get();
    if (!canvas) return;
    engine::Tweens::Kill(&object());
    engine::Tweens::Scale(object(), 1.0f, kAppearSeconds);
    canvas->targetDisplay = 0;
}

void HideHealthBarCanvas::CheckTurnOffUI() {
    if (SaveAndLoad* save = saveAndLoad.get(); save && save->gunSaveClass.uiOff) HideHealthBar();
}

}  // namespace game
