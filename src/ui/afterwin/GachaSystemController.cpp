// GachaSystemController: the prize roll, the free and the advertised openings, the show case.
#include "ui/afterwin/GachaSystemController.h"

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/random/Random.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "services/AdsUtility.h"
#include "ui/CountUpLabel.h"
#include "ui/afterwin/PostGameUIHandler.h"
#include "ui/menu/MenuSceneManager.h"

namespace game {

namespace {
// Rolls a prize for each chest when the scene starts, then lets the player open one chest free and
// the others after a rewarded advertisement. Both ways lead to OpenChestRoutine, which plays the
// show case, credits and saves the prize, and waits for a tap. The chest lists, the prizes and the
// opened flags run in parallel, with one index meaning the same chest in all of them.
// firstChestOpened is true while the free opening is still to be had and turns false once it is
// used.
void SetActive(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.get()) o->SetActive(on);
}
void Play(const engine::Ref<engine::EffectSequence>& sequence) {
    if (engine::EffectSequence* s = sequence.get()) s->Play();
}
// Empty text hides the label's object, which is how HidePrize clears it; any other text shows it
// again.
void ShowQuantity(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.get()) {
        t->object().SetActive(!text.empty());
        t->SetText(text);
    }
}
}  // namespace

void GachaSystemController::Fields(engine::FieldVisitor& v) {
    v("moneyTxt", moneyTxt);
    v("openGachaShop_Button", openGachaShop_Button);
    v("closeGachaShop_Button", closeGachaShop_Button);
    v("gachaShop", gachaShop);
    v("chest_Buttons", chest_Buttons);
    v("closed_normalChests", closed_normalChests);
    v("closed_AdsChests", closed_AdsChests);
    v("opened_AdsChests", opened_AdsChests);
    v("opened_NormalChests", opened_NormalChests);
    v("OpenChestShowCasePannel", OpenChestShowCasePannel);
    v("closeed_Chest_ShowCase", closeed_Chest_ShowCase);
    v("opened_Chest_ShowCase", opened_Chest_ShowCase);
    v("tapToContinueButton", tapToContinueButton);
    v("handPointTutorialObject", handPointTutorialObject);
    v("freeChestHint", freeChestHint);
    v("boosterReward_Imgs", boosterReward_Imgs);
    v("moneyRewardIcon", moneyRewardIcon);
    v("quantity_RewardBooster_Txt", quantity_RewardBooster_Txt);
    v("quantity_RewardMoney_Txt", quantity_RewardMoney_Txt);
    v("startOpenChest_FB", startOpenChest_FB);
    v("openChestSuccess_FB", openChestSuccess_FB);
    v("watchAds_FB", watchAds_FB);
}

void GachaSystemController::Methods(engine::MethodTable& m) {
    m("OpenGachaShop", &GachaSystemController::OpenGachaShop);
    m("CloseGachaShop", &GachaSystemController::CloseGachaShop);
}

// Later code indexes these lists by chest without checking, so a short list must be caught here.
// Longer lists pass, as their extra entries are not used.
void GachaSystemController::Validate(const engine::ContentCheck& check) const {
    const std::size_t chests = chest_Buttons.size();
    // ShowPrize uses the chest index directly as the index into the saved booster amounts, so more
    // chests than booster kinds would write past them.
    if (chests > static_cast<std::size_t>(GunSaveClass::kBoosterKindCount))
        check.Fail("chest_Buttons", "at most " + engine::ToInvariant(GunSaveClass::kBoosterKindCount) +
                                        " chests: chest i's booster prize is booster kind i");
    const auto need = [&](const char* field, std::size_t size) {
        if (size < chests)
            check.Fail(field, "needs an entry for each of the " +
                                  engine::ToInvariant(static_cast<int>(chests)) + " chests, has " +
                                  engine::ToInvariant(static_cast<int>(size)));
    };
    need("closed_normalChests", closed_normalChests.size());
    need("closed_AdsChests", closed_AdsChests.size());
    need("opened_AdsChests", opened_AdsChests.size());
    need("opened_NormalChests", opened_NormalChests.size());
    need("boosterReward_Imgs", boosterReward_Imgs.size());
}

void GachaSystemController::Start() {
    saveAndLoad = SaveAndLoad::instance();
    menuSceneManager = MenuSceneManager::instance();
    // Sized before the chests get their listeners, since opening a chest writes to its entry.
    hasChestOpened.assign(chest_Buttons.size(), false);
    AsignButtonFunctionInitialAndCalculateReward();
    UpdateUI();
    if (engine::Button* open = openGachaShop_Button.get())
        open->AddListener(this, [this] { OpenGachaShop(); });
    if (engine::Button* close = closeGachaShop_Button.get())
        close->AddListener(this, [this] { CloseGachaShop(); });
    if (engine::Button* tap = tapToContinueButton.get())
        tap->AddListener(this, [this] { hasTouchScreenToContinue = true; });
}

