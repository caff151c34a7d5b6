// SkinProgressHandler: the after-win skin progress step: each shown win fills the first locked skin by
// 20 points up to 100; a rewarded ad unlocks it at any percentage, and the step then reports done.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace game {

class PostGameUIHandler;

class SkinProgressHandler : public engine::Component {
public:
    static constexpr float kStepPercent = 20;
    static constexpr float kFullPercent = 100;

    engine::Ref<SaveAndLoad> saveAndLoad;
    std::vector<engine::Ref<engine::SceneObject>> skin_ToBeFill_Images;
    std::vector<engine::Ref<engine::UiImage>> skin_Images;
    engine::Ref<engine::Text> fillPercentage_Txt;
    int skin_NotUnlock_Index = 0;
    bool canProceedSkinUnlock = false;
    engine::Ref<PostGameUIHandler> postGameUIHandler;
    float originalValue = 0;
    float targetValue = 0;
    engine::Ref<engine::Button> UnlockSkinButtonByAds;
    engine::Ref<engine::Button> NoThank_NotUnlockSkin_Button;
    bool canAnimateImageFill = false;

    void Fields(engine::FieldVisitor& v) override;
    /// One picture and one filling image per skin of the save record.
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;
    void OnDisable() override;

    void CheckSkinToProceed();
    void ByPassSkinUnlockChance();
    void AnimateImageFillAmount();
    void ProceedSkinUnlockSequence();
    void UnlockSkinByWatchingAds();
    engine::Routine UnlockSkinAndGoToNextAction(float time);

private:
    void ReportDone();
    void OnUnlockPaid();
    bool wired_ = false;
};

}  // namespace game
