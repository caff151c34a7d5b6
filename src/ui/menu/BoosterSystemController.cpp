// BoosterSystemController: the stock grid, picking and removing slot choices, saving the choice,
// and the rewarded advertisements for one more booster.
#include "ui/menu/BoosterSystemController.h"

#include <algorithm>

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsUtility.h"
#include "ui/CountUpLabel.h"
#include "ui/menu/MenuRefs.h"
#include "ui/menu/MenuSceneManager.h"

namespace game {

using menu::Entry;
using menu::Play;
using menu::SetActive;
using menu::SetEntry;

namespace {
// Keeps the player's booster picks in slotAvailable, an ordered list of distinct kinds in which
// position j is slot j, and draws the grid and the slots from it. Start wires the buttons, then
// loads the saved picks; picking and removing change the list and call UpdateSlot, and closing the
// shop writes it to the save record. Stock lives in the save record itself, and GrantOne raises it
// after a rewarded advertisement and then refreshes the grid, which decides whether each button
// picks its kind or offers an advertisement.
void ScaleFromZero(engine::SceneObject& object, float seconds) {
    object.transform().SetLocalScale(engine::Vec3(0.0f));
    engine::Tweens::Scale(object, 1.0f, seconds);
}
}  // namespace

void BoosterSystemController::Fields(engine::FieldVisitor& v) {
    v("openShopFB", openShopFB);
    v("select_FB", select_FB);
    v("watchAdsSuccessed_FB", watchAdsSuccessed_FB);
    v("remove_FB", remove_FB);
    v("boosterShop_Pannel", boosterShop_Pannel);
    v("openBoosterPannel_Button", openBoosterPannel_Button);
    v("closeBoosterPannel_Button", closeBoosterPannel_Button);
    v("boosterInfo_Buttons", boosterInfo_Buttons);
    v("booster_Buttons", booster_Buttons);
    v("booster_GreyIMGS", booster_GreyIMGS);
    v("booster_ColorIMGS", booster_ColorIMGS);
    v("selectedBooster_QuantityTxt", selectedBooster_QuantityTxt);
    v("allBoosterSpriteImages", allBoosterSpriteImages);
    v("selectedSlot_Buttons", selectedSlot_Buttons);
    v("boosterAdsIcon", boosterAdsIcon);
    v("quantityIcon", quantityIcon);
    v("boosterOwnQuantity_Txt", boosterOwnQuantity_Txt);
    v("boosterInfo_Pannel", boosterInfo_Pannel);
    v("boosterName_Txt", boosterName_Txt);
    v("adsButton_InfoPannel", adsButton_InfoPannel);
    v("closeInfoPannel_Button", closeInfoPannel_Button);
    v("allInfoPannelBoosterImages", allInfoPannelBoosterImages);
}

void BoosterSystemController::Methods(engine::MethodTable& m) {
    m("OpenBoosterShop", &BoosterSystemController::OpenBoosterShop);
    m("CloseBoosterShop", &BoosterSystemController::CloseBoosterShop);
    m("GetDataAndAsignButtonInitialFunction", &BoosterSystemController::GetDataAndAsignButtonInitialFunction);
    m("PickUpBooster", &BoosterSystemController::PickUpBooster);
    m("RemoveSelectedBooster", &BoosterSystemController::RemoveSelectedBooster);
    m("OpenInfoPannel", &BoosterSystemController::OpenInfoPannel);
    m("WatchAdsToAddOneBooster", &BoosterSystemController::WatchAdsToAddOneBooster);
}

void BoosterSystemController::Validate(const engine::ContentCheck& check) const {
    // OpenInfoPannel cuts the booster's name out of the picture's object name, so a name shorter
    // than the prefix is reported here. A name exactly as long as the prefix passes and shows as
    // empty text; unset pictures are skipped.
    for (const auto& picture : allInfoPannelBoosterImages)
        if (const engine::SceneObject* o = picture.get(); o && o->name().size() < kInfoNamePrefix)
            check.Fail("allInfoPannelBoosterImages", "'" + o->name() + "' is shorter than the " +
                                                         engine::ToInvariant(int(kInfoNamePrefix)) +
                                                         "-character prefix before the booster's name");
    const auto need = [&](const char* field, std::size_t size, int count, const char* what) {
        menu::RequireEntries(check, field, size, count, what);
    };
    // The lists fall into two groups: those indexed by booster kind and those indexed by slot. A
    // new list has to be checked against the count that matches its index.
    const int kinds = GunSaveClass::kBoosterKindCount;
    need("boosterInfo_Buttons", boosterInfo_Buttons.size(), kinds, "booster kinds");
    need("booster_Buttons", booster_Buttons.size(), kinds, "booster kinds");
    need("booster_GreyIMGS", booster_GreyIMGS.size(), kinds, "booster kinds");
    need("booster_ColorIMGS", booster_ColorIMGS.size(), kinds, "booster kinds");
    need("allBoosterSpriteImages", allBoosterSpriteImages.size(), kinds, "booster kinds");
    need("boosterAdsIcon", boosterAdsIcon.size(), kinds, "booster kinds");
    need("quantityIcon", quantityIcon.size(), kinds, "booster kinds");
    need("boosterOwnQuantity_Txt", boosterOwnQuantity_Txt.size(), kinds, "booster kinds");
    need("allInfoPannelBoosterImages", allInfoPannelBoosterImages.size(), kinds, "booster kinds");
    need("selectedBooster_QuantityTxt", selectedBooster_QuantityTxt.size(), kSlotCount, "slots");
    need("selectedSlot_Buttons", selectedSlot_Buttons.size(), kSlotCount, "slots");
}

int BoosterSystemController::Stock(int kind) const {
    const SaveAndLoad* save = saveAndLoad.get();
    if (!save) return 0;
    const std::vector<int>& stock = save->gunSaveClass.boosterInventory_Amount;
    // A kind outside the saved list counts as a stock of 0, so its grid button offers the
    // advertisement instead of a pick.
    return kind >= 0 && kind < static_cast<int>(stock.size()) ? stock[kind] : 0;
}

engine::SceneObject* BoosterSystemController::GridButton(int kind) const {
    // Null stands for a kind without a button; the callers test for it and still update the list
    // of picks.
    engine::Button* button = Entry(booster_Buttons, kind);
    return button ? &button->object() : nullptr;
}

void BoosterSystemController::Start() {
    // Both calls at the end of Start read the save record, so this reference comes first.
    saveAndLoad = SaveAndLoad::instance();
    menuSceneManager = MenuSceneManager::instance();
    if (openBoosterPannel_Button) openBoosterPannel_Button->AddListener(this, [this] { OpenBoosterShop(); });
    if (closeBoosterPannel_Button)
        closeBoosterPannel_Button->AddListener(this, [this] { CloseBoosterShop(); });
    if (closeInfoPannel_Button)
        closeInfoPannel_Button->AddListener(this, [this] { SetActive(boosterInfo_Pannel, false); });
    GetDataAndAsignButtonInitialFunction();
    TakeSavedSelection();
    EventManagerMenuScene::RegisterEvent(MenuSceneEvent::onBoosterAdded, this,
                                         &BoosterSystemController::GetDataAndAsignButtonInitialFunction);
}

void BoosterSystemController::TakeSavedSelection() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    // The slots show what the next level will bring; a kind saved twice is one pick.
    for (int kind : save->gunSaveClass.selectedBoosterList) {
        // Picks beyond the last slot would have nowhere to show, so loading stops once the slots
        // are full.
        if (static_cast<int>(slotAvailable.size()) == kSlotCount) break;
        // The saved numbers index the grid and the pictures, so one that matches no button is
        // dropped and the next takes its slot: a saved -1, 2 puts kind 2 in the first slot.
        if (kind < 0 || kind >= static_cast<int>(booster_Buttons.size())) continue;
        if (std::find(slotAvailable.begin(), slotAvailable.end(), kind) != slotAvailable.end()) continue;
        slotAvailable.push_back(kind);
        // A picked kind leaves the grid while it holds a slot. It is hidden without a tween here,
        // unlike in PickUpBooster, because nobody has just tapped it.
        if (engine::SceneObject* button = GridButton(kind)) button->SetActive(false);
    }
}

