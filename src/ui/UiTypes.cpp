// Registration of the user interface's types under their content names.
#include "ui/UiTypes.h"

#include "ui/DisplayNameLabel.h"
#include "ui/Indicator.h"
#include "ui/Portrait.h"
#include "ui/afterwin/GachaSystemController.h"
#include "ui/afterwin/PostGameUIHandler.h"
#include "ui/afterwin/RateGameHandler.h"
#include "ui/afterwin/RewardCurrencyHorizontalWheel.h"
#include "ui/afterwin/SkinProgressHandler.h"
#include "ui/dev/DeveloperOnly.h"
#include "ui/dev/FPSCounter.h"
#include "ui/dev/GunSelector.h"
#include "ui/dev/LevelTestButton.h"
#include "ui/dev/NavigationTest.h"
#include "ui/dev/PowerSystemSelector.h"
#include "ui/dev/ResetSaveFileAAA.h"
#include "ui/dev/TestUIOff.h"
#include "ui/hud/ButtonFunctionController.h"
#include "ui/hud/GunShopControllerMainPlayScene.h"
#include "ui/hud/HealthBarController.h"
#include "ui/hud/HealthBarLookAtCamera.h"
#include "ui/hud/HideHealthBarCanvas.h"
#include "ui/hud/KillCounterController.h"
#include "ui/hud/RewardController.h"
#include "ui/hud/UIManager.h"
#include "ui/menu/AdsRemoveSystem.h"
#include "ui/menu/BackGroundScroller.h"
#include "ui/menu/BankController.h"
#include "ui/menu/BoosterSystemController.h"
#include "ui/menu/GunInfoSO.h"
#include "ui/menu/GunShopController.h"
#include "ui/menu/MenuSceneManager.h"
#include "ui/menu/ScenePreLoader.h"
#include "ui/menu/SettingMenuSceneController.h"
#include "ui/menu/SkinShopController.h"
#include "ui/menu/SkinShopInfoSO.h"
#include "ui/menu/SkyBoxChangeMenuScene.h"
#include "ui/menu/TriggerTutorialUI.h"
#include "ui/menu/TutorialManager.h"
#include "ui/menu/UIAnimation_Cards.h"
#include "ui/menu/WeaponSuggestionMenuScene.h"

namespace game {

// Ties each user interface type to the string that content uses for it. The strings equal the C++
// class names, but the two are independent: a class can be renamed without touching content as
// long as its string stays, while a changed string leaves content that still uses the old one
// without its type. Components and data assets go in through separate calls.
void RegisterUiTypes(engine::Registry& r) {
    r.AddComponentType<KillCounterController>("KillCounterController");
    r.AddComponentType<UIManager>("UIManager");
    r.AddComponentType<RewardController>("RewardController");
    r.AddComponentType<Indicator>("Indicator");
    r.AddComponentType<DisplayNameLabel>("DisplayNameLabel");
    r.AddComponentType<PortraitStudio>("PortraitStudio");
    // The two concrete portraits are registered, but not their base Portrait: its FilmIn is pure
    // virtual, so no object of it can be made.
    r.AddComponentType<SkinPortrait>("SkinPortrait");
    r.AddComponentType<GunPortrait>("GunPortrait");
    r.AddComponentType<PostGameUIHandler>("PostGameUIHandler");
    r.AddComponentType<HealthBarController>("HealthBarController");
    r.AddComponentType<HideHealthBarCanvas>("HideHealthBarCanvas");
    r.AddComponentType<HealthBarLookAtCamera>("HealthBarLookAtCamera");
    // From here to TestUIOff come the types under ui/dev. They are registered with no build
    // condition, so content that names them finds its type wherever this function runs.
    r.AddComponentType<DeveloperOnly>("DeveloperOnly");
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
    // A data asset, not a component: it is loaded as shared data and referred to by fields instead
    // of being attached to a scene object.
    r.AddAssetType<GunInfoSO>("GunInfoSO");
    r.AddComponentType<GunShopControllerMainPlayScene>("GunShopControllerMainPlayScene");
    r.AddComponentType<SettingMenuSceneController>("SettingMenuSceneController");
    r.AddComponentType<TutorialManager>("TutorialManager");
    r.AddComponentType<TriggerTutorialUI>("TriggerTutorialUI");
    r.AddComponentType<ButtonFunctionController>("ButtonFunctionController");
    r.AddComponentType<RewardCurrencyHorizontalWheel>("RewardCurrencyHorizontalWheel");
    r.AddComponentType<RateGameHandler>("RateGameHandler");
    // The string here names the type; the names of its fields come from its own Fields method, so
    // the two can change separately.
    r.AddComponentType<GachaSystemController>("GachaSystemController");
    r.AddComponentType<SkinProgressHandler>("SkinProgressHandler");
    r.AddComponentType<MenuSceneManager>("MenuSceneManager");
    r.AddComponentType<ScenePreLoader>("ScenePreLoader");
    r.AddComponentType<WeaponSuggestionMenuScene>("WeaponSuggestionMenuScene");
    r.AddComponentType<GunShopController>("GunShopController");
    r.AddComponentType<SkinShopController>("SkinShopController");
    // Registered as an asset because components point to it: DisplayNameLabel, for one, holds a
    // reference to this table and reads skin names from it by index.
    r.AddAssetType<SkinShopInfoSO>("SkinShopInfoSO");
    r.AddComponentType<BoosterSystemController>("BoosterSystemController");
    r.AddComponentType<BankController>("BankController");
    r.AddComponentType<AdsRemoveSystem>("AdsRemoveSystem");
}

}  // namespace game
