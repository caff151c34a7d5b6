// BoosterSystemController: the menu's booster shop (stock per kind, one more for a rewarded
// advertisement, the info panel) and the choice of the next level's three booster slots.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class EffectSequence;
class Text;
}  // namespace engine

namespace game {

class MenuSceneManager;

class BoosterSystemController : public engine::Component {
public:
    static constexpr int kSlotCount = GunSaveClass::kSelectedBoosterSlots;
    /// The info pictures' object names carry this many characters before the kind's display name.
    static constexpr std::size_t kInfoNamePrefix = 11;
    static constexpr float kPopSeconds = 0.15f;

    engine::Ref<engine::EffectSequence> openShopFB;
    engine::Ref<engine::EffectSequence> select_FB;
    engine::Ref<engine::EffectSequence> watchAdsSuccessed_FB;
    engine::Ref<engine::EffectSequence> remove_FB;
    engine::Ref<engine::SceneObject> boosterShop_Pannel;
    engine::Ref<engine::Button> openBoosterPannel_Button;
    engine::Ref<engine::Button> closeBoosterPannel_Button;
    std::vector<engine::Ref<engine::Button>> boosterInfo_Buttons;
    std::vector<engine::Ref<engine::Button>> booster_Buttons;
    std::vector<engine::Ref<engine::SceneObject>> booster_GreyIMGS;
    std::vector<engine::Ref<engine::SceneObject>> booster_ColorIMGS;
    std::vector<engine::Ref<engine::Text>> selectedBooster_QuantityTxt;
    std::vector<engine::Ref<engine::SceneObject>> allBoosterSpriteImages;
    std::vector<engine::Ref<engine::Button>> selectedSlot_Buttons;
    std::vector<int> slotAvailable;
    std::vector<engine::Ref<engine::SceneObject>> boosterAdsIcon;
    std::vector<engine::Ref<engine::SceneObject>> quantityIcon;
    std::vector<engine::Ref<engine::Text>> boosterOwnQuantity_Txt;
    engine::Ref<engine::SceneObject> boosterInfo_Pannel;
    engine::Ref<engine::Text> boosterName_Txt;
    engine::Ref<engine::Button> adsButton_InfoPannel;
    engine::Ref<engine::Button> closeInfoPannel_Button;
    std::vector<engine::Ref<engine::SceneObject>> allInfoPannelBoosterImages;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<MenuSceneManager> menuSceneManager;
    bool hasAddListener_InfoButton = false;
    bool hasAddListerner_RemoveSelectedButton = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// Per-kind arrays need every kind, per-slot arrays every slot, info pictures their name prefix.
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    void OpenBoosterShop();
    void CloseBoosterShop();
    void GetDataAndAsignButtonInitialFunction();
    void PickUpBooster(int kind);
    void RemoveSelectedBooster(int slot);
    void UpdateSlot();
    void SaveBoosterSelectedData();
    void OpenInfoPannel(int kind);
    void WatchAdsToAddOneBooster(int kind);
    void AsignButtonFunction_Watch_Ads(int kind);
    void AsignButtonFunction_SelectBooster(int kind);

private:
    int Stock(int kind) const;
    engine::SceneObject* GridButton(int kind) const;
    /// The saved selection becomes this visit's picks, so the shop opens on the coming level's boosters.
    void TakeSavedSelection();
    /// The reward of both advertisement buttons: one more of the kind, saved and shown.
    void GrantOne(int kind);
};

}  // namespace game
