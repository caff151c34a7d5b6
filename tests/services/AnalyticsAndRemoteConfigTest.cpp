// The analytics wrapper's readiness and event formats, and remote configuration with its cache.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/app/App.h"
#include "services/AnalyticsController.h"
#include "services/RemoteConfigController.h"

namespace test {
namespace {

using game::AnalyticsController;
using game::RemoteConfigController;
using testing::ElementsAre;

// Runs the game's analytics and remote configuration singletons against a scripted SDK. Where a
// test needs a special outcome, it writes the script before the call that starts the work, lets
// harness time pass for the answer, and then reads what was left behind: recorded event lines, log
// lines, stored preferences and the controller's static values. Preferences are the link between
// two starts, as a successful fetch writes them and a later start reads them back.
class Analytics : public ServicesTest {};

TEST_F(Analytics, EventsBeforeTheDependencyCheckAreDroppedAndLaterOnesSentWithOrderedParameters) {
    AnalyticsController* analytics = AnalyticsController::Instance();
    int readyCalls = 0;
    analytics->OnAnalyticsReady.Connect(nullptr, [&] { ++readyCalls; });
    // Creating the instance only starts the dependency check. Events logged before it finishes are
    // refused rather than queued, so neither of these two appears in the list checked further
    // down.
    EXPECT_FALSE(analytics->LogEvent("early"));  // same frame as the creation
    analytics->LogEventLevelComplete(1, 0, true);
    harness.Seconds(0.6);
    EXPECT_TRUE(analytics->analyticsIsReady);
    EXPECT_EQ(readyCalls, 1);

    analytics->LogEventLevelComplete(12, 0, true);
    analytics->LogEventLevelComplete(12, 31.5f, false);
    EXPECT_TRUE(analytics->LogEvent("reward_Get +1 booster in GamePlay, index: 3"));
    ASSERT_THAT(AnalyticsEvents(), ElementsAre("level_completed", "level_completed",
                                               "reward_Get +1 booster in GamePlay, index: 3"));
    const auto& lines = sdk.localAnalytics().lines();
    // Comparing the dumped text checks the order of the keys as well as their values. The level
    // goes out as text, and the last argument picks the action: true gives "start", false gives
    // "finish".
    EXPECT_EQ(lines[0]["params"].dump(), R"({"level":"12","action":"start","duration":0.0})");
    EXPECT_EQ(lines[1]["params"].dump(), R"({"level":"12","action":"finish","duration":31.5})");
}

TEST_F(Analytics, RevenueReportCarriesItsParametersInOrderAndAnUnsetPlacementAsEmptyText) {
    AnalyticsController* analytics = AnalyticsController::Instance();
    harness.Seconds(0.6);
    // 1500 / 1'000'000.0 is 0.0015, the value expected in the report; the floating-point divisor
    // matters, as a whole-number division would give 0.
    analytics->LogEventAdsRevenue(std::string("bottom_adaptive"), "banner_ad_unit", "Net", "banner",
                                  1500 / 1'000'000.0, "USD");
    analytics->LogEventAdsRevenue(std::nullopt, "unit", "Net", "app_open", 0.25, "usd");
    const auto& lines = sdk.localAnalytics().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"].dump(),
              R"({"position":"bottom_adaptive","ad_unit":"banner_ad_unit","ad_format":"banner",)"
              R"("ad_network":"Net","currency":"USD","value":0.0015})");
    EXPECT_EQ(lines[1]["params"]["position"], "");
}

TEST_F(Analytics, AFailedDependencyCheckLogsOneErrorAndLeavesAnalyticsOffForGood) {
    // Must be set before the first Instance() call, because creating the controller starts the
    // check that reads it.
    sdk.script().analytics.dependencyStatus = 3;
    AnalyticsController* analytics = AnalyticsController::Instance();
    harness.Seconds(1);
    EXPECT_FALSE(analytics->IsReady());
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Error),
                ElementsAre("Could not resolve all analytics dependencies: UnavailableMissing"));
    analytics->SetUserId("device");
    EXPECT_FALSE(analytics->LogEvent("ad_failed_interval"));
    EXPECT_TRUE(sdk.localAnalytics().lines().empty());
}

