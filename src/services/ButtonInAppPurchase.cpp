// ButtonInAppPurchase: price label, purchase start and the ad-removal reaction.
#include "services/ButtonInAppPurchase.h"

#include "services/IAPManager.h"
#include "services/MediationAdsManager.h"
#include "services/MobileAdsManager.h"

namespace game {

// Fills the price label on each enable until the store knows the product, after which priceUpdated
// stops the lookups. A click hands the product id to IAPManager, whose success event drives
// RemoveAds.
void ButtonInAppPurchase::OnEnable() {
    if (!priceUpdated) UpdatePrice();
}

void ButtonInAppPurchase::Start() {
    IAPManager& iap = IAPManager::Instance();
    // The empty test keeps a button without a product from matching a manager whose ad-removal id
    // is not set yet.
    if (!productId.empty() && productId == iap.removeAdsProductId)
        iap.PurchasedSucceededEvent.Connect(this, &ButtonInAppPurchase::RemoveAds);
}

void ButtonInAppPurchase::UpdatePrice() {
    std::optional<engine::Product> product = IAPManager::Instance().GetProduct(productId);
    if (product) priceUpdated = true;
    if (engine::Text* label = priceText.get())
        label->SetText(product ? product->localizedPriceString : defaultPrice);
}

void ButtonInAppPurchase::OnClicked() {
    IAPManager::Instance().PurchaseButtonClick(productId);
}

void ButtonInAppPurchase::RemoveAds(const engine::Product& purchase) {
    // The event is raised for whichever product was bought, so other purchases must be filtered
    // out here.
    if (purchase.definition.id != IAPManager::Instance().removeAdsProductId) return;
    MediationAdsManager::Instance()->SetRemovedAds(true);
    // A bought ad removal stops the collapsible banners too.
    if (MobileAdsManager::IsInstanceExisting()) MobileAdsManager::Instance()->SetRemovedAds(true);
}

}  // namespace game
