// WeaponSuggestionMenuScene: choosing, showing and paying out the pre-level offer.
#include "ui/menu/WeaponSuggestionMenuScene.h"

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsUtility.h"
#include "ui/menu/MenuRefs.h"

namespace game {

using menu::Entry;
using menu::Play;
using menu::SetActive;
using menu::SetEntry;

// Chooses between a gun trial and a booster offer when the start button is clicked, and raises
// onGameStart once the player declines or a reward has been given. Create restores the gun of an
// earlier trial and registers CheckTypeOfSuggestion for the click. That method branches on the
// level count into a gun path or a booster path, and each picks an index, opens its panel and
// binds buttons. The confirm buttons show a rewarded advertisement whose callback writes the
// choice into the shared save record and then calls LoadScene.
void WeaponSuggestionMenuScene::Fields(engine::FieldVisitor& v) {
    v("gunShopController", gunShopController);
    v("tryGun_Pannel", tryGun_Pannel);
    v("tryGunConfirm_Button", tryGunConfirm_Button);
    v("noThanks_TryGun_Button", noThanks_TryGun_Button);
    v("gunImages", gunImages);
    v("gunName_Txt", gunName_Txt);
    v("tryBooster_Pannel", tryBooster_Pannel);
    v("boosterInfoObjects", boosterInfoObjects);
    v("noThanks_TryBoosterBtn", noThanks_TryBoosterBtn);
    v("watchAds_TryBoosterBtn", watchAds_TryBoosterBtn);
}

void WeaponSuggestionMenuScene::Methods(engine::MethodTable& m) {
    m("CheckTypeOfSuggestion", &WeaponSuggestionMenuScene::CheckTypeOfSuggestion);
    m("TryGunSequence", &WeaponSuggestionMenuScene::TryGunSequence);
    m("GetMoreBoosterByAds", &WeaponSuggestionMenuScene::GetMoreBoosterByAds);
    m("LoadScene", &WeaponSuggestionMenuScene::LoadScene);
}

void WeaponSuggestionMenuScene::Validate(const engine::ContentCheck& check) const {
    // The offer uses gun and booster numbers directly as positions in these lists, so a short list
    // would leave some offers without a picture.
    menu::RequireEntries(check, "gunImages", gunImages.size(), GunSaveClass::kGunCount, "guns");
    menu::RequireEntries(check, "boosterInfoObjects", boosterInfoObjects.size(),
                         GunSaveClass::kBoosterKindCount, "booster kinds");
}

void WeaponSuggestionMenuScene::Create() {
    saveAndLoad = SaveAndLoad::instance();
    if (saveAndLoad) {
        ResetGunEquip();
        AsignNoThanksButton();
    }
    EventManagerMenuScene::RegisterEvent(MenuSceneEvent::onButtonStartClicked, this,
                                         &WeaponSuggestionMenuScene::CheckTypeOfSuggestion);
}

// Undoes the trial that TryGunSequence recorded. With gun 1 equipped and gun 4 tried, the record
// holds 1 as the original and 4 as the current gun, and this puts 1 back. The flag is cleared and
// saved with it, so a later menu visit does not overwrite a gun equipped since then.
void WeaponSuggestionMenuScene::ResetGunEquip() {
    GunSaveClass& record = saveAndLoad->gunSaveClass;
    if (!record.hasTryGunBefore) return;
    record.hasTryGunBefore = false;
    record.currentGunEquipped = record.original_GunEquipped_Index;
    saveAndLoad->Save();
}

void WeaponSuggestionMenuScene::AsignNoThanksButton() {
    if (engine::Button* button = noThanks_TryGun_Button.get())
        button->AddListener(this, [this] { LoadScene(); });
}

void WeaponSuggestionMenuScene::CheckTypeOfSuggestion() {
    if (!saveAndLoad) {
        // Without a record there is nothing to offer; the level must still start.
        LoadScene();
        return;
    }
    currentLevelIndex = saveAndLoad->gunSaveClass.level_Tracking_AfterPassedAllLevels;
    // Even counts above zero lead to a gun and the rest to a booster: 2 and 4 try a gun, 1 and 3 a
    // booster. Zero is even too, so it needs its own test to land on the booster side.
    if (currentLevelIndex > 0 && currentLevelIndex % 2 == 0)
        CheckGunAvailableForTrying();
    else
        ChecKBoosterForTrying();
}

// Takes the first locked gun in list order: unlocked, unlocked, locked gives index 2. Each
// unlocked gun on the way clears the flag, so when all guns are owned it ends false, even if an
// earlier click had set it, and the level starts without an offer.
void WeaponSuggestionMenuScene::CheckGunAvailableForTrying() {
    const std::vector<GunUserData>& guns = saveAndLoad->gunSaveClass.guns;
    for (int i = 0; i < static_cast<int>(guns.size()); ++i) {
        if (guns[i].unlocked) {
            is_gun_Available = false;
            continue;
        }
        tryGun_Index = i;
        is_gun_Available = true;
        // This path can run on more than one start click, and a second listener would request two
        // advertisements for one tap.
        if (!hasAsignTryGunButton) AsignTryGunButtonFuntion();
        break;
    }
    if (!is_gun_Available) {
        LoadScene();
        return;
    }
    OpenTryWeaponPannel();
}

void WeaponSuggestionMenuScene::OpenTryWeaponPannel() {
    SetActive(tryGun_Pannel, true);
    if (engine::Text* label = gunName_Txt.get()) label->SetText("Try shooting once");
    SetEntry(gunImages, tryGun_Index, true);
}

void WeaponSuggestionMenuScene::AsignTryGunButtonFuntion() {
    hasAsignTryGunButton = true;
    if (engine::Button* button = tryGunConfirm_Button.get())
        button->AddListener(this, [this] { TryGunSequence(); });
}

void WeaponSuggestionMenuScene::TryGunSequence() {
    // Copied before the advertisement, so the reward goes to the gun that was offered even if the
    // field changes meanwhile.
    const int gun = tryGun_Index;
    AdsUtility::ShowRewardedAds("TryGun_MenuScene, gun Index: " + engine::ToInvariant(gun), [this, gun] {
        SaveAndLoad* save = saveAndLoad.get();
        if (!save) return;
        GunSaveClass& record = save->gunSaveClass;
        // The equipped gun has to be stored before the next line overwrites it, since
        // ResetGunEquip restores from this value.
        record.original_GunEquipped_Index = record.currentGunEquipped;
        record.currentGunEquipped = gun;
        // A second reward on the same offer would record the trial gun as the original one, so the
        // button stops taking taps.
        if (engine::Button* button = tryGunConfirm_Button.get()) button->SetInteractable(false);
        record.hasTryGunBefore = true;
        LoadScene();
    });
}

void WeaponSuggestionMenuScene::ChecKBoosterForTrying() {
    CalculateBoosterToSuggest();
    ShowBoosterTryPannel();
    AsignButtonFunctionForBoosterTry();
}

// Finds the first position whose entry differs from the position itself: a list of 0, 1, 5 gives
// 2. If every entry matches or the list is empty, the previous suggestion stays, which is 0 at
// first.
void WeaponSuggestionMenuScene::CalculateBoosterToSuggest() {
    const std::vector<int>& selected = saveAndLoad->gunSaveClass.selectedBoosterList;
    for (int i = 0; i < static_cast<int>(selected.size()); ++i) {
        if (selected[i] != i) {
            suggestBooster_Index = i;
            return;
        }
    }
}

void WeaponSuggestionMenuScene::ShowBoosterTryPannel() {
    SetActive(tryGun_Pannel, false);
    SetActive(tryBooster_Pannel, true);
    SetEntry(boosterInfoObjects, suggestBooster_Index, true);
}

void WeaponSuggestionMenuScene::AsignButtonFunctionForBoosterTry() {
    // Bound at every offer; cleared first so a second tap-to-play does not stack the actions.
    if (engine::Button* button = noThanks_TryBoosterBtn.get()) {
        button->RemoveAllListeners();
        button->AddListener(this, [this] { LoadScene(); });
    }
    if (engine::Button* button = watchAds_TryBoosterBtn.get()) {
        button->RemoveAllListeners();
        button->AddListener(this, [this] { GetMoreBoosterByAds(); });
    }
}

void WeaponSuggestionMenuScene::GetMoreBoosterByAds() {
    const int kind = suggestBooster_Index;
    AdsUtility::ShowRewardedAds("TryBooster, index: " + engine::ToInvariant(kind), [this, kind] {
        SaveAndLoad* save = saveAndLoad.get();
        if (!save) return;
        GunSaveClass& record = save->gunSaveClass;
        // The suggestion was found as a position in selectedBoosterList, whose length is
        // independent of the inventory's, so it is checked before it indexes the inventory.
        if (kind < 0 || kind >= static_cast<int>(record.boosterInventory_Amount.size())) return;
        Credit(record.boosterInventory_Amount[kind], 1);
        // The won booster replaces whatever was selected in slot 2. A list of two entries or fewer
        // is left as it is, and the booster still counts in the inventory.
        if (static_cast<int>(record.selectedBoosterList.size()) > kBoosterSlotForOffer)
            record.selectedBoosterList[kBoosterSlotForOffer] = kind;
        // Saved before the start event, so the credit and the selection are handed to storage
        // before any listener begins the level.
        save->Save();
        LoadScene();
    });
}

// Loads nothing itself: it raises onGameStart and leaves the actual start to the listeners.
void WeaponSuggestionMenuScene::LoadScene() {
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onGameStart);
}

}  // namespace game
