// GunShopController: tile looks, viewing, buying and equipping guns, and the advertisement money.
#include "ui/menu/GunShopController.h"

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/effects/EffectSequence.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerAnimatorController.h"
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
// Runs the shop from the save record, where one index addresses a gun's record, tile, looks and
// model. Start gives each gun's tile a look and at most one action. Pressing a buyable tile leads
// to CheckMoneyToBuyGun, which arms the buy button, then to BuyGun, which pays and turns the
// tile's action into EquipGun. Buying and equipping both write the record, save it, and only then
// redraw looks and model from currentGunEquipped. Money changes go out as onMoneyChange, which
// comes back here to UpdateMoney.
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kRed{1, 0, 0, 1};
}  // namespace

// Only the editor references are visited. Working values such as currentGunEquipped, saveAndLoad
// and the running counts stay out, because Start and the shop actions fill them.
void GunShopController::Fields(engine::FieldVisitor& v) {
    v("indicator_OutSide", indicator_OutSide);
    v("gunShop_Panel", gunShop_Panel);
    v("OpenGunShop_Btn", OpenGunShop_Btn);
    v("CloseGunShop_Btn", CloseGunShop_Btn);
    v("normalButtonTouch_FB", normalButtonTouch_FB);
    v("gunSelect_FB", gunSelect_FB);
    v("buyGun_FB", buyGun_FB);
    v("watchAds_FB", watchAds_FB);
    v("gun_Models", gun_Models);
    v("indicator_FX", indicator_FX);
    v("money_Txt", money_Txt);
    v("buyGun_Button", buyGun_Button);
    v("gunOwn_ButtonObject", gunOwn_ButtonObject);
    v("watchAdsToGet500_Button", watchAdsToGet500_Button);
    v("moneyRequire_Txt", moneyRequire_Txt);
    v("gun_Buttons", gun_Buttons);
    v("lockedGun_Images", lockedGun_Images);
    v("availableGun_Images", availableGun_Images);
    v("unlockedGun_Images", unlockedGun_Images);
    v("equippedGun_Image", equippedGun_Image);
}

void GunShopController::Methods(engine::MethodTable& m) {
    m("OpenGunShop", &GunShopController::OpenGunShop);
    m("CloseGunShop", &GunShopController::CloseGunShop);
    m("CheckMoneyToBuyGun", &GunShopController::CheckMoneyToBuyGun);
    m("BuyGun", &GunShopController::BuyGun);
    m("EquipGun", &GunShopController::EquipGun);
    m("GetMoneyByAds", &GunShopController::GetMoneyByAds);
}

void GunShopController::Validate(const engine::ContentCheck& check) const {
    // The size is a minimum: a longer array passes, and its extra entries are not reported.
    const auto need = [&](const char* field, std::size_t size) {
        menu::RequireEntries(check, field, size, GunSaveClass::kGunCount, "guns");
    };
    need("gun_Models", gun_Models.size());
    need("gun_Buttons", gun_Buttons.size());
    need("lockedGun_Images", lockedGun_Images.size());
    need("availableGun_Images", availableGun_Images.size());
    need("unlockedGun_Images", unlockedGun_Images.size());
    need("equippedGun_Image", equippedGun_Image.size());
}

// Compares won levels with the gun's requirement. With levelRequire 4, three won levels give 3 < 4
// and the gun is locked; the fourth win gives 4 < 4, which is false, and opens it. Callers must
// have checked saveAndLoad and the index, since neither is tested here.
bool GunShopController::LevelLocked(int index) const {
    const GunSaveClass& record = saveAndLoad->gunSaveClass;
    return record.level_Tracking_AfterPassedAllLevels < record.guns[index].levelRequire;
}

// The range test makes any index acceptable, but saveAndLoad must already be set.
bool GunShopController::Owned(int index) const {
    const std::vector<GunUserData>& guns = saveAndLoad->gunSaveClass.guns;
    return index >= 0 && index < static_cast<int>(guns.size()) && guns[index].unlocked;
}

void GunShopController::ShowUnlockLevel(int index) {
    engine::SceneObject* look = Entry(lockedGun_Images, index);
    engine::Text* label = look ? look->GetComponentInChildren<engine::Text>() : nullptr;
    // Counted as the hub's "Level: N" counts: won levels plus one.
    if (label)
        label->SetText("LV " + engine::ToInvariant(saveAndLoad->gunSaveClass.guns[index].levelRequire + 1));
}

