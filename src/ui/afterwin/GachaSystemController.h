// GachaSystemController: a row of prize chests, in the menu's chest shop and in the after-win chain.
// Every scene load rolls a hidden prize per chest (money or boosters); the first chest tapped opens
// for free, every other one for a rewarded ad, through a show case that waits for a tap.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class MenuSceneManager;

enum class RewardType { money = 0, booster = 1 };

class GachaSystemController : public engine::Component {
public:
    static constexpr int kMinMoneyPrize = 50;
    static constexpr int kMaxMoneyPrize = 1000;
    static constexpr int kMinBoosterPrize = 1;
    static constexpr int kMaxBoosterPrize = 3;

    engine::Ref<engine::Text> moneyTxt;
    engine::Ref<engine::Button> openGachaShop_Button;
    engine::Ref<engine::Button> closeGachaShop_Button;
    engine::Ref<engine::SceneObject> gachaShop;
    std::vector<engine::Ref<engine::Button>> chest_Buttons;
    std::vector<engine::Ref<engine::SceneObject>> closed_normalChests;
    std::vector<engine::Ref<engine::SceneObject>> closed_AdsChests;
    std::vector<engine::Ref<engine::SceneObject>> opened_AdsChests;
    std::vector<engine::Ref<engine::SceneObject>> opened_NormalChests;
    engine::Ref<engine::SceneObject> OpenChestShowCasePannel;
    engine::Ref<engine::SceneObject> closeed_Chest_ShowCase;
    engine::Ref<engine::SceneObject> opened_Chest_ShowCase;
    engine::Ref<engine::Button> tapToContinueButton;
    engine::Ref<engine::SceneObject> handPointTutorialObject;
    /// The line promising a free chest; gone once the free chest has been chosen.
    engine::Ref<engine::SceneObject> freeChestHint;
    std::vector<engine::Ref<engine::SceneObject>> boosterReward_Imgs;
    engine::Ref<engine::SceneObject> moneyRewardIcon;
    engine::Ref<engine::Text> quantity_RewardBooster_Txt;
    engine::Ref<engine::Text> quantity_RewardMoney_Txt;
    engine::Ref<engine::EffectSequence> startOpenChest_FB;
    engine::Ref<engine::EffectSequence> openChestSuccess_FB;
    engine::Ref<engine::EffectSequence> watchAds_FB;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<MenuSceneManager> menuSceneManager;  // empty in the play scene
    std::vector<bool> hasChestOpened;
    std::vector<RewardType> rewardTypes;
    std::vector<int> rewardAmounts;
    int freeChest_Index = 0;
    bool firstChestOpened = false;
    bool hasTouchScreenToContinue = false;
    int startValue = 0;
    int totalMoneyRequire = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// Every chest needs its four looks, and a booster kind for its booster prize.
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    void AsignButtonFunctionInitialAndCalculateReward();
    void OpenFreeChestAndRecalculateButtonFunction(int index, bool isFirstOpen);
    void RecalculateButtonFunction();
    void AsignWatchAdsToOpenChest(int index);
    engine::Routine OpenChestRoutine(int index);
    void UpdateUI();
    void UpdateMoney();
    void OpenGachaShop();
    void CloseGachaShop();
    int ChestCount() const { return static_cast<int>(chest_Buttons.size()); }

private:
    void ShowPrize(int index);
    void HidePrize(int index);
    engine::TweenPtr moneyCount_;
};

}  // namespace game
