// BoosterMainPlaySceneController: set-up on the first frame, presses, rewarded refills.
#include "boosters/BoosterMainPlaySceneController.h"

#include <algorithm>
#include <string>

#include "boosters/BoosterSystemType.h"
#include "core/SaturatingAdd.h"
#include "platform/random/Random.h"
#include "platform/text/Format.h"
#include "services/AdsUtility.h"
#include "ui/hud/UIManager.h"

namespace game {

namespace {

// Fills three slots with booster kinds and keeps their buttons, icons and counts in step with the
// saved inventory. boosterIndexes links the two sides: its position is the slot, its value the
// kind that indexes the icons, activation objects and owned counts. Start finds the save object
// first, then picks the kinds, places the icons and wires the buttons, each step relying on the
// one before. A press or a rewarded ad changes a count, saves it and goes back through
// CheckInventoryToAsignFunction, which redraws all slots.
void Show(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

engine::SceneObject* ObjectOf(engine::Component* component) {
    return component ? &component->object() : nullptr;
}

// Gives null both for an index outside the list and for an empty reference, so callers need a
// single test for either case.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < int(list.size()) ? list[std::size_t(index)].get() : nullptr;
}

}  // namespace

void BoosterMainPlaySceneController::Fields(engine::FieldVisitor& v) {
    v("grey_WatchAds_Btns", grey_WatchAds_Btns);
    v("booster_Btns", booster_Btns);
    v("booster_Quantity_Txt", booster_Quantity_Txt);
    v("boosterScriptObject_All", boosterScriptObject_All);
    v("color_Images", color_Images);
    v("grey_Images", grey_Images);
    v("booster_Index_TESTONLY", booster_Index_TESTONLY, engine::Between(0, kBoosterSystemTypeCount - 1));
    v("slotsRoot", slotsRoot);
}

void BoosterMainPlaySceneController::Methods(engine::MethodTable& m) {
    m("ActiveBoosterFunction", &BoosterMainPlaySceneController::ActiveBoosterFunction);
    m("WatchAdsToGetMoreBooster", &BoosterMainPlaySceneController::WatchAdsToGetMoreBooster);
    m("UpdateBoosterUI", &BoosterMainPlaySceneController::UpdateBoosterUI);
}

void BoosterMainPlaySceneController::Validate(const engine::ContentCheck& check) const {
    auto perSlot = [&](const char* field, std::size_t size) {
        if (size != std::size_t(kSlotCount))
            check.Fail(field, "has " + std::to_string(size) + " entries; one per slot (3) is needed");
    };
    // These three lists are indexed by slot, the three after them by kind; mixing the two up would
    // pair a button with the wrong entry.
    perSlot("grey_WatchAds_Btns", grey_WatchAds_Btns.size());
    perSlot("booster_Btns", booster_Btns.size());
    perSlot("booster_Quantity_Txt", booster_Quantity_Txt.size());
    auto perKind = [&](const char* field, std::size_t size) {
        if (size != std::size_t(GunSaveClass::kBoosterKindCount))
            check.Fail(field,
                       "has " + std::to_string(size) + " entries; one per booster kind (12) is needed");
    };
    perKind("boosterScriptObject_All", boosterScriptObject_All.size());
    perKind("color_Images", color_Images.size());
    perKind("grey_Images", grey_Images.size());
    if (booster_Index_TESTONLY.size() != std::size_t(kSlotCount))
        check.Fail("booster_Index_TESTONLY", "needs one kind per slot (3)");
    // LoadSelectedBooster copies these kinds into the slots without a range check of its own, so a
    // bad one has to be reported here.
    for (std::size_t i = 0; i < booster_Index_TESTONLY.size(); ++i)
        if (!ValidKind(booster_Index_TESTONLY[i]))
            check.Fail("booster_Index_TESTONLY[" + std::to_string(i) + "]",
                       "is not a booster kind (0 to 11)");
}

void BoosterMainPlaySceneController::Create() {
    Singleton::Create();
    // Docked before the HUD's first frame hides its booster group for the opening.
    UIManager* hud = UIManager::instance();
    engine::SceneObject* group = hud ? hud->boosterUI.get() : nullptr;
    // Without a HUD group or a slots root the slots stay where the scene has them.
    if (engine::SceneObject* slots = slotsRoot.get(); slots && group)
        slots->transform().SetParent(&group->transform(), false);
}

void BoosterMainPlaySceneController::Start() {
    saveAndLoad = SaveAndLoad::instance();
    LoadSelectedBooster();
    AsignImageToBoosterSlot();
    CheckInventoryToAsignFunction();
    UpdateBoosterUI();
}

int BoosterMainPlaySceneController::OwnedCount(int kind) const {
    const SaveAndLoad* save = saveAndLoad.get();
    // OwnedSlot gives null in this case, so a press has nothing to subtract from and the loan
    // never runs out.
    if (!save) return 1;
    const std::vector<int>& owned = save->gunSaveClass.boosterInventory_Amount;
    return kind >= 0 && kind < int(owned.size()) ? owned[std::size_t(kind)] : 0;
}

// Also null when the saved list is too short for the kind. The pointer leads into the vector
// itself, so use it at once and don't keep it across anything that may resize the list.
int* BoosterMainPlaySceneController::OwnedSlot(int kind) {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return nullptr;
    std::vector<int>& owned = save->gunSaveClass.boosterInventory_Amount;
    return kind >= 0 && kind < int(owned.size()) ? &owned[std::size_t(kind)] : nullptr;
}

void BoosterMainPlaySceneController::LoadSelectedBooster() {
    const SaveAndLoad* save = saveAndLoad.get();
    // An empty selection is treated like a missing save: the test kinds fill the slots, with kind
    // 0 where that list is too short.
    if (!save || save->gunSaveClass.selectedBoosterList.empty()) {
        for (std::size_t i = 0; i < boosterIndexes.size(); ++i)
            boosterIndexes[i] = i < booster_Index_TESTONLY.size() ? booster_Index_TESTONLY[i] : 0;
        return;
    }
    const std::vector<int>& selected = save->gunSaveClass.selectedBoosterList;
    // Slots the selection doesn't reach keep kind 0, as do those with an invalid kind: {4, 20, 7}
    // becomes {4, 0, 7}, and {0} becomes {0, 0, 0}, after which the loop below redraws the first
    // slot until it is no longer 0.
    boosterIndexes = {0, 0, 0};
    // Entries beyond the three slots have no slot to go to.
    for (std::size_t i = 0; i < selected.size() && i < boosterIndexes.size(); ++i)
        boosterIndexes[i] = ValidKind(selected[i]) ? selected[i] : 0;
    // Only the first slot is kept apart from the others. The draw is bounded by the use buttons, and
    // never by fewer than the slots: the two other slots could otherwise take every kind it may draw.
    const int buttons = std::max(int(booster_Btns.size()), kSlotCount);
    while (boosterIndexes[0] == boosterIndexes[1] || boosterIndexes[0] == boosterIndexes[2])
        boosterIndexes[0] = engine::Random::Range(0, buttons);
}

void BoosterMainPlaySceneController::AsignImageToBoosterSlot() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::Button* button = At(booster_Btns, slot);
        const int kind = boosterIndexes[std::size_t(slot)];
        // Both icons of a kind go to the same place; CheckInventoryToAsignFunction then leaves
        // just one of them visible.
        for (engine::SceneObject* icon : {At(color_Images, kind), At(grey_Images, kind)}) {
            if (!icon) continue;
            icon->SetActive(true);
            if (!button) continue;
            engine::Transform& to = button->transform();
            // Siblings take the button's local place: the HUD group may be shrunk to nothing now.
            if (icon->transform().parent() == to.parent())
                icon->transform().SetLocalPosition(to.localPosition());
            else
                icon->transform().SetPosition(to.position());
        }
    }
}

