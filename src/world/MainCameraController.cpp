// MainCameraController: listens from its creation, before any level module is spawned, so that the
// depth camera is on before the water controller (in the spawned map) asks for it.
#include "world/MainCameraController.h"

#include "core/EventManager.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

void MainCameraController::Fields(engine::FieldVisitor& v) {
    v("depthCamera", depthCamera);
}

void MainCameraController::Methods(engine::MethodTable& m) {
    m("ActiveDepthCamera", &MainCameraController::ActiveDepthCamera);
}

void MainCameraController::Create() {
    EventManager::RegisterEvent(EventManager::EventName::onRescueModeActive, this,
                                &MainCameraController::ActiveDepthCamera);
}

void MainCameraController::ActiveDepthCamera() {
    if (engine::SceneObject* camera = depthCamera.get()) camera->SetActive(true);
}

}  // namespace game
