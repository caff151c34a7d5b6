// PostGameUIHandler: which after-win panels show, in which order and with which timing.
#include "ui/afterwin/PostGameUIHandler.h"

#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"

namespace game {

// Drives the panels that follow a won level. Start copies the win count,
// Handle_PostGameUI_PlayerWin picks a branch from that copy, and PanelRoutine plays the longer
// branch step by step. The routine does not end the skin step itself: it polls skinProcessIsDone,
// which another component sets on this object. Both branches finish in
// ActiveButtonReturnToMenuScene.
void PostGameUIHandler::Fields(engine::FieldVisitor& v) {
    v("RateGame_Pannel", RateGame_Pannel);
    v("SkinProgressPannel", SkinProgressPannel);
    v("RewardCurrencyWheelPannel", RewardCurrencyWheelPannel);
    v("ReturnMenuScene_Pannel", ReturnMenuScene_Pannel);
    v("GachaPannel", GachaPannel);
    v("BoosterTryPannel", BoosterTryPannel);
}

void PostGameUIHandler::Methods(engine::MethodTable& m) {
    m("Handle_PostGameUI_PlayerWin", &PostGameUIHandler::Handle_PostGameUI_PlayerWin);
    m("ActiveButtonReturnToMenuScene", &PostGameUIHandler::ActiveButtonReturnToMenuScene);
    m("SetInactiveButtonReturnTemporary", &PostGameUIHandler::SetInactiveButtonReturnTemporary);
}

void PostGameUIHandler::Start() {
    saveAndLoad = SaveAndLoad::instance();
    // Taken before the win raises the count, so the chain reads the levels won before this one.
    if (SaveAndLoad* save = saveAndLoad.get())
        currentLevelIndex = save->gunSaveClass.level_Tracking_AfterPassedAllLevels;
}

void PostGameUIHandler::Show(const engine::Ref<engine::SceneObject>& panel, bool on) {
    if (engine::SceneObject* object = panel.get()) object->SetActive(on);
}

// Even counts give the reward bar and odd ones the chests: 4 % 2 is 0, so the bar; 5 % 2 is 1, so
// the chests. A count of 2 is caught by the rating branch before the win handler calls this.
void PostGameUIHandler::CheckTypeOFPannelToShow() {
    pannelType =
        currentLevelIndex % 2 == 0 ? PostGamePannelType::RewardCurrencyWheel : PostGamePannelType::Gacha;
}

void PostGameUIHandler::Handle_PostGameUI_PlayerWin() {
    if (currentLevelIndex == kRatingWin) {
        Show(RateGame_Pannel, true);
        ActiveButtonReturnToMenuScene();
        return;
    }
    CheckTypeOFPannelToShow();
    StartRoutine(PanelRoutine());
}

engine::Routine PostGameUIHandler::PanelRoutine() {
    // The panel has to be shown before the wait, because the skin step may report done as soon as
    // it is enabled, when no skin is left to unlock.
    Show(SkinProgressPannel, true);
    co_await engine::WaitUntil{[this] { return skinProcessIsDone; }};
    Show(SkinProgressPannel, false);
    Show(pannelType == PostGamePannelType::RewardCurrencyWheel ? RewardCurrencyWheelPannel : GachaPannel,
         true);
    // Counted in real seconds, so a stopped game clock does not hold back the return button.
    co_await engine::WaitRealSeconds{1.5f};
    ActiveButtonReturnToMenuScene();
}

void PostGameUIHandler::ActiveButtonReturnToMenuScene() {
    engine::SceneObject* panel = ReturnMenuScene_Pannel.get();
    if (!panel) return;
    engine::Ref<engine::SceneObject> target(panel);
    // The zero-length tween sets the scale to 0 before the panel becomes active, so it grows from
    // nothing instead of flashing at full size. The callback holds a Ref and checks it again,
    // since the panel may be gone by then.
    engine::Tweens::Scale(*panel, 0.0f, 0.0f)->OnComplete([target] {
        if (engine::SceneObject* p = target.get()) {
            p->SetActive(true);
            engine::Tweens::Scale(*p, 1.0f, 0.5f)->SetEase(engine::Ease::InOutBack);
        }
    });
}

void PostGameUIHandler::SetInactiveButtonReturnTemporary() {
    Show(ReturnMenuScene_Pannel, false);
}

}  // namespace game
