// TutorialManager: the highlight is chosen once per menu visit, on its first frame.
#include "ui/menu/TutorialManager.h"

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/log/Log.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace game {

void TutorialManager::Fields(engine::FieldVisitor& v) {
    v("skinShopButton", skinShopButton);
    v("gachaFreeButton", gachaFreeButton);
    v("gunShopButton", gunShopButton);
    v("boosterShopButton", boosterShopButton);
    v("gachaShopButton", gachaShopButton);
    v("focusObject", focusObject);
    v("unMaskTarget", unMaskTarget);
}

void TutorialManager::Methods(engine::MethodTable& m) {
    m("StopTutorialFocus", &TutorialManager::StopTutorialFocus);
}

void TutorialManager::Start() {
    // Needed before the level check, which does nothing without a save object.
    saveAndLoad = SaveAndLoad::instance();
    CheckLevelToShowTutorial();
    // SkinShopController raises this event when its shop opens, which ends the highlight.
    EventManagerMenuScene::RegisterEvent(MenuSceneEvent::onButtonTutorialClicked, this,
                                         &TutorialManager::StopTutorialFocus);
}

void TutorialManager::CheckLevelToShowTutorial() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    // Each of the first three values leads to one shop: 1 to skins, 2 to guns, 3 to boosters. Any
    // other value, such as 0 or 4, shows no highlight.
    switch (save->gunSaveClass.level_Tracking_AfterPassedAllLevels) {
        case 1:
            FocusOnButton(skinShopButton.get());
            break;
        case 2:
            FocusOnButton(gunShopButton.get());
            break;
        case 3:
            FocusOnButton(boosterShopButton.get());
            break;
        default:
            break;
    }
}

void TutorialManager::FocusOnButton(engine::Button* button) {
    // An overlay without a hole would cover the whole menu and swallow every press.
    auto* rect = button ? button->object().GetComponent<engine::RectTransform>() : nullptr;
    // Covers both a missing button and one without a RectTransform. Returning here leaves the
    // overlay as it was, so the menu stays usable.
    if (!rect) {
        engine::Log::Warning("TutorialManager: the shop button to highlight is missing");
        return;
    }
    // Reached only with a valid rectangle, which then becomes the target of the highlight.
    if (engine::SceneObject* overlay = focusObject.get()) overlay->SetActive(true);
    if (engine::Highlight* highlight = unMaskTarget.get()) highlight->SetTarget(rect);
}

// Hides only the overlay; the highlight keeps its last target. It can also be called when nothing
// was highlighted, since it just sets the overlay inactive.
void TutorialManager::StopTutorialFocus() {
    if (engine::SceneObject* overlay = focusObject.get()) overlay->SetActive(false);
}

}  // namespace game