// Switches all four images, so exactly one look is on whatever was shown before. Missing entries
// are skipped by SetEntry.
void GunShopController::SetLook(int index, Look look) {
    SetEntry(lockedGun_Images, index, look == Look::Locked);
    SetEntry(availableGun_Images, index, look == Look::Available);
    SetEntry(unlockedGun_Images, index, look == Look::Unlocked);
    SetEntry(equippedGun_Image, index, look == Look::Equipped);
}

void GunShopController::SetTileAction(int index, void (GunShopController::*action)(int)) {
    if (index < 0 || index >= static_cast<int>(gun_Buttons.size())) return;
    engine::Button* tile = gun_Buttons[index].get();
    if (!tile) return;
    // The old listener has to go first. Otherwise a tile whose gun was just bought would run both
    // the price view and the equip step on one press. A null action leaves the tile with no
    // listener.
    tile->RemoveAllListeners();
    if (action) tile->AddListener(this, [this, action, index] { (this->*action)(index); });
}

void GunShopController::Start() {
    saveAndLoad = SaveAndLoad::instance();
    menuSceneManager = MenuSceneManager::instance();
    if (OpenGunShop_Btn) OpenGunShop_Btn->AddListener(this, [this] { OpenGunShop(); });
    if (CloseGunShop_Btn) CloseGunShop_Btn->AddListener(this, [this] { CloseGunShop(); });
    if (watchAdsToGet500_Button) watchAdsToGet500_Button->AddListener(this, [this] { GetMoneyByAds(); });
    // Nothing has been viewed yet, so there is no gun for this button to buy; CheckMoneyToBuyGun
    // brings it back.
    if (buyGun_Button) buyGun_Button->object().SetActive(false);
    // Without a save record the open and close buttons still work, but the tiles are left as they
    // are and onMoneyChange is not registered.
    if (!saveAndLoad) return;
    currentGunEquipped = saveAndLoad->gunSaveClass.currentGunEquipped;
    const int count = static_cast<int>(saveAndLoad->gunSaveClass.guns.size());
    for (int i = 0; i < count; ++i) {
        engine::Button* tile = i < static_cast<int>(gun_Buttons.size()) ? gun_Buttons[i].get() : nullptr;
        // The level lock is judged before ownership, and the continue below keeps a locked tile
        // from getting the unlocked or equipped look.
        if (LevelLocked(i)) {
            SetLook(i, Look::Locked);
            ShowUnlockLevel(i);
            if (tile) tile->SetInteractable(false);
            SetTileAction(i, nullptr);
            continue;
        }
        if (tile) tile->SetInteractable(true);
        if (Owned(i)) {
            SetLook(i, Look::Unlocked);
            SetTileAction(i, &GunShopController::EquipGun);
        } else {
            SetLook(i, Look::Available);
            SetTileAction(i, &GunShopController::CheckMoneyToBuyGun);
            // A single gun that is open by level and not yet owned is enough to start this
            // indicator.
            if (indicator_OutSide) indicator_OutSide->Play();
        }
        // Must follow the ownership branch, because SetLook replaces the look chosen there.
        if (i == currentGunEquipped) {
            SetLook(i, Look::Equipped);
            SetActive(gunOwn_ButtonObject, true);
        }
    }
    DisplayPlayerGun();
    EventManagerMenuScene::RegisterEvent(MenuSceneEvent::onMoneyChange, this,
                                         &GunShopController::UpdateMoney);
}

void GunShopController::OpenGunShop() {
    // Brings the amount up to date before the panel appears, as money may have changed while the
    // shop was closed.
    UpdateMoney();
    SetActive(gunShop_Panel, true);
    if (MenuSceneManager* hub = menuSceneManager.get()) {
        hub->UpdatePanelStatus(PanelType::CloseAllPanel);
        hub->TriggerCameraChange(CameraActiveType::GunShopView);
    }
    CheckGunNotUnlockToShowIndicator();
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onButtonTutorialClicked);
}

void GunShopController::CloseGunShop() {
    SetActive(gunShop_Panel, false);
    if (MenuSceneManager* hub = menuSceneManager.get()) {
        hub->UpdatePanelStatus(PanelType::OpenAllPanel);
        // The hub picks the model's pose along with the camera and reads the equipped gun from the
        // save record, so a gun put on during the visit already counts here.
        hub->TriggerCameraChange(CameraActiveType::FrontView);
    }
}

