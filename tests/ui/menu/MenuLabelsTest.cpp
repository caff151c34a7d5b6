// What the menu's panels call things: one name per booster, gun and skin, taken from the game's data
// wherever it is shown, and the gun tiles' unlock level counted as the hub counts levels.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "boosters/BoosterSystemSO.h"
#include "platform/render/Camera.h"
#include "platform/scene/DataAsset.h"
#include "platform/ui/RawImage.h"
#include "player/GunPropertyAsset.h"
#include "ui/Portrait.h"
#include "ui/menu/BoosterSystemController.h"
#include "ui/menu/SkinShopController.h"
#include "ui/menu/SkinShopInfoSO.h"

namespace test {
namespace {

class MenuLabels : public MenuTest {
protected:
    template <class T>
    std::shared_ptr<T> Data(const std::string& path) {
        auto asset = std::dynamic_pointer_cast<T>(harness.engine().content().LoadAsset(path));
        EXPECT_NE(asset, nullptr) << path;
        return asset;
    }
    /// Every text the menu shows for booster kind `kind`, on every panel that names it.
    std::set<std::string> BoosterNames(int kind) {
        const std::string k = std::to_string(kind);
        std::set<std::string> names;
        for (const std::string& label :
             {"BoosterButton" + k + "GreyLabel", "BoosterButton" + k + "ColourLabel",
              "SlotPicture" + k + "Label", "TryBoosterInfo" + k + "Label", "ShopPrizeBooster" + k + "Name"})
            names.insert(TextOf(label));
        // The info panel names the kind from its picture's name.
        harness.Find("MenuHubCanvas")->GetComponent<game::BoosterSystemController>()->OpenInfoPannel(kind);
        names.insert(TextOf("BoosterInfoName"));
        return names;
    }
};

TEST_F(MenuLabels, EachBoosterGoesByItsDataNameOnEveryPanel) {
    OpenMenu();
    const auto data = Data<game::BoosterSystemSO>("boosters/booster_data");
    ASSERT_EQ(data->boosterNames.size(), std::size_t(game::GunSaveClass::kBoosterKindCount));
    for (int kind = 0; kind < game::GunSaveClass::kBoosterKindCount; ++kind)
        EXPECT_EQ(BoosterNames(kind), std::set<std::string>{data->boosterNames[kind]}) << "kind " << kind;
}

TEST_F(MenuLabels, EachGunAndSkinGoesByItsDataNameOnEveryPanel) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 9;
        for (auto& gun : r.guns) gun.unlocked = true;
        for (auto& skin : r.skins) skin.unlocked = true;
    });
    for (int gun = 0; gun < game::GunSaveClass::kGunCount; ++gun) {
        const std::string g = std::to_string(gun);
        const auto data = Data<game::GunPropertyAsset>("guns/gun" + std::to_string(gun + 1));
        for (const std::string& label : {"GunTile" + g + "AvailableLabel", "GunTile" + g + "UnlockedLabel",
                                         "GunTile" + g + "EquippedLabel", "TryGunPicture" + g + "Label"})
            EXPECT_EQ(TextOf(label), data->gunName) << label;
    }
    const auto skins = Data<game::SkinShopInfoSO>("menu/skin_shop_info");
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin)
        EXPECT_EQ(TextOf("SkinButton" + std::to_string(skin) + "OwnedLabel"), skins->skins_Name[skin]);
}

// Where a gun or a won skin is offered the panel shows its model, filmed by the menu's portrait studio.
TEST_F(MenuLabels, TheWonSkinAndTheTrialOfferShowTheirModels) {
    OpenMenuWith([](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = 2; });
    FollowTheHighlight();
    auto* studio = harness.engine().Find<game::PortraitStudio>();
    ASSERT_NE(studio, nullptr);
    Tap("OpenSkinShopButton");
    auto* skins = harness.Find("MenuHubCanvas")->GetComponent<game::SkinShopController>();
    skins->unlockedSkinIndex = 5;
    skins->StopFortuneLoopAndShowReward();
    ASSERT_TRUE(Shown("ShowcaseSkin5"));
    auto* skinPicture = Object("ShowcaseSkin5Portrait")->GetComponent<engine::RawImage>();
    ASSERT_TRUE(skinPicture->texture);
    EXPECT_EQ(skinPicture->texture.get(), studio->camera->targetTexture.get());
    EXPECT_TRUE(studio->figure->object().activeSelf());
    EXPECT_EQ(studio->figure->skinEquippedIndex, 5);
    Tap("CloseSkinShowcaseButton");
    EXPECT_FALSE(skinPicture->texture);
    EXPECT_FALSE(studio->camera->enabled());  // it would film onto the screen
    Tap("CloseSkinShopButton");
    harness.Seconds(0.5);

    Tap("TapToPlayButton");
    harness.Seconds(0.5);
    ASSERT_TRUE(Shown("TryGunPicture1"));
    auto* gunPicture = Object("TryGunPicture1Portrait")->GetComponent<engine::RawImage>();
    ASSERT_TRUE(gunPicture->texture);
    EXPECT_EQ(gunPicture->texture.get(), studio->camera->targetTexture.get());
    for (int gun = 0; gun < game::GunSaveClass::kGunCount; ++gun)
        EXPECT_EQ(studio->guns[gun]->activeSelf(), gun == 1) << gun;
    EXPECT_FALSE(studio->figure->object().activeSelf());
}

struct UnlockRow {
    int gun;
    std::string tile;  // what the locked tile reads
};

class GunUnlockLevel : public MenuLabels, public testing::WithParamInterface<UnlockRow> {};

// The tile promises the level at which the gun can be bought: at that "Level: N" the tile is open.
TEST_P(GunUnlockLevel, TheLockedTileNamesTheMenuLevelThatOpensIt) {
    const int gun = GetParam().gun;
    const std::string tile = "GunTile" + std::to_string(gun);
    const int required = game::GunSaveClass::FirstRunGun(gun).levelRequire;
    OpenMenuWith([&](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = required - 1; });
    ASSERT_TRUE(Object(tile + "Locked")->activeSelf());
    EXPECT_EQ(TextOf(tile + "LockedLabel"), GetParam().tile);

    Record().level_Tracking_AfterPassedAllLevels = required;  // one more won level
    harness.LoadScene("Menu Scene");
    harness.Frame();
    EXPECT_EQ("LV " + TextOf("LevelLabel").substr(std::string("Level: ").size()), GetParam().tile);
    EXPECT_FALSE(Object(tile + "Locked")->activeSelf());
    EXPECT_TRUE(Object(tile + "Available")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Guns, GunUnlockLevel,
                         testing::Values(UnlockRow{1, "LV 3"}, UnlockRow{4, "LV 6"}, UnlockRow{7, "LV 9"}));

}  // namespace
}  // namespace test
