// RewardCurrencyHorizontalWheel: the sweep, the stop, the ad request and the two credits.
#include "ui/afterwin/RewardCurrencyHorizontalWheel.h"

#include <cmath>

#include "core/SaturatingAdd.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsUtility.h"
#include "ui/CountUpLabel.h"
#include "ui/hud/KillCounterController.h"
#include "ui/hud/UIManager.h"

namespace game {

// Pays the level's base money on opening, then offers a multiple of it. OnEnable calculates and
// credits the base, measures the bar and starts the sweep; Update moves the arrow and refreshes
// the preview while isSpinning holds. ToggleSpin freezes the arrow, fixes the multiplier and
// starts WatchAds, whose callback reaches OnRewardPaid. Two flags, hasCalculated and
// hasEarnMoreMoney, keep the base from being credited again when the bar is enabled once more.
void RewardCurrencyHorizontalWheel::Fields(engine::FieldVisitor& v) {
    v("rewardBar", rewardBar);
    v("startButton", startButton);
    v("arrowImage", arrowImage);
    v("rewardValues", rewardValues, engine::Between(2, 5));
    v("arrowSpeed", arrowSpeed, engine::Above(0));
    v("money_Txt", money_Txt);
    v("tempMoney_Txt", tempMoney_Txt);
}

void RewardCurrencyHorizontalWheel::Methods(engine::MethodTable& m) {
    m("ToggleSpin", &RewardCurrencyHorizontalWheel::ToggleSpin);
}

void RewardCurrencyHorizontalWheel::Validate(const engine::ContentCheck& check) const {
    // An empty list would make the slice width a division by zero and leave SliceAt with -1 as its
    // last index.
    if (rewardValues.empty()) check.Fail("rewardValues", "needs at least one multiplier");
    if (!rewardBar) check.Fail("rewardBar", "is required: its width is the sweep");
    if (!arrowImage) check.Fail("arrowImage", "is required");
}

void RewardCurrencyHorizontalWheel::OnEnable() {
    saveAndLoad = SaveAndLoad::instance();
    killCounterController = KillCounterController::instance();
    // Needs both references fetched above: the kill counts give the amount and the save receives
    // it.
    CalculateRewardMoney();
    if (engine::Button* button = startButton.get(); button && !wired_) {
        button->AddListener(this, [this] { ToggleSpin(); });
        wired_ = true;
    }
    if (engine::UiImage* bar = rewardBar.get()) {
        if (auto* rect = bar->object().GetComponent<engine::RectTransform>()) barWidth = rect->rect().width;
    }
    // A bar 700 wide with seven multipliers gives slices of 100. If no width could be read,
    // barWidth stays 0 and SliceAt falls back to the last slice.
    sliceWidth = barWidth / static_cast<float>(rewardValues.size());
    isSpinning = true;
}

void RewardCurrencyHorizontalWheel::CalculateRewardMoney() {
    if (hasCalculated) return;
    if (const KillCounterController* kills = killCounterController.get()) {
        totalMoneyEarn_By_Killing_SmallEnemy = kills->killCountTotal * UIManager::kSmallKillMoney;
        bossKillMoney = kills->bossKillCount * UIManager::kBossKillMoney;
    }
    // The fallback goes into totalMoney alone; LevelMoney() keeps returning the plain sum of the
    // kill money.
    totalMoney = LevelMoney() > 0 ? LevelMoney() : kFallbackMoney;
    AnimateMoney();
    hasCalculated = true;
}

// Runs at opening and again after the ad. The flag limits the base credit to the first run that
// has a save; later runs just restart the label from 0 up to the saved money.
void RewardCurrencyHorizontalWheel::AnimateMoney() {
    SaveAndLoad* save = saveAndLoad.get();
    if (save && !hasEarnMoreMoney) {
        Credit(save->gunSaveClass.currentMoney, totalMoney);
        save->Save();
        hasEarnMoreMoney = true;
    }
    // The earlier count is stopped first, otherwise two tweens would write to the same label.
    if (moneyCount_) moneyCount_->Kill();
    moneyCount_ = CountUpLabel(money_Txt, 0, save ? save->gunSaveClass.currentMoney : 0, 1.0f, this);
}

// With seven slices of 100, x = 250 gives floor(2.5) = 2. Both overshoots land on index 6: x = 705
// gives 7, above the last index, and x = -3 gives -1.
int RewardCurrencyHorizontalWheel::SliceAt(float x) const {
    const int last = static_cast<int>(rewardValues.size()) - 1;
    // Written as a negated comparison so that a NaN width is caught along with zero.
    if (!(sliceWidth > 0)) return last;
    const float slice = std::floor(x / sliceWidth);
    if (slice < 0 || slice > static_cast<float>(last)) return last;
    return static_cast<int>(slice);
}

void RewardCurrencyHorizontalWheel::MoveArrow() {
    engine::UiImage* arrow = arrowImage.get();
    if (!arrow) return;
    auto* rect = arrow->object().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Vec2 position = rect->anchoredPosition;
    // Unscaled time keeps the arrow moving when game time stops. At speed 500, a frame of 0.02 s
    // moves it 10 units.
    const float step = engine::Time::unscaledDeltaTime() * arrowSpeed;
    if (isMovingForward) {
        position.x += step;
        // The position is not clamped: the arrow may pass the edge by part of a step and turns
        // back on the next frame. SliceAt copes with such positions.
        if (position.x > barWidth) isMovingForward = false;
    } else {
        position.x -= step;
        if (position.x < 0) isMovingForward = true;
    }
    rect->SetAnchoredPosition(position);
    temp_sliceIndex = SliceAt(position.x);
    temp_reward = static_cast<int>(rewardValues[temp_sliceIndex]);
}

void RewardCurrencyHorizontalWheel::Update() {
    if (!isSpinning) return;
    MoveArrow();
    temp_totalMoney = temp_reward * LevelMoney();
    if (engine::Text* preview = tempMoney_Txt.get()) {
        std::string text = engine::ToInvariant(temp_totalMoney);
        text.insert(text.begin(), '+');
        preview->SetText(text);
    }
}

void RewardCurrencyHorizontalWheel::ToggleSpin() {
    engine::UiImage* arrow = arrowImage.get();
    // Called while stopped, it only resumes the sweep and requests no ad.
    if (!isSpinning) {
        isSpinning = true;
        if (arrow) arrow->object().SetActive(true);
        return;
    }
    isSpinning = false;
    // The slice is read from where the arrow stands now; without an arrow x stays 0, which is the
    // first slice of a measured bar.
    float x = 0;
    if (arrow)
        if (auto* rect = arrow->object().GetComponent<engine::RectTransform>()) x = rect->anchoredPosition.x;
    sliceIndex = SliceAt(x);
    reward = rewardValues[sliceIndex];
    // Keeps a second tap from restarting the sweep while the ad is pending.
    if (engine::Button* button = startButton.get()) button->SetInteractable(false);
    if (arrow) engine::Tweens::Scale(arrow->object(), 1.1f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo);
    StartRoutine(WatchAds());
}

engine::Routine RewardCurrencyHorizontalWheel::WatchAds() {
    co_await engine::WaitRealSeconds{1};
    // The reward may arrive after this object is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<RewardCurrencyHorizontalWheel> self(this);
    AdsUtility::ShowRewardedAds("GetX3MoneyAfterWin", [self] {
        if (RewardCurrencyHorizontalWheel* bar = self.get()) bar->OnRewardPaid();
    });
}

// With a multiplier of 3 and level money of 200, totalMoney becomes 600; 600 / 3 = 200 is the
// base, so 400 is credited. The check on reward avoids dividing by zero. The credit comes before
// AnimateMoney so that the label counts up to the new sum.
void RewardCurrencyHorizontalWheel::OnRewardPaid() {
    totalMoney = static_cast<int>(reward * static_cast<float>(LevelMoney()));
    if (SaveAndLoad* save = saveAndLoad.get()) {
        // The base was already paid: only the rest of the multiplied amount is added.
        if (reward > 0)
            Credit(save->gunSaveClass.currentMoney, static_cast<int>(totalMoney - totalMoney / reward));
        save->Save();
    }
    AnimateMoney();
}

}  // namespace game
