// GameCameraController: starts the level's opening camera sequence. For now the openings are
// instant: each reports CameraOpenning_Done one frame later, so listeners that register on their
// own first frame still hear onGameReady.
#pragma once

#include "core/Singleton.h"
#include "platform/routine/Routine.h"

namespace game {

class GameCameraController : public Singleton<GameCameraController> {
public:
    /// One of the three normal openings.
    void CheckTypeOfCameraToActive_NormalMode();
    /// The hostage-and-boss opening.
    void ActiveRescueModeOpenningCamera();

private:
    engine::Routine ReportOpeningDone();
};

}  // namespace game
