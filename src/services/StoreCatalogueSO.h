// StoreCatalogueSO: the store's products in registration order, with what a money pack credits and
// which product is the ad removal.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/DataAsset.h"
#include "platform/scene/Fields.h"
#include "platform/sdk/Store.h"

namespace game {

struct StoreProductEntry {
    std::string productId;
    bool consumable = true;
    int money = 0;  // credited per completed purchase; 0 for products that give no money

    void Fields(engine::FieldVisitor& v) {
        v("productId", productId);
        v("consumable", consumable);
        v("money", money);
    }
};

class StoreCatalogueSO : public engine::DataAsset {
public:
    std::vector<StoreProductEntry> products;
    std::string removeAdsProductId;

    void Fields(engine::FieldVisitor& v) override {
        v("products", products);
        v("removeAdsProductId", removeAdsProductId);
    }
    void Validate(const engine::ContentCheck& check) const override;

    std::vector<engine::ProductDefinition> Definitions() const;
    /// The money a completed purchase of that product credits; 0 for anything else.
    int MoneyOf(const std::string& productId) const;
};

}  // namespace game
