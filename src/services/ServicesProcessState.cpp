// ResetServicesProcessState: one call for every static of the services folder.
#include "services/ServicesProcessState.h"

#include "services/AdsEventManager.h"
#include "services/AdsPosition.h"
#include "services/AdsUtility.h"
#include "services/IAPManager.h"
#include "services/MediationAdsManager.h"
#include "services/RemoteConfigController.h"
#include "services/SdkHandler.h"

namespace game {

// Passes the reset to seven service classes in turn through their static ResetProcessState calls,
// so a class that gains process-wide state needs its own call here, or its value carries over into
// the next engine.
void ResetServicesProcessState() {
    RemoteConfigController::ResetProcessState();
    MediationAdsManager::ResetProcessState();
    AdsPosition::ResetProcessState();
    AdsEventManager::ResetProcessState();
    AdsUtility::ResetProcessState();
    IAPManager::ResetProcessState();
    SdkHandler::ResetProcessState();
}

}  // namespace game
