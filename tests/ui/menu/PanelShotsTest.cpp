// Pictures of the panels a player meets, drawn through OpenGL at phone size, for a person to look
// at: run with --gtest_also_run_disabled_tests; they land in $PANEL_SHOTS (default: the working
// folder). Not part of the suite: what they show is checked by the tests beside them.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "core/EventManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "player/PlayerSkinLoader.h"
#include "services/SdkHandler.h"
#include "ui/LevelUiFixture.h"
#include "ui/menu/SkinShopController.h"

namespace test {
namespace {

// Walks the menu and level scenes into chosen states and saves a picture of each. The fixtures
// open a hidden window before the test body and skip the test where there is no OpenGL. Each test
// then prepares the save record, reaches a panel by taps, events or direct activation, waits for
// its animation and calls Shot. The tests assert little, so a picture of the wrong moment does not
// fail; the waits decide what is seen.
std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("PANEL_SHOTS");
    // With PANEL_SHOTS set to /tmp/shots, the name "menu" gives /tmp/shots/menu.png. The folder is
    // not created here.
    return ((dir ? std::filesystem::path(dir) : std::filesystem::current_path()) / (name + ".png")).string();
}

// Returns false where no window can be opened, which the fixtures turn into a skip. The size is
// 9:16 upright, and the window stays hidden.
bool Open(Harness& harness) {
    return harness.engine().System<engine::RenderSystem>().OpenWindow(
        {.width = 540, .height = 960, .visible = false});
}

// The request is made first so that the frame after it is the one pictured. That frame also moves
// the game on by one step.
void Shot(Harness& harness, const std::string& name) {
    harness.engine().System<engine::RenderSystem>().RequestScreenshot(ShotPath(name));
    harness.Frame();
}

class MenuShots : public MenuTest {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests need no check of their
        // own.
        if (!Open(harness)) GTEST_SKIP() << "no OpenGL context here";
    }
};

TEST_F(MenuShots, DISABLED_Panels) {
    // One long visit to the menu: each panel is closed before the next is opened, so a step that
    // is added or removed must leave the hub reachable for the next tap.
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 4;
        r.currentMoney = 1200;
        // One of each booster kind, so the shop has something to show in every slot; the size
        // follows the constant when kinds are added.
        r.boosterInventory_Amount.assign(game::GunSaveClass::kBoosterKindCount, 1);
        r.selectedBoosterList = {7, 2, 5};
    });
    harness.Seconds(1);
    Shot(harness, "menu");
    Tap("OpenGunShopButton");
    harness.Seconds(1);
    Shot(harness, "gun_shop");
    Tap("CloseGunShopButton");
    harness.Seconds(1);
    Tap("OpenBoosterShopButton");
    harness.Seconds(0.5);
    Shot(harness, "booster_shop");
    Tap("BoosterButton8Info");
    harness.Seconds(1.5);
    Shot(harness, "booster_info");
    Tap("CloseBoosterInfoButton");
    Tap("CloseBoosterShopButton");
    harness.Seconds(0.5);
    Tap("OpenChestShopButton");
    harness.Seconds(1.2);
    Tap("ShopChest1");
    // The showcase appears some time after the chest is tapped, hence a longer wait than for a
    // plain panel.
    harness.Seconds(2.1);
    Shot(harness, "chest_showcase");
    Tap("ShopTapToContinue");
    harness.Seconds(0.5);
    Shot(harness, "chest_shop_opened");
    Tap("CloseChestShopButton");
    harness.Seconds(0.5);
    Tap("OpenSkinShopButton");
    harness.Seconds(0.5);
    Shot(harness, "skin_shop");
    // The controller is driven directly from here on, because the fortune loop would not let the
    // test choose which skin comes up.
    auto* skins = harness.Find("MenuHubCanvas")->GetComponent<game::SkinShopController>();
    for (int skin : {3, 5}) {
        // The index has to be set before the call below, which shows the reward for it.
        skins->unlockedSkinIndex = skin;
        skins->StopFortuneLoopAndShowReward();
        harness.Seconds(0.5);
        Shot(harness, "skin_showcase_" + std::to_string(skin));
        Tap("CloseSkinShowcaseButton");
        harness.Seconds(0.3);
    }
}

TEST_F(MenuShots, DISABLED_TryGunOffer) {
    OpenMenuWith([](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = 2; });
    // The highlighted steps are gone through first, so that the tap on play comes after them.
    FollowTheHighlight();
    Tap("TapToPlayButton");
    harness.Seconds(0.5);
    Shot(harness, "try_gun");
}

