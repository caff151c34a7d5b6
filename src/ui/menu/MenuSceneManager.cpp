// MenuSceneManager: panels, cameras, labels and the switch to the play scene.
#include "ui/menu/MenuSceneManager.h"

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerAnimatorController.h"
#include "ui/menu/MenuRefs.h"
#include "ui/menu/ScenePreLoader.h"

namespace game {

using menu::Entry;
using menu::Play;
using menu::SetActive;
using menu::SetEntry;

// Serves as the menu's hub: it shows or hides the panels, picks the live camera with the model's
// matching pose, and writes the level and money labels from the save record. Other components call
// UpdatePanelStatus and TriggerCameraChange directly, while money changes and the game start
// arrive as events registered in Start. The play button only raises onButtonStartClicked; the
// departure itself runs on onGameStart, which hides the canvas, starts the effects and, after a
// delay, lets the preloaded scene in.
void MenuSceneManager::Fields(engine::FieldVisitor& v) {
    v("tap_To_Play_Btn", tap_To_Play_Btn);
    v("missionStartCamera_FB", missionStartCamera_FB);
    v("loadingScene_FB", loadingScene_FB);
    v("topPanel", topPanel);
    v("middlePanel", middlePanel);
    v("bottomPanel", bottomPanel);
    v("normalViewCamera", normalViewCamera);
    v("gunSelectCamera", gunSelectCamera);
    v("skinsSelectCamera", skinsSelectCamera);
    v("missionStartCamera", missionStartCamera);
    v("mainCanvas", mainCanvas);
    v("currentMoney_Txt", currentMoney_Txt);
    v("currentLevel_Txt", currentLevel_Txt);
    v("shieldAmount_Txt", shieldAmount_Txt);
    v("b52Amount_Txt", b52Amount_Txt);
    v("bazookaAmount_Txt", bazookaAmount_Txt);
}

void MenuSceneManager::Methods(engine::MethodTable& m) {
    m("UpdateUI", &MenuSceneManager::UpdateUI);
    m("FireEventForTryGun", &MenuSceneManager::FireEventForTryGun);
    m("LoadSceneFunction", &MenuSceneManager::LoadSceneFunction);
}

void MenuSceneManager::Start() {
    saveAndLoad = SaveAndLoad::instance();
    playerController = PlayerAnimatorController::instance();
    EventManagerMenuScene::RegisterEvent(MenuSceneEvent::onGameStart, this,
                                         &MenuSceneManager::LoadSceneFunction);
    EventManagerMenuScene::RegisterEvent(MenuSceneEvent::onMoneyChange, this, &MenuSceneManager::UpdateUI);
    if (engine::Button* play = tap_To_Play_Btn.get())
        play->AddListener(this, [this] { FireEventForTryGun(); });
    // Fills the labels once at the start, since the event refreshes them only on later changes.
    UpdateUI();
}

// The call names no owner, so it is not limited to the two handlers this object registered.
void MenuSceneManager::OnDestroy() {
    EventManagerMenuScene::ClearAllEvent();
}

// Sets all three panels on every call. OpenAllPanel shows them all, a single type shows just its
// own, and CloseAllPanel matches none and so hides them all.
void MenuSceneManager::UpdatePanelStatus(PanelType type) {
    const bool all = type == PanelType::OpenAllPanel;
    SetActive(topPanel, all || type == PanelType::Top);
    SetActive(middlePanel, all || type == PanelType::Middle);
    SetActive(bottomPanel, all || type == PanelType::Bottom);
}

// Raises one camera to the live priority and drops the rest to 0, then poses the model. The array
// position is compared with the enum's numeric value, so the two orders must agree.
void MenuSceneManager::TriggerCameraChange(CameraActiveType type) {
    const engine::Ref<engine::VirtualCamera>* cameras[] = {&normalViewCamera, &gunSelectCamera,
                                                           &skinsSelectCamera, &missionStartCamera};
    for (int i = 0; i < 4; ++i)
        if (engine::VirtualCamera* camera = cameras[i]->get())
            camera->SetPriority(i == static_cast<int>(type) ? kLiveCameraPriority : 0);
    PlayerAnimatorController* model = playerController.get();
    if (!model) return;
    // The shop view has one pose for every gun, so it returns before the equipped gun is
    // considered.
    if (type == CameraActiveType::GunShopView) {
        model->ChangeState("Aim");
        return;
    }
    const SaveAndLoad* save = saveAndLoad.get();
    // Read from the record at each call, so a newly equipped gun counts at once; without a record
    // the other pose is used.
    const bool handGun =
        save && save->gunSaveClass.currentGunEquipped == PlayerAnimatorController::kHandGunIndex;
    model->ChangeState(handGun ? "HandGunFire" : "PlayerWin");
}

void MenuSceneManager::UpdateUI() {
    const SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    // Shows won levels plus one, so 7 wins read "Level: 8". The saturating sum keeps the largest
    // int from overflowing.
    if (engine::Text* label = currentLevel_Txt.get())
        label->SetText("Level: " + engine::ToInvariant(SaturatingAdd(
                                       save->gunSaveClass.level_Tracking_AfterPassedAllLevels, 1)));
    if (engine::Text* label = currentMoney_Txt.get())
        label->SetText(engine::ToInvariant(save->gunSaveClass.currentMoney));
}

void MenuSceneManager::FireEventForTryGun() {
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onButtonStartClicked);
}

void MenuSceneManager::LoadSceneFunction() {
    SetActive(mainCanvas, false);
    TriggerCameraChange(CameraActiveType::MissionStartView);
    if (engine::EffectSequence* effect = missionStartCamera_FB.get()) effect->Play();
    if (engine::EffectSequence* effect = loadingScene_FB.get()) effect->Play();
    // The delay gives the camera move and effects started above time to be seen before the scene
    // may change.
    StartRoutine(AllowSceneActivationAfter(kPlaySceneDelaySeconds));
}

engine::Routine MenuSceneManager::AllowSceneActivationAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The preloader is looked up after the wait, so it is the one present at that moment; with
    // none, nothing is released.
    if (ScenePreLoader* preLoader = ScenePreLoader::instance()) preLoader->canLoadScene = true;
}

}  // namespace game
