// ButtonInAppPurchase: a bank buy button: shows its product's store price and starts its purchase;
// the ad-removal button also switches the advertisements off once the ad removal is bought.
#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Methods.h"
#include "platform/sdk/Store.h"
#include "platform/ui/Text.h"

namespace game {

class ButtonInAppPurchase : public engine::Component {
public:
    std::string defaultPrice = "$0.99";
    /// Shown, with the button off, while the store cannot sell the product.
    std::string unavailablePrice = "Unavailable";
    std::string productId;
    engine::Ref<engine::Text> priceText;
    bool priceUpdated = false;

    void Fields(engine::FieldVisitor& v) override {
        v("defaultPrice", defaultPrice);
        v("unavailablePrice", unavailablePrice);
        v("productId", productId);
        v("priceText", priceText);
    }
    void Methods(engine::MethodTable& m) override { m("OnClicked", &ButtonInAppPurchase::OnClicked); }

    void Create() override;
    void OnEnable() override;

    void UpdatePrice();
    void OnClicked();
    /// The ad-removal reaction; the store purchase manager applies it for every delivery.
    void RemoveAds(const engine::Product& purchase);
};

}  // namespace game
