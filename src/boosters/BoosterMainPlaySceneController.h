// BoosterMainPlaySceneController: the play scene's bar of three booster slots, bound to the saved
// selection and inventory; a press spends one booster and switches its kind's activation object on.
#pragma once

#include <array>
#include <vector>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

class BoosterMainPlaySceneController : public Singleton<BoosterMainPlaySceneController> {
public:
    static constexpr int kSlotCount = 3;

    std::vector<engine::Ref<engine::Button>> grey_WatchAds_Btns;
    std::vector<engine::Ref<engine::Button>> booster_Btns;
    std::vector<engine::Ref<engine::Text>> booster_Quantity_Txt;
    std::vector<engine::Ref<engine::SceneObject>> boosterScriptObject_All;
    std::vector<engine::Ref<engine::SceneObject>> color_Images;
    std::vector<engine::Ref<engine::SceneObject>> grey_Images;
    engine::Ref<SaveAndLoad> saveAndLoad;
    std::array<int, kSlotCount> boosterIndexes{0, 0, 0};
    std::vector<int> booster_Index_TESTONLY{9, 10, 11};
    bool hasAsignFunctionForButton = false;
    /// The object holding the slots; docked into the HUD's booster group when the scene has one, so
    /// the slots hide and pop in with the rest of the HUD.
    engine::Ref<engine::SceneObject> slotsRoot;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;
    void Start() override;

    void ActiveBoosterFunction(int index);
    void WatchAdsToGetMoreBooster(int index);
    void LoadSelectedBooster();
    void AsignImageToBoosterSlot();
    void CheckInventoryToAsignFunction();
    void UpdateBoosterUI();

    /// The owned count of a kind. A scene run without the save object lends one of every kind.
    int OwnedCount(int kind) const;

private:
    /// The saved count of a kind, or null without a save object.
    int* OwnedSlot(int kind);
    static bool ValidKind(int kind) { return kind >= 0 && kind < int(GunSaveClass::kBoosterKindCount); }
};

}  // namespace game
