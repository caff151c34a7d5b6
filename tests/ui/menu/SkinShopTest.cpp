// The skin shop: the buttons' looks, equipping on the menu model, and the roulette that unlocks a
// locked skin for a rewarded advertisement.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerSkinLoader.h"
#include "services/AdsPosition.h"
#include "ui/menu/SkinShopController.h"

namespace test {
namespace {

using game::MenuSceneEvent;

// The helpers turn a skin's number into the names of its scene objects and read the shop's state
// from which of them are active. Renaming those objects in the menu scene breaks the tests even
// when the shop still works.
class SkinShop : public MenuTest {
protected:
    // Skin 3 gives "SkinButton3"; the look helpers below append "Owned", "Locked" or "Equipped" to
    // it.
    std::string Button(int skin) { return "SkinButton" + std::to_string(skin); }
    bool OwnedLook(int skin) { return Object(Button(skin) + "Owned")->activeSelf(); }
    bool LockedLook(int skin) { return Object(Button(skin) + "Locked")->activeSelf(); }
    bool EquippedMark(int skin) { return Object(Button(skin) + "Equipped")->activeSelf(); }
    /// Whether the menu model wears the material of the skin.
    bool ModelWears(int skin) {
        // Compares pointers, not colours: the mesh must hold the very material object listed for
        // the skin, so an equal copy would fail.
        game::PlayerSkinLoader* loader = harness.Find("Figure")->GetComponent<game::PlayerSkinLoader>();
        return loader->playerSkinMesh->material.get() == loader->playerSkin_Materials[skin].get();
    }
    engine::Button* Roulette() { return ButtonOf("RandomSkinButton"); }
    /// Runs the roulette from its button at a steady frame time until the showcase opens.
    void Roll(double dt) {
        // Call StartAds first. Without a ready advertisement the roulette does nothing and the
        // loop below runs to its cap.
        Tap("OpenSkinShopButton");
        Tap("RandomSkinButton");
        // The tap itself must set the placement, so it is checked before the advertisement is
        // watched.
        EXPECT_EQ(game::AdsPosition::positionRewarded, "Unlock_Random_Skins");
        WatchAd(dt);
        // The cap of 2000 frames is about 33 s at 60 frames a second and 67 s at 30, so a roulette
        // that never ends fails the check below instead of hanging the run.
        for (int i = 0; i < 2000 && !Shown("SkinShowcasePanel"); ++i) harness.Frame(dt);
        // A failed ASSERT returns from this helper only; the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(Shown("SkinShowcasePanel"));
    }
};

TEST_F(SkinShop, FirstRunOwnsOnlyTheFirstSkinAndOffersTheRoulette) {
    OpenMenu();
    EXPECT_TRUE(Roulette()->interactable);
    EXPECT_TRUE(Object("LockedSkinSparkle")->GetComponent<engine::ParticleEmitter>()->isPlaying());
    // Skin 0 is the exception in all four checks: owned, worn and selectable from the start, while
    // every other skin looks locked and its button takes no press.
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin) {
        EXPECT_EQ(OwnedLook(skin), skin == 0) << skin;
        EXPECT_EQ(LockedLook(skin), skin != 0) << skin;
        EXPECT_EQ(EquippedMark(skin), skin == 0) << skin;
        EXPECT_EQ(ButtonOf(Button(skin))->interactable, skin == 0) << skin;
    }
}

TEST_F(SkinShop, OpeningAndClosingHandTheHubItsPanelsAndCameraBack) {
    OpenMenu();
    Tap("OpenSkinShopButton");
    EXPECT_TRUE(Shown("SkinShopPanel"));
    // Passes only when all three panels are hidden; the check after closing needs all three back,
    // so one forgotten panel fails either way.
    EXPECT_FALSE(Shown("TopPanel") || Shown("MiddlePanel") || Shown("BottomPanel"));
    EXPECT_EQ(Raised(MenuSceneEvent::onButtonTutorialClicked), 1);
    Tap("CloseSkinShopButton");
    EXPECT_FALSE(Shown("SkinShopPanel"));
    EXPECT_TRUE(Shown("TopPanel") && Shown("MiddlePanel") && Shown("BottomPanel"));
}

TEST_F(SkinShop, EquippingAnOwnedSkinDressesTheModelAtOnceAndSaves) {
    // The record starts with skin 0 worn and skin 3 owned, so the tap below has something to
    // change to.
    OpenMenuWith([](game::GunSaveClass& r) { r.skins[3].unlocked = true; });
    EXPECT_TRUE(ModelWears(0));
    Tap("OpenSkinShopButton");
    Tap(Button(3));
    // Read from the save file, not from the record in memory, so an equip that was never written
    // out fails here.
    EXPECT_EQ(SavedFile()["currentSkinEquipped"], 3);
    EXPECT_TRUE(ModelWears(3));
    EXPECT_TRUE(EquippedMark(3));
    EXPECT_FALSE(EquippedMark(0));

    // A locked skin cannot be put on, not even through its button's action.
    ButtonOf(Button(5))->Click();
    // Skin 3 must stay on, and the refused click must not unlock skin 5 as a side effect.
    EXPECT_EQ(Record().currentSkinEquipped, 3);
    EXPECT_FALSE(Record().skins[5].unlocked);
}

// The frame time is part of the expected result: the same roulette ends on skin 7 at 60 frames a
// second and on skin 9 at 30.
struct RollRow {
    double frameSeconds;
    int wonSkin;
    const char* name;
};

class SkinRoulette : public SkinShop, public testing::WithParamInterface<RollRow> {};

TEST_P(SkinRoulette, StopsWhereTheGrowingWaitsReachTheLimitAndEquipsTheWonSkin) {
    const RollRow row = GetParam();
    OpenMenu();
    StartAds();
    Roll(row.frameSeconds);
    // Read once after the reveal has opened, so the prize has to be in the file by the time the
    // player sees it.
    const engine::Json saved = SavedFile();
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin)
        EXPECT_EQ(saved["skins"][skin]["unlocked"].get<bool>(), skin == 0 || skin == row.wonSkin) << skin;
    EXPECT_EQ(saved["currentSkinEquipped"], row.wonSkin);
    EXPECT_EQ(TextOf("SkinShowcaseName"), row.name);
    // Exactly one showcase picture may be on; a leftover one from another skin would fail for its
    // own number.
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin)
        EXPECT_EQ(Object("ShowcaseSkin" + std::to_string(skin))->activeSelf(), skin == row.wonSkin) << skin;
    EXPECT_TRUE(OwnedLook(row.wonSkin));
    EXPECT_TRUE(EquippedMark(row.wonSkin));
    EXPECT_TRUE(ModelWears(row.wonSkin));
    EXPECT_TRUE(Roulette()->interactable);  // skins are still locked
    Tap("CloseSkinShowcaseButton");
    EXPECT_FALSE(Shown("SkinShowcasePanel"));
}

