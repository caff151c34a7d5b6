// The booster shop: the stock grid, picking up to three kinds for the next level and saving them on
// closing, removing picks, and one more booster for a rewarded advertisement.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "services/AdsPosition.h"
#include "ui/menu/BoosterSystemController.h"

namespace test {
namespace {

using game::MenuSceneEvent;

// Drives the shop by taps and compares three views of the same choice: the controller's slot list,
// the pictures and labels on screen, and the selection in the save file. Tests that need free
// choice start from OpenWithStock, often followed by ClearSlots; the others open the menu on a
// first-run save, where most kinds have no stock. Picks change the slots at once but reach the
// save only through Close, so a test has to close the shop before it reads the saved selection.
class BoosterShop : public MenuTest {
protected:
    /// Enters the menu owning one of every kind, with the shop open.
    void OpenWithStock(std::vector<int> selection = {7, 2, 5}) {
        // The edit runs before the menu scene loads, so the shop finds this stock and selection
        // already saved.
        OpenMenuWith([&](game::GunSaveClass& r) {
            r.boosterInventory_Amount.assign(game::GunSaveClass::kBoosterKindCount, 1);
            r.selectedBoosterList = selection;
        });
        Tap("OpenBoosterShopButton");
        ASSERT_TRUE(Shown("BoosterShopPanel"));
    }
    std::string Grid(int kind) { return "BoosterButton" + std::to_string(kind); }
    void Pick(int kind) {
        Tap(Grid(kind));
        harness.Seconds(0.2);  // the button shrinks away
    }
    void Close() { Tap("CloseBoosterShopButton"); }
    /// Takes the saved kinds out of the slots, as a player starting a fresh choice does.
    void ClearSlots() {
        // Removing a pick moves the rest forward, so tapping slot 0 three times empties them all:
        // {7, 2, 5}, {2, 5}, {5}, {}.
        for (int j = 0; j < 3; ++j) Tap("BoosterSlot0");
        ASSERT_TRUE(Picks().empty());
    }
    std::vector<int> SavedSelection() { return SavedFile()["selectedBoosterList"].get<std::vector<int>>(); }
    // Returns a copy of the controller's list, in slot order; call it again after each tap.
    std::vector<int> Picks() {
        return harness.Find("MenuHubCanvas")->GetComponent<game::BoosterSystemController>()->slotAvailable;
    }
    // Goes through the kinds in ascending order, so the result says which pictures show but not in
    // which slot: a selection of {7, 2, 5} gives {2, 5, 7}.
    std::vector<int> ShownSlotPictures() {
        std::vector<int> shown;
        for (int kind = 0; kind < game::GunSaveClass::kBoosterKindCount; ++kind)
            if (Shown("SlotPicture" + std::to_string(kind))) shown.push_back(kind);
        return shown;
    }
};

struct SavedRow {
    std::vector<int> saved;
    std::vector<int> slots;  // kinds shown in slots 0, 1, 2
};

// Uses WithParamInterface because BoosterShop already derives from testing::Test; TestWithParam
// would bring in that base a second time.
class SavedSlots : public BoosterShop, public testing::WithParamInterface<SavedRow> {};

TEST_P(SavedSlots, TheShopOpensOnTheBoostersTheNextLevelBrings) {
    OpenWithStock(GetParam().saved);
    EXPECT_EQ(Picks(), GetParam().slots);
    for (std::size_t j = 0; j < GetParam().slots.size(); ++j) {
        const std::string picture = "SlotPicture" + std::to_string(GetParam().slots[j]);
        EXPECT_TRUE(Shown(picture)) << picture;
        // Pictures are named by kind and not by slot, so only the position tells which slot a kind
        // sits in.
        EXPECT_EQ(Object(picture)->transform().position(),
                  Object("BoosterSlot" + std::to_string(j))->transform().position());
        EXPECT_EQ(TextOf("BoosterSlot" + std::to_string(j) + "Quantity"), "1");
        EXPECT_FALSE(Shown(Grid(GetParam().slots[j])));  // a chosen kind is out of the grid
    }
    // The loop looks only at expected pictures; the count catches an extra one.
    EXPECT_EQ(ShownSlotPictures().size(), GetParam().slots.size());
    Close();
    // Only the first entry is compared, as the slots can hold fewer kinds than the save has
    // entries.
    EXPECT_EQ(SavedSelection()[0], GetParam().saved[0]);
}

// The middle row saves kind 2 twice; it takes one slot, and kind 5 moves up to slot 1.
INSTANTIATE_TEST_SUITE_P(Saved, SavedSlots,
                         testing::Values(SavedRow{{7, 2, 5}, {7, 2, 5}}, SavedRow{{2, 2, 5}, {2, 5}},
                                         SavedRow{{0, 1, 11}, {0, 1, 11}}));

TEST_F(BoosterShop, AFirstRunVisitShowsTheStockAndClosingWithoutAChangeKeepsTheSelection) {
    OpenMenu();
    Tap("OpenBoosterShopButton");
    // Joined with "or" here, so a single panel left showing fails; the check after closing uses
    // "and", so a single panel left hidden fails.
    EXPECT_FALSE(Shown("TopPanel") || Shown("MiddlePanel") || Shown("BottomPanel"));
    EXPECT_EQ(Raised(MenuSceneEvent::onButtonTutorialClicked), 1);
    EXPECT_EQ(ShownSlotPictures(), (std::vector<int>{2, 5, 7}));
    // First-run stock: kinds 2, 5 and 7 own one each (and sit in the slots).
    for (int kind = 0; kind < game::GunSaveClass::kBoosterKindCount; ++kind) {
        const bool inStock = kind == 2 || kind == 5 || kind == 7;
        EXPECT_EQ(Shown(Grid(kind)), !inStock) << kind;
        // Reads the object's own flag instead of Shown, because the buttons of the chosen kinds
        // are hidden: kind 2 is in stock and has its colour state on while its button is out of
        // the grid.
        EXPECT_EQ(Object(Grid(kind) + "Colour")->activeSelf(), inStock) << kind;
        EXPECT_EQ(Object(Grid(kind) + "Ads")->activeSelf(), !inStock) << kind;
    }
    EXPECT_EQ(TextOf("BoosterButton5QuantityLabel"), "1");
    Close();
    EXPECT_TRUE(Shown("TopPanel") && Shown("MiddlePanel") && Shown("BottomPanel"));
    EXPECT_EQ(SavedSelection(), (std::vector<int>{7, 2, 5}));
}

struct PickRow {
    std::vector<int> picks;
    std::vector<int> saved;
};

class BoosterPicks : public BoosterShop, public testing::WithParamInterface<PickRow> {};

TEST_P(BoosterPicks, PicksReplaceTheFirstSavedSlotsInOrderOnClosing) {
    OpenWithStock();
    ClearSlots();
    for (int kind : GetParam().picks) Pick(kind);
    // Reads the record in memory, which must still hold the old selection although the slots have
    // changed.
    EXPECT_EQ(Record().selectedBoosterList, (std::vector<int>{7, 2, 5}));  // only closing saves
    Close();
    EXPECT_EQ(SavedSelection(), GetParam().saved);
}

// Fewer than three picks overwrite only the front of {7, 2, 5}: {9, 3} leaves the 5 in place. A
// single 2 gives {2, 2, 5}, the same doubled save that SavedSlots opens with two slots filled.
INSTANTIATE_TEST_SUITE_P(Choices, BoosterPicks,
                         testing::Values(PickRow{{0}, {0, 2, 5}}, PickRow{{9, 3}, {9, 3, 5}},
                                         PickRow{{2}, {2, 2, 5}}, PickRow{{4, 8, 11}, {4, 8, 11}}));

TEST_F(BoosterShop, AFourthPickReplacesTheThirdWhoseButtonComesBack) {
    OpenWithStock();
    ClearSlots();
    for (int kind : {0, 1, 3}) Pick(kind);
    EXPECT_FALSE(Shown(Grid(3)));
    EXPECT_EQ(ShownSlotPictures(), (std::vector<int>{0, 1, 3}));
    Pick(4);
    // Slots 0 and 1 keep their kinds; only the last one changes hands, and kind 3 returns to the
    // grid.
    EXPECT_EQ(Picks(), (std::vector<int>{0, 1, 4}));
    EXPECT_TRUE(Shown(Grid(3)));
    EXPECT_FALSE(Shown(Grid(4)));
    // Each picture sits on its slot.
    EXPECT_EQ(Object("SlotPicture4")->transform().position(), Object("BoosterSlot2")->transform().position());
    EXPECT_EQ(TextOf("BoosterSlot2Quantity"), "1");
}

// Follows {0, 1, 3} through a save and a reopening. Removing kind 0 leaves {1, 3}, which
// overwrites the first two saved entries while the third stays 3, hence {1, 3, 3}.
TEST_F(BoosterShop, RemovingAPickAfterReopeningMovesTheRestForwardAndKeepsTheThirdSavedEntry) {
    OpenWithStock();
    ClearSlots();
    for (int kind : {0, 1, 3}) Pick(kind);
    Close();
    EXPECT_EQ(SavedSelection(), (std::vector<int>{0, 1, 3}));
    Tap("OpenBoosterShopButton");
    EXPECT_EQ(ShownSlotPictures(), (std::vector<int>{0, 1, 3}));
    Tap("BoosterSlot0");
    EXPECT_EQ(Picks(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(Shown(Grid(0)));
    // With two picks left the third slot must lose its number too, not just its picture.
    EXPECT_EQ(TextOf("BoosterSlot2Quantity"), "");
    Tap("BoosterSlot2");  // empty: nothing changes
    EXPECT_EQ(Picks(), (std::vector<int>{1, 3}));
    Close();
    EXPECT_EQ(SavedSelection(), (std::vector<int>{1, 3, 3}));
}

TEST_F(BoosterShop, AKindWithoutStockIsWonByAnAdvertisementAndThenPicksWithItsNewStock) {
    OpenMenu();
    // A rewarded advertisement has to be ready before the tap below; StartAds waits for one.
    StartAds();
    Tap("OpenBoosterShopButton");
    ASSERT_TRUE(Shown(Grid(0) + "Ads"));
    // With no stock, the same tap that would pick a kind asks for an advertisement instead.
    Tap(Grid(0));
    EXPECT_EQ(game::AdsPosition::positionRewarded, "GetBoosterByAds_BoosterShop: index 0");
    WatchAd();
    // Unlike a pick, the won booster is in the save file while the shop is still open.
    EXPECT_EQ(SavedFile()["boosterInventory_Amount"][0], 1);
    EXPECT_TRUE(Shown(Grid(0) + "Colour"));
    EXPECT_FALSE(Shown(Grid(0) + "Ads"));
    EXPECT_EQ(TextOf("BoosterButton0QuantityLabel"), "1");
    EXPECT_FALSE(sdk().modal());

    Pick(0);  // the slots are full with the saved kinds: it takes the third
    EXPECT_EQ(Picks(), (std::vector<int>{7, 2, 0}));
    EXPECT_EQ(TextOf("BoosterSlot2Quantity"), "1");
}

// The second way to win stock: the position text differs from the grid's, so the two requests can
// be told apart, but the saved amount and the grid button must change in the same way.
TEST_F(BoosterShop, TheInfoPanelNamesTheKindAndItsAdvertisementAddsOneOfIt) {
    OpenMenu();
    StartAds();
    Tap("OpenBoosterShopButton");
    Tap("BoosterButton4Info");
    ASSERT_TRUE(Shown("BoosterInfoPanel"));
    EXPECT_EQ(TextOf("BoosterInfoName"), "Bazooka");
    EXPECT_TRUE(Shown("InfoBoosterBazooka"));
    EXPECT_FALSE(Shown("InfoBoosterShield"));
    // Gives the model time to grow to its full scale of 2 before it is measured.
    harness.Seconds(1.4);
    EXPECT_NEAR(Object("InfoBoosterBazooka")->transform().localScale().x, 2.0f, 1e-4);

    Tap("BoosterInfoAdsButton");
    EXPECT_EQ(game::AdsPosition::positionRewarded, "GetBoosterByAds_InfoPannel: index 4");
    WatchAd();
    EXPECT_EQ(SavedFile()["boosterInventory_Amount"][4], 1);
    EXPECT_TRUE(Shown(Grid(4) + "Colour"));
    Tap("CloseBoosterInfoButton");
    EXPECT_FALSE(Shown("BoosterInfoPanel"));
}

}  // namespace
}  // namespace test
