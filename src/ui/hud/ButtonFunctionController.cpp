// ButtonFunctionController: settings panel, the three saved switches, home, retry and the level skip.
#include "ui/hud/ButtonFunctionController.h"

#include "core/GameManager.h"
#include "core/SaturatingAdd.h"
#include "platform/time/Time.h"
#include "services/AdsUtility.h"
#include "services/MobileAdsManager.h"

namespace game {

// Pairs each scene-set member with its name for the visitor. saveAndLoad is left out because
// Create fetches it from the SaveAndLoad instance.
void ButtonFunctionController::Fields(engine::FieldVisitor& v) {
    v("touchSound_FB", touchSound_FB);
    v("music_Mute_Btn", music_Mute_Btn);
    v("music_UnMute_Btn", music_UnMute_Btn);
    v("sfx_Mute_Btn", sfx_Mute_Btn);
    v("sfx_UnMute_Btn", sfx_UnMute_Btn);
    v("haptic_On_Btn", haptic_On_Btn);
    v("haptic_Off_Btn", haptic_Off_Btn);
    v("music_Mute_FB", music_Mute_FB);
    v("music_UnMute_FB", music_UnMute_FB);
    v("sfx_Mute_FB", sfx_Mute_FB);
    v("sfx_UnMute_FB", sfx_UnMute_FB);
    v("haptic_On_FB", haptic_On_FB);
    v("haptic_Off_FB", haptic_Off_FB);
    v("openSetting_Btn", openSetting_Btn);
    v("closeSetting_Btn", closeSetting_Btn);
    v("returnHome_Btn", returnHome_Btn);
    v("onSetting_Open", onSetting_Open);
    v("onSetting_Close", onSetting_Close);
    v("closeShop_ReturnHome_Btn", closeShop_ReturnHome_Btn);
    v("retryButton", retryButton);
    v("skipLevel_Button", skipLevel_Button);
    v("Setting_Pannel", Setting_Pannel);
    v("returnHome_FB", returnHome_FB);
}

// Registers panel, home, retry and skip operations by name. The six setting switches are not in
// this table; their buttons reach them through Wire.
void ButtonFunctionController::Methods(engine::MethodTable& m) {
    m("Open_SettingMenu", &ButtonFunctionController::Open_SettingMenu);
    m("Close_SettingMenu", &ButtonFunctionController::Close_SettingMenu);
    m("ReturnHomeScene", &ButtonFunctionController::ReturnHomeScene);
    m("RETRYTOHomeScene", &ButtonFunctionController::RETRYTOHomeScene);
    m("SkipLevel", &ButtonFunctionController::SkipLevel);
}

// Covers just the three switch pairs and their sequences. Create clicks one button of each pair
// without a null check, and Play silently skips an empty sequence, so a gap here would either
// crash or leave a saved setting unapplied. The other fields are tested for null where they are
// used and may stay empty.
void ButtonFunctionController::Validate(const engine::ContentCheck& check) const {
    const auto need = [&](const char* field, bool set) {
        if (!set) check.Fail(field, "is required: the saved setting is applied through it");
    };
    need("music_Mute_Btn", static_cast<bool>(music_Mute_Btn));
    need("music_UnMute_Btn", static_cast<bool>(music_UnMute_Btn));
    need("sfx_Mute_Btn", static_cast<bool>(sfx_Mute_Btn));
    need("sfx_UnMute_Btn", static_cast<bool>(sfx_UnMute_Btn));
    need("haptic_On_Btn", static_cast<bool>(haptic_On_Btn));
    need("haptic_Off_Btn", static_cast<bool>(haptic_Off_Btn));
    need("music_Mute_FB", static_cast<bool>(music_Mute_FB));
    need("music_UnMute_FB", static_cast<bool>(music_UnMute_FB));
    need("sfx_Mute_FB", static_cast<bool>(sfx_Mute_FB));
    need("sfx_UnMute_FB", static_cast<bool>(sfx_UnMute_FB));
    need("haptic_On_FB", static_cast<bool>(haptic_On_FB));
    need("haptic_Off_FB", static_cast<bool>(haptic_Off_FB));
}

// An empty button is skipped, so a scene may leave out, say, the skip button. The operation is a
// member pointer copied into the listener, and the listener is registered with this controller as
// its owner.
void ButtonFunctionController::Wire(const engine::Ref<engine::Button>& button,
                                    void (ButtonFunctionController::*operation)()) {
    if (engine::Button* b = button.get()) b->AddListener(this, [this, operation] { (this->*operation)(); });
}

// Order matters: the save record is fetched first, then the listeners are added, and the clicks
// come last, because a click does its work through those listeners and Toggle stores into the
// record.
void ButtonFunctionController::Create() {
    Singleton<ButtonFunctionController>::Create();
    saveAndLoad = SaveAndLoad::instance();
    Wire(openSetting_Btn, &ButtonFunctionController::Open_SettingMenu);
    Wire(closeSetting_Btn, &ButtonFunctionController::Close_SettingMenu);
    Wire(returnHome_Btn, &ButtonFunctionController::ReturnHomeScene);
    Wire(closeShop_ReturnHome_Btn, &ButtonFunctionController::ReturnHomeScene);
    Wire(retryButton, &ButtonFunctionController::RETRYTOHomeScene);
    Wire(skipLevel_Button, &ButtonFunctionController::SkipLevel);
    Wire(music_Mute_Btn, &ButtonFunctionController::MusicMuteSettingFunction);
    Wire(music_UnMute_Btn, &ButtonFunctionController::MusicUnMuteSettingFunction);
    Wire(sfx_Mute_Btn, &ButtonFunctionController::SFXMuteSettingFunction);
    Wire(sfx_UnMute_Btn, &ButtonFunctionController::SFXUnMuteSettingFunction);
    Wire(haptic_On_Btn, &ButtonFunctionController::HapticOnSettingFunction);
    Wire(haptic_Off_Btn, &ButtonFunctionController::HapticOffSettingFunction);

    // With isMusicOn true, the click lands on music_UnMute_Btn, which plays music_UnMute_FB, hides
    // that button, shows music_Mute_Btn and writes true back. The flags therefore keep their
    // values, though each click also plays the touch sound and saves. Without a save record there
    // is nothing to apply and the buttons keep their scene state.
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    // Re-apply the saved choices by clicking one button of each pair, so the sequences match them.
    const GunSaveClass& record = save->gunSaveClass;
    (record.isMusicOn ? music_UnMute_Btn : music_Mute_Btn)->Click();
    (record.isSfxOn ? sfx_UnMute_Btn : sfx_Mute_Btn)->Click();
    (record.isHapticOn ? haptic_On_Btn : haptic_Off_Btn)->Click();
}

// Needs no controller instance, so the ad callbacks can call it with nothing but a sequence
// reference; an empty one is ignored.
void ButtonFunctionController::Play(const engine::Ref<engine::EffectSequence>& sequence) {
    if (engine::EffectSequence* s = sequence.get()) s->Play();
}

// Shared body of the six switches. The clicked button is passed as hide and its opposite as show,
// so one of the pair stays visible, offering the reverse action. The member pointer picks which
// flag of the record to write.
void ButtonFunctionController::Toggle(const engine::Ref<engine::EffectSequence>& sequence,
                                      const engine::Ref<engine::Button>& hide,
                                      const engine::Ref<engine::Button>& show, bool GunSaveClass::*flag,
                                      bool value) {
    Play(touchSound_FB);
    Play(sequence);
    if (engine::Button* b = hide.get()) b->object().SetActive(false);
    if (engine::Button* b = show.get()) b->object().SetActive(true);
    // Without a save record the sequence and the button swap still happen, but the choice is not
    // stored.
    if (SaveAndLoad* save = saveAndLoad.get()) {
        save->gunSaveClass.*flag = value;
        save->Save();
    }
}

// The button is named for the action it performs, not for the current state: clicking Mute stores
// false and leaves UnMute on screen.
void ButtonFunctionController::MusicMuteSettingFunction() {
    Toggle(music_Mute_FB, music_Mute_Btn, music_UnMute_Btn, &GunSaveClass::isMusicOn, false);
}
void ButtonFunctionController::MusicUnMuteSettingFunction() {
    Toggle(music_UnMute_FB, music_UnMute_Btn, music_Mute_Btn, &GunSaveClass::isMusicOn, true);
}
void ButtonFunctionController::SFXMuteSettingFunction() {
    Toggle(sfx_Mute_FB, sfx_Mute_Btn, sfx_UnMute_Btn, &GunSaveClass::isSfxOn, false);
}
void ButtonFunctionController::SFXUnMuteSettingFunction() {
    Toggle(sfx_UnMute_FB, sfx_UnMute_Btn, sfx_Mute_Btn, &GunSaveClass::isSfxOn, true);
}
// The same naming holds for haptics: the Off button stores false and then gives way to the On
// button.
void ButtonFunctionController::HapticOffSettingFunction() {
    Toggle(haptic_Off_FB, haptic_Off_Btn, haptic_On_Btn, &GunSaveClass::isHapticOn, false);
}
void ButtonFunctionController::HapticOnSettingFunction() {
    Toggle(haptic_On_FB, haptic_On_Btn, haptic_Off_Btn, &GunSaveClass::isHapticOn, true);
}

// Decides whether closing settings or going home shows an interstitial first. Counts of 0 and 1
// give false, 2 is the first to give true, and a missing save record also means no ad. The
// rewarded level skip does not ask this.
bool ButtonFunctionController::AdsGateOpen() const {
    const SaveAndLoad* save = saveAndLoad.get();
    return save && save->gunSaveClass.level_Tracking_AfterPassedAllLevels > 1;
}

engine::Routine ButtonFunctionController::BannerRoutine() {
    // The ads manager runs the banner on real time, so the open panel's pause does not hold it.
    MobileAdsManager::RequestCollapsibleBanner(object());
    co_return;
}

// The pause comes last, after the banner request, the sound, the open event and the panel.
void ButtonFunctionController::Open_SettingMenu() {
    StartRoutine(BannerRoutine());
    Play(touchSound_FB);
    onSetting_Open.Invoke(&object());
    if (engine::SceneObject* panel = Setting_Pannel.get()) panel->SetActive(true);
    engine::Time::SetPaused(true);
}

// Undoes Open_SettingMenu: the close event, the panel, then the pause. Both the direct path and
// the ad callback end here.
void ButtonFunctionController::CloseSettingNow() {
    onSetting_Close.Invoke(&object());
    if (engine::SceneObject* panel = Setting_Pannel.get()) panel->SetActive(false);
    engine::Time::SetPaused(false);
}

void ButtonFunctionController::Close_SettingMenu() {
    Play(touchSound_FB);
    if (!AdsGateOpen()) {
        CloseSettingNow();
        return;
    }
    // Until the callback runs, the panel stays up and the game stays paused. The callback holds a
    // reference instead of a raw this, so it does nothing if the controller is gone by then.
    engine::Ref<ButtonFunctionController> self(this);
    AdsUtility::ShowInterstitialAds("CloseSettingPannel", [self] {
        if (ButtonFunctionController* controller = self.get()) controller->CloseSettingNow();
    });
}

// The lambda copies the two sequence references and not the controller, so leaving does not depend
// on this object when the ad calls back. The placement only labels the ad; both callers leave the
// same way.
void ButtonFunctionController::GoHome(const char* placement) {
    engine::Ref<engine::EffectSequence> touch = touchSound_FB;
    engine::Ref<engine::EffectSequence> home = returnHome_FB;
    auto leave = [touch, home] {
        Play(touch);
        Play(home);
    };
    if (AdsGateOpen())
        AdsUtility::ShowInterstitialAds(placement, leave);
    else
        leave();
}

void ButtonFunctionController::ReturnHomeScene() {
    GoHome("ReturnHome");
}

void ButtonFunctionController::RETRYTOHomeScene() {
    // The level indices stay as they are, so the menu starts the same level again.
    GoHome("ReturnHome_RetryButton");
}

// Everything happens inside the reward callback, so asking for the ad changes nothing by itself.
void ButtonFunctionController::SkipLevel() {
    engine::Ref<ButtonFunctionController> self(this);
    AdsUtility::ShowRewardedAds("SkipLevel", [self] {
        ButtonFunctionController* controller = self.get();
        if (!controller) return;
        Play(controller->touchSound_FB);
        if (SaveAndLoad* save = controller->saveAndLoad.get()) {
            // A skipped level counts as won: the same advance, wrap and save as a win.
            if (GameManager* manager = GameManager::instance()) {
                // SaveData is a method of the manager, so an empty record reference there is
                // filled from this controller before the call.
                if (!manager->saveAndLoad) manager->saveAndLoad = save;
                manager->SaveData();
            } else {
                // With no game manager in the scene both counters are raised by one here, for
                // example 4 and 4 to 5 and 5, and saved directly.
                Credit(save->gunSaveClass.currentLevelIndex, 1);
                Credit(save->gunSaveClass.level_Tracking_AfterPassedAllLevels, 1);
                save->Save();
            }
        }
        // Played after the save, so the new level is already stored when the way home starts. It
        // also plays when there was no record to advance.
        Play(controller->returnHome_FB);
    });
}

}  // namespace game
