// The gun shop: tile looks behind level requirements, viewing and buying for money, equipping,
// the money count-up, and 500 money for a rewarded advertisement.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/anim/Animator.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/particles/ParticleEmitter.h"
#include "player/PlayerAnimatorController.h"
#include "services/AdsPosition.h"

namespace test {
namespace {

using game::MenuSceneEvent;

// Sets up a save record, taps tiles and buttons in the gun shop, and checks tile looks, model,
// camera, labels and saved values. A tile's look follows from the level requirement first, then
// from ownership and from which gun is equipped. Tapping an unowned gun within reach puts it on
// view with its price, and the buy button acts on the gun on view; tapping an owned one equips it.
// Money and price labels count up over time, so tests wait before reading their final text,
// whereas the record and save file are read at once.
class GunShop : public MenuTest {
protected:
    // Returns void because the fatal ASSERT macros can be used only in functions that return
    // nothing.
    void OpenShop() {
        Tap("OpenGunShopButton");
        ASSERT_TRUE(Shown("GunShopPanel"));
    }
    std::string Tile(int gun) { return "GunTile" + std::to_string(gun); }
    /// The one look of the tile that is switched on, or "none"/"several".
    std::string LookOf(int gun) {
        std::string on;
        for (const char* look : {"Locked", "Available", "Unlocked", "Equipped"}) {
            // Asks for the look's own switch, so tiles can be examined without opening the shop,
            // as the first two tests do.
            if (!Object(Tile(gun) + look)->activeSelf()) continue;
            // The first active look gives its name and a further one turns the result into
            // "several", so a tile showing Locked and Equipped together fails any comparison with
            // a single look.
            on = on.empty() ? look : "several";
        }
        return on.empty() ? "none" : on;
    }
    std::string ModelState() { return game::PlayerAnimatorController::instance()->animator->currentState(); }
    std::string LiveCamera() {
        engine::VirtualCamera* live = harness.engine().System<engine::CameraSystem>().LiveCamera();
        // With no live camera the name is empty, so a comparison fails with a readable message
        // instead of following a null pointer.
        return live ? live->object().name() : "";
    }
    // Returns the full list, so comparing it with one gun also proves that the other models are
    // hidden.
    std::vector<int> ShownGunModels() {
        std::vector<int> shown;
        for (int gun = 0; gun < game::GunSaveClass::kGunCount; ++gun)
            if (Shown("MenuGunModel" + std::to_string(gun))) shown.push_back(gun);
        return shown;
    }
    // The tests read the green part: 1 when the money covers the price, 0 when it does not.
    engine::Color PriceColour() { return Object("GunPriceLabel")->GetComponent<engine::Text>()->colour; }
};

TEST_F(GunShop, TilesShowOneLookEachByLevelRequirementOwnershipAndEquip) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 3;  // guns 1 and 2 are within reach
        r.guns[2].unlocked = true;
        r.guns[5].unlocked = true;  // owned, but its level is not reached
        r.currentGunEquipped = 2;
    });
    // Three passed levels reach guns 0 to 2, which differ by ownership and equip. Gun 5 is owned
    // but expected as Locked, because the level requirement outranks ownership.
    const char* expected[] = {"Unlocked", "Available", "Equipped", "Locked",
                              "Locked",   "Locked",    "Locked",   "Locked"};
    for (int gun = 0; gun < game::GunSaveClass::kGunCount; ++gun) {
        EXPECT_EQ(LookOf(gun), expected[gun]) << gun;
        // Being within reach decides whether a tile can be pressed, so the equipped gun's tile
        // stays pressable too.
        EXPECT_EQ(ButtonOf(Tile(gun))->interactable, gun < 3) << gun;
    }
    EXPECT_EQ(ShownGunModels(), std::vector<int>{2});
    EXPECT_TRUE(Object("BuyableGunSparkle")->GetComponent<engine::ParticleEmitter>()->isPlaying());
}

