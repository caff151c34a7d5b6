// The prize chests of the after-win chain on the real play scene: a hidden prize per chest rolled on
// every load, the free first chest, the others behind a rewarded ad, and the show case's tap.
#include "boosters/BoosterSystemSO.h"
#include "boosters/BoosterSystemType.h"
#include "services/AdsPosition.h"
#include "ui/LevelUiFixture.h"
#include "ui/afterwin/GachaSystemController.h"

namespace test {
namespace {

// Drives the chest panel through a fixture that enters a level with 1000 money, activates the
// panel and runs a frame before it hands back the controller. The prizes are random, so the tests
// click chests by object name, read the roll from the controller's type and amount lists, and
// compare it with the record. An opening is finished with ThroughShowCase before the test goes on
// to another chest.
class PrizeChests : public LevelUi {
protected:
    game::GachaSystemController* Open(bool ads = false) {
        Enter(1, 0, ads);
        record->currentMoney = 1000;
        Object("GachaPanel")->SetActive(true);
        harness.Frame();
        return Object("GachaPanel")->GetComponent<game::GachaSystemController>();
    }
    /// Runs an opening through its show case and the tap to continue.
    void ThroughShowCase() {
        // The wait runs a little over 2 s so that the tap target is up. A failed ASSERT here ends
        // only this helper, not the test that called it.
        harness.Seconds(2.05);
        ASSERT_TRUE(Object("TapToContinue")->activeSelf());
        Click("TapToContinue");
        harness.Frame();
    }
    // The chest index doubles as the booster kind: chest 2 pays into boosterInventory_Amount[2].
    int Boosters(int kind) const { return record->boosterInventory_Amount[kind]; }
};

TEST_F(PrizeChests, TheFirstChestTappedIsFreeAndPaysItsHiddenPrize) {
    auto* gacha = Open();
    ASSERT_EQ(gacha->ChestCount(), 3);
    EXPECT_EQ(TextOf("GachaMoney"), "");  // no number before there is money to count
    EXPECT_TRUE(Shown("GachaHint"));
    const int chest = 2;
    const int before = Boosters(chest);
    Click("Chest2");
    EXPECT_FALSE(AdOpens(3));
    EXPECT_TRUE(Object("ChestShowCase")->activeSelf());
    harness.Seconds(1.05);
    const int amount = gacha->rewardAmounts[chest];
    if (gacha->rewardTypes[chest] == game::RewardType::money) {
        EXPECT_GE(amount, 50);
        EXPECT_LE(amount, 1000);
        EXPECT_EQ(record->currentMoney, 1000 + amount);
        EXPECT_EQ(TextOf("PrizeMoneyQuantity"), std::to_string(amount) + " x");
        harness.Seconds(1.05);
        EXPECT_EQ(TextOf("GachaMoney"), std::to_string(1000 + amount));
    } else {
        EXPECT_GE(amount, 1);
        EXPECT_LE(amount, 3);
        EXPECT_EQ(Boosters(chest), before + amount);
        EXPECT_TRUE(Object("PrizeBooster2")->activeSelf());
        EXPECT_EQ(TextOf("PrizeBoosterQuantity"), std::to_string(amount) + " x");
    }
    EXPECT_EQ(SavedFile()["currentMoney"], record->currentMoney);
    ThroughShowCase();
    EXPECT_FALSE(Object("ChestShowCase")->activeSelf());
    EXPECT_TRUE(Object("Chest2OpenedFree")->activeSelf());
    EXPECT_EQ(TextOf("Chest2OpenedFreeLabel"), "OPENED");
    EXPECT_FALSE(Shown("GachaHint"));  // the free chest is taken
    EXPECT_TRUE(Object("Chest0ClosedAd")->activeSelf());
    EXPECT_TRUE(Object("PrizeMoneyQuantity")->GetComponent<engine::Text>()->text.empty());

    const int money = record->currentMoney;
    Click("Chest2");  // an opened chest does nothing
    Click("Chest0");  // behind an advertisement, and none is ready
    harness.Seconds(2.5);
    EXPECT_FALSE(Object("ChestShowCase")->activeSelf());
    EXPECT_EQ(record->currentMoney, money);
}

TEST_F(PrizeChests, EveryOtherChestOpensForARewardedAd) {
    auto* gacha = Open(true);
    // Uses up the free opening, so that the next chest has to ask for an advertisement.
    Click("Chest0");
    ThroughShowCase();
    // Taken after the free chest, whose random prize may itself have changed the money or a
    // booster.
    const std::vector<int> boostersBefore = record->boosterInventory_Amount;
    const int moneyBefore = record->currentMoney;
    Click("Chest1");
    ASSERT_TRUE(AdOpens());
    EXPECT_EQ(game::AdsPosition::positionRewarded, "Gacha_OpenRewardChest");
    FinishAd();
    harness.Seconds(0.3);
    ASSERT_TRUE(Object("ChestShowCase")->activeSelf());
    harness.Seconds(1.05);
    if (gacha->rewardTypes[1] == game::RewardType::money)
        EXPECT_EQ(record->currentMoney, moneyBefore + gacha->rewardAmounts[1]);
    else
        EXPECT_EQ(Boosters(1), boostersBefore[1] + gacha->rewardAmounts[1]);
    ThroughShowCase();
    EXPECT_TRUE(Object("Chest1OpenedAd")->activeSelf());
    EXPECT_FALSE(Object("Chest1ClosedAd")->activeSelf());
}

TEST_F(PrizeChests, EachLoadRollsNewPrizes) {
    auto* first = Open();
    // Copied by value, because the second Open enters the level again and the first controller
    // need not outlive that.
    const auto amounts = first->rewardAmounts;
    auto* second = Open();
    EXPECT_NE(second->rewardAmounts, amounts);
    // The flag is already true with no chest clicked in this test, so it can't be read as proof
    // that a chest was opened.
    EXPECT_TRUE(second->firstChestOpened);
}

// The show case and the level's booster slots call each kind what the menu's booster shop calls it.
TEST_F(PrizeChests, EveryBoosterPrizeAndSlotIconGoesByItsDataName) {
    Enter();
    auto data = std::dynamic_pointer_cast<game::BoosterSystemSO>(
        harness.engine().content().LoadAsset("boosters/booster_data"));
    ASSERT_NE(data, nullptr);
    for (int kind = 0; kind < game::kBoosterSystemTypeCount; ++kind) {
        const std::string member = engine::EnumNames<game::BoosterSystemType>::kNames[kind];
        for (const std::string& label : {"PrizeBooster" + std::to_string(kind) + "Name",
                                         "Icon_" + member + "Label", "GreyIcon_" + member + "Label"})
            EXPECT_EQ(TextOf(label), data->boosterNames[kind]) << label;
    }
}

}  // namespace
}  // namespace test
