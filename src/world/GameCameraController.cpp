// GameCameraController: the openings' completion report.
#include "world/GameCameraController.h"

#include "core/GameManager.h"

namespace game {

void GameCameraController::CheckTypeOfCameraToActive_NormalMode() {
    StartRoutine(ReportOpeningDone());
}

void GameCameraController::ActiveRescueModeOpenningCamera() {
    StartRoutine(ReportOpeningDone());
}

engine::Routine GameCameraController::ReportOpeningDone() {
    co_await engine::NextFrame{};
    if (GameManager* manager = Singleton<GameManager>::instance())
        manager->ModuleCompleted(ModuleCompleted::CameraOpenning_Done);
}

}  // namespace game
