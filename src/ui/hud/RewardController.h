// RewardController: credits the level money to the save record and counts its "+" label up.
#pragma once

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace game {

class RewardController : public engine::Component {
public:
    engine::Ref<engine::Text> money_Txt;
    engine::Ref<SaveAndLoad> saveAndLoad;
    int tempMoneyEarned = 0;
    bool hasClickedRewardButton = false;

    void Fields(engine::FieldVisitor& v) override { v("money_Txt", money_Txt); }
    void Start() override;

    /// Credits the amount, then counts the label up to it.
    void MoneyCalculatorSequences(int moneyEarned);
    /// Adds the amount to the saved money and saves at once; nothing without a save object.
    void SaveMoneyData(int amount);
    /// Counts the label from "+0" to "+amount" over 1 s of game time.
    void AnimateMoney(int amount);

private:
    engine::TweenPtr countUp_;
};

}  // namespace game
