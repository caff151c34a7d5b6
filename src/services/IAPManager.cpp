// IAPManager: store start-up, purchase requests and the listener answers.
#include "services/IAPManager.h"

#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"
#include "services/MediationAdsManager.h"
#include "services/MobileAdsManager.h"

namespace game {
namespace {

// Looked up through the current engine on each call and not cached, so a new engine gets its own
// store.
engine::StoreSdk& Store() {
    return engine::Engine::Current().System<engine::SdkSystem>().store();
}

}  // namespace

void IAPManager::Initialize(std::vector<engine::ProductDefinition> products, std::string removeAdsId,
                            std::function<void(const engine::Product&)> succeeded) {
    // Drops all earlier success callbacks, so a repeated Initialize does not grant a purchase
    // twice. Anything else that listens to this signal has to connect after this call.
    PurchasedSucceededEvent.Clear();
    if (succeeded) PurchasedSucceededEvent.Connect(nullptr, std::move(succeeded));
    removeAdsProductId = std::move(removeAdsId);
    // The store starts only once the services have answered, whether they succeeded or not; a
    // failure is just logged. The product list is moved into the callback because the parameter is
    // gone by the time it runs.
    Store()
        .InitializeServices("production")
        .Then([this, products = std::move(products)](const engine::AsyncOp<engine::Unit>& services) {
            if (services.status() != engine::AsyncStatus::Completed)
                engine::Log::Info("An error occurred during services initialization.");
            // The listener's lambdas hold a plain pointer to this manager, so the manager has to
            // outlive the store's use of them.
            engine::StoreListener listener;
            listener.onInitialized = [this](engine::StoreController& c) { OnInitialized(c); };
            listener.onInitializeFailed = [this](engine::StoreInitFailure reason,
                                                 const std::optional<std::string>& message) {
                OnInitializeFailed(reason, message);
            };
            listener.processPurchase = [this](const engine::Product& p) { return ProcessPurchase(p); };
            listener.onPurchaseFailed = [this](const engine::Product& p,
                                               engine::PurchaseFailureReason reason) {
                OnPurchaseFailed(p, reason);
            };
            listener.onPurchaseDeferred = [this](const engine::Product& p) { OnPurchaseDeferred(p); };
            Store().Initialize(std::move(listener), products);
        });
}

void IAPManager::OnInitialized(engine::StoreController& storeController) {
    engine::Log::Warning("Initializing IAP!");
    // Set before StoreReady is raised, because the buy buttons answer that signal by reading
    // controller; in the other order they would still show the store as unavailable.
    controller = &storeController;
    StoreReady.Emit();
}

// controller is not set on this path, so after a failed first start PurchaseButtonClick and
// GetProduct keep refusing requests.
void IAPManager::OnInitializeFailed(engine::StoreInitFailure reason,
                                    const std::optional<std::string>& message) {
    if (!message) return;
    engine::Log::Info("Billing failed to initialize!");
    switch (reason) {
        case engine::StoreInitFailure::PurchasingUnavailable:
            engine::Log::Info("Billing disabled!");
            break;
        case engine::StoreInitFailure::NoProductsAvailable:
            engine::Log::Info("No products available for purchase!");
            break;
        case engine::StoreInitFailure::AppNotKnown:
            engine::Log::Error("Is your App correctly uploaded on the relevant publisher console?");
            break;
    }
}

// Lets one purchase run at a time. A request made during another purchase, before the store is up
// or for an unknown id is logged and dropped, with no callback to the caller.
void IAPManager::PurchaseButtonClick(const std::string& productId) {
    if (m_PurchaseInProgress) {
        engine::Log::Info("Please wait, purchase in progress");
        return;
    }
    if (!controller) {
        engine::Log::Error("Purchasing is not initialized");
        return;
    }
    if (!controller->FindProduct(productId)) {
        engine::Log::Error("No product has id " + productId);
        return;
    }
    // Raised before the request, so that an answer arriving during the call can lower it again.
    // Set afterwards, it would stay true and block later purchases. ProcessPurchase,
    // OnPurchaseFailed and OnPurchaseDeferred lower it.
    m_PurchaseInProgress = true;
    controller->InitiatePurchase(productId);
}

// An empty result means either no store or no such product. A caller that must tell them apart
// tests controller first, as ButtonInAppPurchase does.
std::optional<engine::Product> IAPManager::GetProduct(const std::string& productID) const {
    if (!controller) {
        engine::Log::Warning("Purchasing is not initialized");
        return std::nullopt;
    }
    std::optional<engine::Product> product = controller->FindProduct(productID);
    if (!product) engine::Log::Warning("No product has id " + productID);
    return product;
}

engine::PurchaseProcessingResult IAPManager::ProcessPurchase(const engine::Product& product) {
    // Lowered before the callbacks, so one of them may start the next purchase.
    m_PurchaseInProgress = false;
    // Applied here, not by the bank's button: the store also delivers it with no bank open (an
    // approval that came late, the owned item at every start).
    if (!removeAdsProductId.empty() && product.definition.id == removeAdsProductId) ApplyAdRemoval();
    // The callbacks are raised before Complete is returned, so the grant comes before the store is
    // told that the purchase is finished.
    PurchasedSucceededEvent.Emit(product);
    return engine::PurchaseProcessingResult::Complete;
}

void IAPManager::OnPurchaseFailed(const engine::Product& product, engine::PurchaseFailureReason reason) {
    m_PurchaseInProgress = false;
    // This is a plain function, not a signal: it holds one handler at most and may be empty, hence
    // the test.
    if (PurchasedFailedEvent) PurchasedFailedEvent(product, reason);
}

void IAPManager::OnPurchaseDeferred(const engine::Product& product) {
    // The store holds it until approval; other purchases may go on meanwhile.
    m_PurchaseInProgress = false;
    engine::Log::Info("Purchase of " + product.definition.id + " awaits approval");
}

// Can be repeated for every delivery of the owned item: once the flag is set, the mediation
// manager returns early and does not save again.
void IAPManager::ApplyAdRemoval() {
    MediationAdsManager::Instance()->SetRemovedAds(true);
    if (MobileAdsManager::IsInstanceExisting()) MobileAdsManager::Instance()->SetRemovedAds(true);
}

void IAPManager::ResetProcessState() {
    IAPManager& manager = Instance();
    // The controller belongs to the store of the engine that is going away, so the pointer must
    // not be kept.
    manager.controller = nullptr;
    manager.m_PurchaseInProgress = false;
    manager.PurchasedSucceededEvent.Clear();
    manager.PurchasedFailedEvent = nullptr;
    // With an empty id ProcessPurchase treats no product as the ad removal until the next
    // Initialize sets one.
    manager.removeAdsProductId.clear();
    manager.StoreReady.Clear();
}

}  // namespace game
