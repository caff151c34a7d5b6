// Registration of the user interface's types under their content names.
#include "ui/UiTypes.h"

#include "ui/AdsRemoveSystem.h"
#include "ui/BackGroundScroller.h"
#include "ui/BankController.h"
#include "ui/FPSCounter.h"
#include "ui/GunInfoSO.h"
#include "ui/GunSelector.h"
#include "ui/GunShopControllerMainPlayScene.h"
#include "ui/HealthBarController.h"
#include "ui/HealthBarLookAtCamera.h"
#include "ui/HideHealthBarCanvas.h"
#include "ui/Indicator.h"
#include "ui/KillCounterController.h"
#include "ui/LevelTestButton.h"
#include "ui/NavigationTest.h"
#include "ui/PostGameUIHandler.h"
#include "ui/PowerSystemSelector.h"
#include "ui/ResetSaveFileAAA.h"
#include "ui/RewardController.h"
#include "ui/SkyBoxChangeMenuScene.h"
#include "ui/TestUIOff.h"
#include "ui/UIAnimation_Cards.h"
#include "ui/UIManager.h"

namespace game {

void RegisterUiTypes(engine::Registry& r) {
    r.AddComponentType<KillCounterController>("KillCounterController");
    r.AddComponentType<UIManager>("UIManager");
    r.AddComponentType<RewardController>("RewardController");
    r.AddComponentType<Indicator>("Indicator");
    r.AddComponentType<PostGameUIHandler>("PostGameUIHandler");
    r.AddComponentType<HealthBarController>("HealthBarController");
    r.AddComponentType<HideHealthBarCanvas>("HideHealthBarCanvas");
    r.AddComponentType<HealthBarLookAtCamera>("HealthBarLookAtCamera");
    r.AddComponentType<FPSCounter>("FPSCounter");
    r.AddComponentType<LevelTestButton>("LevelTestButton");
    r.AddComponentType<ResetSaveFileAAA>("ResetSaveFileAAA");
    r.AddComponentType<NavigationTest>("NavigationTest");
    r.AddComponentType<GunSelector>("GunSelector");
    r.AddComponentType<PowerSystemSelector>("PowerSystemSelector");
    r.AddComponentType<TestUIOff>("TestUIOff");
    r.AddComponentType<UIAnimation_Cards>("UIAnimation_Cards");
    r.AddComponentType<BackGroundScroller>("BackGroundScroller");
    r.AddComponentType<SkyBoxChangeMenuScene>("SkyBoxChangeMenuScene");
    r.AddAssetType<GunInfoSO>("GunInfoSO");
    r.AddComponentType<GunShopControllerMainPlayScene>("GunShopControllerMainPlayScene");
    r.AddComponentType<BankController>("BankController");
    r.AddComponentType<AdsRemoveSystem>("AdsRemoveSystem");
}

}  // namespace game
