// SettingMenuSceneController: each toggle saves at once; the effect sequences do the muting.
#include "ui/menu/SettingMenuSceneController.h"

#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/SdkSystem.h"
#include "services/MobileAdsManager.h"

namespace game {

namespace {

// Switches the button's whole scene object, so a hidden face is gone from the screen rather than
// just unclickable. An unset reference is skipped.
void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->object().SetActive(shown);
}

// An unset sequence is passed over, so a missing effect never stops the state change around it.
void Play(const engine::Ref<engine::EffectSequence>& sequence) {
    if (engine::EffectSequence* s = sequence.get()) s->Play();
}

}  // namespace

// saveAndLoad is not visited here; Start fills it from the singleton.
void SettingMenuSceneController::Fields(engine::FieldVisitor& v) {
    v("setting_Panel", setting_Panel);
    v("open_Btn", open_Btn);
    v("close_Btn", close_Btn);
    v("openSettingPanel_FB", openSettingPanel_FB);
    v("closeSettingPanel_FB", closeSettingPanel_FB);
    v("music_Toggle_Btns", music_Toggle_Btns);
    v("sfx_Toggle_Btns", sfx_Toggle_Btns);
    v("haptic_Toggle_Btns", haptic_Toggle_Btns);
    v("music_Mute_FB", music_Mute_FB);
    v("music_UnMute_FB", music_UnMute_FB);
    v("sfx_Mute_FB", sfx_Mute_FB);
    v("sfx_UnMute_FB", sfx_UnMute_FB);
    v("haptic_On_FB", haptic_On_FB);
    v("haptic_Off_FB", haptic_Off_FB);
    v("openPolicy_Btn", openPolicy_Btn);
    v("appVersion_Txt", appVersion_Txt);
    v("privacyPolicyUrl", privacyPolicyUrl);
}

// Each text name is separate from the C++ identifier, so renaming a method does not rename its
// entry.
void SettingMenuSceneController::Methods(engine::MethodTable& m) {
    m("OpenSettingPanel", &SettingMenuSceneController::OpenSettingPanel);
    m("CloseSettingPanel", &SettingMenuSceneController::CloseSettingPanel);
    m("ToggleMusicFunction", &SettingMenuSceneController::ToggleMusicFunction);
    m("ToggleSFXFunction", &SettingMenuSceneController::ToggleSFXFunction);
    m("ToggleHapticFunction", &SettingMenuSceneController::ToggleHapticFunction);
}

// Show tolerates a short list, but the switch then loses a state: with one button, turning it off
// hides that button and leaves nothing to press to turn it on again.
void SettingMenuSceneController::Validate(const engine::ContentCheck& check) const {
    // Entry 0 is the "on" face and entry 1 the "off" face; any other count leaves a face missing.
    if (music_Toggle_Btns.size() != 2) check.Fail("music_Toggle_Btns", "needs exactly two buttons");
    if (sfx_Toggle_Btns.size() != 2) check.Fail("sfx_Toggle_Btns", "needs exactly two buttons");
    if (haptic_Toggle_Btns.size() != 2) check.Fail("haptic_Toggle_Btns", "needs exactly two buttons");
}

// The save object has to be fetched before LoadSavedSetup runs at the end, because the flags are
// reached through it.
void SettingMenuSceneController::Start() {
    saveAndLoad = SaveAndLoad::instance();
    if (engine::Button* b = open_Btn.get()) b->AddListener(this, [this] { OpenSettingPanel(); });
    if (engine::Button* b = close_Btn.get()) b->AddListener(this, [this] { CloseSettingPanel(); });
    // Both faces of a switch get the same handler, since a press flips the stored flag instead of
    // setting a value tied to the button.
    for (std::size_t i = 0; i < music_Toggle_Btns.size(); ++i) {
        if (engine::Button* b = music_Toggle_Btns[i].get())
            b->AddListener(this, [this] { ToggleMusicFunction(); });
        // The index runs over the music list, so the other two lists are checked before they are
        // read.
        if (i < sfx_Toggle_Btns.size())
            if (engine::Button* b = sfx_Toggle_Btns[i].get())
                b->AddListener(this, [this] { ToggleSFXFunction(); });
        if (i < haptic_Toggle_Btns.size())
            if (engine::Button* b = haptic_Toggle_Btns[i].get())
                b->AddListener(this, [this] { ToggleHapticFunction(); });
    }
    if (engine::Button* b = openPolicy_Btn.get()) b->AddListener(this, [this] { OpenPrivacyPolicy(); });
    if (engine::Text* label = appVersion_Txt.get()) label->SetText(engine::App::Version());
    LoadSavedSetup();
}

