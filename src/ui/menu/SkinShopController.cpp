// SkinShopController: skin buttons, equipping, the roulette and the showcase of a won skin.
#include "ui/menu/SkinShopController.h"

#include "core/EventManager.h"
#include "platform/effects/EffectSequence.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerAnimatorController.h"
#include "player/PlayerSkinLoader.h"
#include "services/AdsUtility.h"
#include "ui/CountUpLabel.h"
#include "ui/menu/MenuRefs.h"
#include "ui/menu/MenuSceneManager.h"

namespace game {

using menu::Entry;
using menu::Play;
using menu::SetActive;
using menu::SetEntry;

// Both lists are read with the same skin index, so each is checked against the skin count of the
// save record.
void SkinShopInfoSO::Validate(const engine::ContentCheck& check) const {
    menu::RequireEntries(check, "playerSkin_Materials", playerSkin_Materials.size(), GunSaveClass::kSkinCount,
                         "skins");
    menu::RequireEntries(check, "skins_Name", skins_Name.size(), GunSaveClass::kSkinCount, "skins");
}

void SkinShopController::Fields(engine::FieldVisitor& v) {
    v("questionSign_Particle", questionSign_Particle);
    v("skinShopIfoSO", skinShopIfoSO);
    v("gachaStart_FB", gachaStart_FB);
    v("gachaStop_FB", gachaStop_FB);
    v("selectSkin_FB", selectSkin_FB);
    v("playerSkinMesh", playerSkinMesh);
    v("player_Accessory", player_Accessory);
    v("skin_Buttons", skin_Buttons);
    v("unlocked_Parts", unlocked_Parts);
    v("lock_Parts", lock_Parts);
    v("equipped_Image", equipped_Image);
    v("SkinUnlockedShowCasePannel", SkinUnlockedShowCasePannel);
    v("skinImage_ShowCasePannel", skinImage_ShowCasePannel);
    v("SkinShopPannel", SkinShopPannel);
    v("openSkinShop_Btn", openSkinShop_Btn);
    v("closeSkinShop_Btn", closeSkinShop_Btn);
    v("closeSkinShowCase_Btn", closeSkinShowCase_Btn);
    v("skinName_Txt", skinName_Txt);
    v("StartFortuneWheel_Btn", StartFortuneWheel_Btn);
}

void SkinShopController::Methods(engine::MethodTable& m) {
    m("OpenSkinShop", &SkinShopController::OpenSkinShop);
    m("CloseSkinShop", &SkinShopController::CloseSkinShop);
    m("CloseSkinShowCasePannel", &SkinShopController::CloseSkinShowCasePannel);
    m("EquipSkin", &SkinShopController::EquipSkin);
    m("StartRoll", &SkinShopController::StartRoll);
}

// The per-skin arrays run in parallel: entry i of each one belongs to skin i of the save record.
void SkinShopController::Validate(const engine::ContentCheck& check) const {
    const auto need = [&](const char* field, std::size_t size) {
        menu::RequireEntries(check, field, size, GunSaveClass::kSkinCount, "skins");
    };
    need("skin_Buttons", skin_Buttons.size());
    need("unlocked_Parts", unlocked_Parts.size());
    need("lock_Parts", lock_Parts.size());
    need("equipped_Image", equipped_Image.size());
    need("skinImage_ShowCasePannel", skinImage_ShowCasePannel.size());
    if (!skinShopIfoSO) check.Fail("skinShopIfoSO", "is required: it names the skins");
    // The accessories belong to a renderer set here; without one the model dresses itself.
    if (playerSkinMesh) need("player_Accessory", player_Accessory.size());
}

// Without a save object the count is 0, so loops over the skins do nothing.
int SkinShopController::SkinCount() const {
    return saveAndLoad ? static_cast<int>(saveAndLoad->gunSaveClass.skins.size()) : 0;
}

// An index outside the record counts as not owned. The range check also protects the dereference,
// because SkinCount is 0 when saveAndLoad is unset.
bool SkinShopController::Owned(int index) const {
    return index >= 0 && index < SkinCount() && saveAndLoad->gunSaveClass.skins[index].unlocked;
}

void SkinShopController::Start() {
    menuSceneManager = MenuSceneManager::instance();
    saveAndLoad = SaveAndLoad::instance();
    // Read before DisplaySkin and UpdateSkinShopStatus below, which both work from this copy and
    // not from the record.
    if (saveAndLoad) currentSkinEquipped = saveAndLoad->gunSaveClass.currentSkinEquipped;
    CheckSkinleftToUnlock();
    if (StartFortuneWheel_Btn) StartFortuneWheel_Btn->AddListener(this, [this] { StartRoll(); });
    if (openSkinShop_Btn) openSkinShop_Btn->AddListener(this, [this] { OpenSkinShop(); });
    if (closeSkinShop_Btn) closeSkinShop_Btn->AddListener(this, [this] { CloseSkinShop(); });
    // The index is captured by value, so each button equips its own skin and not the loop's last
    // value.
    for (int i = 0; i < static_cast<int>(skin_Buttons.size()); ++i)
        if (engine::Button* button = skin_Buttons[i].get())
            button->AddListener(this, [this, i] { EquipSkin(i); });
    if (closeSkinShowCase_Btn)
        closeSkinShowCase_Btn->AddListener(this, [this] { CloseSkinShowCasePannel(); });
    DisplaySkin();
    UpdateSkinShopStatus();
}

// Stops at the first locked skin, which enables the roulette button and plays the question-sign
// particle. Each owned skin passed on the way disables the button, so it ends disabled only when
// all are owned. With skins 0 and 1 owned and 2 locked, it is disabled twice and then enabled at
// index 2. With no skins the button is left as it was.
void SkinShopController::CheckSkinleftToUnlock() {
    engine::Button* roll = StartFortuneWheel_Btn.get();
    for (int i = 0; i < SkinCount(); ++i) {
        if (!Owned(i)) {
            if (roll) roll->SetInteractable(true);
            if (questionSign_Particle) questionSign_Particle->Play();
            return;
        }
        if (roll) roll->SetInteractable(false);
    }
}

// Redraws every button from ownership and currentSkinEquipped, so callers must update both before
// calling it.
void SkinShopController::UpdateSkinShopStatus() {
    for (int i = 0; i < static_cast<int>(skin_Buttons.size()); ++i) {
        const bool owned = Owned(i);
        if (engine::Button* button = skin_Buttons[i].get()) button->SetInteractable(owned);
        SetEntry(unlocked_Parts, i, owned);
        SetEntry(lock_Parts, i, !owned);
        SetEntry(equipped_Image, i, i == currentSkinEquipped);
    }
}

// Two ways to dress the model: without a mesh set here, the model's own PlayerSkinLoader does it
// and the accessories of this class are left alone.
void SkinShopController::DisplaySkin() {
    engine::MeshRenderer* mesh = playerSkinMesh.get();
    if (!mesh) {
        if (PlayerAnimatorController* model = PlayerAnimatorController::instance())
            if (PlayerSkinLoader* loader = model->object().GetComponent<PlayerSkinLoader>())
                loader->SetUpSkin();
        return;
    }
    // An index without a material keeps the mesh's present one; the accessories are still switched
    // below.
    if (const SkinShopInfoSO* info = skinShopIfoSO.get())
        if (currentSkinEquipped >= 0 &&
            currentSkinEquipped < static_cast<int>(info->playerSkin_Materials.size()))
            if (const auto& material = info->playerSkin_Materials[currentSkinEquipped])
                mesh->SetMaterial(material.shared());
    SetCurrentAccessoryOn(currentSkinEquipped);
}

void SkinShopController::SetCurrentAccessoryOn(int index) {
    // All are hidden first, so the previous skin's accessory does not stay on beside the new one.
    for (const auto& accessory : player_Accessory) SetActive(accessory, false);
    SetEntry(player_Accessory, index, true);
}

void SkinShopController::EquipSkin(int index) {
    SaveAndLoad* save = saveAndLoad.get();
    // A locked skin is won through the roulette, never put on for free.
    if (!save || !Owned(index)) return;
    Play(selectSkin_FB);
    if (engine::SceneObject* look = Entry(unlocked_Parts, index)) SpinOnce(*look, 0.3f);
    // The record and the local copy change together, before the save and the two refreshes that
    // depend on them.
    save->gunSaveClass.currentSkinEquipped = currentSkinEquipped = index;
    save->Save();
    UpdateSkinShopStatus();
    DisplaySkin();
}

void SkinShopController::OpenSkinShop() {
    SetActive(SkinShopPannel, true);
    if (MenuSceneManager* hub = menuSceneManager.get()) {
        hub->UpdatePanelStatus(PanelType::CloseAllPanel);
        hub->TriggerCameraChange(CameraActiveType::SkinShopView);
    }
    // TutorialManager listens for this event and takes its highlight overlay down.
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onButtonTutorialClicked);
}