// Points the highlight at the first gun, in index order, that is open by level and not owned. With
// guns 0 and 1 owned, 2 locked and 3 open, it picks 3. When no gun qualifies, neither the
// highlight nor indicator_Index is touched.
void GunShopController::CheckGunNotUnlockToShowIndicator() {
    if (!saveAndLoad) return;
    const int count = static_cast<int>(saveAndLoad->gunSaveClass.guns.size());
    for (int i = 0; i < count; ++i) {
        if (Owned(i) || LevelLocked(i)) continue;
        // Recorded even without an emitter, because BuyGun compares against it.
        indicator_Index = i;
        if (engine::ParticleEmitter* fx = indicator_FX.get()) {
            // The local position is copied as it is, so the emitter lands on the tile only while
            // both have the same parent space.
            if (i < static_cast<int>(gun_Buttons.size()) && gun_Buttons[i])
                fx->object().transform().SetLocalPosition(
                    gun_Buttons[i]->object().transform().localPosition());
            // The highlight may carry a look of its own besides the particles: shown only while pointing.
            fx->object().SetActive(true);
            fx->Play();
        }
        return;
    }
}

// Views a gun without charging for it: swaps the owned mark and the buy button, shows the price
// and ties the buy button to this index. BuyGun checks money and ownership again when pressed.
void GunShopController::CheckMoneyToBuyGun(int index) {
    if (!saveAndLoad || index < 0 || index >= static_cast<int>(saveAndLoad->gunSaveClass.guns.size())) return;
    Play(normalButtonTouch_FB);
    engine::Button* buy = buyGun_Button.get();
    if (Owned(index)) {
        if (buy) buy->object().SetActive(false);
        SetActive(gunOwn_ButtonObject, true);
    } else {
        SetActive(gunOwn_ButtonObject, false);
        if (buy) {
            buy->object().SetActive(true);
            PunchScale(buy->object(), 1.3f, 0.3f, 0.2f);
        }
    }
    const GunSaveClass& record = saveAndLoad->gunSaveClass;
    totalMoneyRequire = record.guns[index].moneyRequireToUnlock;
    // Exact money is enough: at a price of 1000, having 1000 gives a white price and a working
    // button, while 999 gives a red price.
    const bool affordable = record.currentMoney >= totalMoneyRequire;
    if (buy) {
        // The button stays pressable even when the gun is too dear; it then simply has no listener
        // from here.
        buy->SetInteractable(true);
        // A gun viewed earlier must not stay bought by this button.
        buy->RemoveAllListeners();
        if (affordable) buy->AddListener(this, [this, index] { BuyGun(index); });
    }
    if (engine::Text* price = moneyRequire_Txt.get()) price->colour = affordable ? kWhite : kRed;
    if (index < static_cast<int>(gun_Buttons.size()) && gun_Buttons[index])
        PunchScale(gun_Buttons[index]->object(), 1.2f, 0.2f, 0.1f);
    // Two counts running at once would both write the same label, so the earlier one ends first.
    if (priceCount_) priceCount_->Kill();
    priceCount_ = CountUpLabel(moneyRequire_Txt, 0, totalMoneyRequire, kCountUpSeconds, this, "+");
}

// Takes payment, unlocks and equips in one step. For example, 1200 money and a price of 1000 leave
// 200, with the gun both owned and in hand.
void GunShopController::BuyGun(int index) {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save || index < 0 || index >= static_cast<int>(save->gunSaveClass.guns.size())) return;
    GunSaveClass& record = save->gunSaveClass;
    const int price = record.guns[index].moneyRequireToUnlock;
    // Never charge twice for a gun, nor take the money below zero.
    if (record.guns[index].unlocked || record.currentMoney < price) return;
    Play(buyGun_FB);
    // Ownership, equipped gun and money all change before the one Save, so the stored record holds
    // the whole purchase.
    record.guns[index].unlocked = true;
    record.currentGunEquipped = currentGunEquipped = index;
    record.currentMoney -= price;
    save->Save();
    // The redraws below read currentGunEquipped and the unlocked flag, so they must come after the
    // record has changed.
    DisplayPlayerGun();
    UpdateUI_BuyGun();
    UpdateMoney();
    SetTileAction(index, &GunShopController::EquipGun);
    PoseModel(index);
    // The highlight moves on only if it pointed at the gun just bought. It is hidden first,
    // because the search leaves it alone when no further gun can be bought, and it would otherwise
    // stay on an owned tile.
    if (index == indicator_Index) {
        if (indicator_FX) {
            indicator_FX->Stop();
            indicator_FX->object().SetActive(false);
        }
        CheckGunNotUnlockToShowIndicator();
    }
    // Lets the other money displays refresh, such as the hub's label. This shop's own UpdateMoney
    // runs again too and restarts its count.
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onMoneyChange);
}