// Changing the roulette's waits, their growth or their limit can move the winning skin, and these
// rows then need new numbers.
INSTANTIATE_TEST_SUITE_P(FrameRates, SkinRoulette,
                         testing::Values(RollRow{1.0 / 60, 7, "Crimson Pilot"},
                                         RollRow{1.0 / 30, 9, "Ocean Diver"}));

TEST_F(SkinShop, WithOneLockedSkinTheRouletteWinsItAndThenStaysShut) {
    OpenMenuWith([](game::GunSaveClass& r) {
        // Skins 0 to 10 are owned, which leaves skin 11 as the one possible prize however many
        // steps the roulette takes.
        for (int skin = 0; skin < 11; ++skin) r.skins[skin].unlocked = true;
    });
    StartAds();
    Roll(1.0 / 60);
    EXPECT_TRUE(Record().skins[11].unlocked);
    EXPECT_EQ(Record().currentSkinEquipped, 11);
    // Nothing is left to win, so the button must shut by itself after the reveal, without the menu
    // being reopened.
    EXPECT_FALSE(Roulette()->interactable);
}

TEST_F(SkinShop, ARouletteWhoseLockedSkinsWereWonMeanwhileEndsWithoutAPrize) {
    OpenMenuWith([](game::GunSaveClass& r) { r.currentMoney = 0; });
    auto* shop = harness.Find("MenuHubCanvas")->GetComponent<game::SkinShopController>();
    // The skins are unlocked behind the open shop's back, and the routine is started directly,
    // past the button and the advertisement.
    for (auto& skin : Record().skins) skin.unlocked = true;
    shop->StartRoutine(shop->StartFortuneLoopRoutine());  // must return: nothing is left to step over
    harness.Frame();
    // The running flag has to be cleared on this early way out too, not just after a win.
    EXPECT_FALSE(shop->startChangeItem);
    EXPECT_FALSE(Shown("SkinShowcasePanel"));
    EXPECT_FALSE(Roulette()->interactable);
}

