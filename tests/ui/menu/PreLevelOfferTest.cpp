// The pre-level offer: which offer a count of won levels gives, what accepting pays out, what
// declining and a missing advertisement do, and the undoing of a gun trial at the next visit.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "services/AdsPosition.h"

namespace test {
namespace {

using game::MenuSceneEvent;

// Sets the count of won levels in the save file, taps play and follows the offer that results to
// its end. In these tests counts 0 and 3 lead to a booster and counts 2 and 4 to a gun trial,
// which is skipped when every gun is owned. Accepting runs a rewarded advertisement and raises
// onGameStart after the reward, while declining raises it at once. StartAds has to run before a
// test can accept, and an open shop highlight has to be followed before play can be tapped.
class PreLevelOffer : public MenuTest {};

// The selection lists three slots, each holding a booster kind; offered is the kind expected in
// the offer.
struct BoosterRow {
    std::vector<int> selection;
    int offered;
    std::vector<int> afterReward;
};

class BoosterOffer : public PreLevelOffer, public testing::WithParamInterface<BoosterRow> {};

TEST_P(BoosterOffer, OffersTheFirstKindOutOfPlaceAndTheRewardFillsTheThirdSlot) {
    const BoosterRow row = GetParam();
    OpenMenuWith([&](game::GunSaveClass& r) {
        r.selectedBoosterList = row.selection;
        r.level_Tracking_AfterPassedAllLevels = 3;
    });
    FollowTheHighlight();
    StartAds();
    // Read before the offer opens, so the check below measures the reward itself, whatever stock
    // the record began with.
    const int stockBefore = Record().boosterInventory_Amount[row.offered];
    Tap("TapToPlayButton");
    ASSERT_TRUE(Shown("TryBoosterPanel"));
    for (int kind = 0; kind < game::GunSaveClass::kBoosterKindCount; ++kind)
        EXPECT_EQ(Shown("TryBoosterInfo" + std::to_string(kind)), kind == row.offered) << kind;

    Tap("WatchAdsTryBoosterButton");
    EXPECT_EQ(game::AdsPosition::positionRewarded, "TryBooster, index: " + std::to_string(row.offered));
    // Tapping the button opens the advertisement; the level has to wait for the reward.
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 0);
    WatchAd();
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 1);
    // The values come from the file, so the payout must have been saved and not just changed in
    // memory.
    const engine::Json saved = SavedFile();
    EXPECT_EQ(saved["boosterInventory_Amount"][row.offered].get<int>(), stockBefore + 1);
    EXPECT_EQ(saved["selectedBoosterList"].get<std::vector<int>>(), row.afterReward);
}

// The offer is the first kind whose slot does not hold it. In 7, 2, 5 slot 0 holds 7, so kind 0 is
// offered; in 0, 2, 5 slot 1 holds 2, so it is kind 1. In 0, 1, 2 everything is in place and the
// offer falls back to kind 0. The reward overwrites the third slot each time.
INSTANTIATE_TEST_SUITE_P(Selections, BoosterOffer,
                         testing::Values(BoosterRow{{7, 2, 5}, 0, {7, 2, 0}},
                                         BoosterRow{{0, 2, 5}, 1, {0, 2, 1}},
                                         BoosterRow{{0, 1, 2}, 0, {0, 1, 0}}));

TEST_F(PreLevelOffer, FirstRunOffersAShieldAndNoReadyAdvertisementLeavesThePanelUp) {
    OpenMenu();  // no ad-mediation manager started: nothing is ever ready
    Tap("TapToPlayButton");
    ASSERT_TRUE(Shown("TryBoosterPanel"));
    EXPECT_TRUE(Shown("TryBoosterInfo0"));
    Tap("WatchAdsTryBoosterButton");
    harness.Seconds(1);
    EXPECT_TRUE(Shown("TryBoosterPanel"));
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 0);
    EXPECT_EQ(Record().boosterInventory_Amount[0], 0);
    // After the failed attempt the player must still be able to decline and start the level.
    Tap("NoThanksTryBoosterButton");
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 1);
}