void SkinShopController::CloseSkinShop() {
    SetActive(SkinShopPannel, false);
    if (MenuSceneManager* hub = menuSceneManager.get()) {
        hub->UpdatePanelStatus(PanelType::OpenAllPanel);
        hub->TriggerCameraChange(CameraActiveType::FrontView);
    }
}

void SkinShopController::CloseSkinShowCasePannel() {
    SetActive(SkinUnlockedShowCasePannel, false);
}

// The roulette starts only from the callback handed to the advertisement call, not from the press
// itself.
void SkinShopController::StartRoll() {
    AdsUtility::ShowRewardedAds("Unlock_Random_Skins", [this] {
        // A roulette already running finishes on its own; a second would step the same skins twice.
        if (!startChangeItem) StartRoutine(StartFortuneLoopRoutine());
    });
}

// Steps through the locked skins with a growing wait and awards the one reached when the wait hits
// its limit; no random number is drawn, the winner depends on frame times. Each step adds one
// frame's time to the wait. At a steady 1/60 s it goes 0.027, 0.043 and so on from 0.01, and
// passes 0.3 at the 18th step, after about 3 seconds of waiting.
engine::Routine SkinShopController::StartFortuneLoopRoutine() {
    if (StartFortuneWheel_Btn) StartFortuneWheel_Btn->SetInteractable(false);
    startChangeItem = true;
    currentSpeed = kFirstStepWait;
    maxSpeed = kStopWait;
    float passTimer = 0;
    while (startChangeItem) {
        // Grows once per pass over the skins, not once per step.
        passTimer += engine::Time::deltaTime();
        bool stepped = false;
        for (int i = 0; i < SkinCount(); ++i) {
            // Ownership is asked again at each step, because other code can run during the waits
            // and unlock a skin.
            if (Owned(i)) continue;
            stepped = true;
            if (engine::SceneObject* look = Entry(lock_Parts, i)) SpinOnce(*look, 0.4f);
            Play(gachaStart_FB);
            currentSpeed += engine::Time::deltaTime();
            co_await engine::WaitSeconds{currentSpeed};
            if (currentSpeed >= maxSpeed || passTimer >= kPassTimeLimit) {
                // Stored before the call, which reads the winner from this field.
                unlockedSkinIndex = i;
                StopFortuneLoopAndShowReward();
                startChangeItem = false;
                co_return;
            }
        }
        if (!stepped) {
            // Every skin got owned meanwhile: a pass without a step would never wait and never end.
            startChangeItem = false;
            // The button was disabled at the start of the routine; this sets it again from the
            // current ownership.
            CheckSkinleftToUnlock();
            co_return;
        }
    }
}

