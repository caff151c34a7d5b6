// MenuSceneManager: the menu hub (level and money labels, the three control groups, the four menu
// cameras) and the hand-over from tap-to-play to the play scene.
#pragma once

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
class EffectSequence;
class Text;
class VirtualCamera;
}  // namespace engine

namespace game {

class PlayerAnimatorController;

enum class PanelType { Top = 0, Middle = 1, Bottom = 2, CloseAllPanel = 3, OpenAllPanel = 4 };
enum class CameraActiveType { FrontView = 0, GunShopView = 1, SkinShopView = 2, MissionStartView = 3 };

class MenuSceneManager : public Singleton<MenuSceneManager> {
public:
    static constexpr int kLiveCameraPriority = 20;
    static constexpr float kPlaySceneDelaySeconds = 2.0f;

    engine::Ref<engine::Button> tap_To_Play_Btn;
    engine::Ref<engine::EffectSequence> missionStartCamera_FB;
    engine::Ref<engine::EffectSequence> loadingScene_FB;
    engine::Ref<engine::SceneObject> topPanel;
    engine::Ref<engine::SceneObject> middlePanel;
    engine::Ref<engine::SceneObject> bottomPanel;
    engine::Ref<engine::VirtualCamera> normalViewCamera;
    engine::Ref<engine::VirtualCamera> gunSelectCamera;
    engine::Ref<engine::VirtualCamera> skinsSelectCamera;
    engine::Ref<engine::VirtualCamera> missionStartCamera;
    engine::Ref<engine::SceneObject> mainCanvas;
    engine::Ref<engine::Text> currentMoney_Txt;
    engine::Ref<engine::Text> currentLevel_Txt;
    engine::Ref<engine::Text> shieldAmount_Txt;
    engine::Ref<engine::Text> b52Amount_Txt;
    engine::Ref<engine::Text> bazookaAmount_Txt;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<PlayerAnimatorController> playerController;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    /// Leaving the menu scene empties its bus, so no menu handler outlives it.
    void OnDestroy() override;

    void UpdatePanelStatus(PanelType type);
    void TriggerCameraChange(CameraActiveType type);
    void UpdateUI();
    /// The tap-to-play action.
    void FireEventForTryGun();
    /// On onGameStart: hide the menu, frame the mission start, then release the play scene.
    void LoadSceneFunction();

private:
    engine::Routine AllowSceneActivationAfter(float seconds);
};

}  // namespace game
