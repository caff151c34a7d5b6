// WeaponSuggestionMenuScene: the offer between tap-to-play and the level (a one-level gun trial or
// one more booster, each for a rewarded advertisement) and the undoing of the last trial.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

class WeaponSuggestionMenuScene : public Singleton<WeaponSuggestionMenuScene> {
public:
    static constexpr int kBoosterSlotForOffer = 2;

    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<engine::SceneObject> gunShopController;
    int currentLevelIndex = 0;
    bool isTryGunAvailable = false;
    int tryGun_Index = 0;
    engine::Ref<engine::SceneObject> tryGun_Pannel;
    engine::Ref<engine::Button> tryGunConfirm_Button;
    engine::Ref<engine::Button> noThanks_TryGun_Button;
    std::vector<engine::Ref<engine::SceneObject>> gunImages;
    engine::Ref<engine::Text> gunName_Txt;
    bool is_gun_Available = false;
    bool hasAsignTryGunButton = false;
    int suggestBooster_Index = 0;
    engine::Ref<engine::SceneObject> tryBooster_Pannel;
    std::vector<engine::Ref<engine::SceneObject>> boosterInfoObjects;
    engine::Ref<engine::Button> noThanks_TryBoosterBtn;
    engine::Ref<engine::Button> watchAds_TryBoosterBtn;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// One picture per gun and per booster kind.
    void Validate(const engine::ContentCheck& check) const override;
    /// Gives back a trial gun before any other menu component reads the equipped gun.
    void Create() override;

    void CheckTypeOfSuggestion();
    void CheckGunAvailableForTrying();
    void OpenTryWeaponPannel();
    void AsignTryGunButtonFuntion();
    void TryGunSequence();
    void ChecKBoosterForTrying();
    void CalculateBoosterToSuggest();
    void ShowBoosterTryPannel();
    void AsignButtonFunctionForBoosterTry();
    void GetMoreBoosterByAds();
    /// Every way out of the offer ends here.
    void LoadScene();
    void ResetGunEquip();
    void AsignNoThanksButton();
};

}  // namespace game