// Rebuilds the marks without knowing which gun was equipped before: every owned, open tile goes
// back to unlocked, then the current one is switched to equipped. With guns 0 and 2 owned and 2
// put on, tile 0 loses its mark in the loop. touchAvailable also clears the buyable look, which a
// tile still shows right after its purchase. Needs a set saveAndLoad and a valid
// currentGunEquipped.
void GunShopController::RefreshOwnedLooks(bool touchAvailable) {
    const int count = static_cast<int>(saveAndLoad->gunSaveClass.guns.size());
    for (int i = 0; i < count; ++i) {
        // Level-locked tiles keep their locked look for the whole visit, owned or not.
        if (LevelLocked(i)) continue;
        if (Owned(i)) SetEntry(unlockedGun_Images, i, true);
        SetEntry(equippedGun_Image, i, false);
    }
    if (LevelLocked(currentGunEquipped)) return;
    if (touchAvailable) SetEntry(availableGun_Images, currentGunEquipped, false);
    SetEntry(unlockedGun_Images, currentGunEquipped, false);
    SetEntry(equippedGun_Image, currentGunEquipped, true);
    if (currentGunEquipped < static_cast<int>(equippedGun_Image.size()))
        if (engine::SceneObject* mark = equippedGun_Image[currentGunEquipped].get()) {
            mark->transform().SetLocalScale(engine::Vec3(0.0f));
            PunchScale(*mark, 1.2f, 0.3f, 0.1f);
        }
}

void GunShopController::UpdateUI_BuyGun() {
    RefreshOwnedLooks(true);
    if (engine::Button* buy = buyGun_Button.get()) {
        engine::SceneObject* button = &buy->object();
        // The full scale is restored as the button is hidden; otherwise the next viewed gun would
        // bring it back shrunk to nothing.
        engine::Tweens::Scale(*button, 0.0f, 0.2f)->OnComplete([button] {
            button->transform().SetLocalScale(engine::Vec3(1.0f));
            button->SetActive(false);
        });
    }
}

void GunShopController::UpdateUI_EquipGun() {
    RefreshOwnedLooks(false);
}

void GunShopController::EquipGun(int index) {
    SaveAndLoad* save = saveAndLoad.get();
    // Only an owned gun can be put on.
    if (!save || !Owned(index)) return;
    if (buyGun_Button) buyGun_Button->object().SetActive(false);
    SetActive(gunOwn_ButtonObject, true);
    Play(gunSelect_FB);
    // Both copies change together: the record feeds the save and the hub's pose, the member feeds
    // the looks and models here.
    save->gunSaveClass.currentGunEquipped = currentGunEquipped = index;
    save->Save();
    UpdateUI_EquipGun();
    DisplayPlayerGun();
    PoseModel(index);
}

void GunShopController::GetMoneyByAds() {
    // The reward sits in the callback, so asking for the advertisement pays nothing by itself.
    AdsUtility::ShowRewardedAds("Get500Money_GunShop", [this] {
        SaveAndLoad* save = saveAndLoad.get();
        if (!save) return;
        Play(watchAds_FB);
        // The money is credited and saved before the event goes out, because the listeners read it
        // from the record.
        Credit(save->gunSaveClass.currentMoney, kAdMoney);
        save->Save();
        EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onMoneyChange);
        if (engine::Button* button = watchAdsToGet500_Button.get()) {
            // Gives the spin a fixed starting angle, even if an earlier spin was left part of the
            // way round.
            button->object().transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
            SpinOnce(button->object(), 1.0f);
        }
        CheckMoneyToBuyGun(currentGunEquipped);
        UpdateMoney();
    });
}

// Also the handler for onMoneyChange. Ending the old count first means repeated calls in one step,
// as after a purchase, leave a single count running.
void GunShopController::UpdateMoney() {
    if (!saveAndLoad) return;
    currentMoneyAcquired = saveAndLoad->gunSaveClass.currentMoney;
    if (moneyCount_) moneyCount_->Kill();
    moneyCount_ = CountUpLabel(money_Txt, 0, currentMoneyAcquired, kCountUpSeconds, this);
}

// Goes through the whole array, so the previous gun's model is hidden as the new one appears. An
// index with no model hides them all.
void GunShopController::DisplayPlayerGun() {
    for (int i = 0; i < static_cast<int>(gun_Models.size()); ++i)
        SetActive(gun_Models[i], i == currentGunEquipped);
}

// The model is looked up at each call, and without one nothing happens.
void GunShopController::PoseModel(int index) {
    if (PlayerAnimatorController* model = PlayerAnimatorController::instance())
        model->ChangeState(index == PlayerAnimatorController::kHandGunIndex ? "HandGunFire" : "SingleShoot");
}

}  // namespace game
