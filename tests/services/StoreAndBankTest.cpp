// Store purchases through the menu's bank as the player taps it: each product's price and title,
// refused presses, money packs, ad removal, and the bank panel's entrance and ad-removal offer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/app/App.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalStore.h"
#include "platform/storage/File.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/ButtonInAppPurchase.h"
#include "services/IAPManager.h"
#include "services/MobileAdsManager.h"
#include "services/ServicesFixture.h"
#include "ui/menu/AdsRemoveSystem.h"
#include "ui/menu/BankController.h"

namespace test {
namespace {

using game::ButtonInAppPurchase;
using game::EventManagerMenuScene;
using game::IAPManager;
using game::MenuSceneEvent;
using testing::Contains;

// Plays the bank against the simulated store on the harness's manual clock. A test scripts the
// store first, because loading the menu starts it, then calls EnterMenu and OpenBank, presses
// buttons and steps time until the purchase sheet has answered. Results are read in three places:
// the live save object, the save file, and the log of SDK calls, which tells a refused press from
// one that reached the store.
class StoreAndBank : public ServicesTest {
protected:
    // The menu as a player enters it: the bootstrap starts the store with the bank's catalogue and
    // covers the menu until the ads have started.
    void EnterMenu() {
        harness.LoadScene("Menu Scene");
        harness.Seconds(5.5);
    }
    /// Taps the object where the player would; fails when something covers it.
    void Tap(const std::string& name) {
        // A null result means the tap did not land on the object. The check is non-fatal, so the
        // frame still runs and later checks report as well.
        EXPECT_NE(harness.engine().System<engine::UiSystem>().TapObject(name), nullptr) << name;
        harness.Frame();
    }
    // Gives null when no button sells the product. PriceOf and Buy use the result at once, so call
    // them only in a scene whose bank lists that id.
    ButtonInAppPurchase* BuyButton(const std::string& productId) {
        for (ButtonInAppPurchase* b : harness.engine().FindAll<ButtonInAppPurchase>())
            if (b->productId == productId) return b;
        return nullptr;
    }
    std::string PriceOf(const std::string& productId) { return BuyButton(productId)->priceText->text; }
    // Reads the file, not the live object. SavePath first waits for the background writes, so a
    // purchase seen here has really been saved.
    game::GunSaveClass SavedRecord() {
        return game::GunSaveClass::FromJson(*engine::ParseJson(*engine::ReadFile(process.SavePath())));
    }
    void Buy(const std::string& productId) {
        // Taps go by object name, which differs from the product id: the button for pack_1 is the
        // object BuyPack1.
        Tap(BuyButton(productId)->object().name());
        harness.Seconds(1.0);  // the purchase sheet answers by itself
    }
    // Counts requests that reached the store, not successful purchases: a pending one counts, a
    // press refused earlier does not.
    std::size_t Purchases() { return sdk.calls().Count("store", "InitiatePurchase"); }
    bool MediationBannerShown() {
        const auto* banner = sdk.localAdMediation().banner(sdk.settings().mediationBannerUnit);
        // A banner that was never created counts as not shown.
        return banner && banner->visible;
    }
    /// Opens the bank from its button; the offers can be pressed once they have grown in.
    engine::SceneObject* OpenBank(bool waitForTheEntrance = true) {
        Tap("BankOpenButton");
        // The groups grow in one after another, the first in 0.5 s and the second in 1 s; by 1.6 s
        // the third is at full size too.
        if (waitForTheEntrance) harness.Seconds(1.6);
        return harness.Find("Bank");
    }
};

TEST_F(StoreAndBank, BeforeTheStoreIsReadyTheButtonsAreOffAndShowThePricesOnceItIs) {
    // The delay outlasts the first checks: entering takes 5.5 s and opening about 1.6 s, so the
    // store is still starting at about 7.1 s. The 25 s wait below then carries the clock past 30
    // s.
    sdk.script().store.initDelay = engine::SdkDelay{30};
    EnterMenu();
    OpenBank();
    harness.Frame();
    EXPECT_EQ(PriceOf("pack_1"), "Unavailable");
    EXPECT_FALSE(BuyButton("pack_1")->GetComponent<engine::Button>()->interactable);
    BuyButton("pack_1")->OnClicked();  // only code can press it now
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Error), Contains("Purchasing is not initialized"));
    EXPECT_EQ(Purchases(), 0u);
    harness.Seconds(25);  // the store comes up while the bank is open
    // The bank is not reopened in between, so a button already on screen has to pick up the price
    // by itself.
    EXPECT_EQ(PriceOf("pack_1"), "$1.99");
    Buy("pack_1");
    EXPECT_EQ(Purchases(), 1u);
}

struct StoreDownCase {
    const char* name;
    const char* initFailure;
    bool offline;
};

// Takes the parameter through WithParamInterface because StoreAndBank already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class StoreDown : public StoreAndBank, public testing::WithParamInterface<StoreDownCase> {};

