// GunShopController: the menu's gun shop (tiles behind level requirements, buying for money,
// equipping, 500 money for a rewarded advertisement) and the menu model's gun.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace engine {
// Declares a menu component with two kinds of state: references wired in the editor, and values
// that Start and the shop actions fill while the menu runs. The public methods are the steps
// behind buttons and events, while the private ones derive a tile's state from the save record and
// apply it. The per-gun arrays are all read with the save record's gun index, so their order must
// match it.
class Button;
class EffectSequence;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace game {

class MenuSceneManager;

class GunShopController : public engine::Component {
public:
    static constexpr int kAdMoney = 500;
    // Shared by the money and price counts.
    static constexpr float kCountUpSeconds = 0.5f;

    engine::Ref<engine::ParticleEmitter> indicator_OutSide;
    engine::Ref<engine::SceneObject> gunShop_Panel;
    engine::Ref<engine::Button> OpenGunShop_Btn;
    engine::Ref<engine::Button> CloseGunShop_Btn;
    engine::Ref<engine::EffectSequence> normalButtonTouch_FB;
    engine::Ref<engine::EffectSequence> gunSelect_FB;
    engine::Ref<engine::EffectSequence> buyGun_FB;
    engine::Ref<engine::EffectSequence> watchAds_FB;
    std::vector<engine::Ref<engine::SceneObject>> gun_Models;
    engine::Ref<engine::ParticleEmitter> indicator_FX;
    engine::Ref<engine::Text> money_Txt;
    engine::Ref<engine::Button> buyGun_Button;
    engine::Ref<engine::SceneObject> gunOwn_ButtonObject;
    engine::Ref<engine::Button> watchAdsToGet500_Button;
    engine::Ref<engine::Text> moneyRequire_Txt;
    std::vector<engine::Ref<engine::Button>> gun_Buttons;
    std::vector<engine::Ref<engine::SceneObject>> lockedGun_Images;
    std::vector<engine::Ref<engine::SceneObject>> availableGun_Images;
    std::vector<engine::Ref<engine::SceneObject>> unlockedGun_Images;
    std::vector<engine::Ref<engine::SceneObject>> equippedGun_Image;
    // Working copy of the save record's value, read by the looks and models; change both together.
    int currentGunEquipped = 0;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<MenuSceneManager> menuSceneManager;
    int startValue = 0;
    // Price of the gun viewed last, not a sum over guns.
    int totalMoneyRequire = 0;
    // The gun the highlight was last pointed at; it keeps its value when no other gun qualifies.
    int indicator_Index = 0;
    int currentMoneyAcquired = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// Every per-gun array needs an entry for each gun.
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    void OpenGunShop();
    void CloseGunShop();
    void CheckMoneyToBuyGun(int index);
    void BuyGun(int index);
    void EquipGun(int index);
    void GetMoneyByAds();
    void UpdateMoney();
    void CheckGunNotUnlockToShowIndicator();
    void DisplayPlayerGun();
    void UpdateUI_BuyGun();
    void UpdateUI_EquipGun();

private:
    // A tile shows one of these at a time; Unlocked means owned but not in hand.
    enum class Look { Locked, Available, Unlocked, Equipped };
    void SetLook(int index, Look look);
    /// The locked look's label: the menu level at which the gun can be bought.
    void ShowUnlockLevel(int index);
    bool LevelLocked(int index) const;
    bool Owned(int index) const;
    void RefreshOwnedLooks(bool touchAvailable);
    void PoseModel(int index);
    // Replaces whatever the tile did before; null leaves it without an action.
    void SetTileAction(int index, void (GunShopController::*action)(int));

    // Kept so that a new count can end the one still writing to the same label.
    engine::TweenPtr moneyCount_;
    engine::TweenPtr priceCount_;
};

}  // namespace game
