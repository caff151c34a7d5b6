// RewardController: the level money's credit and count-up.
#include "ui/hud/RewardController.h"

#include "core/SaturatingAdd.h"
#include "ui/CountUpLabel.h"

namespace game {

void RewardController::Start() {
    saveAndLoad = SaveAndLoad::instance();
}

void RewardController::MoneyCalculatorSequences(int moneyEarned) {
    SaveMoneyData(moneyEarned);
    AnimateMoney(moneyEarned);
}

void RewardController::SaveMoneyData(int amount) {
    // The outcome may come before this component's first frame.
    if (!saveAndLoad) saveAndLoad = SaveAndLoad::instance();
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    Credit(save->gunSaveClass.currentMoney, amount);
    save->Save();
}

void RewardController::AnimateMoney(int amount) {
    if (countUp_) countUp_->Kill();
    countUp_ = CountUpLabel(money_Txt, 0, amount, 1.0f, this, "+");
}

}  // namespace game