TEST_F(GunShop, AnOwnedEquippedGunBehindItsLevelShowsOnlyTheLockedLookAndCannotBePressed) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.guns[3].unlocked = true;
        r.currentGunEquipped = 3;
    });
    // Owned and equipped would each give another look, yet the unreached level wins over both.
    EXPECT_EQ(LookOf(3), "Locked");
    EXPECT_FALSE(ButtonOf(Tile(3))->interactable);
    EXPECT_EQ(LookOf(0), "Unlocked");
}

TEST_F(GunShop, OpeningFramesTheGunViewAndClosingGivesTheHubBack) {
    // Two passed levels bring gun 1 within reach but not gun 2, which leaves a single gun for the
    // highlight to choose.
    OpenMenuWith([](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = 2; });
    OpenShop();
    EXPECT_FALSE(Shown("TopPanel"));
    EXPECT_FALSE(Shown("MiddlePanel"));
    EXPECT_FALSE(Shown("BottomPanel"));
    EXPECT_EQ(Raised(MenuSceneEvent::onButtonTutorialClicked), 1);
    harness.Frame();
    EXPECT_EQ(LiveCamera(), "GunShopViewCamera");
    EXPECT_EQ(ModelState(), "Aim");
    // The highlight sits on the first gun that can be bought.
    engine::SceneObject* highlight = Object("BuyableGunHighlight");
    EXPECT_EQ(highlight->transform().localPosition(), Object(Tile(1))->transform().localPosition());
    EXPECT_TRUE(highlight->GetComponent<engine::ParticleEmitter>()->isPlaying());

    Tap("CloseGunShopButton");
    EXPECT_FALSE(Shown("GunShopPanel"));
    EXPECT_TRUE(Shown("TopPanel") && Shown("MiddlePanel") && Shown("BottomPanel"));
    harness.Frame();
    EXPECT_EQ(LiveCamera(), "FrontViewCamera");
}

TEST_F(GunShop, ExactlyEnoughMoneyBuysTheGunWhichIsEquippedAndSaved) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 2;
        // Exactly the price of gun 1, so the purchase must be allowed at equality and leave 0.
        r.currentMoney = 500;
    });
    OpenShop();
    harness.Seconds(0.6);
    EXPECT_EQ(TextOf("GunShopMoneyLabel"), "500");
    Tap(Tile(1));
    EXPECT_TRUE(Shown("BuyGunButton"));
    EXPECT_FALSE(Shown("GunOwned"));
    harness.Seconds(0.25);
    // Drops the leading plus sign before reading the number. Halfway through the count to 500 the
    // value should be near 250; the wide band from 150 to 350 leaves room for frame steps while
    // still failing a label that jumps straight to the end.
    const int midway = std::stoi(TextOf("GunPriceLabel").substr(1));
    EXPECT_GT(midway, 150);
    EXPECT_LT(midway, 350);
    harness.Seconds(0.35);
    EXPECT_EQ(TextOf("GunPriceLabel"), "+500");
    EXPECT_EQ(PriceColour().g, 1.0f);

    Tap("BuyGunButton");
    harness.Frame();
    EXPECT_EQ(ModelState(), "SingleShoot");
    // Read before the half-second wait below, so the gun, the equip and the payment must already
    // be on file while the shop is still changing its display.
    const engine::Json saved = SavedFile();
    EXPECT_TRUE(saved["guns"][1]["unlocked"].get<bool>());
    EXPECT_EQ(saved["currentGunEquipped"], 1);
    EXPECT_EQ(saved["currentMoney"], 0);
    EXPECT_EQ(Raised(MenuSceneEvent::onMoneyChange), 1);
    EXPECT_EQ(TextOf("MoneyLabel"), "0");  // the hub's label
    harness.Seconds(0.5);
    EXPECT_FALSE(Shown("BuyGunButton"));
    EXPECT_EQ(LookOf(1), "Equipped");
    EXPECT_EQ(LookOf(0), "Unlocked");
    EXPECT_EQ(ShownGunModels(), std::vector<int>{1});
    EXPECT_FALSE(Shown("BuyableGunHighlight"));  // no other gun can be bought at this level

    // The tile now equips instead of offering the gun again.
    Tap(Tile(0));
    // Gun 0 was equipped by the tap before, so finding gun 1 equipped afterwards proves that this
    // tap did it, and the balance of 0 shows that nothing was charged.
    Tap(Tile(1));
    EXPECT_EQ(Record().currentMoney, 0);
    EXPECT_EQ(Record().currentGunEquipped, 1);
}