TEST_F(PreLevelOffer, EvenCountsOfferTheFirstLockedGunAndTheTrialIsUndoneAtTheNextVisit) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 2;
        for (int g = 0; g < 3; ++g) r.guns[g].unlocked = true;
        // With guns 0, 1, 2 and 5 unlocked the first locked one is 3. Going by the number of
        // unlocked guns would give 4, so the extra gun tells the two rules apart.
        r.guns[5].unlocked = true;
        r.currentGunEquipped = 1;
        r.original_GunEquipped_Index = 1;
    });
    FollowTheHighlight();
    StartAds();
    Tap("TapToPlayButton");
    ASSERT_TRUE(Shown("TryGunPanel"));
    EXPECT_FALSE(Shown("TryBoosterPanel"));
    EXPECT_EQ(TextOf("TryGunName"), "Try shooting once");
    for (int gun = 0; gun < game::GunSaveClass::kGunCount; ++gun)
        EXPECT_EQ(Shown("TryGunPicture" + std::to_string(gun)), gun == 3) << gun;

    Tap("TryGunConfirmButton");
    EXPECT_EQ(game::AdsPosition::positionRewarded, "TryGun_MenuScene, gun Index: 3");
    WatchAd();
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 1);
    EXPECT_EQ(Record().currentGunEquipped, 3);
    // The trial changes the equipped gun but leaves the original index alone, since the next visit
    // needs it to put the player's own gun back.
    EXPECT_EQ(Record().original_GunEquipped_Index, 1);
    EXPECT_TRUE(Record().hasTryGunBefore);
    EXPECT_FALSE(ButtonOf("TryGunConfirmButton")->interactable);  // a second payout is impossible
    EXPECT_EQ(SavedFile()["currentGunEquipped"], 1);              // the trial is not saved by the offer

    harness.Seconds(2.2);
    ASSERT_EQ(ActiveScene(), "Main Play Scene");
    game::SaveAndLoad::instance()->Save();  // the level saves the record with the trial in it
    EXPECT_EQ(SavedFile()["currentGunEquipped"], 3);

    // Entering the menu again undoes the trial in the record and writes it to the file, so the
    // borrowed gun is gone even if the game closes right afterwards.
    OpenMenu();
    EXPECT_EQ(Record().currentGunEquipped, 1);
    EXPECT_FALSE(Record().hasTryGunBefore);
    EXPECT_EQ(SavedFile()["currentGunEquipped"], 1);
    EXPECT_FALSE(SavedFile()["hasTryGunBefore"].get<bool>());
}

TEST_F(PreLevelOffer, WithEveryGunOwnedAnEvenCountStartsTheLevelAtOnce) {
    OpenMenuWith([](game::GunSaveClass& r) {
        r.level_Tracking_AfterPassedAllLevels = 2;
        for (auto& gun : r.guns) gun.unlocked = true;
    });
    FollowTheHighlight();
    Tap("TapToPlayButton");
    // With no locked gun there is nothing to offer, so the tap itself starts the level.
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 1);
    EXPECT_FALSE(Shown("TryGunPanel"));
    EXPECT_FALSE(Shown("TryBoosterPanel"));
}

TEST_F(PreLevelOffer, DecliningTheGunTrialStartsTheLevelWithTheOwnGun) {
    OpenMenuWith([](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = 4; });
    Tap("TapToPlayButton");
    // The first-run record leaves gun 1 as the first locked one, so its picture is the one shown.
    ASSERT_TRUE(Shown("TryGunPicture1"));
    Tap("NoThanksTryGunButton");
    EXPECT_EQ(Raised(MenuSceneEvent::onGameStart), 1);
    EXPECT_EQ(Record().currentGunEquipped, 0);
    EXPECT_FALSE(Record().hasTryGunBefore);
}

}  // namespace
}  // namespace test
