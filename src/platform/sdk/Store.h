// StoreSdk: online-services start-up and in-app purchases (catalogue, prices, purchases, listener).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AsyncOp.h"

namespace engine {

enum class ProductType { Consumable, NonConsumable };
enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
/// The listener's answer to a purchase: finished, or held for a later ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::string localizedTitle;
    std::string localizedPriceString;
    bool availableToPurchase = true;
    bool hasReceipt = false;
    std::string transactionId;
};

/// The store's controller, handed over when initialisation succeeds.
class StoreController {
public:
    virtual ~StoreController() = default;
    virtual const std::vector<Product>& products() const = 0;
    virtual std::optional<Product> FindProduct(const std::string& id) const = 0;
    /// Starts a purchase; the listener hears its end (or nothing, while it stays pending).
    virtual void InitiatePurchase(const std::string& id) = 0;
    /// Finishes a purchase the listener answered with Pending.
    virtual void ConfirmPendingPurchase(const std::string& id) = 0;
};

/// The store's listener; every call comes on the main loop.
struct StoreListener {
    std::function<void(StoreController&)> onInitialized;
    std::function<void(StoreInitFailure, const std::optional<std::string>& message)> onInitializeFailed;
    std::function<PurchaseProcessingResult(const Product&)> processPurchase;
    std::function<void(const Product&, PurchaseFailureReason)> onPurchaseFailed;
    /// The sheet closed with the purchase awaiting approval (a parent, a slow payment): it is not
    /// failed, and processPurchase hears it once the store approves it.
    std::function<void(const Product&)> onPurchaseDeferred;
};

const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

class StoreSdk {
public:
    virtual ~StoreSdk() = default;
    /// Starts the online services; faults (Get throws) when the start-up fails.
    virtual AsyncOp<Unit> InitializeServices(const std::string& environment) = 0;
    /// Initialises purchasing with the catalogue; the listener hears the outcome.
    virtual void Initialize(StoreListener listener, std::vector<ProductDefinition> products) = 0;
};

}  // namespace engine