// Decides kind and amount of each prize before the player picks a chest; opening one only reads
// the result. Each pass adds exactly one entry to both lists, which keeps them aligned with the
// buttons.
void GachaSystemController::AsignButtonFunctionInitialAndCalculateReward() {
    rewardTypes.clear();
    rewardAmounts.clear();
    for (int i = 0; i < ChestCount(); ++i) {
        firstChestOpened = true;
        if (engine::Random::Range(0, 2) == 1) {
            rewardTypes.push_back(RewardType::booster);
            rewardAmounts.push_back(engine::Random::Range(kMinBoosterPrize, kMaxBoosterPrize + 1));
        } else {
            rewardTypes.push_back(RewardType::money);
            rewardAmounts.push_back(engine::Random::Range(kMinMoneyPrize, kMaxMoneyPrize + 1));
        }
        // The index is captured by value, but firstChestOpened is read through this at the moment
        // of the tap, so the listener sees its current state.
        if (engine::Button* chest = chest_Buttons[i].get())
            chest->AddListener(this,
                               [this, i] { OpenFreeChestAndRecalculateButtonFunction(i, firstChestOpened); });
    }
}

void GachaSystemController::OpenFreeChestAndRecalculateButtonFunction(int index, bool isFirstOpen) {
    if (isFirstOpen) {
        Play(startOpenChest_FB);
        // Must be set before RecalculateButtonFunction, which skips this chest when it hands out
        // the advertisement listeners.
        freeChest_Index = index;
        StartRoutine(OpenChestRoutine(index));
        firstChestOpened = false;
        RecalculateButtonFunction();
    }
    hasChestOpened[index] = true;
}

// Moves the chests from the free opening to the advertised one. The old listeners go first, so a
// tap cannot do both; the free chest gets no new one and cannot be opened again.
void GachaSystemController::RecalculateButtonFunction() {
    for (const engine::Ref<engine::Button>& chest : chest_Buttons)
        if (engine::Button* b = chest.get()) b->RemoveAllListeners();
    for (int i = 0; i < ChestCount(); ++i)
        if (i != freeChest_Index) AsignWatchAdsToOpenChest(i);
}

void GachaSystemController::AsignWatchAdsToOpenChest(int index) {
    engine::Button* chest = chest_Buttons[index].get();
    if (!chest) return;
    // The advertisement may finish after this object is gone, so the callbacks hold a Ref and look
    // the object up again instead of capturing this.
    engine::Ref<GachaSystemController> self(this);
    chest->AddListener(this, [self, index] {
        AdsUtility::ShowRewardedAds("Gacha_OpenRewardChest", [self, index] {
            GachaSystemController* gacha = self.get();
            if (!gacha) return;
            Play(gacha->startOpenChest_FB);
            gacha->StartRoutine(gacha->OpenChestRoutine(index));
        });
    });
}

// Credits the prize and shows it in one step. Without save data the prize is still shown, but
// nothing is credited.
void GachaSystemController::ShowPrize(int index) {
    SaveAndLoad* save = saveAndLoad.get();
    const int amount = rewardAmounts[index];
    // An amount of 3 reads "3 x".
    std::string quantity = engine::ToInvariant(amount);
    quantity += " x";
    if (rewardTypes[index] == RewardType::booster) {
        if (save) Credit(save->gunSaveClass.boosterInventory_Amount[index], amount);
        SetActive(boosterReward_Imgs[index], true);
        ShowQuantity(quantity_RewardBooster_Txt, quantity);
    } else {
        if (save) Credit(save->gunSaveClass.currentMoney, amount);
        SetActive(moneyRewardIcon, true);
        ShowQuantity(quantity_RewardMoney_Txt, quantity);
        EventManagerMenuScene::TriggerEvent(EventManagerMenuScene::EventName::onMoneyChange);
        // Runs after the credit, so the label counts up to the new total.
        UpdateMoney();
    }
    // Saved while the prize is on show, before the player's tap, so leaving at that point does not
    // lose it.
    if (save) save->Save();
}

void GachaSystemController::HidePrize(int index) {
    SetActive(moneyRewardIcon, false);
    SetActive(boosterReward_Imgs[index], false);
    ShowQuantity(quantity_RewardBooster_Txt, {});
    ShowQuantity(quantity_RewardMoney_Txt, {});
}

