// GameManager: the play scene's conductor: spawns the level, counts the start-up modules, raises
// onGameReady, records the level's first outcome and advances the saved level on a win.
#pragma once

#include "core/ModuleCompleted.h"
#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/routine/Routine.h"

namespace game {

class LevelSpawnController;
class GameCameraController;
class IBossBehaviorBase;

class GameManager : public Singleton<GameManager> {
public:
    engine::Ref<LevelSpawnController> levelSpawnController;
    engine::Ref<GameCameraController> gameCameraController;
    engine::Ref<engine::SceneObject> uiManager;
    // Climax music and its calm counterpart, per mode.
    engine::Ref<engine::EffectSequence> bossfightMode_climax_Activated_FB,
        bossfightMode_climax_NOT_Activated_FB;
    engine::Ref<engine::EffectSequence> escapeMode_climax_Activated_FB, escapeMode_climax_NOT_Activated_FB;
    int levelIndex = 0;
    int moduleCompleted_Counter = 0;
    int enumMemberCount = 0;
    engine::Ref<IBossBehaviorBase> mainBoss;
    float levelTimer = 0;
    engine::Ref<SaveAndLoad> saveAndLoad;
    int localLevelIndex = 0;
    int currentLevel_TESTONLY = 6;
    bool isRescueModeAcive = false;
    bool hasCheckWinOrLose = false;
    bool hasSavedFile = false;
    bool isEscapeMusic = false;
    float startTime_MileStone = 0;  // real seconds since start-up at the level start
    float timePlayDuration = 0;     // real seconds from the level start to its outcome

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void OnDestroy() override;

    /// A start-up module reports that it has finished; onGameReady once all have.
    void ModuleCompleted(game::ModuleCompleted whichModule);
    void PlayerWin_UIShowUp_And_StopEverything();
    void PlayerLose_UIShowUp_And_StopEverything();
    /// Advances and saves the level indices (nothing without a save object).
    void SaveData();
    /// Calm music of the mode stops, its climax plays; bound in scene data. Nothing once the
    /// level's outcome is decided.
    void ActiveClimaxMusic_BOSSFIGHT();
    void ActiveClimaxMusic_ESCAPE();
    /// An escape level (its hostage announces it) trades the fight's music for the escape's.
    void ChangeToEscapeMusic();
    void MainBossRegister(IBossBehaviorBase* boss);
    /// The registered boss's transform; null before a boss registers or once it is gone.
    engine::Transform* GetBossTransform() const;

private:
    void ReportLevelStart();
    void ReportLevelOutcome(bool won);
};

}  // namespace game
