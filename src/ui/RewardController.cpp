// RewardController: the level money's credit and count-up.
#include "ui/RewardController.h"

#include <string>

#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"

namespace game {

// Credits the level's money to the save and counts it up on a label. MoneyCalculatorSequences
// saves first and animates second, so the money is kept even if the count is cut short. The label
// shows the amount earned, starting from zero, and not the new balance.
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
    save->gunSaveClass.currentMoney += amount;
    save->Save();
}

void RewardController::ShowCount(double value) {
    if (engine::Text* label = money_Txt.get()) {
        std::string text = engine::F0(value);
        // An amount of 250 is shown as +250, and the count starts at +0.
        text.insert(text.begin(), '+');  // not "+" + ...: g++ 12 warns falsely on that concatenation
        label->SetText(text);
    }
}

void RewardController::AnimateMoney(int amount) {
    // Two counts running together would both write to the same label, so the earlier one is
    // stopped first.
    if (countUp_) countUp_->Kill();
    ShowCount(0);
    auto shown = std::make_shared<float>(0.0f);
    countUp_ = engine::Tweens::To([shown] { return *shown; },
                                  [this, shown](float v) {
                                      *shown = v;
                                      ShowCount(v);
                                  },
                                  float(amount), 1.0f, this);
    // Ends on the int amount itself, free of any rounding from the float tween.
    countUp_->SetEase(engine::Ease::Linear)->OnComplete([this, amount] { ShowCount(amount); });
}

}  // namespace game