TEST_F(MenuShots, DISABLED_TutorialSpotlight) {
    for (int wins : {1, 2, 3}) {
        // Opens the menu afresh for each number of wins, giving tutorial_spotlight_1 to
        // tutorial_spotlight_3.
        OpenMenuWith([&](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = wins; });
        harness.Seconds(1);
        Shot(harness, "tutorial_spotlight_" + std::to_string(wins));
    }
}

TEST_F(MenuShots, DISABLED_PurchaseSheet) {
    // Has to be cleared before the menu opens, since the services are started on the way in.
    game::SdkHandler::sdkCreated = false;  // the services start as on a first launch
    OpenMenu();
    harness.Seconds(8);
    Tap("BankOpenButton");
    harness.Seconds(0.5);
    Shot(harness, "bank");
    Tap("BuyPack1");
    harness.Seconds(0.2);  // the local store's sheet answers by itself after half a second
    Shot(harness, "purchase_sheet");
}

class LevelShots : public LevelUi {
protected:
    void SetUp() override {
        if (!Open(harness)) GTEST_SKIP() << "no OpenGL context here";
    }
};

TEST_F(LevelShots, DISABLED_EscapeOutcomes) {
    for (bool win : {false, true}) {
        // The level is entered again for each outcome, so the win does not start from the state
        // the loss left.
        Enter(0, 8);
        harness.Seconds(1);
        // Raising the event directly gives the outcome without playing the fight.
        game::EventManager::TriggerEvent(win ? game::EventManager::EventName::onPlayerWin
                                             : game::EventManager::EventName::onPlayerLose);
        harness.Seconds(2.5);
        Shot(harness, win ? "escape_win" : "escape_lose");
    }
}

TEST_F(LevelShots, DISABLED_SkinCardAndChests) {
    Enter(1);
    // Set before the panel is switched on, so the card finds 40 percent when it starts.
    record->currentSkinUnlockPercentage = 40;
    Object("SkinProgressPanel")->SetActive(true);
    harness.Seconds(1.5);
    Shot(harness, "new_skin_card");
    // Switched off so that it does not appear in the chest pictures.
    Object("SkinProgressPanel")->SetActive(false);
    Object("GachaPanel")->SetActive(true);
    harness.Seconds(0.5);
    Shot(harness, "chest_panel");
    Click("Chest0");
    harness.Seconds(2.1);
    Click("TapToContinue");
    harness.Seconds(0.5);
    Shot(harness, "chest_panel_opened");
}

// The rider seen close up from the front, as the menu shows the figure.
TEST_F(LevelShots, DISABLED_Riders) {
    for (int skin : {0, 3, 5}) {
        Enter(0);
        record->currentSkinEquipped = skin;
        // Loaded after the skin is written, so the rider's loader starts with the new value.
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Seconds(1);
        engine::SceneObject* rider = nullptr;
        // The scene can hold several skin loaders; the one wanted sits on the object named
        // "Figure".
        for (auto* loader : harness.engine().FindAll<game::PlayerSkinLoader>())
            if (loader->object().name() == "Figure") rider = &loader->object();
        ASSERT_NE(rider, nullptr);
        engine::Camera* main = engine::Camera::Main();
        ASSERT_NE(main, nullptr);
        // The camera's own drivers would take it back.
        for (const auto& c : main->object().components())
            if (c.get() != main) c->SetEnabled(false);
        // A point one unit above the rider's origin, in the rider's own space, so the view follows
        // wherever the rider stands or faces.
        const engine::Vec3 at = rider->transform().TransformPoint({0, 1.0f, 0});
        const engine::Vec3 front = rider->transform().TransformDirection({0, 0, 1});
        // For an unscaled rider at the origin facing +z the target is (0, 1, 0) and the camera
        // goes to (0, 1.3, 2.2), looking slightly down at the front.
        main->transform().SetPosition(at + front * 2.2f + engine::Vec3(0, 0.3f, 0));
        main->transform().LookAt(at);
        Shot(harness, "rider_skin" + std::to_string(skin));
        Enter(0);
        // Written again after the second Enter and before the menu loads, so the menu figure wears
        // the same skin as the rider just pictured.
        record->currentSkinEquipped = skin;
        harness.LoadScene("Menu Scene");
        harness.Seconds(6);
        Shot(harness, "menu_skin" + std::to_string(skin));
    }
}

}  // namespace
}  // namespace test
