// GameCameraController: switches the level's camera objects on: one opening sequence at the start
// (chosen by the game manager) and the ending shot that fits the level's outcome.
#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class GameCameraController : public engine::Component {
public:
    engine::Ref<engine::SceneObject> camera_Type_1;
    engine::Ref<engine::SceneObject> camera_Type_2;
    engine::Ref<engine::SceneObject> camera_Type_3;
    engine::Ref<engine::SceneObject> camera_Rescue;
    engine::Ref<engine::SceneObject> camera_HostageWin;
    engine::Ref<engine::SceneObject> camera_BossView;
    bool isEscapeMode = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Start() override;

    /// One of the three normal openings, drawn with equal chance.
    void CheckTypeOfCameraToActive_NormalMode();
    /// The hostage-and-boss opening.
    void ActiveRescueModeOpenningCamera();
    void ActiveOpenningCamera_NormalMode() { CheckTypeOfCameraToActive_NormalMode(); }
    void ActiveOpenningCamera_RescueMode() { ActiveRescueModeOpenningCamera(); }

    void ChangeToEscapeMode() { isEscapeMode = true; }
    /// On a win: the hostage view, in escape levels only.
    void ActiveEndingCamera_HostageView();
    /// On a loss: the boss view.
    void ActiveEndingCamera_BossView();
};

}  // namespace game
