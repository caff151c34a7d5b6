// Registration of the outside-service managers under their content names.
#include "services/ServicesTypes.h"

#include "services/AnalyticsController.h"
#include "services/MediationAdsManager.h"
#include "services/MobileAdsManager.h"
#include "services/RemoteConfigController.h"

namespace game {

void RegisterServicesTypes(engine::Registry& r) {
    r.AddComponentType<AnalyticsController>("AnalyticsController");
    r.AddComponentType<RemoteConfigController>("RemoteConfigController");
    r.AddComponentType<MediationAdsManager>("MediationAdsManager");
    r.AddComponentType<MobileAdsManager>("MobileAdsManager");
}

}  // namespace game
