// ServicesFixture: a fresh game process with the simulated outside services, a fixed UTC clock and
// the service managers' process-wide values at their start values.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/SaveAndLoad.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/SdkSystem.h"
#include "services/AdsEventManager.h"
#include "services/AdsPosition.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"
#include "services/MediationAdsManager.h"
#include "services/RemoteConfigController.h"
#include "services/ServicesProcessState.h"
#include "support/GameHarness.h"

namespace test {

class ServicesTest : public testing::Test {
protected:
    ServicesTest() { sdk.SetManualUtc(1'700'000'000'000); }

    // Event names the analytics service wrote in this run, oldest first.
    std::vector<std::string> AnalyticsEvents() {
        std::vector<std::string> names;
        for (const auto& line : sdk.localAnalytics().lines())
            if (line.contains("event")) names.push_back(line["event"].get<std::string>());
        return names;
    }
    // Info lines logged since the harness started that begin with the text.
    int InfoLinesStartingWith(const std::string& prefix) {
        int n = 0;
        for (const auto& line : harness.LogLines(engine::LogLevel::Info))
            if (line.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // A save object, the analytics wrapper (ready after its check) and a started ad-mediation manager.
    game::MediationAdsManager* StartAds(bool removeAds = false) {
        save = harness.engine().CreateObject("save")->AddComponent<game::SaveAndLoad>();
        save->gunSaveClass.removeAds = removeAds;
        game::AnalyticsController::Instance();
        game::AdsUtility::Initiate(removeAds);
        return game::MediationAdsManager::Instance();
    }
    double Now() { return harness.engine().time().realtime; }
    std::size_t Calls(const std::string& name) { return sdk.calls().Count("adMediation", name); }
    const std::string& BannerUnit() { return sdk.settings().mediationBannerUnit; }

    game::SaveAndLoad* save = nullptr;
    GameProcess process;
    int freshLaunch_ = (game::ResetServicesProcessState(), 0);  // these tests start the services
    Harness harness{GameOptions()};
    engine::SdkSystem& sdk = harness.engine().System<engine::SdkSystem>();
};

}  // namespace test
