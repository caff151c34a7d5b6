// UIManager: the play scene's heads-up display: money and level labels, the cinematic bars until the
// level is ready, the level money on the level's first outcome and the end-of-level panels.
#pragma once

#include <string>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

class GameManager;
class KillCounterController;
class PostGameUIHandler;
class RewardController;

class UIManager : public Singleton<UIManager> {
public:
    static constexpr int kBossKillMoney = 100;
    static constexpr int kSmallKillMoney = 3;

    engine::Ref<engine::Text> money_Txt;
    engine::Ref<engine::Text> level_Txt;
    engine::Ref<engine::SceneObject> moneyObject;
    engine::Ref<engine::SceneObject> SettingObject;
    engine::Ref<engine::SceneObject> boosterUI;
    engine::Ref<engine::RectTransform> topPanel_Cinematic;
    engine::Ref<engine::RectTransform> botPanel_Cinematic;
    engine::Ref<engine::SceneObject> missionPassed_Pannel;
    engine::Ref<engine::SceneObject> missionFailed_Pannel;
    engine::Ref<engine::SceneObject> youLose_Pannel;
    /// The passed and failed panels' lines under their titles, and what they read in an escape level,
    /// where the hostage, not the boss or the helicopter, decides the outcome.
    engine::Ref<engine::Text> passedLine_Txt;
    engine::Ref<engine::Text> failedLine_Txt;
    std::string escapePassedLine;
    std::string escapeFailedLine;
    engine::Ref<PostGameUIHandler> postGameUIHandler;
    engine::Ref<RewardController> rewardController;
    engine::Ref<KillCounterController> killCounterController;
    float delay_Duration_1 = 2;
    float delay_Duration_2 = 4;
    /// How far (canvas units) the cinematic bars slide off the screen edges.
    float cinematicSlide = 25;
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::Ref<GameManager> gameManager;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;

    /// Money and level labels from the save record; both keep their scene text without one.
    void UpdateUI();
    void HideUIAndTurnOnCinematicMode();
    void UnHideUIAndTurnOffCinematicMode();
    void PlayerWonUIHandler();
    void PlayerLoseUIHandler();
    /// 100 per boss kill and 3 per counted small kill; 0 without a kill counter.
    int LevelMoney() const;

private:
    /// The first outcome only: one credit and one set of panels per level.
    bool TakeOutcome();
    void CreditLevelMoney();
    engine::Routine WinSequence();
    engine::Routine LoseSequence();
    void PopIn(const engine::Ref<engine::SceneObject>& group, float seconds);
    /// In an escape level the outcome line tells the hostage's fate.
    void ShowEscapeLine(const engine::Ref<engine::Text>& line, const std::string& text) const;

    bool outcomeHandled_ = false;
};

}  // namespace game
