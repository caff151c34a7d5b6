// Registration of the level world's types under their content names.
#include "world/WorldTypes.h"

#include "world/CameraDepthCapture.h"
#include "world/CameraEndingController.h"
#include "world/CameraOpenningRescueMode.h"
#include "world/CameraOpenningSceneHandler.h"
#include "world/CameraViewController.h"
#include "world/DepthWaterControllerInLevel.h"
#include "world/EnvironmentManager.h"
#include "world/FogGlobalModifier.h"
#include "world/GameCameraController.h"
#include "world/MainCameraController.h"
#include "world/ModuleActiveDepthWarer.h"
#include "world/RenderTextureCapture.h"
#include "world/SkinMeshChange.h"
#include "world/UVAdjuster.h"
#include "world/WheelRotation.h"

namespace game {

void RegisterWorldTypes(engine::Registry& r) {
    r.AddComponentType<GameCameraController>("GameCameraController");
    r.AddComponentType<CameraOpenningSceneHandler>("CameraOpenningSceneHandler");
    r.AddComponentType<CameraOpenningRescueMode>("CameraOpenningRescueMode");
    r.AddComponentType<CameraEndingController>("CameraEndingController");
    r.AddComponentType<CameraViewController>("CameraViewController");
    r.AddComponentType<ModuleActiveDepthWarer>("ModuleActiveDepthWarer");
    r.AddComponentType<MainCameraController>("MainCameraController");
    r.AddComponentType<DepthWaterControllerInLevel>("DepthWaterControllerInLevel");
    r.AddComponentType<CameraDepthCapture>("CameraDepthCapture");
    r.AddComponentType<RenderTextureCapture>("RenderTextureCapture");
    r.AddComponentType<EnvironmentManager>("EnvironmentManager");
    r.AddComponentType<FogGlobalModifier>("FogGlobalModifier");
    r.AddComponentType<SkinMeshChange>("SkinMeshChange");
    r.AddComponentType<WheelRotation>("WheelRotation");
    r.AddComponentType<UVAdjuster>("UVAdjuster");
}

}  // namespace game
