// The menu hub: labels, control groups, the four camera views with the model's pose, and the way
// from tap-to-play through the pre-level offer to the play scene.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "player/PlayerAnimatorController.h"
#include "services/AdsPosition.h"
#include "ui/menu/MenuSceneManager.h"
#include "ui/menu/ScenePreLoader.h"

namespace test {
namespace {

using game::CameraActiveType;
using game::MenuSceneEvent;
using game::MenuSceneManager;
using game::PanelType;

// Changes the record, the panel state and the camera view, then reads back what the player would
// see: labels, control groups, the live camera and the model's animation state. Starting a level
// passes through two events: the tap raises onButtonStartClicked and opens the offer, and
// declining raises onGameStart, which hides the hub, moves the camera and lets the preloaded play
// scene in two seconds later. The menu's events are static, so the tests also check that no
// handlers outlive the scene.
class MenuHub : public MenuTest {
protected:
    MenuSceneManager* Hub() { return MenuSceneManager::instance(); }
    std::string ModelState() { return game::PlayerAnimatorController::instance()->animator->currentState(); }
    std::string LiveCamera() {
        engine::VirtualCamera* live = harness.engine().System<engine::CameraSystem>().LiveCamera();
        // With no live camera the name is empty, so a comparison fails with a readable message
        // instead of dereferencing null.
        return live ? live->object().name() : "";
    }
};

TEST_F(MenuHub, FirstRunShowsLevelOneAndNoMoneyAndTheMoneyLabelFollowsMoneyChanges) {
    OpenMenu();
    EXPECT_EQ(TextOf("LevelLabel"), "Level: 1");
    EXPECT_EQ(TextOf("MoneyLabel"), "0");
    EXPECT_EQ(LiveCamera(), "FrontViewCamera");

    Record().currentMoney = 1250;
    // The event comes after the write, because the label has to pick up the new amount from the
    // record.
    game::EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onMoneyChange);
    EXPECT_EQ(TextOf("MoneyLabel"), "1250");
}

TEST_F(MenuHub, LevelLabelShowsTheCountOfWonLevelsPlusOne) {
    OpenMenuWith([](game::GunSaveClass& r) {
        // Eleven won levels mean the player is about to play the twelfth.
        r.level_Tracking_AfterPassedAllLevels = 11;
        r.currentMoney = 40;
    });
    EXPECT_EQ(TextOf("LevelLabel"), "Level: 12");
    EXPECT_EQ(TextOf("MoneyLabel"), "40");
}

TEST_F(MenuHub, EachPanelTypeShowsItsGroupsOfControls) {
    OpenMenu();
    struct Row {
        PanelType type;
        bool top, middle, bottom;
    };
    // Every call must set all three groups, not just the one it names. The row that closes
    // everything comes before the one that opens everything, so the last row has to bring each
    // group back.
    for (const Row& row :
         {Row{PanelType::Top, true, false, false}, Row{PanelType::Middle, false, true, false},
          Row{PanelType::Bottom, false, false, true}, Row{PanelType::CloseAllPanel, false, false, false},
          Row{PanelType::OpenAllPanel, true, true, true}}) {
        Hub()->UpdatePanelStatus(row.type);
        EXPECT_EQ(Shown("TopPanel"), row.top) << int(row.type);
        EXPECT_EQ(Shown("MiddlePanel"), row.middle) << int(row.type);
        EXPECT_EQ(Shown("BottomPanel"), row.bottom) << int(row.type);
    }
}

TEST_F(MenuHub, EachViewGoesLiveAndPosesTheModelForTheEquippedGun) {
    struct Row {
        CameraActiveType view;
        int gun;
        const char* camera;
        const char* state;
    };
    OpenMenu();
    // The pose depends on both view and gun. In the skin shop gun 6 gives HandGunFire and gun 2
    // gives PlayerWin, while the gun shop gives Aim for both. The rows run in one scene, so each
    // view must also replace the pose the previous row left.
    for (const Row& row : {Row{CameraActiveType::GunShopView, 6, "GunShopViewCamera", "Aim"},
                           Row{CameraActiveType::SkinShopView, 6, "SkinShopViewCamera", "HandGunFire"},
                           Row{CameraActiveType::FrontView, 6, "FrontViewCamera", "HandGunFire"},
                           Row{CameraActiveType::SkinShopView, 2, "SkinShopViewCamera", "PlayerWin"},
                           Row{CameraActiveType::GunShopView, 2, "GunShopViewCamera", "Aim"},
                           Row{CameraActiveType::MissionStartView, 0, "MissionStartCamera", "PlayerWin"}}) {
        // The gun is set before the view changes, since the pose is chosen for the gun equipped at
        // that moment.
        Record().currentGunEquipped = row.gun;
        Hub()->TriggerCameraChange(row.view);
        harness.Frames(2);
        EXPECT_EQ(LiveCamera(), row.camera);
        EXPECT_EQ(ModelState(), row.state) << row.camera << " gun " << row.gun;
    }
}

TEST_F(MenuHub, DecliningTheOfferStartsThePlaySceneTwoSecondsLaterAndEmptiesTheMenuBus) {
    OpenMenu();
    Tap("TapToPlayButton");
    EXPECT_EQ(Raised(MenuSceneEvent::onButtonStartClicked), 1);
    ASSERT_TRUE(Shown("TryBoosterPanel"));
    // The tap opens the offer and nothing more; the level must not start until the player has
    // answered.
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 0);

    Tap("NoThanksTryBoosterButton");
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 1);
    EXPECT_FALSE(Shown("MenuHubCanvas"));
    harness.Frames(2);
    EXPECT_EQ(LiveCamera(), "MissionStartCamera");
    // Two frames and 1.8 s stay short of the two-second wait, and the 0.3 s further down goes past
    // it.
    harness.Seconds(1.8);
    EXPECT_EQ(ActiveScene(), "Menu Scene");
    EXPECT_TRUE(Shown("LoadingCover"));
    for (const char* control : {"BankOpenButton", "SettingsOpenButton", "NewGunsCard"})
        EXPECT_FALSE(Shown(control)) << control << " over the loading line";
    harness.Seconds(0.3);
    EXPECT_EQ(ActiveScene(), "Main Play Scene");
    // A handler left on the static bus would still point at objects of the menu scene that has
    // just gone.
    EXPECT_FALSE(game::EventManagerMenuScene::GetEvent(MenuSceneEvent::onGameStart).HasHandlers());
    EXPECT_FALSE(game::EventManagerMenuScene::GetEvent(MenuSceneEvent::onButtonStartClicked).HasHandlers());
}

TEST_F(MenuHub, ThePlaySceneIsPreloadedAndHeldUntilTheHubAllowsIt) {
    OpenMenu();
    game::ScenePreLoader* preLoader = game::ScenePreLoader::instance();
    ASSERT_TRUE(preLoader->loadingOperation);
    harness.Seconds(5);
    // A load that is held back stops at 0.9 however long it waits; the last tenth is the
    // activation.
    EXPECT_FLOAT_EQ(preLoader->loadingOperation->progress(), 0.9f);
    EXPECT_EQ(ActiveScene(), "Menu Scene");
    // Releases the hold directly, without the hub's two-second delay, so two frames are enough for
    // the scene to change.
    preLoader->PlayButtonClicked();
    harness.Frames(2);
    EXPECT_EQ(ActiveScene(), "Main Play Scene");
}

}  // namespace
}  // namespace test
