// GunShopControllerMainPlayScene: the play scene's offer of the first two locked guns for money.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class GunShopControllerMainPlayScene : public Singleton<GunShopControllerMainPlayScene> {
public:
    engine::Ref<engine::SceneObject> gunShop_Pannel;
    engine::Ref<engine::EffectSequence> buyGunSound_FB;
    engine::Ref<SaveAndLoad> saveAndLoad;
    std::vector<engine::Ref<engine::SceneObject>> allGun1_NOT_UNLOCK_Images;
    engine::Ref<engine::SceneObject> gun1_UNLOCK_Images;
    std::vector<engine::Ref<engine::SceneObject>> allGun2_NOT_UNLOCK_Images;
    engine::Ref<engine::SceneObject> gun2_UNLOCK_Images;
    std::vector<int> allGun_Prices;
    engine::Ref<engine::Text> price_Gun1;
    engine::Ref<engine::Text> price_Gun2;
    engine::Ref<engine::Button> buyGun1_Btn;
    engine::Ref<engine::Button> buyGun2_Btn;
    int gun1_index_Temp = 0;  // 0: no offer (gun 0 is always unlocked)
    int gun2_index_Temp = 0;
    bool hasBuyGun1 = false;
    bool hasBuyGun2 = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// Prices and both picture rows need an entry for every gun index.
    void Validate(const engine::ContentCheck& check) const override;
    /// Fills the two slots anew each time the offer is shown.
    void OnEnable() override;

    void CheckGunNotUnlockAndRecommend();
    void AsignButtonFunction();
    /// Each offered, unbought slot's button is interactable while the money covers its price.
    void CheckMoneyToBuyGun(int indexGun);
    void BuyGun1(int indexGun);
    void BuyGun2(int indexGun2);

private:
    struct Slot {
        std::vector<engine::Ref<engine::SceneObject>>& pictures;
        engine::Ref<engine::SceneObject>& boughtPicture;
        engine::Ref<engine::SceneObject>& otherBoughtPicture;
        engine::Ref<engine::Text>& price;
        engine::Ref<engine::Button>& button;
        int& gunIndex;
        bool& bought;
    };
    Slot SlotOne();
    Slot SlotTwo();
    /// The first locked gun after `skip`, shown in the slot; "?" and a dead button when none is left.
    void Fill(Slot slot, int skip);
    void Wire(Slot slot, void (GunShopControllerMainPlayScene::*buy)(int));
    void Buy(Slot slot, int gun);
    bool CanAfford(int gun) const;
    int PriceOf(int gun) const;
};

}  // namespace game