TEST_F(GunShop, TheBuyButtonBuysNothingWhileTheViewedGunIsTooDear) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 3;
        r.currentMoney = 600;  // gun 1 costs 500, gun 2 1000
    });
    FollowTheHighlight();
    OpenShop();
    // Gun 1 is affordable with 600 and is viewed first on purpose: if the buy button still acted
    // on it after gun 2 is tapped, the money would drop to 100.
    Tap(Tile(1));
    Tap(Tile(2));
    harness.Seconds(0.6);
    EXPECT_EQ(TextOf("GunPriceLabel"), "+1000");
    EXPECT_EQ(PriceColour().g, 0.0f);
    Tap("BuyGunButton");
    EXPECT_EQ(Record().currentMoney, 600);
    EXPECT_FALSE(Record().guns[1].unlocked);
    EXPECT_FALSE(Record().guns[2].unlocked);
    EXPECT_EQ(Raised(MenuSceneEvent::onMoneyChange), 0);
}

TEST_F(GunShop, EquippingAnOwnedGunSavesItAndPosesTheModelForIt) {
    OpenMenuWith([](game::GunSaveClass& r) {
        // Nine passed levels and full ownership remove both barriers, so each tap below equips
        // directly.
        r.level_Tracking_AfterPassedAllLevels = 9;
        for (auto& gun : r.guns) gun.unlocked = true;
        // Neither tapped gun has index 4, so if equipping also wrote this field, the last check
        // would notice.
        r.original_GunEquipped_Index = 4;
    });
    OpenShop();
    // The two guns expect different poses, so a pose left over from the first tap cannot pass for
    // the second. The order matters as well: gun 6 comes first so that its tile can be seen
    // returning to Unlocked.
    for (const auto& [gun, state] : {std::pair{6, "HandGunFire"}, std::pair{2, "SingleShoot"}}) {
        Tap(Tile(gun));
        harness.Frames(2);
        EXPECT_EQ(SavedFile()["currentGunEquipped"], gun);
        EXPECT_EQ(ModelState(), state);
        EXPECT_EQ(ShownGunModels(), std::vector<int>{gun});
        EXPECT_EQ(LookOf(gun), "Equipped");
        EXPECT_TRUE(Shown("GunOwned"));
    }
    EXPECT_EQ(LookOf(6), "Unlocked");
    EXPECT_EQ(Record().original_GunEquipped_Index, 4);
}

TEST_F(GunShop, TheAdvertisementGivesFiveHundredAndShowsTheEquippedGunAgain) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 3;
        r.currentMoney = 100;
    });
    FollowTheHighlight();
    StartAds();
    OpenShop();
    // Puts an unowned gun on view first; otherwise the return to the equipped gun after the reward
    // could not be told from no change at all.
    Tap(Tile(2));
    ASSERT_TRUE(Shown("BuyGunButton"));
    Tap("Get500MoneyButton");
    EXPECT_EQ(game::AdsPosition::positionRewarded, "Get500Money_GunShop");
    WatchAd();
    // The reward is added to the balance: 100 + 500 = 600.
    EXPECT_EQ(SavedFile()["currentMoney"], 600);
    EXPECT_EQ(Raised(MenuSceneEvent::onMoneyChange), 1);
    EXPECT_EQ(TextOf("MoneyLabel"), "600");
    EXPECT_TRUE(Shown("GunOwned"));  // the equipped gun 0 is on view, not gun 2
    EXPECT_FALSE(Shown("BuyGunButton"));
    // The shop's own money label counts up and needs time, while the hub's label was already right
    // without a wait.
    harness.Seconds(1);
    EXPECT_EQ(TextOf("GunShopMoneyLabel"), "600");
    // An owned gun has nothing left to pay, so the price label ends at 0 with its plus sign kept.
    EXPECT_EQ(TextOf("GunPriceLabel"), "+0");
}

}  // namespace
}  // namespace test
