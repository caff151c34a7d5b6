// ButtonInAppPurchase: price label, purchase start and the ad-removal reaction.
#include "services/ButtonInAppPurchase.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "services/IAPManager.h"

namespace game {

void ButtonInAppPurchase::Create() {
    // A store that comes up while the bank is open shows its prices at once.
    IAPManager::Instance().StoreReady.Connect(this, [this] {
        if (!priceUpdated && object().activeInHierarchy()) UpdatePrice();
    });
}

// Fills the price label on each enable until the store knows the product, after which priceUpdated
// stops the lookups. A click hands the product id to IAPManager, whose success event drives
// RemoveAds.
void ButtonInAppPurchase::OnEnable() {
    if (!priceUpdated) UpdatePrice();
}

void ButtonInAppPurchase::UpdatePrice() {
    IAPManager& iap = IAPManager::Instance();
    // A store that is down would otherwise show a made-up price on a button that can sell nothing.
    std::optional<engine::Product> product;
    if (iap.controller) product = iap.GetProduct(productId);
    if (product) priceUpdated = true;
    if (engine::Text* label = priceText.get())
        label->SetText(product          ? product->localizedPriceString
                       : iap.controller ? defaultPrice
                                        : unavailablePrice);
    if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(product.has_value());
}

void ButtonInAppPurchase::OnClicked() {
    IAPManager::Instance().PurchaseButtonClick(productId);
}

void ButtonInAppPurchase::RemoveAds(const engine::Product& purchase) {
    if (purchase.definition.id == IAPManager::Instance().removeAdsProductId) IAPManager::ApplyAdRemoval();
}

}  // namespace game
