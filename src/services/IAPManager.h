// IAPManager: the process-wide store purchase manager: starts the online services and the store,
// starts purchases by product id and hands every completed purchase to its success callbacks.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/scene/Signal.h"
#include "platform/sdk/Store.h"

namespace game {

class IAPManager : public SingletonPure<IAPManager> {
public:
    /// Handed over when the store has initialised; it belongs to the store service.
    engine::StoreController* controller = nullptr;
    bool m_PurchaseInProgress = false;
    /// Called once per completed purchase: the bootstrap's grant first, then ad-removal buttons.
    engine::Signal<const engine::Product&> PurchasedSucceededEvent;
    std::function<void(const engine::Product&, engine::PurchaseFailureReason)> PurchasedFailedEvent;
    std::string removeAdsProductId;
    /// Raised when the store's controller arrives, so price labels can show the store's prices.
    engine::Signal<> StoreReady;

    /// Replaces the success callbacks with `succeeded` and starts the services, then the store with
    /// the products in order.
    void Initialize(std::vector<engine::ProductDefinition> products, std::string removeAdsId,
                    std::function<void(const engine::Product&)> succeeded);
    void PurchaseButtonClick(const std::string& productId);
    std::optional<engine::Product> GetProduct(const std::string& productID) const;

    // The store's listener.
    void OnInitialized(engine::StoreController& storeController);
    void OnInitializeFailed(engine::StoreInitFailure reason, const std::optional<std::string>& message);
    engine::PurchaseProcessingResult ProcessPurchase(const engine::Product& product);
    void OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason);
    void OnPurchaseDeferred(const engine::Product& product);

    /// Switches the advertisements off for good (both ad managers; the mediation one saves it).
    static void ApplyAdRemoval();

    /// Tests start each engine as a fresh process would: no store, no callbacks.
    static void ResetProcessState();
};

}  // namespace game
