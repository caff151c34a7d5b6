// HealthBarController: the boss's hit points in percent on the bar.
#include "ui/hud/HealthBarController.h"

namespace game {

void HealthBarController::Fields(engine::FieldVisitor& v) {
    v("TargetProgressBar", TargetProgressBar);
    v("ChangeBarValueBtn", ChangeBarValueBtn);
}

void HealthBarController::UpdateHealthBar(float currentHP, float maxHP) {
    Value = maxHP > 0 ? currentHP / maxHP * 100 : 0;
    if (engine::ProgressBar* bar = TargetProgressBar.get()) {
        bar->SetRange(0, 100);
        bar->SetValue(Value);
    }
}

}  // namespace game
