// The menu's chest shop, opened from the hub: the hub makes way and frames the model, the first
// chest is free on every menu visit, and a prize shows in the hub's money once the shop closes.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "player/PlayerAnimatorController.h"
#include "ui/afterwin/GachaSystemController.h"

namespace test {
namespace {

class ChestShop : public MenuTest {
protected:
    game::GachaSystemController* Shop() { return harness.engine().Find<game::GachaSystemController>(); }
    std::string LiveCamera() {
        engine::VirtualCamera* live = harness.engine().System<engine::CameraSystem>().LiveCamera();
        return live ? live->object().name() : "";
    }
    std::string ModelState() { return game::PlayerAnimatorController::instance()->animator->currentState(); }
    /// Opens a chest from its tile and plays the show case through to the tap to continue.
    void OpenChest(int chest) {
        Tap("ShopChest" + std::to_string(chest));
        harness.Seconds(2.05);
        ASSERT_TRUE(Shown("ShopTapToContinue"));
        Tap("ShopTapToContinue");
    }
};

TEST_F(ChestShop, OpensFromTheHubOverTheGunViewAndGivesTheHubBackOnClosing) {
    OpenMenuWith([](game::GunSaveClass& r) { r.currentMoney = 700; });
    Tap("OpenChestShopButton");
    EXPECT_TRUE(Shown("ChestShopPanel"));
    EXPECT_FALSE(Shown("TopPanel") || Shown("MiddlePanel") || Shown("BottomPanel"));
    harness.Frames(2);
    EXPECT_EQ(LiveCamera(), "GunShopViewCamera");
    EXPECT_EQ(ModelState(), "Aim");
    harness.Seconds(1.05);
    EXPECT_EQ(TextOf("ShopGachaMoney"), "700");

    Tap("CloseChestShopButton");
    harness.Frames(2);
    EXPECT_FALSE(Shown("ChestShopPanel"));
    EXPECT_TRUE(Shown("TopPanel") && Shown("MiddlePanel") && Shown("BottomPanel"));
    EXPECT_EQ(LiveCamera(), "FrontViewCamera");
}

TEST_F(ChestShop, TheFreeChestsPrizeIsSavedAndShownInTheHubsMoney) {
    OpenMenuWith([](game::GunSaveClass& r) { r.currentMoney = 700; });
    Tap("OpenChestShopButton");
    game::GachaSystemController* shop = Shop();
    ASSERT_GE(shop->ChestCount(), 3);
    const int chest = 4;
    const int amount = shop->rewardAmounts[chest];
    const bool money = shop->rewardTypes[chest] == game::RewardType::money;
    const int boostersBefore = Record().boosterInventory_Amount[chest];
    OpenChest(chest);
    EXPECT_TRUE(Shown("ShopChest4OpenedFree"));
    EXPECT_EQ(SavedFile()["currentMoney"], money ? 700 + amount : 700);
    EXPECT_EQ(SavedFile()["boosterInventory_Amount"][chest], boostersBefore + (money ? 0 : amount));
    Tap("CloseChestShopButton");
    EXPECT_EQ(TextOf("MoneyLabel"), std::to_string(money ? 700 + amount : 700));
}

TEST_F(ChestShop, EveryMenuVisitRollsAgainAndGivesANewFreeChest) {
    OpenMenu();
    Tap("OpenChestShopButton");
    OpenChest(0);
    Tap("ShopChest1");
    EXPECT_FALSE(Shown("ShopChestShowCase")) << "the second chest needs an advertisement";

    OpenMenu();
    Tap("OpenChestShopButton");
    Tap("ShopChest1");
    EXPECT_TRUE(Shown("ShopChestShowCase"));
}

}  // namespace
}  // namespace test
