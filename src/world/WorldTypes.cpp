// Registration of the level world's types under their content names.
#include "world/WorldTypes.h"

#include "world/ActiveDestructivePars.h"
#include "world/BombB52.h"
#include "world/BombTrapBehavior.h"
#include "world/BossFightBuildingPathSimulation.h"
#include "world/BuildingDestructionSoundManager.h"
#include "world/CameraDepthCapture.h"
#include "world/CameraEndingController.h"
#include "world/CameraOpenningRescueMode.h"
#include "world/CameraOpenningSceneHandler.h"
#include "world/CameraViewController.h"
#include "world/CraneTrapBehavior.h"
#include "world/DecorativeObjectBehavior.h"
#include "world/DepthWaterControllerInLevel.h"
#include "world/EnvironmentManager.h"
#include "world/ExplodeableObjectSimulation.h"
#include "world/ExplosiveObjectBehavior.h"
#include "world/ExplosiveTrapBehavior.h"
#include "world/FogGlobalModifier.h"
#include "world/GameCameraController.h"
#include "world/GlassProtectorController.h"
#include "world/HandCubeController.h"
#include "world/LazerTrapActiveBehavior.h"
#include "world/MainCameraController.h"
#include "world/ModuleActiveDepthWarer.h"
#include "world/NormalPathDestructSimulation.h"
#include "world/RenderTextureCapture.h"
#include "world/SetInActivePlane.h"
#include "world/SkinMeshChange.h"
#include "world/SpikeTrapBehavior.h"
#include "world/TrainActivationController.h"
#include "world/UVAdjuster.h"
#include "world/WheelRotation.h"

namespace game {

// Fills the given registry with the level world's component types, pairing each class with the
// string that content knows it by. The strings are separate literals, so after a class is renamed
// its string must stay as it is, odd spellings included, for existing content to find it. A new
// component needs its header above and a line here. The shared base ScriptedFlight has no entry of
// its own.
void RegisterWorldTypes(engine::Registry& r) {
    r.AddComponentType<GameCameraController>("GameCameraController");
    r.AddComponentType<CameraOpenningSceneHandler>("CameraOpenningSceneHandler");
    r.AddComponentType<CameraOpenningRescueMode>("CameraOpenningRescueMode");
    r.AddComponentType<CameraEndingController>("CameraEndingController");
    r.AddComponentType<CameraViewController>("CameraViewController");
    r.AddComponentType<BuildingDestructionSoundManager>("BuildingDestructionSoundManager");
    r.AddComponentType<ActiveDestructivePars>("ActiveDestructivePars");
    // Has no header of its own name in the list above; its declaration comes in through another
    // include, as does that of BombTrapEffectCheck.
    r.AddComponentType<ActiveDestructivePars_EXPLODEBUILDING>("ActiveDestructivePars_EXPLODEBUILDING");
    // Its Fields calls the BuildingPiece version first, so the inherited fields are visited under
    // this entry too.
    r.AddComponentType<NormalPathDestructSimulation>("NormalPathDestructSimulation");
    r.AddComponentType<BossFightBuildingPathSimulation>("BossFightBuildingPathSimulation");
    r.AddComponentType<ExplodeableObjectSimulation>("ExplodeableObjectSimulation");
    r.AddComponentType<DecorativeObjectBehavior>("DecorativeObjectBehavior");
    r.AddComponentType<BombTrapBehavior>("BombTrapBehavior");
    r.AddComponentType<BombTrapEffectCheck>("BombTrapEffectCheck");
    r.AddComponentType<ExplosiveTrapBehavior>("ExplosiveTrapBehavior");
    r.AddComponentType<GlassProtectorController>("GlassProtectorController");
    r.AddComponentType<HandCubeController>("HandCubeController");
    // Works with the green HandCubeController: it listens for onGreenHandActivated from OnEnable
    // on, so it must be enabled before the cube is shot.
    r.AddComponentType<TrainActivationController>("TrainActivationController");
    r.AddComponentType<LazerTrapActiveBehavior>("LazerTrapActiveBehavior");
    r.AddComponentType<CraneTrapBehavior>("CraneTrapBehavior");
    r.AddComponentType<SpikeTrapBehavior>("SpikeTrapBehavior");
    r.AddComponentType<SetInActivePlane>("SetInActivePlane");
    r.AddComponentType<BombB52>("BombB52");
    r.AddComponentType<ExplosiveObjectBehavior>("ExplosiveObjectBehavior");
    // Raises onRescueModeActive half a real second after being enabled. MainCameraController
    // answers by switching the depth camera on, and must have been created by then to hear it.
    r.AddComponentType<ModuleActiveDepthWarer>("ModuleActiveDepthWarer");
    r.AddComponentType<MainCameraController>("MainCameraController");
    r.AddComponentType<DepthWaterControllerInLevel>("DepthWaterControllerInLevel");
    r.AddComponentType<CameraDepthCapture>("CameraDepthCapture");
    // Each enabling makes a new 256 by 256 texture, and disabling releases it.
    r.AddComponentType<RenderTextureCapture>("RenderTextureCapture");
    r.AddComponentType<EnvironmentManager>("EnvironmentManager");
    r.AddComponentType<FogGlobalModifier>("FogGlobalModifier");
    // Rebinds once, in Start, and does nothing unless both renderers are set.
    r.AddComponentType<SkinMeshChange>("SkinMeshChange");
    r.AddComponentType<WheelRotation>("WheelRotation");
    // Registered like the rest, so content can attach this developer tool; it then reacts to the
    // space key.
    r.AddComponentType<UVAdjuster>("UVAdjuster");
}

}  // namespace game
