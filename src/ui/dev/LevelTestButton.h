// LevelTestButton: the developer level-select panel and the switches that hide the interface.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class LevelTestButton : public engine::Component {
public:
    engine::Ref<engine::EffectSequence> clickFB;
    engine::Ref<engine::SceneObject> pannel;
    engine::Ref<engine::Button> openlevelSelecPannel_Btn;
    engine::Ref<engine::Button> closeLevelSelecPannel_Btn;
    engine::Ref<engine::Button> turnOffUIButton;
    engine::Ref<engine::Button> turnOnUIButotn;
    std::vector<engine::Ref<engine::Button>> levelButtons;
    std::vector<engine::Ref<engine::Text>> text;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    /// Both level fields to the button's index, saved at once.
    void ChangeLevel(int level);
    /// The record's interface switch, reaching the file with the next save.
    void TurnOffUI();
    void TurnOnUI();
    void OpenPannel();
    void ClosePannel();

private:
    void PlayClick();
};

}  // namespace game