TEST_P(StoreDown, ShowsEveryPriceAsUnavailableWithTheButtonsOff) {
    const StoreDownCase c = GetParam();
    // Both the failure and the lost connection must be in place before EnterMenu, which is where
    // the store starts.
    sdk.script().store.initFailure = c.initFailure;
    if (c.offline) engine::App::SetInternetReachable(false);
    EnterMenu();
    OpenBank();
    for (const char* id : {"pack_1", "pack_2", "pack_3", "remove_ads"}) {
        EXPECT_EQ(PriceOf(id), "Unavailable") << id;
        EXPECT_FALSE(BuyButton(id)->GetComponent<engine::Button>()->interactable) << id;
    }
    EXPECT_EQ(Purchases(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, StoreDown,
                         testing::Values(StoreDownCase{"BillingOff", "PurchasingUnavailable", false},
                                         StoreDownCase{"NoProducts", "NoProductsAvailable", false},
                                         StoreDownCase{"Offline", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreAndBank, APendingPurchaseLeavesTheBankUsableAndIsCreditedOnceApproved) {
    // The pending answer applies to pack_2 alone, so pack_1 can complete while pack_2 still waits.
    sdk.script().store.purchaseByProduct["pack_2"] = "pending";
    EnterMenu();
    OpenBank();
    const int before = game::SaveAndLoad::instance()->gunSaveClass.currentMoney;
    Buy("pack_2");
    EXPECT_EQ(game::SaveAndLoad::instance()->gunSaveClass.currentMoney, before);
    Buy("pack_1");
    EXPECT_EQ(Purchases(), 2u);
    EXPECT_EQ(game::SaveAndLoad::instance()->gunSaveClass.currentMoney, before + 20000);
    // Approval comes after the other purchase was credited. With 20000 already added, the file
    // must end at 70000 above the start: a lost credit would leave 20000, a double one 120000.
    sdk.localStore().ResolvePendingPurchase("pack_2", true);
    harness.Frames(2);
    EXPECT_EQ(SavedRecord().currentMoney, before + 20000 + 50000);
}

TEST_F(StoreAndBank, AnAdRemovalApprovedWithNoBankOpenStillRemovesTheAds) {
    sdk.script().store.purchaseByProduct["remove_ads"] = "pending";
    EnterMenu();
    OpenBank();
    Buy("remove_ads");
    // Fatal, because a flag already set here would let the later check pass without the approval
    // doing anything.
    ASSERT_FALSE(SavedRecord().removeAds);
    // Replacing the menu destroys the bank and its buttons, so the approval has to be handled by
    // something that outlives them.
    harness.LoadScene("Main Play Scene");  // no bank in this scene
    harness.Frame();
    sdk.localStore().ResolvePendingPurchase("remove_ads", true);
    harness.Frames(2);
    EXPECT_TRUE(SavedRecord().removeAds);
    EXPECT_FALSE(MediationBannerShown());
    EXPECT_TRUE(game::MobileAdsManager::Instance()->removedAds);
}

TEST_F(StoreAndBank, AnOwnedAdRemovalTheStoreRestoresAtStartRemovesTheAdsOfAFreshSave) {
    // Ownership is scripted before the store starts, and the test never opens the bank or buys, so
    // the flag can only come from the restore.
    sdk.script().store.owned = {"remove_ads"};  // bought before, the save lost since
    EnterMenu();
    EXPECT_TRUE(SavedRecord().removeAds);
    EXPECT_FALSE(MediationBannerShown());
}

TEST_F(StoreAndBank, EachProductShowsItsOwnPriceAndItsSheetItsOwnTitle) {
    struct Row {
        const char* productId;
        const char* price;
        const char* title;
    };
    EnterMenu();
    OpenBank();
    for (const Row& row :
         {Row{"pack_1", "$1.99", "Stack of 20000 coins"}, Row{"pack_2", "$4.99", "Bag of 50000 coins"},
          Row{"pack_3", "$9.99", "Chest of 150000 coins"}, Row{"remove_ads", "$2.99", "No more ads"}}) {
        EXPECT_EQ(PriceOf(row.productId), row.price);
        EXPECT_TRUE(BuyButton(row.productId)->priceUpdated);
        Tap(BuyButton(row.productId)->object().name());
        // Waits up to ten frames for the sheet and stops at the first one that has it, before it
        // answers itself.
        for (int i = 0; i < 10 && !sdk.modal(); ++i) harness.Frame();
        // Fatal, since the next lines dereference the sheet.
        ASSERT_TRUE(sdk.modal()) << row.productId;
        EXPECT_EQ(sdk.modal()->title, row.title);
        EXPECT_EQ(sdk.modal()->price, row.price);
        // Lets this sheet close; otherwise it would cover the next product's button and that tap
        // would fail.
        harness.Seconds(1.0);
    }
}

TEST_F(StoreAndBank, ASecondPressWhileAPurchaseRunsIsRefused) {
    EnterMenu();
    OpenBank();
    // Tap and not Buy: Buy's one-second wait would let the purchase finish before the second
    // press.
    Tap("BuyPack1");
    BuyButton("pack_2")->OnClicked();  // the sheet covers the bank: only code can press again
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Info), Contains("Please wait, purchase in progress"));
    EXPECT_EQ(Purchases(), 1u);
    harness.Seconds(1.0);
    // The flag must drop once the sheet has answered, or every later purchase would be refused.
    EXPECT_FALSE(IAPManager::Instance().m_PurchaseInProgress);
}

TEST_F(StoreAndBank, BuyingAMoneyPackCreditsItOnceSavesAndRefreshesTheMoneyLabels) {
    EnterMenu();
    OpenBank();
    const int before = game::SaveAndLoad::instance()->gunSaveClass.currentMoney;
    // The counter runs from the start of the process, so the test compares against its value
    // before the purchase.
    const int raised = EventManagerMenuScene::RaisedCount(MenuSceneEvent::onMoneyChange);
    Buy("pack_2");
    EXPECT_EQ(game::SaveAndLoad::instance()->gunSaveClass.currentMoney, before + 50000);
    EXPECT_EQ(SavedRecord().currentMoney, before + 50000);
    EXPECT_EQ(EventManagerMenuScene::RaisedCount(MenuSceneEvent::onMoneyChange), raised + 1);
}

TEST_F(StoreAndBank, BuyingTheAdRemovalStoresItHidesTheBannerAndGivesNoMoney) {
    EnterMenu();  // the loading cover has let the banner show
    OpenBank();
    const std::string& banner = sdk.settings().mediationBannerUnit;
    // Without a visible banner beforehand, finding it hidden afterwards would prove nothing.
    ASSERT_TRUE(sdk.localAdMediation().banner(banner)->visible);
    const int before = game::SaveAndLoad::instance()->gunSaveClass.currentMoney;
    const int raised = EventManagerMenuScene::RaisedCount(MenuSceneEvent::onMoneyChange);
    Buy("remove_ads");
    EXPECT_EQ(sdk.calls().Count("adMediation", "ShowAd.appOpen"), 0u)
        << "the sheet's end is no return to the app";
    EXPECT_TRUE(SavedRecord().removeAds);
    EXPECT_FALSE(sdk.localAdMediation().banner(banner)->visible);
    EXPECT_EQ(game::SaveAndLoad::instance()->gunSaveClass.currentMoney, before);
    // The money event is raised once here too, although the amount stays the same.
    EXPECT_EQ(EventManagerMenuScene::RaisedCount(MenuSceneEvent::onMoneyChange), raised + 1);
    // The offer stays for this visit and is gone from the first frame of the next one.
    EXPECT_TRUE(harness.Find("NoAdsOffer")->activeSelf());
    harness.LoadScene("Menu Scene");
    harness.Frame();
    EXPECT_FALSE(harness.Find("NoAdsOffer")->activeSelf());
}

TEST_F(StoreAndBank, AButtonForAnUnknownProductShowsTheDefaultPriceAndOnlyLogs) {
    EnterMenu();
    engine::SceneObject* object = harness.engine().CreateObject("odd");
    auto* label = object->AddComponent<engine::Text>();
    // The button is added while its object is inactive, so its product id and label are set before
    // activation makes it show a price.
    object->SetActive(false);
    auto* button = object->AddComponent<ButtonInAppPurchase>();
    button->productId = "pack_9";
    button->priceText = label;
    object->SetActive(true);
    // No frame has run since activation, so the label is filled in during SetActive itself.
    EXPECT_EQ(label->text, "$0.99");
    button->OnClicked();
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Error), Contains("No product has id pack_9"));
    EXPECT_EQ(Purchases(), 0u);
}