void BoosterMainPlaySceneController::CheckInventoryToAsignFunction() {
    // This method runs again after each press and each reward. Without the flag every run would
    // add another set of listeners, and one click would act several times.
    if (!hasAsignFunctionForButton) {
        for (int slot = 0; slot < kSlotCount; ++slot) {
            // The listeners hold a reference they check on each click rather than a bare pointer,
            // so a click after the bar is gone does nothing.
            engine::Ref<BoosterMainPlaySceneController> self(this);
            // The kind is read at the moment of the click.
            if (engine::Button* watch = At(grey_WatchAds_Btns, slot))
                watch->AddListener(this, [self, slot] {
                    if (auto* bar = self.get())
                        bar->WatchAdsToGetMoreBooster(bar->boosterIndexes[std::size_t(slot)]);
                });
            if (engine::Button* use = At(booster_Btns, slot))
                use->AddListener(this, [self, slot] {
                    if (auto* bar = self.get())
                        bar->ActiveBoosterFunction(bar->boosterIndexes[std::size_t(slot)]);
                });
        }
        hasAsignFunctionForButton = true;
    }
    // Exactly one side of each slot shows: use button and colour icon while the count is above 0,
    // otherwise the ad button and grey icon. Spending the last booster, 1 to 0, therefore swaps
    // them at once.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const int kind = boosterIndexes[std::size_t(slot)];
        const bool owned = OwnedCount(kind) > 0;
        Show(ObjectOf(At(grey_WatchAds_Btns, slot)), !owned);
        Show(ObjectOf(At(booster_Btns, slot)), owned);
        Show(At(color_Images, kind), owned);
        Show(At(grey_Images, kind), !owned);
    }
    UpdateBoosterUI();
}

