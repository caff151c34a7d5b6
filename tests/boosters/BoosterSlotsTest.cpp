// The booster slot bar: which kinds the slots hold, presses that spend one booster and switch the
// kind's activation object on, rewarded refills, and the shield and boss-freeze boosters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "BoosterFixture.h"
#include "platform/sdk/SdkSystem.h"
#include "player/HelicopterHealth.h"
#include "services/AdsPosition.h"
#include "services/AdsUtility.h"
#include "services/MediationAdsManager.h"

namespace test {
namespace {

using game::PlaySceneEvent;
using testing::ElementsAre;

// One saved slot list and what each of the three slots may hold afterwards. Sets are used because
// a clashing first slot is drawn at random, so one saved list can have several right results.
struct SelectionRow {
    const char* name;
    std::vector<int> saved;
    std::vector<std::set<int>> allowed;  // per slot, the kinds it may end with
};

class BoosterSelection : public BoosterTest, public testing::WithParamInterface<SelectionRow> {};

// The saved list is applied afresh under four seeds, since a redraw of the first slot depends on
// the random sequence. With {2, 2, 5} the first slot clashes with the second, so either 0 or 1
// passes, whichever seed is in use.
TEST_P(BoosterSelection, SlotsTakeTheSavedSelectionAndKeepTheFirstSlotApart) {
    const SelectionRow& row = GetParam();
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        engine::Random::Seed(seed);
        game::BoosterMainPlaySceneController& slots = EnterPlay(row.saved);
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(row.allowed[std::size_t(i)].contains(slots.boosterIndexes[std::size_t(i)]))
                << "slot " << i << " holds " << slots.boosterIndexes[std::size_t(i)] << " (seed " << seed
                << ")";
    }
}

// Three entries are kept as saved unless the first equals one of the others; in these rows it then
// moves to a kind below 3 that neither of them holds, so {1, 0, 1} leaves just 2. Equal second and
// third entries stay. A list of one entry gives 0 for the two missing slots.
INSTANTIATE_TEST_SUITE_P(Rows, BoosterSelection,
                         testing::Values(SelectionRow{"FirstRun", {7, 2, 5}, {{7}, {2}, {5}}},
                                         SelectionRow{"FirstTwoEqual", {2, 2, 5}, {{0, 1}, {2}, {5}}},
                                         SelectionRow{"OnlyOneKindLeft", {1, 0, 1}, {{2}, {0}, {1}}},
                                         SelectionRow{"LastTwoMayMatch", {3, 4, 4}, {{3}, {4}, {4}}},
                                         SelectionRow{"OneEntry", {6}, {{6}, {0}, {0}}},
                                         SelectionRow{"EmptyTakesTheTestKinds", {}, {{9}, {10}, {11}}}),
                         [](const testing::TestParamInfo<SelectionRow>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(BoosterTest, SlotsShowTheOwnedCountAndTheKindsIcons) {
    // The first list maps slot to kind, the second kind to owned amount. Slot 0 holds kind 7 with
    // none owned, slot 1 kind 2 with one, slot 2 kind 5 with four. Texts and buttons are indexed
    // by slot, icons by kind.
    auto& slots = EnterPlay({7, 2, 5}, {0, 0, 1, 0, 0, 4, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(slots.booster_Quantity_Txt[0]->text, "0");
    EXPECT_EQ(slots.booster_Quantity_Txt[1]->text, "1");
    EXPECT_EQ(slots.booster_Quantity_Txt[2]->text, "4");
    // An empty kind offers the advertisement and shows its grey icon.
    EXPECT_TRUE(slots.grey_WatchAds_Btns[0]->object().activeSelf());
    EXPECT_FALSE(slots.booster_Btns[0]->object().activeSelf());
    EXPECT_TRUE(slots.grey_Images[7]->activeSelf());
    EXPECT_FALSE(slots.color_Images[7]->activeSelf());
    EXPECT_TRUE(slots.booster_Btns[1]->object().activeSelf());
    EXPECT_TRUE(slots.color_Images[2]->activeSelf());
    EXPECT_FALSE(slots.grey_Images[2]->activeSelf());
    // Icons exist per kind, not per slot, so the bar has to move one onto the button of the slot
    // that holds its kind.
    EXPECT_EQ(slots.color_Images[5]->transform().localPosition(),
              slots.booster_Btns[2]->transform().localPosition());
    EXPECT_FALSE(slots.color_Images[0]->activeSelf());  // kinds in no slot stay hidden
}

TEST_F(BoosterTest, APressSpendsOneBoosterSavesAndEmptiesTheSlotAtZero) {
    auto& slots = EnterPlay({0, 2, 5}, {2, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    slots.booster_Btns[0]->Click();
    EXPECT_EQ(SavedInventory()[0], 1);
    EXPECT_EQ(slots.booster_Quantity_Txt[0]->text, "1");
    EXPECT_TRUE(slots.booster_Btns[0]->object().activeSelf());
    slots.booster_Btns[0]->Click();
    EXPECT_EQ(SavedInventory()[0], 0);
    EXPECT_EQ(slots.booster_Quantity_Txt[0]->text, "0");
    EXPECT_FALSE(slots.booster_Btns[0]->object().activeSelf());
    EXPECT_TRUE(slots.grey_WatchAds_Btns[0]->object().activeSelf());
    // Two shield presses: two events, and the helicopter keeps one armed shield.
    EXPECT_EQ(Raised(PlaySceneEvent::onShieldActivated), 2);
    auto* health = harness.engine().Find<game::HelicopterHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->onShieldActive);
    EXPECT_FALSE(slots.boosterScriptObject_All[0]->activeSelf());  // off again within the press
    // Floored at zero even if someone presses a spent kind from code.
    slots.ActiveBoosterFunction(1);
    EXPECT_EQ(SavedInventory()[1], 0);
}

// The bazooka, laser and volley run for seconds after the press: pressing again meanwhile starts
// nothing, so it must not take a booster either; once the run is over a press spends again.
TEST_F(BoosterTest, APressWhileTheKindsSequenceStillRunsSpendsNothing) {
    // Three of each kind are owned, so the count tells which presses were paid for: 3 to 2 on the
    // first, still 2 after the press during the run, 1 after the press that follows it.
    auto& slots = EnterPlay({4, 6, 9}, {0, 0, 0, 0, 3, 0, 3, 0, 0, 3, 0, 0});
    for (int slot = 0; slot < 3; ++slot) {
        const int kind = slots.boosterIndexes[std::size_t(slot)];
        SCOPED_TRACE("kind " + std::to_string(kind));
        slots.booster_Btns[std::size_t(slot)]->Click();
        ASSERT_TRUE(slots.boosterScriptObject_All[std::size_t(kind)]->activeSelf());
        harness.Seconds(0.25);
        slots.booster_Btns[std::size_t(slot)]->Click();
        EXPECT_EQ(SavedInventory()[std::size_t(kind)], 2);
        EXPECT_EQ(slots.booster_Quantity_Txt[std::size_t(slot)]->text, "2");
        // Runs until the activation object switches itself off. The frame cap turns a sequence
        // that does not end into a failed assertion instead of a hanging test.
        for (int i = 0; i < 64 * 30 && slots.boosterScriptObject_All[std::size_t(kind)]->activeSelf(); ++i)
            harness.Frame();
        ASSERT_FALSE(slots.boosterScriptObject_All[std::size_t(kind)]->activeSelf());
        slots.booster_Btns[std::size_t(slot)]->Click();
        EXPECT_EQ(SavedInventory()[std::size_t(kind)], 1);
    }
}

TEST_F(BoosterTest, CounterAttackShieldAndBossFreezeRaiseTheirEventsOncePerPress) {
    auto& slots = EnterPlay({10, 1, 5}, {0, 3, 0, 0, 0, 1, 0, 0, 0, 0, 3, 0});
    slots.booster_Btns[0]->Click();
    slots.booster_Btns[1]->Click();
    slots.booster_Btns[1]->Click();
    EXPECT_EQ(Raised(PlaySceneEvent::BossImmobilized), 1);
    EXPECT_EQ(Raised(PlaySceneEvent::onShieldCounterAttack_Activated), 2);
    // Indexed by kind: one press took kind 10 from 3 to 2 and two presses took kind 1 from 3 to 1,
    // while the unpressed kind 5 keeps its one.
    EXPECT_THAT(SavedInventory(), ElementsAre(0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0));
    auto* health = harness.engine().Find<game::HelicopterHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_TRUE(health->canDamageBoss_CounterAttackShield);
    EXPECT_FALSE(slots.boosterScriptObject_All[10]->activeSelf());
}

TEST_F(BoosterTest, AWatchedAdvertisementGrantsOneBoosterAndNoAdvertisementGrantsNothing) {
    auto& slots = EnterPlay({9, 2, 5}, {0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    // Nothing started, so nothing is ready: the slot stays a watch-ad slot.
    slots.grey_WatchAds_Btns[0]->Click();
    harness.Seconds(2);
    EXPECT_EQ(save->gunSaveClass.boosterInventory_Amount[9], 0);
    EXPECT_TRUE(slots.grey_WatchAds_Btns[0]->object().activeSelf());

    engine::SdkSystem& sdk = harness.engine().System<engine::SdkSystem>();
    game::AdsUtility::Initiate(false);
    harness.Seconds(10.5);
    ASSERT_TRUE(game::MediationAdsManager::Instance()->IsRewardedReady());
    slots.grey_WatchAds_Btns[0]->Click();
    EXPECT_EQ(game::AdsPosition::positionRewarded, "Get +1 booster in GamePlay, index: 9");
    // The advertisement may open some frames after the click, so up to ten are allowed. The loop
    // after the assertion then runs until it closes, and the half second leaves time for the
    // reward to reach the bar.
    for (int i = 0; i < 10 && !sdk.modal(); ++i) harness.Frame();
    ASSERT_TRUE(sdk.modal());
    while (sdk.modal()) harness.Frame();
    harness.Seconds(0.5);
    EXPECT_EQ(SavedInventory()[9], 1);
    EXPECT_EQ(slots.booster_Quantity_Txt[0]->text, "1");
    EXPECT_TRUE(slots.booster_Btns[0]->object().activeSelf());
    EXPECT_FALSE(slots.grey_WatchAds_Btns[0]->object().activeSelf());
}

TEST_F(BoosterTest, ABarMadeWithoutButtonsStillFindsTheFirstSlotAFreeKind) {
    harness.LoadScene("Menu Scene");
    // Set before the component is added, so that its setup finds this list. The first slot clashes
    // with the third and 0 sits in the second, which leaves 2 as the free kind.
    game::SaveAndLoad::instance()->gunSaveClass.selectedBoosterList = {1, 0, 1};
    auto* made = harness.engine().CreateObject("bar")->AddComponent<game::BoosterMainPlaySceneController>();
    harness.Frame();  // its first frame: the draw must end
    EXPECT_EQ(made->boosterIndexes[0], 2);
}

}  // namespace
}  // namespace test
