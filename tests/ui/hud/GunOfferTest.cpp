// The play scene's gun offer, opened from the lose card as a player opens it: which guns the two slots
// offer, the money gate, what a purchase saves for the next level, and that nothing is sold twice or
// below zero.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/PlayerGunSetUp.h"
#include "support/GameHarness.h"
#include "ui/hud/GunShopControllerMainPlayScene.h"

using engine::SceneObject;

namespace {

// Plays a lost level up to the gun offer and checks what its two slots show, sell and save. Open
// prepares money and unlocked guns in the menu's save record, then OpenFromTheLoseCard enters the
// play scene, triggers the loss and taps through to the offer. The order matters, because the
// slots are filled from the record when the offer is shown. Tests then buy through the slot
// buttons, or call the offer directly, and read the record, the saved file or the next level.
class GunOffer : public testing::Test {
protected:
    /// A level entered from the menu with `money` and guns 0..unlockedUpTo unlocked, lost, and the
    /// offer opened from the lose card.
    void Open(int money, int unlockedUpTo = 0) {
        engine::Time::ResetTimeScale();
        harness.LoadScene("Menu Scene");
        record = &game::SaveAndLoad::instance()->gunSaveClass;
        record->currentMoney = money;
        // Every flag is written, so guns above the limit are locked even if the save had them
        // open. With unlockedUpTo 3, guns 0 to 3 are open and 4 is the first one for sale.
        for (int i = 0; i < static_cast<int>(record->guns.size()); ++i)
            record->guns[i].unlocked = i <= unlockedUpTo;
        OpenFromTheLoseCard();
    }
    // Kept apart from Open so that a test can reach the offer without visiting the menu, and so
    // without a save object.
    void OpenFromTheLoseCard() {
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Frame();
        panel = harness.Find("GunOffer");
        offer = harness.Find("GunOfferPanel")->GetComponent<game::GunShopControllerMainPlayScene>();
        ASSERT_FALSE(panel->activeInHierarchy()) << "the offer waits for the player";
        game::EventManager::TriggerEvent(game::PlaySceneEvent::onPlayerLose);
        // Lets the delay between the loss and a usable lose card run out before the tap.
        harness.Seconds(4.1);
        // The tap goes through the interface system and not straight to the button, so the
        // comparison fails if another button, or none, receives it.
        ASSERT_EQ(harness.engine().System<engine::UiSystem>().TapObject("GunOfferButton"),
                  harness.Find("GunOfferButton")->GetComponent<engine::Button>());
        harness.Frame();
        ASSERT_TRUE(panel->activeInHierarchy());
    }
    std::string Price(int slot) const {
        return harness.Find("Slot" + std::to_string(slot) + "Price")->GetComponent<engine::Text>()->text;
    }
    engine::Button* Buy(int slot) const {
        return harness.Find("Slot" + std::to_string(slot) + "Buy")->GetComponent<engine::Button>();
    }
    // Looks at the object's own flag only; a hidden parent does not make this false.
    bool Shown(const std::string& name) const { return harness.Find(name)->activeSelf(); }
    engine::Json SavedFile() const {
        return engine::ParseJson(engine::ReadFile(process.SavePath()).value_or("")).value_or(engine::Json());
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::GunSaveClass* record = nullptr;
    SceneObject* panel = nullptr;
    game::GunShopControllerMainPlayScene* offer = nullptr;
};

TEST_F(GunOffer, AFreshSaveOffersGunsOneAndTwoAtTheirScenePrices) {
    Open(5000);
    EXPECT_EQ(offer->gun1_index_Temp, 1);
    EXPECT_EQ(offer->gun2_index_Temp, 2);
    EXPECT_EQ(Price(1), "300");
    EXPECT_EQ(Price(2), "600");
    EXPECT_TRUE(Shown("Slot1Gun1"));
    EXPECT_TRUE(Shown("Slot2Gun2"));
    EXPECT_FALSE(Shown("Slot1Gun2"));
    EXPECT_TRUE(Buy(1)->interactable);
    EXPECT_TRUE(Buy(2)->interactable);
}

// With guns 0 to 3 open, the slots take 4 and 5. Gun numbers come from what is still locked and
// not from the slot's position.
TEST_F(GunOffer, SlotsSkipUnlockedGunsAndTheSecondHoldsTheSecondLockedOne) {
    Open(5000, 3);
    EXPECT_EQ(offer->gun1_index_Temp, 4);
    EXPECT_EQ(offer->gun2_index_Temp, 5);
    EXPECT_EQ(Price(1), "1200");
}

// 1000 less the price of 300 leaves 700. The file is checked and not just the record, since the
// purchase has to survive into the next level.
TEST_F(GunOffer, TappingBuyUnlocksEquipsAndSavesTheGunAndTheNextLevelCarriesIt) {
    Open(1000);
    engine::UiSystem& ui = harness.engine().System<engine::UiSystem>();
    EXPECT_EQ(ui.TapObject("Slot1Buy"), Buy(1));
    harness.Frame();
    const engine::Json saved = SavedFile();
    EXPECT_EQ(saved["currentMoney"], 700);
    EXPECT_TRUE(saved["guns"][1]["unlocked"].get<bool>());
    EXPECT_EQ(saved["currentGunEquipped"], 1);
    EXPECT_EQ(saved["original_GunEquipped_Index"], 1);
    EXPECT_FALSE(Shown("Slot1Buy"));
    EXPECT_TRUE(Shown("Slot1Owned"));

    EXPECT_EQ(ui.TapObject("GunOfferClose"), harness.Find("GunOfferClose")->GetComponent<engine::Button>());
    EXPECT_FALSE(panel->activeSelf());
    harness.LoadScene("Main Play Scene");
    harness.Frames(2);
    EXPECT_EQ(game::PlayerGunSetUp::instance()->currentGunEquipped, 1);
}

// The slot fields say whether each buy button is enabled on opening; slot2AfterSlot1 is read only
// when the first slot can be bought.
struct MoneyGate {
    const char* name;
    int money;
    bool slot1;
    bool slot2;
    bool slot2AfterSlot1;
};

class OfferMoney : public GunOffer, public testing::WithParamInterface<MoneyGate> {};

TEST_P(OfferMoney, EachButtonIsEnabledOnlyWhileTheMoneyCoversItsPrice) {
    const MoneyGate c = GetParam();
    Open(c.money);
    EXPECT_EQ(Buy(1)->interactable, c.slot1);
    EXPECT_EQ(Buy(2)->interactable, c.slot2);
    // Without enough money for the first slot there is no purchase to follow up.
    if (!c.slot1) return;
    Buy(1)->Click();
    EXPECT_EQ(Buy(2)->interactable, c.slot2AfterSlot1);
}

// The prices are 300 and 600. With 800 either gun is affordable alone, but 800 - 300 = 500 no
// longer covers the second; with 900 exactly 600 remains, and an exact match is enough.
INSTANTIATE_TEST_SUITE_P(Gate, OfferMoney,
                         testing::Values(MoneyGate{"Broke", 299, false, false, false},
                                         MoneyGate{"ExactlyOne", 300, true, false, false},
                                         MoneyGate{"NotEnoughAfterwards", 800, true, true, false},
                                         MoneyGate{"ExactlyBoth", 900, true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunOffer, BuyingTheSecondSlotAfterTheFirstEquipsItAndSwapsTheBoughtPictures) {
    Open(5000);
    Buy(1)->Click();
    Buy(2)->Click();
    EXPECT_EQ(record->currentGunEquipped, 2);
    EXPECT_EQ(record->original_GunEquipped_Index, 2);
    EXPECT_EQ(record->currentMoney, 5000 - 300 - 600);
    EXPECT_TRUE(Shown("Slot2Owned"));
    // Only the latest purchase keeps its bought picture, although the first gun stays unlocked.
    EXPECT_FALSE(Shown("Slot1Owned"));
    Buy(1)->Click();  // a bought slot stays bought
    EXPECT_EQ(record->currentMoney, 4100);
}

TEST_F(GunOffer, APurchaseNeverLeavesTheMoneyNegative) {
    Open(100);
    // Calls the purchase directly, past the button that 100 would leave disabled. The price of 600
    // takes the money to zero and not to -500, and the gun is still handed over.
    offer->BuyGun2(2);
    EXPECT_EQ(record->currentMoney, 0);
    EXPECT_TRUE(record->guns[2].unlocked);
}

// Guns 0 to 6 are open, so only gun 7 is left. Money is plentiful, which means the second button
// is disabled for lack of a gun, and buying the first must not enable it.
TEST_F(GunOffer, WithOneLockedGunOnlyTheFirstSlotIsOfferedAndTheEmptyOneStaysDisabled) {
    Open(5000, 6);
    EXPECT_EQ(offer->gun1_index_Temp, 7);
    EXPECT_EQ(Price(2), "?");
    EXPECT_FALSE(Buy(2)->interactable);
    Buy(1)->Click();
    EXPECT_FALSE(Buy(2)->interactable);
}

TEST_F(GunOffer, ShownAgainAfterEveryGunWasUnlockedElsewhereItSellsNothing) {
    Open(5000);
    // Hiding and showing the panel makes it choose its guns again, so guns unlocked in between
    // drop out of the slots.
    panel->SetActive(false);
    for (game::GunUserData& gun : record->guns) gun.unlocked = true;
    panel->SetActive(true);
    EXPECT_EQ(Price(1), "?");
    EXPECT_EQ(Price(2), "?");
    EXPECT_FALSE(Buy(1)->interactable);
    // Clicks on both empty slots must leave the money untouched.
    Buy(1)->Click();
    Buy(2)->Click();
    EXPECT_EQ(record->currentMoney, 5000);
}

TEST_F(GunOffer, TheCloseButtonHidesThePanel) {
    Open(0);
    harness.Find("GunOfferClose")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(panel->activeSelf());
}

// The menu is never loaded here, so record stays null and must not be used. The gun index keeps
// its initial 0, and a click on the unwired button leaves the purchase flag false.
TEST_F(GunOffer, WithoutASaveObjectItFillsNothingAndWiresNothing) {
    OpenFromTheLoseCard();
    EXPECT_EQ(offer->gun1_index_Temp, 0);
    Buy(1)->Click();
    EXPECT_FALSE(offer->hasBuyGun1);
}

}  // namespace
