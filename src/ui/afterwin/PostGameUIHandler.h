// PostGameUIHandler: the after-win chain. From the count of levels won before this one it shows the
// rating prompt, or the skin progress step followed by the reward bar or the prize chests, and in
// every case the return button.
#pragma once

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/routine/Routine.h"

namespace game {

enum class PostGamePannelType { RewardCurrencyWheel = 0, Gacha = 1 };

class PostGameUIHandler : public Singleton<PostGameUIHandler> {
public:
    /// The one count of won levels that shows the rating prompt instead of the other panels.
    static constexpr int kRatingWin = 2;

    engine::Ref<engine::SceneObject> RateGame_Pannel;
    engine::Ref<engine::SceneObject> SkinProgressPannel;
    engine::Ref<engine::SceneObject> RewardCurrencyWheelPannel;
    engine::Ref<engine::SceneObject> ReturnMenuScene_Pannel;
    engine::Ref<engine::SceneObject> GachaPannel;
    engine::Ref<engine::SceneObject> BoosterTryPannel;
    engine::Ref<SaveAndLoad> saveAndLoad;
    bool skinProcessIsDone = false;
    PostGamePannelType pannelType = PostGamePannelType::RewardCurrencyWheel;
    /// Levels won or skipped before this one, copied on the first frame (not the level index).
    int currentLevelIndex = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;

    /// Called by the heads-up display once the mission-passed panel has shown.
    virtual void Handle_PostGameUI_PlayerWin();
    void ActiveButtonReturnToMenuScene();
    void SetInactiveButtonReturnTemporary();
    void CheckTypeOFPannelToShow();

private:
    engine::Routine PanelRoutine();
    static void Show(const engine::Ref<engine::SceneObject>& panel, bool on);
};

}  // namespace game
