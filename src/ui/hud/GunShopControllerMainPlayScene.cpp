// GunShopControllerMainPlayScene: filling, wiring and buying the two slots.
#include "ui/hud/GunShopControllerMainPlayScene.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"

namespace game {

// Offers up to two locked guns for sale during play and carries out the purchase. Each time the
// panel is enabled, the slots are filled from the save record first and their buttons wired
// second, since wiring reads the gun chosen by filling. Both slots run through the same code, with
// a Slot bundling the widgets and state of one side. A purchase updates the record, saves it, and
// rechecks whether the other offer is still affordable.
void GunShopControllerMainPlayScene::Fields(engine::FieldVisitor& v) {
    v("gunShop_Pannel", gunShop_Pannel);
    v("buyGunSound_FB", buyGunSound_FB);
    v("allGun1_NOT_UNLOCK_Images", allGun1_NOT_UNLOCK_Images);
    v("gun1_UNLOCK_Images", gun1_UNLOCK_Images);
    v("allGun2_NOT_UNLOCK_Images", allGun2_NOT_UNLOCK_Images);
    v("gun2_UNLOCK_Images", gun2_UNLOCK_Images);
    v("allGun_Prices", allGun_Prices);
    v("price_Gun1", price_Gun1);
    v("price_Gun2", price_Gun2);
    v("buyGun1_Btn", buyGun1_Btn);
    v("buyGun2_Btn", buyGun2_Btn);
}

void GunShopControllerMainPlayScene::Methods(engine::MethodTable& m) {
    m("BuyGun1", &GunShopControllerMainPlayScene::BuyGun1);
    m("BuyGun2", &GunShopControllerMainPlayScene::BuyGun2);
    m("CheckGunNotUnlockAndRecommend", &GunShopControllerMainPlayScene::CheckGunNotUnlockAndRecommend);
}

void GunShopControllerMainPlayScene::Validate(const engine::ContentCheck& check) const {
    const auto need = [&](const char* field, std::size_t size) {
        // These lists are indexed by gun number, so each needs at least kGunCount entries; longer
        // lists pass.
        if (size < static_cast<std::size_t>(GunSaveClass::kGunCount))
            check.Fail(field, "needs an entry for each of the " +
                                  engine::ToInvariant(GunSaveClass::kGunCount) + " guns, has " +
                                  engine::ToInvariant(int(size)));
    };
    need("allGun_Prices", allGun_Prices.size());
    need("allGun1_NOT_UNLOCK_Images", allGun1_NOT_UNLOCK_Images.size());
    need("allGun2_NOT_UNLOCK_Images", allGun2_NOT_UNLOCK_Images.size());
}

GunShopControllerMainPlayScene::Slot GunShopControllerMainPlayScene::SlotOne() {
    return {allGun1_NOT_UNLOCK_Images, gun1_UNLOCK_Images, gun2_UNLOCK_Images, price_Gun1, buyGun1_Btn,
            gun1_index_Temp,           hasBuyGun1};
}

// The mirror of SlotOne: the two bought pictures trade places, so each slot shows its own and
// hides the other's.
GunShopControllerMainPlayScene::Slot GunShopControllerMainPlayScene::SlotTwo() {
    return {allGun2_NOT_UNLOCK_Images, gun2_UNLOCK_Images, gun1_UNLOCK_Images, price_Gun2, buyGun2_Btn,
            gun2_index_Temp,           hasBuyGun2};
}

void GunShopControllerMainPlayScene::OnEnable() {
    saveAndLoad = SaveAndLoad::instance();
    CheckGunNotUnlockAndRecommend();
    AsignButtonFunction();
}

int GunShopControllerMainPlayScene::PriceOf(int gun) const {
    // An index outside the price list costs 0 instead of reading past its end.
    return gun >= 0 && gun < static_cast<int>(allGun_Prices.size()) ? allGun_Prices[gun] : 0;
}

bool GunShopControllerMainPlayScene::CanAfford(int gun) const {
    const SaveAndLoad* save = saveAndLoad.get();
    return save && save->gunSaveClass.currentMoney >= PriceOf(gun);
}

void GunShopControllerMainPlayScene::Fill(Slot slot, int skip) {
    const std::vector<GunUserData>& guns = saveAndLoad->gunSaveClass.guns;
    // A slot whose gun got unlocked elsewhere must not keep offering it.
    slot.gunIndex = 0;
    // This is the look of an empty slot, and it stays if the loop below finds no locked gun to
    // offer.
    if (engine::Text* price = slot.price.get()) price->SetText("?");
    if (engine::Button* button = slot.button.get()) button->SetInteractable(false);
    for (int k = 0; k < static_cast<int>(guns.size()); ++k) {
        // Takes the lowest locked index other than skip. With guns 0 and 1 unlocked and 2 to 4
        // locked, slot one gets 2 and slot two, skipping 2, gets 3.
        if (guns[k].unlocked || k == skip) continue;
        slot.gunIndex = k;
        if (k < static_cast<int>(slot.pictures.size()))
            if (engine::SceneObject* picture = slot.pictures[k].get()) picture->SetActive(true);
        if (engine::Text* price = slot.price.get()) price->SetText(engine::ToInvariant(PriceOf(k)));
        if (engine::Button* button = slot.button.get()) button->SetInteractable(true);
        return;
    }
}

void GunShopControllerMainPlayScene::CheckGunNotUnlockAndRecommend() {
    if (!saveAndLoad) return;
    Fill(SlotOne(), -1);
    // Slot one has to be filled first, because its choice in gun1_index_Temp is what keeps slot
    // two from offering the same gun. The -1 above matches no index, so slot one skips nothing.
    Fill(SlotTwo(), gun1_index_Temp);
}

void GunShopControllerMainPlayScene::Wire(Slot slot, void (GunShopControllerMainPlayScene::*buy)(int)) {
    engine::Button* button = slot.button.get();
    if (!button) return;
    // Filled anew on every enable: an earlier offer must not stay on the button.
    button->RemoveAllListeners();
    // Index 0 stands for "nothing on offer", the value Fill starts from. Such a slot, or one
    // already bought, is left without a listener.
    if (slot.gunIndex == 0 || slot.bought) return;
    // Copied so the listener keeps the gun that was on offer when it was wired, whatever the slot
    // holds later.
    const int gun = slot.gunIndex;
    button->AddListener(this, [this, buy, gun] { (this->*buy)(gun); });
    // Fill enabled the button for any offer; this narrows it to offers the current money covers.
    button->SetInteractable(CanAfford(gun));
}

void GunShopControllerMainPlayScene::AsignButtonFunction() {
    if (!saveAndLoad) return;
    Wire(SlotOne(), &GunShopControllerMainPlayScene::BuyGun1);
    Wire(SlotTwo(), &GunShopControllerMainPlayScene::BuyGun2);
}

// Both slots are rechecked against the current money, so the index passed in is not used.
void GunShopControllerMainPlayScene::CheckMoneyToBuyGun(int /*indexGun*/) {
    for (Slot slot : {SlotOne(), SlotTwo()}) {
        // A slot with nothing on offer has no price to meet.
        if (slot.gunIndex == 0 || slot.bought) continue;
        if (engine::Button* button = slot.button.get()) button->SetInteractable(CanAfford(slot.gunIndex));
    }
}

void GunShopControllerMainPlayScene::Buy(Slot slot, int gun) {
    // One purchase per slot: a repeated call ends here before any money is taken.
    if (slot.bought) return;
    SaveAndLoad* save = saveAndLoad.get();
    if (!save || gun < 0 || gun >= static_cast<int>(save->gunSaveClass.guns.size())) return;
    if (engine::EffectSequence* sound = buyGunSound_FB.get()) sound->Play();
    GunSaveClass& record = save->gunSaveClass;
    // The balance does not go below 0. With 500 money and a price of 300, 200 remains.
    record.currentMoney = std::max(0, record.currentMoney - PriceOf(gun));
    record.guns[gun].unlocked = true;
    record.currentGunEquipped = gun;
    record.original_GunEquipped_Index = gun;
    save->Save();
    // Set before the recheck so that this slot is passed over and only the other is judged. With
    // 200 left and a price of 250 there, the other button is disabled.
    slot.bought = true;
    CheckMoneyToBuyGun(gun);
    if (engine::Button* button = slot.button.get()) {
        button->SetInteractable(false);
        button->object().SetActive(false);
    }
    if (engine::SceneObject* picture = slot.boughtPicture.get()) picture->SetActive(true);
    // The newly bought gun is the equipped one, so the other slot's bought picture is hidden.
    if (engine::SceneObject* picture = slot.otherBoughtPicture.get()) picture->SetActive(false);
}

void GunShopControllerMainPlayScene::BuyGun1(int indexGun) {
    Buy(SlotOne(), indexGun);
}

void GunShopControllerMainPlayScene::BuyGun2(int indexGun2) {
    Buy(SlotTwo(), indexGun2);
}

}  // namespace game
