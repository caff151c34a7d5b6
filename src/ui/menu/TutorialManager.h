// TutorialManager: after the first three won levels, points at one shop button of the menu with a
// cut-out highlight until any shop opens.
#pragma once

#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Highlight.h"

namespace game {

class SaveAndLoad;

class TutorialManager : public Singleton<TutorialManager> {
public:
    engine::Ref<engine::Button> skinShopButton;
    engine::Ref<engine::Button> gachaFreeButton;
    engine::Ref<engine::Button> gunShopButton;
    engine::Ref<engine::Button> boosterShopButton;
    engine::Ref<engine::Button> gachaShopButton;
    engine::Ref<engine::SceneObject> focusObject;
    engine::Ref<engine::Highlight> unMaskTarget;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;

    /// Picks the shop for the count of won levels: 1 skins, 2 guns, 3 boosters, else none.
    void CheckLevelToShowTutorial();
    void FocusOnButton(engine::Button* button);
    void StopTutorialFocus();
};

}  // namespace game