// Returns pointers into this component and the save record, not copies, so a write through the
// flag changes the record itself. It is built anew on each call and so follows the current save
// object.
SettingMenuSceneController::Switch SettingMenuSceneController::Music() {
    SaveAndLoad* save = saveAndLoad.get();
    // The order must match Switch: buttons, on sequence, off sequence, flag. Un-muting is the "on"
    // side; both sequences have the same type, so a swap would still compile.
    return {&music_Toggle_Btns, &music_UnMute_FB, &music_Mute_FB,
            save ? &save->gunSaveClass.isMusicOn : &unsavedFlags_[0]};
}

SettingMenuSceneController::Switch SettingMenuSceneController::Sfx() {
    SaveAndLoad* save = saveAndLoad.get();
    // Each switch has its own fallback slot, so without a save object sound effects still flip
    // independently of music.
    return {&sfx_Toggle_Btns, &sfx_UnMute_FB, &sfx_Mute_FB,
            save ? &save->gunSaveClass.isSfxOn : &unsavedFlags_[1]};
}

// The sequences here are named for on and off directly, so they read in the same order as the
// Switch members.
SettingMenuSceneController::Switch SettingMenuSceneController::Haptic() {
    SaveAndLoad* save = saveAndLoad.get();
    return {&haptic_Toggle_Btns, &haptic_On_FB, &haptic_Off_FB,
            save ? &save->gunSaveClass.isHapticOn : &unsavedFlags_[2]};
}

// With both buttons set, exactly one face is visible: on = true shows entry 0 and hides entry 1,
// and false does the reverse.
void SettingMenuSceneController::Show(const Switch& s, bool on) {
    const auto& buttons = *s.buttons;
    if (buttons.size() > 0) SetShown(buttons[0], on);
    if (buttons.size() > 1) SetShown(buttons[1], !on);
}

// Plays the matching sequence as well as setting the faces, so the audible state follows the saved
// flag. Nothing is flipped or saved here.
void SettingMenuSceneController::LoadSavedSetup() {
    for (const Switch& s : {Music(), Sfx(), Haptic()}) {
        Show(s, *s.flag);
        Play(*s.flag ? *s.onSequence : *s.offSequence);
    }
}

// With the flag at true, entry 0 hides, entry 1 appears, the off sequence plays, the flag becomes
// false and the record is saved.
void SettingMenuSceneController::Toggle(const Switch& s) {
    // The old value is read once, so the steps below agree with each other whenever the flag
    // itself is written.
    const bool wasOn = *s.flag;
    Show(s, !wasOn);
    Play(wasOn ? *s.offSequence : *s.onSequence);
    *s.flag = !wasOn;
    // Must follow the flag write, or the old value would be saved. Without a save object the
    // change lasts only as long as this component.
    if (SaveAndLoad* save = saveAndLoad.get()) save->Save();
}

void SettingMenuSceneController::ToggleMusicFunction() {
    Toggle(Music());
}
void SettingMenuSceneController::ToggleSFXFunction() {
    Toggle(Sfx());
}
void SettingMenuSceneController::ToggleHapticFunction() {
    Toggle(Haptic());
}

// The panel is activated before its opening sequence starts.
void SettingMenuSceneController::OpenSettingPanel() {
    if (engine::SceneObject* panel = setting_Panel.get()) panel->SetActive(true);
    Play(openSettingPanel_FB);
}

// Does not deactivate setting_Panel itself; it plays the closing sequence and starts the banner
// request.
void SettingMenuSceneController::CloseSettingPanel() {
    Play(closeSettingPanel_FB);
    // Asked whether or not ad removal was bought; every close runs its own request.
    StartRoutine(HandleCollapsibleBanner());
}

void SettingMenuSceneController::OpenPrivacyPolicy() {
    // The empty address is tested first, so the browser is not called for it; a refused open ends
    // in the same warning.
    if (privacyPolicyUrl.empty() ||
        !engine::Engine::Current().System<engine::SdkSystem>().browser().Open(privacyPolicyUrl))
        engine::Log::Warning("SettingMenuSceneController: cannot open the privacy page \"" +
                             privacyPolicyUrl + "\"");
}

// Awaits nothing, so the request is made in a single pass; co_return is what makes this a
// coroutine.
engine::Routine SettingMenuSceneController::HandleCollapsibleBanner() {
    MobileAdsManager::RequestCollapsibleBanner(object());
    co_return;
}

}  // namespace game
