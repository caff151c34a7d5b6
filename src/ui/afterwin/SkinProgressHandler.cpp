// SkinProgressHandler: target skin, the saved and the animated progress, unlock or decline.
#include "ui/afterwin/SkinProgressHandler.h"

#include <algorithm>

#include "platform/text/Format.h"
#include "platform/tween/Tweens.h"
#include "services/AdsUtility.h"
#include "ui/CountUpLabel.h"
#include "ui/afterwin/PostGameUIHandler.h"

namespace game {

// Advances the progress of the first locked skin and offers to unlock it for an ad. OnEnable finds
// the skin, shows the old percentage, raises and saves it, then animates from old to new. The step
// ends through ReportDone, which sets the flag the after-win chain is waiting on. It gets there by
// declining, by a paid unlock, or at once when there is no skin to offer.
void SkinProgressHandler::Fields(engine::FieldVisitor& v) {
    v("skin_ToBeFill_Images", skin_ToBeFill_Images);
    v("skin_Images", skin_Images);
    v("fillPercentage_Txt", fillPercentage_Txt);
    v("postGameUIHandler", postGameUIHandler);
    v("UnlockSkinButtonByAds", UnlockSkinButtonByAds);
    v("NoThank_NotUnlockSkin_Button", NoThank_NotUnlockSkin_Button);
}

// Both lists are indexed by skin number, so they need at least kSkinCount entries; longer lists
// pass.
void SkinProgressHandler::Validate(const engine::ContentCheck& check) const {
    const auto need = [&](const char* field, std::size_t size) {
        if (size < static_cast<std::size_t>(GunSaveClass::kSkinCount))
            check.Fail(field, "needs an entry for each of the " +
                                  engine::ToInvariant(GunSaveClass::kSkinCount) + " skins, has " +
                                  engine::ToInvariant(static_cast<int>(size)));
    };
    need("skin_ToBeFill_Images", skin_ToBeFill_Images.size());
    need("skin_Images", skin_Images.size());
}

void SkinProgressHandler::OnEnable() {
    saveAndLoad = SaveAndLoad::instance();
    // Must come first: it chooses the index used below and returns false progress when there is no
    // save, which the later steps rely on.
    CheckSkinToProceed();
    if (!canProceedSkinUnlock) {
        ByPassSkinUnlockChance();
        return;
    }
    if (engine::SceneObject* picture = skin_ToBeFill_Images[skin_NotUnlock_Index].get())
        picture->SetActive(true);
    // The two calls to AnimateImageFillAmount differ by this flag. With 40 saved, the first shows
    // 40 and keeps it as originalValue; ProceedSkinUnlockSequence saves 60 and sets the flag; the
    // second animates from 40 to 60. Swapping the order would lose the starting value.
    canAnimateImageFill = false;
    AnimateImageFillAmount();
    ProceedSkinUnlockSequence();
    AnimateImageFillAmount();
}

void SkinProgressHandler::OnDisable() {
    // The chain switches the step off as soon as it is done; what it still animates stops there.
    engine::Tweens::KillAll();
}

void SkinProgressHandler::CheckSkinToProceed() {
    canProceedSkinUnlock = false;
    const SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    const std::vector<SkinUserData>& skins = save->gunSaveClass.skins;
    // Bounded by the shorter picture list, so the chosen index is valid in both. A locked skin
    // beyond that bound is not offered.
    const int pictures = static_cast<int>(std::min(skin_ToBeFill_Images.size(), skin_Images.size()));
    for (int i = 0; i < static_cast<int>(skins.size()) && i < pictures; ++i) {
        if (!skins[i].unlocked) {
            skin_NotUnlock_Index = i;
            canProceedSkinUnlock = true;
            return;
        }
    }
}

void SkinProgressHandler::ReportDone() {
    if (PostGameUIHandler* chain = postGameUIHandler.get()) chain->skinProcessIsDone = true;
}

// Serves both the decline button and the case with no skin to offer. Progress was saved before the
// button could be tapped, so declining keeps it.
void SkinProgressHandler::ByPassSkinUnlockChance() {
    engine::Tweens::Scale(object(), 0.0f, 0.2f);
    ReportDone();
}

void SkinProgressHandler::AnimateImageFillAmount() {
    engine::UiImage* fill = skin_Images[skin_NotUnlock_Index].get();
    if (!canAnimateImageFill) {
        // The save is used unchecked here because OnEnable gets this far only after
        // CheckSkinToProceed has found one.
        const float saved = saveAndLoad->gunSaveClass.currentSkinUnlockPercentage;
        // The image takes a fraction and the save holds points: 40 becomes 0.4.
        if (fill) fill->SetFillAmount(saved / kFullPercent);
        originalValue = saved;
        CountUpLabel(fillPercentage_Txt, saved, saved, 0.0f, this, {}, "%");
        return;
    }
    if (fill) {
        // The tween outlives this call, so both of its functions go through a Ref and tolerate an
        // image that has gone.
        engine::Ref<engine::UiImage> image(fill);
        fill->SetFillAmount(originalValue / kFullPercent);
        engine::Tweens::To([image] { return image ? image->fillAmount : 0.0f; },
                           [image](float v) {
                               if (engine::UiImage* i = image.get()) i->SetFillAmount(v);
                           },
                           targetValue / kFullPercent, 1.0f, this)
            ->SetEase(engine::Ease::InCubic);
    }
    CountUpLabel(fillPercentage_Txt, originalValue, targetValue, 1.0f, this, {}, "%", engine::Ease::InCubic);
}

void SkinProgressHandler::ProceedSkinUnlockSequence() {
    SaveAndLoad* save = saveAndLoad.get();
    float& percent = save->gunSaveClass.currentSkinUnlockPercentage;
    // percent is a reference, so this writes straight into the save record. 80 becomes 100, and at
    // 100 the cap holds it there until an unlock resets it.
    percent = std::min(percent + kStepPercent, kFullPercent);
    if (engine::Button* unlock = UnlockSkinButtonByAds.get()) {
        unlock->object().SetActive(true);
        // Listeners are added on the first pass only; otherwise one tap would run the action once
        // per time the step was shown. wired_ is set after both buttons have tested it.
        if (!wired_) unlock->AddListener(this, [this] { UnlockSkinByWatchingAds(); });
    }
    if (engine::Button* decline = NoThank_NotUnlockSkin_Button.get()) {
        decline->object().SetActive(true);
        if (!wired_) decline->AddListener(this, [this] { ByPassSkinUnlockChance(); });
    }
    wired_ = true;
    targetValue = percent;
    // Saved before the animation plays, so leaving midway does not lose the step.
    save->Save();
    canAnimateImageFill = true;
}

void SkinProgressHandler::UnlockSkinByWatchingAds() {
    engine::Ref<SkinProgressHandler> self(this);
    AdsUtility::ShowRewardedAds("UnlockSkin_100% Progress_WinMisison", [self] {
        if (SkinProgressHandler* step = self.get()) step->OnUnlockPaid();
    });
}

// The percentage is not checked: the ad pays for the skin at whatever progress it has. Progress
// returns to 0 so the next locked skin starts empty, and the new skin is equipped at once.
void SkinProgressHandler::OnUnlockPaid() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    GunSaveClass& record = save->gunSaveClass;
    record.skins[skin_NotUnlock_Index].unlocked = true;
    record.currentSkinUnlockPercentage = 0;
    record.currentSkinEquipped = skin_NotUnlock_Index;
    save->Save();
    StartRoutine(UnlockSkinAndGoToNextAction(1.5f));
}

engine::Routine SkinProgressHandler::UnlockSkinAndGoToNextAction(float time) {
    engine::Tweens::Scale(object(), 0.0f, 0.5f);
    // The shrink takes 0.5 s and the default caller passes 1.5 s, so the report, on which the
    // chain hides this panel, comes about a second after it has vanished.
    co_await engine::WaitRealSeconds{time};
    ReportDone();
}

}  // namespace game