// The return button is switched off at the start and on again at the very end, so the player stays
// until the prize has been shown and put away.
engine::Routine GachaSystemController::OpenChestRoutine(int index) {
    if (PostGameUIHandler* chain = PostGameUIHandler::instance()) chain->SetInactiveButtonReturnTemporary();
    // Clears the tap left from an earlier opening; otherwise the wait below would end at once.
    hasTouchScreenToContinue = false;
    if (engine::Button* tap = tapToContinueButton.get()) {
        tap->object().SetActive(false);
        tap->SetInteractable(false);
    }
    SetActive(OpenChestShowCasePannel, true);
    SetActive(closeed_Chest_ShowCase, true);
    if (engine::SceneObject* closed = closeed_Chest_ShowCase.get()) {
        engine::Ref<engine::SceneObject> chest(closed);
        closed->transform().SetLocalScale(engine::Vec3(0.0f));
        engine::SequencePtr show = engine::Tweens::Sequence(this);
        show->Append(engine::Tweens::Scale(*closed, 1.0f, 0.3f));
        show->Append(engine::Tweens::ShakeRotation(*closed, 1.0f, engine::Vec3(0, 0, 15), 30, 90, true));
        show->Append(engine::Tweens::Scale(*closed, 0.0f, 0.2f));
        // The last step shrinks the chest to nothing, so its scale is put back to 1 for the next
        // time it is activated. The Ref covers the object being gone by then.
        show->OnComplete([chest] {
            if (engine::SceneObject* c = chest.get()) c->transform().SetLocalScale(engine::Vec3(1.0f));
        });
    }
    SetActive(opened_Chest_ShowCase, false);
    co_await engine::WaitSeconds{1};

    Play(openChestSuccess_FB);
    SetActive(closeed_Chest_ShowCase, false);
    SetActive(opened_Chest_ShowCase, true);
    if (engine::SceneObject* opened = opened_Chest_ShowCase.get()) {
        opened->transform().SetLocalScale(engine::Vec3(0.0f));
        engine::Tweens::Scale(*opened, 1.0f, 0.4f);
    }
    ShowPrize(index);
    co_await engine::WaitSeconds{1};

    SetActive(handPointTutorialObject, true);
    if (engine::Button* tap = tapToContinueButton.get()) {
        tap->object().SetActive(true);
        tap->SetInteractable(true);
    }
    // The listener added in Start sets this flag; the button was hidden until now, so the prize
    // cannot be skipped.
    co_await engine::WaitUntil{[this] { return hasTouchScreenToContinue; }};

    HidePrize(index);
    SetActive(handPointTutorialObject, false);
    SetActive(closeed_Chest_ShowCase, true);
    SetActive(opened_Chest_ShowCase, false);
    SetActive(OpenChestShowCasePannel, false);
    // Takes away an advertised chest's listener after its prize, so it pays out once.
    if (engine::Button* chest = chest_Buttons[index].get()) chest->RemoveAllListeners();
    // Set before UpdateUI, which picks the chest's look from it. For an advertised chest this is
    // the only place that marks it opened.
    hasChestOpened[index] = true;
    UpdateUI();
    if (PostGameUIHandler* chain = PostGameUIHandler::instance()) chain->ActiveButtonReturnToMenuScene();
}

void GachaSystemController::UpdateUI() {
    if (firstChestOpened) return;  // the looks change once the free chest has been chosen
    Play(watchAds_FB);
    SetActive(freeChestHint, false);
    // With three chests, chest 1 taken free and chest 2 opened by advertisement, chest 1 gets the
    // normal opened look, chest 2 the advertised opened look and chest 0 the advertised closed
    // look.
    for (int i = 0; i < ChestCount(); ++i) {
        const bool opened = hasChestOpened[i];
        const bool free = i == freeChest_Index;
        SetActive(opened_NormalChests[i], opened && free);
        SetActive(opened_AdsChests[i], opened && !free);
        SetActive(closed_normalChests[i], false);
        SetActive(closed_AdsChests[i], !opened);
    }
}

// Counts the label up from 0 to the money now held, not from the previous amount: with 350 held it
// runs from 0 to 350.
void GachaSystemController::UpdateMoney() {
    startValue = 0;
    totalMoneyRequire = saveAndLoad ? saveAndLoad->gunSaveClass.currentMoney : 0;
    // A count still running would go on writing to the same label alongside the new one. The
    // pointer is null before the first count and when there is no label.
    if (moneyCount_) moneyCount_->Kill();
    moneyCount_ = CountUpLabel(moneyTxt, startValue, totalMoneyRequire, 1.0f, this);
    EventManager::TriggerEvent(EventManager::EventName::onMoneyChange);
}

void GachaSystemController::OpenGachaShop() {
    UpdateMoney();
    SetActive(gachaShop, true);
    if (MenuSceneManager* hub = menuSceneManager.get()) {
        hub->UpdatePanelStatus(PanelType::CloseAllPanel);
        hub->TriggerCameraChange(CameraActiveType::GunShopView);
    }
}

// Undoes the panel and camera changes of OpenGachaShop. Prizes and opened flags stay as they are,
// so opening the shop again goes on with the same chests.
void GachaSystemController::CloseGachaShop() {
    SetActive(gachaShop, false);
    if (MenuSceneManager* hub = menuSceneManager.get()) {
        hub->UpdatePanelStatus(PanelType::OpenAllPanel);
        hub->TriggerCameraChange(CameraActiveType::FrontView);
    }
}

}  // namespace game
