// The store: online-services start-up, initialisation outcomes, purchases and the purchase sheet.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/sdk/LocalStore.h"
#include "platform/sdk/Store.h"

namespace test {
namespace {

using engine::ModalChoice;
using engine::Product;
using engine::ProductType;
using engine::PurchaseFailureReason;

// Listener callbacks append to these fields, and the tests compare them with what the script
// should produce. The usual order is to set the script, call Initialize, start purchases through
// the controller, run frames and read the lists.
class StoreTest : public SdkTest {
protected:
    engine::StoreSdk& store = sdk.store();
    // Stays null until initialisation succeeds, so tests that expect a failure must not use it.
    engine::StoreController* controller = nullptr;
    std::vector<std::string> purchased;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    std::vector<engine::StoreInitFailure> initFailures;
    // The listener reads this when a purchase is delivered, so a test can change the answer
    // between two deliveries.
    engine::PurchaseProcessingResult answer = engine::PurchaseProcessingResult::Complete;

    // May be called more than once in a test. The lists are not cleared, so results from both runs
    // add up, and 0.6 s is run here so that the outcome is known on return.
    void Initialize() {
        engine::StoreListener listener;
        listener.onInitialized = [this](engine::StoreController& c) { controller = &c; };
        listener.onInitializeFailed = [this](engine::StoreInitFailure r, const std::optional<std::string>&) {
            initFailures.push_back(r);
        };
        listener.processPurchase = [this](const Product& p) {
            purchased.push_back(p.definition.id);
            return answer;
        };
        listener.onPurchaseFailed = [this](const Product& p, PurchaseFailureReason r) {
            failed.emplace_back(p.definition.id, r);
        };
        store.Initialize(listener, {{"pack_1", ProductType::Consumable},
                                    {"pack_2", ProductType::Consumable},
                                    {"pack_3", ProductType::Consumable},
                                    {"remove_ads", ProductType::NonConsumable}});
        harness.Seconds(0.6);
    }
};

// The first call completes even though the switch is set before it ends, so the outcome is chosen
// at the time of the call.
TEST_F(StoreTest, OnlineServicesStartUpCanFault) {
    auto ok = store.InitializeServices("production");
    sdk.script().store.servicesThrow = true;
    auto broken = store.InitializeServices("production");
    harness.Seconds(0.3);
    EXPECT_TRUE(ok.completed());
    EXPECT_THROW(broken.Get(), engine::AsyncOpError);
}

// A price given in the settings applies to its own product; pack_1 has none and falls back to
// "$0.99". Looking up an unknown id gives an empty result.
TEST_F(StoreTest, CatalogueCarriesLocalizedPrices) {
    engine::SdkSettings settings;
    settings.prices["pack_2"] = "$4.99";
    sdk.SetSettings(settings);
    Initialize();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->products().size(), 4u);
    EXPECT_EQ(controller->FindProduct("pack_2")->localizedPriceString, "$4.99");
    EXPECT_EQ(controller->FindProduct("pack_1")->localizedPriceString, "$0.99");
    EXPECT_FALSE(controller->FindProduct("nothing"));
}

class StoreInitFailures : public StoreTest, public ::testing::WithParamInterface<std::string> {};

// A failed start calls onInitializeFailed exactly once and hands out no controller.
TEST_P(StoreInitFailures, InitialisationFailsWithTheScriptedReason) {
    sdk.script().store.initFailure = GetParam();
    Initialize();
    EXPECT_EQ(controller, nullptr);
    ASSERT_EQ(initFailures.size(), 1u);
    // Names other than the first two fall through to PurchasingUnavailable, so a new reason in the
    // list below needs a branch here too.
    const auto expected = GetParam() == "AppNotKnown" ? engine::StoreInitFailure::AppNotKnown
                          : GetParam() == "NoProductsAvailable"
                              ? engine::StoreInitFailure::NoProductsAvailable
                              : engine::StoreInitFailure::PurchasingUnavailable;
    EXPECT_EQ(initFailures[0], expected);
}

INSTANTIATE_TEST_SUITE_P(Reasons, StoreInitFailures,
                         ::testing::Values("PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"));

// Owned products are delivered through processPurchase without a new purchase. pack_1 is listed as
// owned as well but is consumable, so it is skipped.
TEST_F(StoreTest, AnOwnedNonConsumableIsDeliveredAgainAtInitialisation) {
    sdk.script().store.owned = {"remove_ads", "pack_1"};
    Initialize();
    harness.Frame();
    EXPECT_EQ(purchased, std::vector<std::string>{"remove_ads"}) << "consumables are never owned";
}

// A scripted outcome and the full contents expected in both listener lists. Two empty lists mean
// that the listener hears nothing.
struct PurchaseCase {
    std::string outcome;
    std::vector<std::string> purchased;
    std::vector<PurchaseFailureReason> failures;
};

class StorePurchases : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

// InitiatePurchase only queues the request. The next frame opens the sheet and pauses the
// application, and within a second the sheet closes by itself, the pause ends and the result is
// reported.
TEST_P(StorePurchases, TheListenerHearsEachOutcomeOnTheMainLoop) {
    sdk.script().store.purchase = GetParam().outcome;
    Initialize();
    controller->InitiatePurchase("pack_2");
    EXPECT_TRUE(purchased.empty());
    harness.Frame();
    // Asserted because the following lines dereference the modal.
    ASSERT_TRUE(sdk.modal());
    EXPECT_EQ(sdk.modal()->kind, engine::ModalKind::PurchaseSheet);
    EXPECT_EQ(sdk.modal()->price, "$0.99");
    EXPECT_TRUE(harness.engine().applicationPaused());
    harness.Seconds(1);
    EXPECT_FALSE(sdk.modal());
    EXPECT_FALSE(harness.engine().applicationPaused());
    EXPECT_EQ(purchased, GetParam().purchased);
    std::vector<PurchaseFailureReason> reasons;
    for (const auto& f : failed) reasons.push_back(f.second);
    EXPECT_EQ(reasons, GetParam().failures);
}

// In the "pending" row the sheet closes as usual, but neither a purchase nor a failure follows.
INSTANTIATE_TEST_SUITE_P(Outcomes, StorePurchases,
                         ::testing::Values(PurchaseCase{"success", {"pack_2"}, {}},
                                           PurchaseCase{
                                               "failure", {}, {PurchaseFailureReason::PaymentDeclined}},
                                           PurchaseCase{"cancel", {}, {PurchaseFailureReason::UserCancelled}},
                                           PurchaseCase{"pending", {}, {}}));

TEST_F(StoreTest, APendingPurchaseStaysUnreportedUntilResolved) {
    // The outcome set for a single product takes precedence over the general one.
    sdk.script().store.purchaseByProduct["pack_1"] = "pending";
    Initialize();
    controller->InitiatePurchase("pack_1");
    harness.Seconds(5);
    EXPECT_TRUE(purchased.empty());
    EXPECT_TRUE(failed.empty());
    // A second attempt while the first is unresolved is refused by the next frame, and the first
    // stays open to be resolved later.
    controller->InitiatePurchase("pack_1");
    harness.Frame();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].second, PurchaseFailureReason::ExistingPurchasePending);
    sdk.localStore().ResolvePendingPurchase("pack_1", true);
    harness.Frame();
    EXPECT_EQ(purchased, std::vector<std::string>{"pack_1"});
}

