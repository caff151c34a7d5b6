// SdkHandler: the once-per-process start of the services and the loading cover.
#include "services/SdkHandler.h"

#include "core/EventManager.h"
#include "core/SaturatingAdd.h"
#include "platform/app/App.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "services/IAPManager.h"
#include "services/MediationAdsManager.h"
#include "services/MobileAdsManager.h"
#include "services/RemoteConfigController.h"

namespace game {

// Runs for every handler that is created, while the two static flags limit the launch count and
// the service start to once per process. The save reference is fetched each time because it
// belongs to the instance.
void SdkHandler::Create() {
    saveAndLoad = Singleton<SaveAndLoad>::instance();
    SaveAndLoad* save = saveAndLoad.get();
    if (!hasIncreaseSessionCount && save) {
        // The flag is set only after a save was found, so without one a later handler can still
        // count this launch.
        Credit(save->gunSaveClass.sessionCount, 1);
        save->Save();
        hasIncreaseSessionCount = true;
    }
    if (sdkCreated) return;

    engine::SceneObject* sdk = engine::Engine::Current().CreateObject("sdk");
    engine::KeepAcrossLoads(sdk);
    AnalyticsController* analytics = sdk->AddComponent<AnalyticsController>();
    sdk->AddComponent<MediationAdsManager>();
    sdk->AddComponent<RemoteConfigController>();
    MobileAdsManager* mobileAds = sdk->AddComponent<MobileAdsManager>();

    // Analytics may already be ready by now, so the flag is checked before connecting to the
    // signal. Both paths need the remote configuration component added above, since
    // OnAnalyticsReady looks it up.
    if (analytics->analyticsIsReady)
        OnAnalyticsReady();
    else
        analytics->OnAnalyticsReady.Connect(analytics, [] { OnAnalyticsReady(); });

    const bool removeAds = save && save->gunSaveClass.removeAds;
    AdsUtility::Initiate(removeAds);
    // The collapsible banners of the level start and the settings need this manager started; a
    // bought ad removal stops them too.
    mobileAds->SetRemovedAds(removeAds);
    mobileAds->Initialize();

    StartRoutine(LoadingCover());

    // The callback captures its own copy of the product list and not this handler, so it does not
    // depend on the handler staying alive.
    IAPManager::Instance().Initialize(
        storeCatalogue->Definitions(), storeCatalogue->removeAdsProductId,
        [catalogue = storeCatalogue->products](const engine::Product& purchase) {
            OnIAPProductPurchased(catalogue, purchase);
        });
    sdkCreated = true;
}

void SdkHandler::OnAnalyticsReady() {
    RemoteConfigController* remote = RemoteConfigController::Instance();
    // The callback is set before Initialize, because that call starts the fetch which reports
    // through it.
    remote->OnFetchCompleted = &SdkHandler::OnRemoteConfigFetched;
    remote->Initialize();
    AnalyticsController::Instance()->SetUserId(engine::App::DeviceUniqueIdentifier());
}

void SdkHandler::OnIAPProductPurchased(const std::vector<StoreProductEntry>& catalogue,
                                       const engine::Product& purchase) {
    // Stays 0 for a product that is not in the catalogue or carries no money, and then nothing is
    // credited or saved. If an id is listed twice, the last entry counts.
    int money = 0;
    for (const StoreProductEntry& entry : catalogue)
        if (entry.productId == purchase.definition.id) money = entry.money;
    if (money > 0) {
        if (SaveAndLoad* save = Singleton<SaveAndLoad>::instance()) {
            Credit(save->gunSaveClass.currentMoney, money);
            save->Save();
        }
    }
    EventManagerMenuScene::TriggerEvent(MenuSceneEvent::onMoneyChange);
}

engine::Routine SdkHandler::LoadingCover() {
    AdsUtility::SetBannerVisibility(false);
    if (engine::SceneObject* cover = loadingIMG.get()) cover->SetActive(true);
    bool shown = false;
    // Create has already counted this launch. A count of 1, or no save at all, gives 5 seconds and
    // no app-open ad; from 2 on it is 7 seconds.
    const int sessions = saveAndLoad ? saveAndLoad->gunSaveClass.sessionCount : 1;
    float remaining = sessions > 1 ? 7.0f : 5.0f;
    while (true) {
        remaining -= engine::Time::deltaTime();
        // Tried again each frame until one call reports true, then not again.
        if (!shown && sessions >= 2) shown = AdsUtility::ShowAppOpenAds();
        co_await engine::NextFrame{};
        // Both conditions must hold, so the cover stays past its time until mediation is
        // initialized.
        if (remaining <= 0 && MediationAdsManager::Instance()->Initialized()) break;
    }
    if (engine::SceneObject* cover = loadingIMG.get()) cover->SetActive(false);
    AdsUtility::SetBannerVisibility(true);
}

}  // namespace game
