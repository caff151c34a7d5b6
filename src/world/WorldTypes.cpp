// Registration of the level world's types under their content names.
#include "world/WorldTypes.h"

#include "world/ActiveDestructivePars.h"
#include "world/BossFightBuildingPathSimulation.h"
#include "world/BuildingDestructionSoundManager.h"
#include "world/CameraEndingController.h"
#include "world/CameraOpenningRescueMode.h"
#include "world/CameraOpenningSceneHandler.h"
#include "world/CameraViewController.h"
#include "world/DecorativeObjectBehavior.h"
#include "world/ExplodeableObjectSimulation.h"
#include "world/GameCameraController.h"
#include "world/NormalPathDestructSimulation.h"

namespace game {

void RegisterWorldTypes(engine::Registry& r) {
    r.AddComponentType<GameCameraController>("GameCameraController");
    r.AddComponentType<CameraOpenningSceneHandler>("CameraOpenningSceneHandler");
    r.AddComponentType<CameraOpenningRescueMode>("CameraOpenningRescueMode");
    r.AddComponentType<CameraEndingController>("CameraEndingController");
    r.AddComponentType<CameraViewController>("CameraViewController");
    r.AddComponentType<BuildingDestructionSoundManager>("BuildingDestructionSoundManager");
    r.AddComponentType<ActiveDestructivePars>("ActiveDestructivePars");
    r.AddComponentType<ActiveDestructivePars_EXPLODEBUILDING>("ActiveDestructivePars_EXPLODEBUILDING");
    r.AddComponentType<NormalPathDestructSimulation>("NormalPathDestructSimulation");
    r.AddComponentType<BossFightBuildingPathSimulation>("BossFightBuildingPathSimulation");
    r.AddComponentType<ExplodeableObjectSimulation>("ExplodeableObjectSimulation");
    r.AddComponentType<DecorativeObjectBehavior>("DecorativeObjectBehavior");
}

}  // namespace game
