// StoreCatalogueSO: catalogue checks and look-ups.
#include "services/StoreCatalogueSO.h"

#include <set>

namespace game {

// Checks the product list for missing, repeated or negative entries, then serves it as store
// definitions and as a money look-up by product id, both of which walk the list in its stored
// order.
void StoreCatalogueSO::Validate(const engine::ContentCheck& check) const {
    std::set<std::string> seen;
    for (const StoreProductEntry& entry : products) {
        if (entry.productId.empty()) check.Fail("products", "a product has no productId");
        if (!seen.insert(entry.productId).second)
            check.Fail("products", "product listed twice: " + entry.productId);
        if (entry.money < 0) check.Fail("products", "negative money for " + entry.productId);
    }
    // Runs after the loop because it needs the full set of ids. An empty removeAdsProductId skips
    // the check.
    if (!removeAdsProductId.empty() && !seen.contains(removeAdsProductId))
        check.Fail("removeAdsProductId", "not in products: " + removeAdsProductId);
}

std::vector<engine::ProductDefinition> StoreCatalogueSO::Definitions() const {
    std::vector<engine::ProductDefinition> out;
    for (const StoreProductEntry& entry : products)
        out.push_back({entry.productId, entry.consumable ? engine::ProductType::Consumable
                                                         : engine::ProductType::NonConsumable});
    return out;
}

int StoreCatalogueSO::MoneyOf(const std::string& productId) const {
    // The first match wins, which is enough because Validate reports ids listed twice.
    for (const StoreProductEntry& entry : products)
        if (entry.productId == productId) return entry.money;
    return 0;
}

}  // namespace game
