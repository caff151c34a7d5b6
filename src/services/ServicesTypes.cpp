// Registration of the outside-service managers under their content names.
#include "services/ServicesTypes.h"

#include "services/AnalyticsController.h"
#include "services/ButtonInAppPurchase.h"
#include "services/MediationAdsManager.h"
#include "services/MobileAdsManager.h"
#include "services/RemoteConfigController.h"
#include "services/SdkHandler.h"
#include "services/StoreCatalogueSO.h"

namespace game {

// Ties the content names of the service classes to their C++ types in the given registry, so a
// name changed here must be changed in the content that uses it as well.
void RegisterServicesTypes(engine::Registry& r) {
    r.AddComponentType<AnalyticsController>("AnalyticsController");
    r.AddComponentType<RemoteConfigController>("RemoteConfigController");
    r.AddComponentType<MediationAdsManager>("MediationAdsManager");
    r.AddComponentType<MobileAdsManager>("MobileAdsManager");
    r.AddComponentType<ButtonInAppPurchase>("ButtonInAppPurchase");
    // The catalogue is a DataAsset, not a component, so it goes through the asset call.
    r.AddAssetType<StoreCatalogueSO>("StoreCatalogueSO");
    r.AddComponentType<SdkHandler>("SdkHandler");
}

}  // namespace game
