// ButtonFunctionController: the play scene's buttons: the pausing settings panel, the music, sound and
// vibration switches kept in the save record, home, retry and the rewarded level skip.
#pragma once

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Methods.h"
#include "platform/ui/Button.h"

namespace game {

class ButtonFunctionController : public Singleton<ButtonFunctionController> {
public:
    engine::Ref<engine::EffectSequence> touchSound_FB;
    engine::Ref<engine::Button> music_Mute_Btn;
    engine::Ref<engine::Button> music_UnMute_Btn;
    engine::Ref<engine::Button> sfx_Mute_Btn;
    engine::Ref<engine::Button> sfx_UnMute_Btn;
    engine::Ref<engine::Button> haptic_On_Btn;
    engine::Ref<engine::Button> haptic_Off_Btn;
    engine::Ref<engine::EffectSequence> music_Mute_FB;
    engine::Ref<engine::EffectSequence> music_UnMute_FB;
    engine::Ref<engine::EffectSequence> sfx_Mute_FB;
    engine::Ref<engine::EffectSequence> sfx_UnMute_FB;
    engine::Ref<engine::EffectSequence> haptic_On_FB;
    engine::Ref<engine::EffectSequence> haptic_Off_FB;
    engine::Ref<engine::Button> openSetting_Btn;
    engine::Ref<engine::Button> closeSetting_Btn;
    engine::Ref<engine::Button> returnHome_Btn;
    /// Raised with the controller's object when the panel opens and closes.
    engine::ContentEvent<engine::SceneObject*> onSetting_Open;
    engine::ContentEvent<engine::SceneObject*> onSetting_Close;
    engine::Ref<engine::Button> closeShop_ReturnHome_Btn;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> skipLevel_Button;
    engine::Ref<engine::SceneObject> Setting_Pannel;
    /// The way back to the menu; the scene change lives in its steps.
    engine::Ref<engine::EffectSequence> returnHome_FB;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// The six switches and their sequences are needed to keep the saved choices.
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;

    void Open_SettingMenu();
    void Close_SettingMenu();
    void ReturnHomeScene();
    void RETRYTOHomeScene();
    void SkipLevel();
    void MusicMuteSettingFunction();
    void MusicUnMuteSettingFunction();
    void SFXMuteSettingFunction();
    void SFXUnMuteSettingFunction();
    void HapticOffSettingFunction();
    void HapticOnSettingFunction();

private:
    void Wire(const engine::Ref<engine::Button>& button, void (ButtonFunctionController::*operation)());
    static void Play(const engine::Ref<engine::EffectSequence>& sequence);
    /// One switch of a pair: its sequence, the pair's buttons swapped, the flag saved.
    void Toggle(const engine::Ref<engine::EffectSequence>& sequence, const engine::Ref<engine::Button>& hide,
                const engine::Ref<engine::Button>& show, bool GunSaveClass::*flag, bool value);
    /// Home and retry: an interstitial first from the third level on, then the return sequence.
    void GoHome(const char* placement);
    void CloseSettingNow();
    bool AdsGateOpen() const;
    engine::Routine BannerRoutine();
};

}  // namespace game