// Runs at start, on each onBoosterAdded event and after each grant, so it must bear repeating. The
// grid buttons' listeners are replaced on every pass, while the info and slot buttons are wired
// once behind their flags.
void BoosterSystemController::GetDataAndAsignButtonInitialFunction() {
    if (saveAndLoad) {
        for (int i = 0; i < static_cast<int>(booster_Buttons.size()); ++i) {
            // One flag drives four pictures: at stock 0 the advertisement icon and grey picture
            // show, at 1 or more the quantity icon and coloured picture do.
            const bool inStock = Stock(i) >= 1;
            SetEntry(boosterAdsIcon, i, !inStock);
            SetEntry(quantityIcon, i, inStock);
            SetEntry(booster_GreyIMGS, i, !inStock);
            SetEntry(booster_ColorIMGS, i, inStock);
            if (inStock) {
                if (engine::Text* label = Entry(boosterOwnQuantity_Txt, i))
                    label->SetText(engine::ToInvariant(Stock(i)));
                AsignButtonFunction_SelectBooster(i);
            } else {
                AsignButtonFunction_Watch_Ads(i);
            }
            // Another pass would add a second listener and one tap would then open the info panel
            // twice.
            if (!hasAddListener_InfoButton)
                if (engine::Button* info = Entry(boosterInfo_Buttons, i))
                    info->AddListener(this, [this, i] { OpenInfoPannel(i); });
        }
        // Set after the loop, not inside it, or only the first kind's info button would be wired.
        hasAddListener_InfoButton = true;
    }
    // This part stands outside the save test, so the slot buttons are wired even without a save
    // record.
    if (hasAddListerner_RemoveSelectedButton) return;
    hasAddListerner_RemoveSelectedButton = true;
    for (int j = 0; j < kSlotCount; ++j)
        if (engine::Button* slot = Entry(selectedSlot_Buttons, j))
            slot->AddListener(this, [this, j] { RemoveSelectedBooster(j); });
}

