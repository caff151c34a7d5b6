// HealthBarController: the boss health bar of the heads-up display, shown in percent.
#pragma once

#include "core/Singleton.h"
#include "platform/scene/Ref.h"
#include "platform/ui/ProgressBar.h"

namespace game {

class HealthBarController : public Singleton<HealthBarController> {
public:
    engine::Ref<engine::ProgressBar> TargetProgressBar;
    float Value = 0;
    bool ChangeBarValueBtn = false;

    void Fields(engine::FieldVisitor& v) override;
    /// Shows currentHP / maxHP in percent (0 when maxHP is not positive).
    void UpdateHealthBar(float currentHP, float maxHP);
};

}  // namespace game
