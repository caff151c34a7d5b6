// LocalStore: online services and in-app purchases simulated in process, with a purchase sheet.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/sdk/SdkModal.h"
#include "platform/sdk/Store.h"

namespace engine {

class SdkSystem;

class LocalStore final : public StoreSdk, public StoreController {
public:
    explicit LocalStore(SdkSystem& sdk) : sdk_(sdk) {}

    AsyncOp<Unit> InitializeServices(const std::string& environment) override;
    void Initialize(StoreListener listener, std::vector<ProductDefinition> products) override;

    const std::vector<Product>& products() const override { return products_; }
    std::optional<Product> FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const std::string& id) override;

    bool initialized() const { return initialized_; }
    /// Purchases the store has not reported yet (the "pending" outcome).
    const std::set<std::string>& unreported() const { return unreported_; }
    /// Purchases the listener answered with Pending and has not confirmed.
    const std::set<std::string>& unconfirmed() const { return unconfirmed_; }
    /// Ends a pending purchase the way the store finally reports it.
    void ResolvePendingPurchase(const std::string& id, bool success);

private:
    std::string OutcomeFor(const std::string& id) const;
    void Deliver(const Product& product);
    void Fail(const Product& product, PurchaseFailureReason reason);
    void SheetClosed(const Product& product, ModalChoice choice);

    SdkSystem& sdk_;
    StoreListener listener_;
    std::vector<ProductDefinition> definitions_;
    std::vector<Product> products_;
    bool initialized_ = false;
    bool sheetOpen_ = false;
    int transactions_ = 0;
    std::set<std::string> owned_;
    std::set<std::string> unreported_;
    std::set<std::string> unconfirmed_;
};

}  // namespace engine
