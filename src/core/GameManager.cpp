// GameManager: level start, start-up module count and first-outcome recording.
#include "core/GameManager.h"

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "core/SaturatingAdd.h"
#include "core/WorldRecord.h"
#include "platform/random/Random.h"
#include "platform/scene/Methods.h"
#include "platform/time/Time.h"
#include "services/AnalyticsController.h"
#include "services/MobileAdsManager.h"
#include "world/GameCameraController.h"

namespace game {

// Carries one level of the play scene from spawn to recorded outcome. Start copies the level
// indices out of the save record, spawns the level, opens a camera and subscribes to the escape,
// win and lose events. Start-up modules then report through ModuleCompleted, which raises
// onGameReady once enough reports are in. The first win or lose event fixes the outcome: it sends
// the play time measured from Start, and a win also advances and saves the level indices. From
// then on hasCheckWinOrLose turns away later outcomes and climax music.
void GameManager::Fields(engine::FieldVisitor& v) {
    v("levelSpawnController", levelSpawnController);
    v("gameCameraController", gameCameraController);
    v("uiManager", uiManager);
    v("bossfightMode_climax_Activated_FB", bossfightMode_climax_Activated_FB);
    v("bossfightMode_climax_NOT_Activated_FB", bossfightMode_climax_NOT_Activated_FB);
    v("escapeMode_climax_Activated_FB", escapeMode_climax_Activated_FB);
    v("escapeMode_climax_NOT_Activated_FB", escapeMode_climax_NOT_Activated_FB);
    v("currentLevel_TESTONLY", currentLevel_TESTONLY);
}

void GameManager::Methods(engine::MethodTable& m) {
    m("SaveData", &GameManager::SaveData);
    m("PlayerWin_UIShowUp_And_StopEverything", &GameManager::PlayerWin_UIShowUp_And_StopEverything);
    m("PlayerLose_UIShowUp_And_StopEverything", &GameManager::PlayerLose_UIShowUp_And_StopEverything);
    m("ActiveClimaxMusic_BOSSFIGHT", &GameManager::ActiveClimaxMusic_BOSSFIGHT);
    m("ActiveClimaxMusic_ESCAPE", &GameManager::ActiveClimaxMusic_ESCAPE);
    m("ChangeToEscapeMusic", &GameManager::ChangeToEscapeMusic);
}

void GameManager::Start() {
    saveAndLoad = Singleton<SaveAndLoad>::instance();
    // Set ahead of the spawn and the camera opening, because ModuleCompleted raises nothing while
    // this is still 0.
    enumMemberCount = kModuleCompletedCount;
    if (saveAndLoad) {
        // Two indices: this one counts wins and keeps growing, while localLevelIndex picks the
        // level to spawn and wraps. With 10 levels and 12 wins from a fresh record they are 12 and
        // 2.
        levelIndex = saveAndLoad->gunSaveClass.level_Tracking_AfterPassedAllLevels;
        localLevelIndex = saveAndLoad->gunSaveClass.currentLevelIndex;
    } else {
        levelIndex = localLevelIndex = currentLevel_TESTONLY;
    }
    LevelSpawnController* spawner = levelSpawnController.get();
    // Valid indices run from 0 to LevelCount() - 1, so with 10 levels a stored 10 is replaced by
    // 0. Reading the save file rejects negative indices but cannot test the upper end, which is
    // why it is tested here.
    if (spawner && (localLevelIndex < 0 || localLevelIndex >= spawner->LevelCount())) {
        engine::Log::Warning("level index " + std::to_string(localLevelIndex) + " is outside the " +
                             std::to_string(spawner->LevelCount()) + " levels; playing level 0");
        localLevelIndex = 0;
        // The record advances from the level played, not from the bad value.
        if (saveAndLoad) saveAndLoad->gunSaveClass.currentLevelIndex = 0;
    }
    // Before the spawn: the level's hostage may announce the escape as soon as it is made.
    EventManager::RegisterEvent(EventManager::EventName::onEscapeModeActivated, this,
                                &GameManager::ChangeToEscapeMusic);
    if (spawner) spawner->SpawnLevel(localLevelIndex);

    if (GameCameraController* cameras = gameCameraController.get()) {
        if (engine::Random::Range(0, 2) == 1) {
            cameras->ActiveRescueModeOpenningCamera();
            isRescueModeAcive = true;
        } else {
            cameras->CheckTypeOfCameraToActive_NormalMode();
        }
    }
    // ReportLevelStart dereferences saveAndLoad without a test of its own, so this check is its
    // precondition.
    if (saveAndLoad) ReportLevelStart();
    EventManager::RegisterEvent(EventManager::EventName::onPlayerWin, this,
                                &GameManager::PlayerWin_UIShowUp_And_StopEverything);
    EventManager::RegisterEvent(EventManager::EventName::onPlayerLose, this,
                                &GameManager::PlayerLose_UIShowUp_And_StopEverything);
}

void GameManager::OnDestroy() {
    // The play bus ends with the play scene, boss or no boss.
    EventManager::ClearAllEvent();
}

void GameManager::ModuleCompleted(game::ModuleCompleted whichModule) {
    // Reports are counted, not told apart: a module that reports twice counts as two, so each must
    // report once per level.
    if (whichModule == game::ModuleCompleted::SpawnLevel_Done ||
        whichModule == game::ModuleCompleted::CameraOpenning_Done)
        ++moduleCompleted_Counter;
    if (moduleCompleted_Counter >= enumMemberCount && enumMemberCount > 0) {
        // The world record hears of readiness before the onGameReady handlers run.
        if (WorldRecord* record = WorldRecord::Current()) record->GameReady();
        EventManager::TriggerEvent(EventManager::EventName::onGameReady);
    }
}

void GameManager::PlayerWin_UIShowUp_And_StopEverything() {
    // Win and lose share this flag, so whichever event arrives first stands; a win that follows a
    // loss neither reports nor saves.
    if (hasCheckWinOrLose) return;
    ReportLevelOutcome(true);
    if (!hasSavedFile) {
        SaveData();
        hasSavedFile = true;
    }
    hasCheckWinOrLose = true;
}

void GameManager::PlayerLose_UIShowUp_And_StopEverything() {
    if (hasCheckWinOrLose) return;
    ReportLevelOutcome(false);
    hasCheckWinOrLose = true;
}

void GameManager::ReportLevelStart() {
    const int won = saveAndLoad->gunSaveClass.level_Tracking_AfterPassedAllLevels;
    // A play scene run on its own has no services: a controller made now could not send anyway.
    if (AnalyticsController::IsInstanceExisting())
        AnalyticsController::Instance()->LogEventLevelComplete(SaturatingAdd(won, 1), 0, true);
    startTime_MileStone = engine::Time::realtimeSinceStartup();
    // The banner is requested from two recorded wins on; with 0 or 1 the level starts without the
    // request.
    if (won >= 2) MobileAdsManager::RequestCollapsibleBanner(object());
}

void GameManager::ReportLevelOutcome(bool /*won*/) {
    // A level begun at 42.0 and decided at 130.5 gives 88.5 seconds. The level number sent below
    // comes from the copy made in Start, so a record advanced in the meantime does not shift it.
    timePlayDuration = engine::Time::realtimeSinceStartup() - startTime_MileStone;
    if (AnalyticsController::IsInstanceExisting())
        AnalyticsController::Instance()->LogEventLevelComplete(SaturatingAdd(levelIndex, 1), timePlayDuration,
                                                               false);
}

namespace {

// Each reference is tested separately, so a missing calm sequence does not keep the climax from
// playing.
void SwitchToClimax(const engine::Ref<engine::EffectSequence>& calm,
                    const engine::Ref<engine::EffectSequence>& climax) {
    if (engine::EffectSequence* fb = calm.get()) fb->Stop();
    if (engine::EffectSequence* fb = climax.get()) fb->Play();
}

}  // namespace

void GameManager::ActiveClimaxMusic_BOSSFIGHT() {
    if (hasCheckWinOrLose) return;  // no climax over a decided level
    SwitchToClimax(bossfightMode_climax_NOT_Activated_FB, bossfightMode_climax_Activated_FB);
}

void GameManager::ActiveClimaxMusic_ESCAPE() {
    if (hasCheckWinOrLose) return;
    SwitchToClimax(escapeMode_climax_NOT_Activated_FB, escapeMode_climax_Activated_FB);
}

void GameManager::ChangeToEscapeMusic() {
    if (isEscapeMusic) return;  // the hostage announces the escape more than once
    isEscapeMusic = true;
    // Both fight sequences are stopped, since the climax may already have taken over from the calm
    // one.
    for (const auto* fight : {&bossfightMode_climax_NOT_Activated_FB, &bossfightMode_climax_Activated_FB})
        if (engine::EffectSequence* fb = fight->get()) fb->Stop();
    if (engine::EffectSequence* fb = escapeMode_climax_NOT_Activated_FB.get()) fb->Play();
}

void GameManager::MainBossRegister(IBossBehaviorBase* boss) {
    // One boss is held at a time; a later registration replaces the earlier one.
    mainBoss = boss;
}

engine::Transform* GameManager::GetBossTransform() const {
    IBossBehaviorBase* boss = mainBoss.get();
    return boss ? boss->GetTransform() : nullptr;
}

void GameManager::SaveData() {
    SaveAndLoad* save = saveAndLoad.get();
    if (!save) return;
    GunSaveClass& record = save->gunSaveClass;
    Credit(record.currentLevelIndex, 1);
    Credit(record.level_Tracking_AfterPassedAllLevels, 1);
    const int levels = levelSpawnController ? levelSpawnController->LevelCount() : 0;
    // Wraps after the last level: with 10 levels, 9 becomes 10 and then 0, while the win count
    // above goes on. Without a spawner, levels is 0 and the index returns to 0.
    if (record.currentLevelIndex > levels - 1) record.currentLevelIndex = 0;
    save->Save();
}

}  // namespace game
