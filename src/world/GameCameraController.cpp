// GameCameraController: opening draw, ending switches and the content checks of the six cameras.
#include "world/GameCameraController.h"

#include "core/EventManager.h"
#include "platform/random/Random.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "world/CameraEndingController.h"
#include "world/CameraOpenningRescueMode.h"
#include "world/CameraOpenningSceneHandler.h"

namespace game {

namespace {
// Picks which camera object to switch on for the opening and the ending of a level. The openings
// are called directly or by name, while the endings answer the win and lose events registered in
// Start. The escape-mode event sets isEscapeMode, and the win handler reads it, so that event has
// to come before the win. Cameras are only switched on here; nothing in this class switches one
// off.
void SwitchOn(const engine::Ref<engine::SceneObject>& camera) {
    if (engine::SceneObject* object = camera.get()) object->SetActive(true);
}

// T is the controller the camera object must carry, which differs between normal openings, the
// rescue opening and the endings. The what text goes into the message so that it tells which
// camera is meant.
template <class T>
void Require(const engine::ContentCheck& check, const char* field,
             const engine::Ref<engine::SceneObject>& camera, const char* what) {
    if (!camera) check.Fail(field, std::string("the ") + what + " camera object is missing");
    if (!camera->GetComponent<T>())
        check.Fail(field,
                   std::string("the ") + what + " camera object has no " + engine::ComponentTypeOf<T>().name);
}
}  // namespace

void GameCameraController::Fields(engine::FieldVisitor& v) {
    v("camera_Type_1", camera_Type_1);
    v("camera_Type_2", camera_Type_2);
    v("camera_Type_3", camera_Type_3);
    v("camera_Rescue", camera_Rescue);
    v("camera_HostageWin", camera_HostageWin);
    v("camera_BossView", camera_BossView);
}

void GameCameraController::Methods(engine::MethodTable& m) {
    m("ActiveOpenningCamera_NormalMode", &GameCameraController::ActiveOpenningCamera_NormalMode);
    m("ActiveOpenningCamera_RescueMode", &GameCameraController::ActiveOpenningCamera_RescueMode);
    m("ChangeToEscapeMode", &GameCameraController::ChangeToEscapeMode);
    m("ActiveEndingCamera_HostageView", &GameCameraController::ActiveEndingCamera_HostageView);
    m("ActiveEndingCamera_BossView", &GameCameraController::ActiveEndingCamera_BossView);
}

// All six cameras are checked, although a single run uses only some of them: the opening is drawn
// at random, so a gap might otherwise show up only now and then.
void GameCameraController::Validate(const engine::ContentCheck& check) const {
    Require<CameraOpenningSceneHandler>(check, "camera_Type_1", camera_Type_1, "first normal opening");
    Require<CameraOpenningSceneHandler>(check, "camera_Type_2", camera_Type_2, "second normal opening");
    Require<CameraOpenningSceneHandler>(check, "camera_Type_3", camera_Type_3, "third normal opening");
    Require<CameraOpenningRescueMode>(check, "camera_Rescue", camera_Rescue, "rescue opening");
    Require<CameraEndingController>(check, "camera_HostageWin", camera_HostageWin, "hostage-view ending");
    Require<CameraEndingController>(check, "camera_BossView", camera_BossView, "boss-view ending");
}

// Events sent before this point do not reach the component; an escape-mode event missed that way
// would leave isEscapeMode false and the win without its hostage view.
void GameCameraController::Start() {
    using Event = EventManager::EventName;
    EventManager::RegisterEvent(Event::onEscapeModeActivated, this,
                                &GameCameraController::ChangeToEscapeMode);
    EventManager::RegisterEvent(Event::onPlayerWin, this,
                                &GameCameraController::ActiveEndingCamera_HostageView);
    EventManager::RegisterEvent(Event::onPlayerLose, this,
                                &GameCameraController::ActiveEndingCamera_BossView);
}

void GameCameraController::CheckTypeOfCameraToActive_NormalMode() {
    // The equal chance rests on the draw giving 0, 1 or 2, with default taking the 2. A fourth
    // opening needs both a new case and a wider range, or it would never be drawn or would share
    // the default.
    switch (engine::Random::Range(0, 3)) {
        case 0:
            SwitchOn(camera_Type_1);
            break;
        case 1:
            SwitchOn(camera_Type_2);
            break;
        default:
            SwitchOn(camera_Type_3);
            break;
    }
}

void GameCameraController::ActiveRescueModeOpenningCamera() {
    SwitchOn(camera_Rescue);
}

void GameCameraController::ActiveEndingCamera_HostageView() {
    // Without escape mode a win switches on no camera here.
    if (isEscapeMode) SwitchOn(camera_HostageWin);
}

// Unlike the win view this has no mode check, so a loss in any mode shows the boss.
void GameCameraController::ActiveEndingCamera_BossView() {
    SwitchOn(camera_BossView);
}

}  // namespace game