TEST_F(StoreTest, PurchasesWithoutInitialisationOrOfUnknownProductsFail) {
    sdk.script().store.initFailure = "PurchasingUnavailable";
    Initialize();
    // Goes through the local store because the failed start left controller null. The listener is
    // kept even so, and it receives the failure.
    sdk.localStore().InitiatePurchase("pack_1");
    harness.Frame();
    sdk.script().store.initFailure.clear();
    Initialize();
    controller->InitiatePurchase("pack_9");
    harness.Frame();
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].second, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_EQ(failed[1].second, PurchaseFailureReason::ProductUnavailable);
}

// Answering Pending keeps the purchase among the unconfirmed ones, and the next initialisation
// delivers it again. The same id therefore appears twice, so a handler that grants goods must cope
// with repeats.
TEST_F(StoreTest, APurchaseLeftUnconfirmedComesBackAtTheNextInitialisation) {
    Initialize();
    answer = engine::PurchaseProcessingResult::Pending;
    controller->InitiatePurchase("pack_3");
    harness.Seconds(1);
    EXPECT_EQ(sdk.localStore().unconfirmed().count("pack_3"), 1u);
    // Must change before the second Initialize, since the repeated delivery asks for the answer
    // again and only Complete clears the entry.
    answer = engine::PurchaseProcessingResult::Complete;
    Initialize();
    harness.Frame();
    EXPECT_EQ(purchased, (std::vector<std::string>{"pack_3", "pack_3"}));
    EXPECT_TRUE(sdk.localStore().unconfirmed().empty());
}

// In interactive mode the sheet does not close by itself: it is still open after 3 s, when a
// scripted one would be gone. Cancelling reports a failure but leaves the product free to be
// bought again.
TEST_F(StoreTest, TheInteractiveSheetWaitsForBuyOrCancel) {
    sdk.script().interactive = true;
    Initialize();
    controller->InitiatePurchase("remove_ads");
    harness.Seconds(3);
    ASSERT_TRUE(sdk.modal());
    EXPECT_TRUE(sdk.Choose(ModalChoice::Cancel));
    harness.Frame();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].second, PurchaseFailureReason::UserCancelled);
    controller->InitiatePurchase("remove_ads");
    harness.Frame();
    EXPECT_TRUE(sdk.Choose(ModalChoice::Buy));
    harness.Frame();
    EXPECT_EQ(purchased, std::vector<std::string>{"remove_ads"});
}

}  // namespace
}  // namespace test