// Unlocks, equips and saves the winner, then shows it.
void SkinShopController::StopFortuneLoopAndShowReward() {
    SaveAndLoad* save = saveAndLoad.get();
    const int count = SkinCount();
    if (!save || count == 0) return;
    int won = unlockedSkinIndex;
    // The candidate may have become owned during the last wait, so the search moves on to the next
    // locked skin and wraps at the end: with 5 skins, index 4 leads to (4 + 1) % 5 = 0. Limiting
    // it to count tries ends the search when everything is owned, which the check below then
    // catches.
    for (int tried = 0; tried < count && Owned(won); ++tried) won = (won + 1) % count;
    if (Owned(won)) {
        CheckSkinleftToUnlock();
        return;
    }
    unlockedSkinIndex = won;
    GunSaveClass& record = save->gunSaveClass;
    // The prize is recorded and saved before any effect or panel is shown.
    record.skins[won].unlocked = true;
    record.currentSkinEquipped = won;
    save->Save();
    Play(gachaStop_FB);
    // Must precede the two refreshes, which mark and dress the skin held in this field.
    currentSkinEquipped = won;
    UpdateSkinShopStatus();
    DisplaySkin();
    SetActive(SkinUnlockedShowCasePannel, true);
    if (engine::Text* name = skinName_Txt.get())
        if (const SkinShopInfoSO* info = skinShopIfoSO.get();
            info && won < static_cast<int>(info->skins_Name.size()))
            name->SetText(info->skins_Name[won]);
    // Goes over all pictures, so the one from an earlier win is hidden again.
    for (int i = 0; i < static_cast<int>(skinImage_ShowCasePannel.size()); ++i)
        SetEntry(skinImage_ShowCasePannel, i, i == won);
    // Runs after the unlock, so the button comes back only if a locked skin remains.
    CheckSkinleftToUnlock();
}

}  // namespace game
