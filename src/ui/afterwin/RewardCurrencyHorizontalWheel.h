// RewardCurrencyHorizontalWheel: the after-win reward bar: a base credit when it opens, an arrow
// sweeping over multiplier slices on real time, and the multiplied level money for a rewarded ad.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

class KillCounterController;

class RewardCurrencyHorizontalWheel : public engine::Component {
public:
    static constexpr int kFallbackMoney = 50;

    engine::Ref<engine::UiImage> rewardBar;
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::UiImage> arrowImage;
    std::vector<float> rewardValues{2, 3, 4, 5, 4, 3, 2};
    float arrowSpeed = 500;
    bool isSpinning = false;
    float barWidth = 0;
    float sliceWidth = 0;
    bool isMovingForward = true;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<KillCounterController> killCounterController;
    engine::Ref<engine::Text> money_Txt;
    engine::Ref<engine::Text> tempMoney_Txt;
    int totalMoneyEarn_By_Killing_SmallEnemy = 0;
    int bossKillMoney = 0;
    int totalMoney = 0;
    float reward = 0;
    int sliceIndex = 0;
    int temp_sliceIndex = 0;
    int temp_reward = 0;
    int temp_totalMoney = 0;
    bool hasCalculated = false;
    bool hasEarnMoreMoney = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// At least one slice is needed to stop the arrow on.
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;
    void Update() override;

    /// The base amount (the level money, or 50 when it is 0), credited once.
    void CalculateRewardMoney();
    void MoveArrow();
    void ToggleSpin();
    engine::Routine WatchAds();
    /// Credits the base amount the first time, then counts the money label up to the saved money.
    void AnimateMoney();
    /// The level money the heads-up display credited at the win.
    int LevelMoney() const { return totalMoneyEarn_By_Killing_SmallEnemy + bossKillMoney; }

private:
    /// The slice under x; a position outside the bar counts as the last slice.
    int SliceAt(float x) const;
    void OnRewardPaid();
    engine::TweenPtr moneyCount_;
    bool wired_ = false;
};

}  // namespace game