TEST_F(StoreAndBank, OpeningTheBankTwiceRestartsTheStaggeredEntrance) {
    EnterMenu();
    engine::SceneObject* panel = OpenBank(/*waitForTheEntrance=*/false);
    ASSERT_TRUE(panel->activeSelf());
    auto* bank = harness.engine().Find<game::BankController>();
    engine::SceneObject* groups[] = {harness.Find("packGroup_01"), harness.Find("packGroup_02"),
                                     harness.Find("packGroup_03")};
    // Stops mid-entrance: at 0.75 s the first group is done, the second is still growing and the
    // third is further behind.
    harness.Seconds(0.75);
    EXPECT_FLOAT_EQ(groups[0]->transform().localScale().x, 1.0f);  // 0.5 s
    EXPECT_LT(groups[1]->transform().localScale().x, 1.0f);        // 1 s
    EXPECT_LT(groups[2]->transform().localScale().x, groups[1]->transform().localScale().x);
    bank->OpenBankPanel();  // its buttons are hidden while it is open
    // Checked with no frame in between, so reopening must reset the scales at once, including that
    // of the finished first group.
    for (engine::SceneObject* g : groups) EXPECT_EQ(g->transform().localScale(), engine::Vec3(0));
    harness.Seconds(1.6);
    for (engine::SceneObject* g : groups) EXPECT_FLOAT_EQ(g->transform().localScale().x, 1.0f);
    Tap("BankCloseButton");
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace test