void BoosterSystemController::AsignButtonFunction_Watch_Ads(int kind) {
    engine::Button* button = Entry(booster_Buttons, kind);
    if (!button) return;
    // Refreshed after every reward: one advertisement per press, never a stack of them.
    button->RemoveAllListeners();
    button->AddListener(this, [this, kind] {
        // The stock is raised in the callback handed to the advertisement call, not by the press
        // itself.
        AdsUtility::ShowRewardedAds("GetBoosterByAds_BoosterShop: index " + engine::ToInvariant(kind),
                                    [this, kind] { GrantOne(kind); });
    });
}

void BoosterSystemController::AsignButtonFunction_SelectBooster(int kind) {
    engine::Button* button = Entry(booster_Buttons, kind);
    if (!button) return;
    // Clears the advertisement listener left from when the kind was out of stock; otherwise one
    // tap would both pick the booster and start an advertisement.
    button->RemoveAllListeners();
    button->AddListener(this, [this, kind] { PickUpBooster(kind); });
}

void BoosterSystemController::GrantOne(int kind) {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    std::vector<int>& stock = save->gunSaveClass.boosterInventory_Amount;
    if (kind < 0 || kind >= static_cast<int>(stock.size())) return;
    Credit(stock[kind], 1);
    save->Save();
    // Must follow the credit, since it reads the new stock: going from 0 to 1 turns the button
    // from an advertisement into a pick and its label to 1.
    GetDataAndAsignButtonInitialFunction();
    Play(watchAdsSuccessed_FB);
}

void BoosterSystemController::OpenBoosterShop() {
    Play(openShopFB);
    SetActive(boosterShop_Pannel, true);
    // Placed now that the slots are laid out on screen.
    UpdateSlot();
    if (MenuSceneManager* hub = menuSceneManager.get()) hub->UpdatePanelStatus(PanelType::CloseAllPanel);
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onButtonTutorialClicked);
}

void BoosterSystemController::CloseBoosterShop() {
    Play(select_FB);
    SetActive(boosterShop_Pannel, false);
    if (MenuSceneManager* hub = menuSceneManager.get()) hub->UpdatePanelStatus(PanelType::OpenAllPanel);
    // Picks and removals change only slotAvailable while the shop is open; this is where they
    // reach the save record.
    SaveBoosterSelectedData();
}

void BoosterSystemController::PickUpBooster(int kind) {
    // A picked kind's button is on its way out; a second tap must not pick it twice.
    if (std::find(slotAvailable.begin(), slotAvailable.end(), kind) != slotAvailable.end()) return;
    engine::SceneObject* button = GridButton(kind);
    if (static_cast<int>(slotAvailable.size()) < kSlotCount) {
        // The shrunken button is set back to full scale before it is hidden, so a later SetActive
        // shows it at its normal size.
        if (button)
            engine::Tweens::Scale(*button, 0.0f, kPopSeconds)->OnComplete([button] {
                button->transform().SetLocalScale(engine::Vec3(1.0f));
                button->SetActive(false);
            });
    } else {
        // With every slot taken, the newest pick gives way and the older ones keep their places:
        // if the last slot holds kind 4, picking 1 returns 4 to the grid and puts 1 in that slot.
        const int replaced = slotAvailable.back();
        slotAvailable.pop_back();
        if (engine::SceneObject* back = GridButton(replaced)) {
            // The replaced kind may have been picked a moment ago and still be shrinking; left
            // running, that tween would hide the button again after it is brought back.
            engine::Tweens::Kill(back);
            back->SetActive(true);
            ScaleFromZero(*back, kPopSeconds);
        }
        if (button) button->SetActive(false);
    }
    // Comes after any replacement, so the list never grows past kSlotCount here, and before
    // UpdateSlot, which treats the last entry as the newest.
    slotAvailable.push_back(kind);
    Play(select_FB);
    UpdateSlot();
}

