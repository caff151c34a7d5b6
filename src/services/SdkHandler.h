// SdkHandler: brings the online services up once per process from the menu scene: the launch count,
// the persistent "sdk" object with its four managers, the ads, remote configuration, the store and
// the loading cover while the ad-mediation service starts.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/DataAsset.h"
#include "platform/sdk/Store.h"
#include "services/StoreCatalogueSO.h"

namespace game {

class SdkHandler : public engine::Component {
public:
    engine::Ref<engine::SceneObject> loadingIMG;  // hidden in the scene data
    engine::Ref<SaveAndLoad> saveAndLoad;
    engine::AssetRef<StoreCatalogueSO> storeCatalogue;
    inline static bool sdkCreated = false;
    inline static bool hasIncreaseSessionCount = false;

    void Fields(engine::FieldVisitor& v) override {
        v("loadingIMG", loadingIMG);
        v("storeCatalogue", storeCatalogue);
    }
    void Validate(const engine::ContentCheck& check) const override {
        if (!storeCatalogue.get()) check.Fail("storeCatalogue", "the store catalogue is required");
    }
    void Create() override;

    static void OnAnalyticsReady();
    static void OnRemoteConfigFetched(bool) {}
    /// Credits a bought money pack and saves; every purchase refreshes the money labels.
    static void OnIAPProductPurchased(const std::vector<StoreProductEntry>& catalogue,
                                      const engine::Product& purchase);

    /// Tests start each engine as a fresh process would.
    static void ResetProcessState() {
        sdkCreated = false;
        hasIncreaseSessionCount = false;
    }

private:
    engine::Routine LoadingCover();
};

}  // namespace game
