// SkinShopController: the menu's skin shop (equipping owned skins on the menu model) and the roulette
// that unlocks a random locked skin for a rewarded advertisement.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "ui/menu/SkinShopInfoSO.h"

namespace engine {
class Button;
class EffectSequence;
class MeshRenderer;
class ParticleEmitter;
class Text;
}  // namespace engine

namespace game {

class MenuSceneManager;

class SkinShopController : public engine::Component {
public:
    static constexpr float kPassTimeLimit = 3.5f;
    // Seconds; the first step already adds a frame's time to this before it waits.
    static constexpr float kFirstStepWait = 0.01f;
    // Seconds; the roulette stops on the first step whose wait reaches this.
    static constexpr float kStopWait = 0.3f;

    engine::Ref<engine::ParticleEmitter> questionSign_Particle;
    engine::AssetRef<SkinShopInfoSO> skinShopIfoSO;
    engine::Ref<engine::EffectSequence> gachaStart_FB;
    engine::Ref<engine::EffectSequence> gachaStop_FB;
    engine::Ref<engine::EffectSequence> selectSkin_FB;
    /// The menu model's renderer; without it the model's own skin loader dresses it.
    engine::Ref<engine::MeshRenderer> playerSkinMesh;
    // One entry per skin, used only when playerSkinMesh is set.
    std::vector<engine::Ref<engine::SceneObject>> player_Accessory;
    std::vector<engine::Ref<engine::Button>> skin_Buttons;
    // Shown for owned skins, while the lock_Parts entry of the same index is shown for locked
    // ones.
    std::vector<engine::Ref<engine::SceneObject>> unlocked_Parts;
    std::vector<engine::Ref<engine::SceneObject>> lock_Parts;
    std::vector<engine::Ref<engine::SceneObject>> equipped_Image;
    engine::Ref<engine::SceneObject> SkinUnlockedShowCasePannel;
    std::vector<engine::Ref<engine::SceneObject>> skinImage_ShowCasePannel;
    engine::Ref<engine::SceneObject> SkinShopPannel;
    engine::Ref<engine::Button> openSkinShop_Btn;
    engine::Ref<engine::Button> closeSkinShop_Btn;
    engine::Ref<engine::Button> closeSkinShowCase_Btn;
    engine::Ref<engine::Text> skinName_Txt;
    // Working copy of the saved index: Start reads it, and equipping or winning a skin writes
    // both.
    int currentSkinEquipped = 0;
    engine::Ref<engine::Button> StartFortuneWheel_Btn;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<MenuSceneManager> menuSceneManager;
    // The wait between roulette steps in seconds, so a larger value means slower steps. Every roll
    // resets it to kFirstStepWait.
    float currentSpeed = 0.1f;
    // The wait at which the roulette stops; every roll resets it to kStopWait.
    float maxSpeed = 0.3f;
    // True while a roulette runs; StartRoll checks it so that two never overlap.
    bool startChangeItem = false;
    // Set by the routine to the skin it stopped on, then corrected to the skin actually awarded if
    // that one was already owned.
    int unlockedSkinIndex = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    /// Every per-skin array needs an entry for each skin.
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    void OpenSkinShop();
    void CloseSkinShop();
    void CloseSkinShowCasePannel();
    void EquipSkin(int index);
    void StartRoll();
    engine::Routine StartFortuneLoopRoutine();
    void StopFortuneLoopAndShowReward();
    void CheckSkinleftToUnlock();
    void UpdateSkinShopStatus();
    void DisplaySkin();
    void SetCurrentAccessoryOn(int index);

private:
    // False for an index out of range and when there is no save object.
    bool Owned(int index) const;
    int SkinCount() const;
};

}  // namespace game