void BoosterSystemController::UpdateSlot() {
    // There is one picture per kind, not per slot, so all are hidden first and the picked ones are
    // then moved to their slots; a kind that was removed or replaced simply stays hidden.
    for (const auto& picture : allBoosterSpriteImages) SetActive(picture, false);
    for (int j = 0; j < kSlotCount; ++j) {
        engine::Text* quantity = Entry(selectedBooster_QuantityTxt, j);
        if (j >= static_cast<int>(slotAvailable.size())) {
            // An emptied slot must not keep showing the stock of the kind that left it.
            if (quantity) quantity->SetText("");
            continue;
        }
        const int kind = slotAvailable[j];
        if (quantity) quantity->SetText(engine::ToInvariant(Stock(kind)));
        engine::SceneObject* picture = Entry(allBoosterSpriteImages, kind);
        if (!picture) continue;
        picture->SetActive(true);
        // Only the last filled slot pops in, the others just stand in place. As every refresh does
        // this, the last pick also pops when the shop opens or another pick is removed.
        if (j == static_cast<int>(slotAvailable.size()) - 1) ScaleFromZero(*picture, kPopSeconds);
        // Copies the slot button's position, which is why the picture follows its kind when the
        // kind moves to another slot.
        if (engine::Button* slot = Entry(selectedSlot_Buttons, j))
            picture->transform().SetPosition(slot->object().transform().position());
    }
}

void BoosterSystemController::RemoveSelectedBooster(int slot) {
    Play(remove_FB);
    // Slot buttons stay live when empty; a tap on one plays the sound and changes nothing.
    if (slot < 0 || slot >= static_cast<int>(slotAvailable.size())) return;
    const int kind = slotAvailable[slot];
    if (engine::SceneObject* button = GridButton(kind)) {
        // Stops a shrink still running from the pick, which would otherwise end by hiding the
        // button that is being returned. The scale is then reset because the stopped tween may
        // have left it anywhere between 1 and 0.
        engine::Tweens::Kill(button);
        button->transform().SetLocalScale(engine::Vec3(1.0f));
        button->SetActive(true);
    }
    // Later picks move down one slot: with kinds 3, 1 in the slots, removing slot 0 leaves 1 there
    // and empties slot 1.
    slotAvailable.erase(slotAvailable.begin() + slot);
    UpdateSlot();
}

void BoosterSystemController::SaveBoosterSelectedData() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    std::vector<int>& selected = save->gunSaveClass.selectedBoosterList;
    selected.resize(kSlotCount, 0);
    for (std::size_t j = 0; j < slotAvailable.size() && j < selected.size(); ++j)
        selected[j] = slotAvailable[j];
    save->Save();
}

void BoosterSystemController::OpenInfoPannel(int kind) {
    Play(select_FB);
    SetActive(boosterInfo_Pannel, true);
    if (engine::Text* name = boosterName_Txt.get())
        if (const engine::SceneObject* picture = Entry(allInfoPannelBoosterImages, kind)) {
            const std::string& full = picture->name();
            // A name no longer than the prefix gives empty text, so substr is never asked to start
            // past the end.
            name->SetText(full.size() > kInfoNamePrefix ? full.substr(kInfoNamePrefix) : std::string());
        }
    // All the kinds share one panel, so each opening shows the chosen picture and hides the
    // others.
    for (int i = 0; i < static_cast<int>(allInfoPannelBoosterImages.size()); ++i)
        SetEntry(allInfoPannelBoosterImages, i, i == kind);
    if (engine::SceneObject* picture = Entry(allInfoPannelBoosterImages, kind)) {
        engine::SequencePtr grow = engine::Tweens::Sequence(picture);
        // The picture overshoots to 2.1 in 1 s, then settles at 2.0 in 0.3 s, so its resting size
        // is twice its normal scale.
        grow->Append(engine::Tweens::Scale(*picture, 2.1f, 1.0f));
        grow->Append(engine::Tweens::Scale(*picture, 2.0f, 0.3f));
    }
    if (engine::Button* ads = adsButton_InfoPannel.get()) {
        SpinOnce(ads->object(), 1.0f);
        // One button serves all the kinds. Without this, opening the panel for kind 0 and then for
        // kind 2 would leave both listeners on it, and one press would ask for two advertisements.
        ads->RemoveAllListeners();
        ads->AddListener(this, [this, kind] { WatchAdsToAddOneBooster(kind); });
    }
}

void BoosterSystemController::WatchAdsToAddOneBooster(int kind) {
    // Ends in the same grant as the grid's advertisement under its own placement text, but is
    // offered whatever the stock, while the grid offers one only at 0.
    AdsUtility::ShowRewardedAds("GetBoosterByAds_InfoPannel: index " + engine::ToInvariant(kind),
                                [this, kind] { GrantOne(kind); });
}

}  // namespace game
