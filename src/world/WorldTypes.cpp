// Registration of the level world's types under their content names.
#include "world/WorldTypes.h"

#include "world/CameraEndingController.h"
#include "world/CameraOpenningRescueMode.h"
#include "world/CameraOpenningSceneHandler.h"
#include "world/CameraViewController.h"
#include "world/GameCameraController.h"

namespace game {

void RegisterWorldTypes(engine::Registry& r) {
    r.AddComponentType<GameCameraController>("GameCameraController");
    r.AddComponentType<CameraOpenningSceneHandler>("CameraOpenningSceneHandler");
    r.AddComponentType<CameraOpenningRescueMode>("CameraOpenningRescueMode");
    r.AddComponentType<CameraEndingController>("CameraEndingController");
    r.AddComponentType<CameraViewController>("CameraViewController");
}

}  // namespace game