class RemoteConfig : public ServicesTest {
protected:
    RemoteConfigController* Start() {
        sdk.script().remoteConfig.serverFile = std::string(TEST_CONTENT_DIR) + "/sdk_remote_config.json";
        RemoteConfigController* config = RemoteConfigController::Instance();
        // Connected before Initialize so that no outcome is missed. Each call adds an entry, so a
        // test expecting one element also proves that the callback ran just once.
        config->OnFetchCompleted = [this](bool ok) { outcomes.push_back(ok); };
        config->Initialize();
        return config;
    }
    std::vector<bool> outcomes;
};

TEST_F(RemoteConfig, FirstStartWithNothingStoredUsesTheStartValuesAndTheStoredDefaultForThePointerSwitch) {
    RemoteConfigController::Instance()->LoadData();
    EXPECT_EQ(RemoteConfigController::interstitialAd_Interval, 60);
    EXPECT_EQ(RemoteConfigController::showRateLevelData, "2|6|9|12");
    EXPECT_THAT(RemoteConfigController::showRateLevels, ElementsAre(2, 6, 9, 12));
    EXPECT_TRUE(RemoteConfigController::showRewardedAdsOnPointerDown);
}

TEST_F(RemoteConfig, StoredRateDataKeepsOnlyTheWholeNumberPieces) {
    // Splits into "2", "", "x", "7", "3.5" and "". Only 2 and 7 are whole numbers; 3.5 is dropped,
    // not cut down to 3.
    engine::App::Prefs().SetString("showRateLevelData", "2||x|7|3.5|");
    RemoteConfigController::Instance()->LoadData();
    EXPECT_THAT(RemoteConfigController::showRateLevels, ElementsAre(2, 7));
}

TEST_F(RemoteConfig, ASuccessfulFetchAppliesAndStoresTheValuesSoTheNextStartBeginsWithThem) {
    RemoteConfigController* config = Start();
    EXPECT_EQ(InfoLinesStartingWith("Fetching data..."), 1);
    harness.Seconds(1);
    EXPECT_THAT(outcomes, ElementsAre(true));
    EXPECT_TRUE(config->isDataFetched);
    EXPECT_EQ(RemoteConfigController::interstitialAd_Interval, 45);
    EXPECT_THAT(RemoteConfigController::showRateLevels, ElementsAre(2, 4));
    EXPECT_EQ(engine::App::Prefs().GetFloat("interstitialAd_Interval"), 45);
    EXPECT_EQ(engine::App::Prefs().GetInt("showRewardedAdsOnPointerDown"), 1);

    // The next start: the cache is in force before any fetch answers.
    RemoteConfigController::ResetProcessState();
    // With the server now failing and no time stepped after Initialize, the 45 and "2|4" below can
    // only come from the stored preferences.
    sdk.script().remoteConfig.fetch = "error";
    config->Initialize();
    EXPECT_EQ(RemoteConfigController::interstitialAd_Interval, 45);
    EXPECT_EQ(RemoteConfigController::showRateLevelData, "2|4");
}

// The outcome is both the word given to the script and the test's name suffix, so it may hold only
// letters, digits and underscores.
struct FailedFetch {
    const char* outcome;
    const char* logPrefix;
};

class RemoteConfigFailedFetch : public RemoteConfig, public testing::WithParamInterface<FailedFetch> {};

TEST_P(RemoteConfigFailedFetch, ChangesNoValueWritesNoCacheAndReportsFalse) {
    sdk.script().remoteConfig.fetch = GetParam().outcome;
    Start();
    harness.Seconds(1);
    EXPECT_THAT(outcomes, ElementsAre(false));
    EXPECT_EQ(RemoteConfigController::interstitialAd_Interval, 60);
    // Checks that the key is absent, not just its value: a stored 60 would look the same as the
    // start value.
    EXPECT_FALSE(engine::App::Prefs().HasKey("interstitialAd_Interval"));
    EXPECT_EQ(InfoLinesStartingWith(GetParam().logPrefix), 1);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, RemoteConfigFailedFetch,
                         testing::Values(FailedFetch{"throttled", "Fetch throttled until 2023-11-14 "},
                                         FailedFetch{"error", "Fetch failed for unknown reason"},
                                         FailedFetch{"cancelled", "Fetch canceled."},
                                         FailedFetch{"pending", "Latest Fetch call still pending."}),
                         [](const auto& info) { return std::string(info.param.outcome); });

}  // namespace
}  // namespace test
