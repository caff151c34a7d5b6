// ResetSaveFileAAA: the keys and the money-and-guns gift.
#include "ui/dev/ResetSaveFileAAA.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/input/Input.h"
#include "platform/scene/Methods.h"

namespace game {

// Edits the shared save record from developer keys and named methods. Create must fetch the record
// holder first, because each action goes through saveAndLoad and does nothing when it is null. The
// level steps and the gift change the record and then call Save, while the R key leaves saving to
// a later action.
void ResetSaveFileAAA::Methods(engine::MethodTable& m) {
    m("IncreaseLevel", &ResetSaveFileAAA::IncreaseLevel);
    m("DecreaseLevel", &ResetSaveFileAAA::DecreaseLevel);
    m("IncreaseMoneyAndBoosterAndPower", &ResetSaveFileAAA::IncreaseMoneyAndBoosterAndPower);
}

void ResetSaveFileAAA::Create() {
    saveAndLoad = SaveAndLoad::instance();
}

void ResetSaveFileAAA::Update() {
    if (engine::Input::GetKeyDown("r")) {
        if (SaveAndLoad* save = saveAndLoad.get()) save->gunSaveClass.InitializeGuns();
    }
    if (engine::Input::GetKeyDown("i")) IncreaseLevel();
    if (engine::Input::GetKeyDown("u")) DecreaseLevel();
}

void ResetSaveFileAAA::IncreaseLevel() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    Credit(save->gunSaveClass.level_Tracking_AfterPassedAllLevels, 1);
    save->Save();
}

void ResetSaveFileAAA::DecreaseLevel() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    int& count = save->gunSaveClass.level_Tracking_AfterPassedAllLevels;
    // The count is a reference into the record, so this assignment edits it directly: 3 becomes 2,
    // and 0 gives max(0, -1), which stays 0.
    count = std::max(0, count - 1);
    save->Save();
}

void ResetSaveFileAAA::IncreaseMoneyAndBoosterAndPower() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    Credit(save->gunSaveClass.currentMoney, kMoneyGift);
    for (GunUserData& gun : save->gunSaveClass.guns) gun.unlocked = true;
    // Raised after the money and the unlock flags are set, so a listener that reads the record
    // finds the new values.
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onMoneyChange);
    save->Save();
}

}  // namespace game