TEST_F(SkinShop, ClosingTheShopMidRouletteKeepsTheRevealForTheShopsNextOpening) {
    OpenMenu();
    StartAds();
    Tap("OpenSkinShopButton");
    Tap("RandomSkinButton");
    WatchAd();
    // The shop closes while the roulette is still running, and another shop opens over the hub.
    Tap("CloseSkinShopButton");
    Tap("OpenBoosterShopButton");
    // The equipped skin changes from 0 when the roulette has picked its winner, which makes it the
    // sign of the end while no panel shows it.
    for (int i = 0; i < 600 && Record().currentSkinEquipped == 0; ++i) harness.Frame();
    const int won = Record().currentSkinEquipped;
    ASSERT_NE(won, 0) << "the roulette goes on while the shop is closed";
    // A further second gives a delayed reveal time to appear in the wrong place.
    harness.Seconds(1);
    EXPECT_FALSE(Shown("SkinShowcasePanel")) << "the reveal pops up over the booster shop";

    // Returning to the hub is not enough to show the reveal; opening the skin shop is what brings
    // it up.
    Tap("CloseBoosterShopButton");
    EXPECT_FALSE(Shown("SkinShowcasePanel"));
    Tap("OpenSkinShopButton");
    EXPECT_TRUE(Shown("SkinShowcasePanel"));
    EXPECT_TRUE(Object("ShowcaseSkin" + std::to_string(won))->activeSelf());
}

TEST_F(SkinShop, WithoutAReadyAdvertisementTheRouletteDoesNothing) {
    // StartAds is left out on purpose, so no advertisement is ready when the button is tapped.
    OpenMenu();
    Tap("OpenSkinShopButton");
    Tap("RandomSkinButton");
    harness.Seconds(2);
    EXPECT_FALSE(Shown("SkinShowcasePanel"));
    EXPECT_FALSE(Record().skins[1].unlocked);
    // The button stays usable, so the player can try again later.
    EXPECT_TRUE(Roulette()->interactable);
}

TEST_F(SkinShop, EachSkinKeepsOneNameAndColourAcrossTheShopTheRevealAndTheAfterWinStep) {
    OpenMenu();
    auto* shop = harness.Find("MenuHubCanvas")->GetComponent<game::SkinShopController>();
    const game::SkinShopInfoSO& info = *shop->skinShopIfoSO;
    harness.Spawn("ui/hud");  // the after-win step's pictures
    for (int skin = 0; skin < game::GunSaveClass::kSkinCount; ++skin) {
        const std::string name = info.skins_Name[skin];
        const std::string tile = Button(skin) + "Owned";
        const std::string picture = "SkinPicture" + std::to_string(skin);
        EXPECT_EQ(TextOf(tile + "Label"), name);
        EXPECT_EQ(TextOf(picture + "Name"), name);
        // The colour of the material on the model is the reference; the shop tile, the showcase
        // picture and the after-win fill are each compared with it.
        const engine::Color worn = info.playerSkin_Materials[skin]->color;
        EXPECT_EQ(Object(tile)->GetComponent<engine::UiImage>()->colour, worn) << name;
        EXPECT_EQ(Object("ShowcaseSkin" + std::to_string(skin))->GetComponent<engine::UiImage>()->colour,
                  worn)
            << name;
        EXPECT_EQ(Object(picture + "Fill")->GetComponent<engine::UiImage>()->colour, worn) << name;
    }
}

}  // namespace
}  // namespace test
