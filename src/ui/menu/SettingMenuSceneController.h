// SettingMenuSceneController: the menu's settings panel: music, sound-effect and vibration switches
// kept in the save record, the privacy-policy page and the version label; closing it asks for a
// collapsible banner.
#pragma once

#include <string>
#include <vector>

#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class SaveAndLoad;

class SettingMenuSceneController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> setting_Panel;
    engine::Ref<engine::Button> open_Btn;
    engine::Ref<engine::Button> close_Btn;
    engine::Ref<engine::EffectSequence> openSettingPanel_FB;
    engine::Ref<engine::EffectSequence> closeSettingPanel_FB;
    std::vector<engine::Ref<engine::Button>> music_Toggle_Btns;  // [0] shown while on, [1] while off
    std::vector<engine::Ref<engine::Button>> sfx_Toggle_Btns;
    std::vector<engine::Ref<engine::Button>> haptic_Toggle_Btns;
    engine::Ref<engine::EffectSequence> music_Mute_FB;
    engine::Ref<engine::EffectSequence> music_UnMute_FB;
    engine::Ref<engine::EffectSequence> sfx_Mute_FB;
    engine::Ref<engine::EffectSequence> sfx_UnMute_FB;
    engine::Ref<engine::EffectSequence> haptic_On_FB;
    engine::Ref<engine::EffectSequence> haptic_Off_FB;
    engine::Ref<engine::Button> openPolicy_Btn;
    engine::Ref<engine::Text> appVersion_Txt;
    /// The maker's privacy-policy page, set per build.
    std::string privacyPolicyUrl;
    engine::Ref<SaveAndLoad> saveAndLoad;
    bool hasAsignButtonFunctions = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    void OpenSettingPanel();
    void CloseSettingPanel();
    void ToggleMusicFunction();
    void ToggleSFXFunction();
    void ToggleHapticFunction();
    void LoadSavedSetup();
    void OpenPrivacyPolicy();

private:
    struct Switch {
        std::vector<engine::Ref<engine::Button>>* buttons;
        engine::Ref<engine::EffectSequence>* onSequence;
        engine::Ref<engine::EffectSequence>* offSequence;
        bool* flag;
    };
    Switch Music();
    Switch Sfx();
    Switch Haptic();
    void Show(const Switch& s, bool on);
    void Toggle(const Switch& s);
    engine::Routine HandleCollapsibleBanner();

    bool unsavedFlags_[3] = {true, true, true};  // the panel run without a save object
};

}  // namespace game
