// Registration of the user interface's types under their content names.
#include "ui/UiTypes.h"

#include "ui/AdsRemoveSystem.h"
#include "ui/BackGroundScroller.h"
#include "ui/BankController.h"
#include "ui/BoosterSystemController.h"
#include "ui/ButtonFunctionController.h"
#include "ui/FPSCounter.h"
#include "ui/GachaSystemController.h"
#include "ui/GunInfoSO.h"
#include "ui/GunSelector.h"
#include "ui/GunShopController.h"
#include "ui/GunShopControllerMainPlayScene.h"
#include "ui/HealthBarController.h"
#include "ui/HealthBarLookAtCamera.h"
#include "ui/HideHealthBarCanvas.h"
#include "ui/Indicator.h"
#include "ui/KillCounterController.h"
#include "ui/LevelTestButton.h"
#include "ui/MenuSceneManager.h"
#include "ui/NavigationTest.h"
#include "ui/PostGameUIHandler.h"
#include "ui/PowerSystemSelector.h"
#include "ui/RateGameHandler.h"
#include "ui/ResetSaveFileAAA.h"
#include "ui/RewardController.h"
#include "ui/RewardCurrencyHorizontalWheel.h"
#include "ui/ScenePreLoader.h"
#include "ui/SettingMenuSceneController.h"
#include "ui/SkinProgressHandler.h"
#include "ui/SkinShopController.h"
#include "ui/SkinShopInfoSO.h"
#include "ui/SkyBoxChangeMenuScene.h"
#include "ui/TestUIOff.h"
#include "ui/TriggerTutorialUI.h"
#include "ui/TutorialManager.h"
#include "ui/UIAnimation_Cards.h"
#include "ui/UIManager.h"
#include "ui/WeaponSuggestionMenuScene.h"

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
    r.AddComponentType<SettingMenuSceneController>("SettingMenuSceneController");
    r.AddComponentType<TutorialManager>("TutorialManager");
    r.AddComponentType<TriggerTutorialUI>("TriggerTutorialUI");
    r.AddComponentType<ButtonFunctionController>("ButtonFunctionController");
    r.AddComponentType<RewardCurrencyHorizontalWheel>("RewardCurrencyHorizontalWheel");
    r.AddComponentType<RateGameHandler>("RateGameHandler");
    r.AddComponentType<GachaSystemController>("GachaSystemController");
    r.AddComponentType<SkinProgressHandler>("SkinProgressHandler");
    r.AddComponentType<MenuSceneManager>("MenuSceneManager");
    r.AddComponentType<ScenePreLoader>("ScenePreLoader");
    r.AddComponentType<WeaponSuggestionMenuScene>("WeaponSuggestionMenuScene");
    r.AddComponentType<GunShopController>("GunShopController");
    r.AddComponentType<SkinShopController>("SkinShopController");
    r.AddAssetType<SkinShopInfoSO>("SkinShopInfoSO");
    r.AddComponentType<BoosterSystemController>("BoosterSystemController");
    r.AddComponentType<BankController>("BankController");
    r.AddComponentType<AdsRemoveSystem>("AdsRemoveSystem");
}

}  // namespace game