void BoosterMainPlaySceneController::UpdateBoosterUI() {
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (engine::Text* label = At(booster_Quantity_Txt, slot))
            label->SetText(engine::ToInvariant(OwnedCount(boosterIndexes[std::size_t(slot)])));
}

void BoosterMainPlaySceneController::ActiveBoosterFunction(int index) {
    if (!ValidKind(index)) return;
    engine::SceneObject* activation = At(boosterScriptObject_All, index);
    // Its sequence is still running: a press now would start nothing, so it spends nothing either.
    if (activation && activation->activeSelf()) return;
    // Comes after the running test above and before the spending. An activation object that
    // finishes at once, like the shields, switches itself off again during this call, so the next
    // press is accepted straight away.
    Show(activation, true);
    // The count stops at 0, and nothing is written to the save when there is no slot for the kind.
    if (int* count = OwnedSlot(index)) {
        *count = *count - 1 > 0 ? *count - 1 : 0;
        saveAndLoad->Save();
    }
    CheckInventoryToAsignFunction();
}

void BoosterMainPlaySceneController::WatchAdsToGetMoreBooster(int index) {
    if (!ValidKind(index)) return;
    // The ad outlasts this call, so the callback keeps a checked reference and the kind by value;
    // the credit goes to the kind that was clicked.
    engine::Ref<BoosterMainPlaySceneController> self(this);
    AdsUtility::ShowRewardedAds("Get +1 booster in GamePlay, index: " + engine::ToInvariant(index),
                                [self, index] {
                                    BoosterMainPlaySceneController* bar = self.get();
                                    if (!bar) return;
                                    if (int* count = bar->OwnedSlot(index)) {
                                        Credit(*count, 1);
                                        // A non-null count proves the save object exists, since
                                        // OwnedSlot found the count through it.
                                        bar->saveAndLoad->Save();
                                    }
                                    // Brings the use button back when the credit lifts the count
                                    // from 0 to 1.
                                    bar->CheckInventoryToAsignFunction();
                                });
}

}  // namespace game
