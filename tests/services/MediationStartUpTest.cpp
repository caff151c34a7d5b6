// The ad-mediation manager's start-up, bottom banner, ad removal, revenue reports and reload back-off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/storage/File.h"

namespace test {
namespace {

using engine::AdFormat;
using game::AdsEventManager;
using game::MediationAdsManager;
using testing::ElementsAre;

// The sdk script is read as the manager starts and loads, so tests change it before StartAds. They
// then let time pass and compare the recorded calls, the saved flag and the reported banner
// heights.
class MediationStartUp : public ServicesTest {
protected:
    std::vector<float> heights;
    // The listener is connected in the constructor, before a test can start the manager, so the
    // very first height report is captured too.
    MediationStartUp() {
        AdsEventManager::OnBannerResized.Connect(nullptr, [this](float h) { heights.push_back(h); });
    }
    // The flag is read from the save file, so it proves that a change was written and not merely
    // set in memory. The file must already exist.
    bool SavedRemoveAds() {
        auto json = engine::ParseJson(*engine::ReadFile(process.SavePath()));
        return (*json)["removeAds"].get<bool>();
    }
};

TEST_F(MediationStartUp, StartsOnceThenSetsUpTheFormatsAndCreatesTheBannerHalfASecondLater) {
    MediationAdsManager* ads = StartAds();
    // The second call comes while the first start is still running and must not reach the service
    // again.
    ads->Initialize();
    EXPECT_EQ(Calls("Initialize"), 1u);
    harness.Seconds(1.05);
    ASSERT_TRUE(ads->Initialized());
    EXPECT_THAT(harness.LogLines(engine::LogLevel::Warning),
                testing::Contains("consentFlowUserGeography:Other"));
    EXPECT_EQ(Calls("LoadAd.appOpen"), 1u);
    EXPECT_EQ(Calls("LoadAd.rewarded"), 1u);
    // One height is reported at the set-up, before there is a banner; the second follows when the
    // banner is created.
    ASSERT_EQ(heights.size(), 1u);
    EXPECT_FALSE(sdk.localAdMediation().banner(BannerUnit()) &&
                 sdk.localAdMediation().banner(BannerUnit())->created);

    // The total is now 1.6 s: about one second for the start, then the half second before the
    // banner is created.
    harness.Seconds(0.55);
    const auto* banner = sdk.localAdMediation().banner(BannerUnit());
    ASSERT_TRUE(banner && banner->created);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->extras.at("adaptive_banner"), "true");
    EXPECT_EQ(banner->background, (engine::Color{0, 0, 0, 1}));
    ASSERT_EQ(heights.size(), 2u);
    bool ready = false;
    // The height that can be queried must be the one last sent to listeners, so a layout may use
    // either source.
    EXPECT_EQ(ads->GetBannerHeightInPixels(ready), heights[1]);
    EXPECT_TRUE(ready);
    EXPECT_GT(heights[1], 0);
    harness.Seconds(0.6);
    EXPECT_EQ(Calls("LoadAd.interstitial"), 1u);  // 1 s after the set-up
}

TEST_F(MediationStartUp, ALaunchWithAdsRemovedSavesAgainAndNeverCreatesABanner) {
    MediationAdsManager* ads = StartAds(/*removeAds=*/true);
    EXPECT_TRUE(SavedRemoveAds());
    // Asking for visibility must not create a banner when ads are removed. The 3 s are well past
    // the time at which one would otherwise appear.
    ads->SetBannerAdVisibility(true);
    harness.Seconds(3);
    EXPECT_TRUE(ads->Initialized());
    EXPECT_EQ(Calls("CreateBanner"), 0u);
    EXPECT_TRUE(heights.empty());
}

TEST_F(MediationStartUp, RemovingAdsHidesTheShownBannerForGoodAndSavesTheFlag) {
    MediationAdsManager* ads = StartAds();
    harness.Seconds(2);
    ASSERT_TRUE(sdk.localAdMediation().banner(BannerUnit())->visible);
    EXPECT_FALSE(SavedRemoveAds());
    ads->SetRemovedAds(true);
    EXPECT_FALSE(sdk.localAdMediation().banner(BannerUnit())->visible);
    EXPECT_TRUE(SavedRemoveAds());
    // A later request to show the banner must lose against the removal, otherwise any screen that
    // turns the banner on would bring it back.
    ads->SetBannerAdVisibility(true);
    EXPECT_FALSE(sdk.localAdMediation().banner(BannerUnit())->visible);
}

TEST_F(MediationStartUp, BannerRevenueIsReportedWithItsUnsetPlacementAndMissingInformationSendsNothing) {
    StartAds();
    harness.Seconds(2.5);  // banner created and its revenue paid after its load delay
    std::vector<engine::OrderedJson> paid;
    for (const auto& line : sdk.localAnalytics().lines())
        if (line.contains("event") && line["event"] == "ad_paid") paid.push_back(line["params"]);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]["position"], "");
    EXPECT_EQ(paid[0]["ad_unit"], BannerUnit());
    EXPECT_EQ(paid[0]["ad_format"], "banner");
    EXPECT_EQ(paid[0]["ad_network"], "LocalNetwork");
    EXPECT_EQ(paid[0]["currency"], "usd");
    EXPECT_DOUBLE_EQ(paid[0]["value"].get<double>(), 0.0015);

    // Without impression information there is nothing to report, so the total stays at the one
    // event from the banner above.
    MediationAdsManager::Instance()->ImpressionSuccessEvent(std::nullopt, "banner", std::nullopt);
    EXPECT_EQ(AnalyticsEvents().size(), 1u);
}

TEST_F(MediationStartUp, FailedLoadsWaitTwoFourAndEightSecondsAndASuccessStartsTheCountAgain) {
    auto& interstitial = sdk.script().adMediation.interstitial;
    interstitial.failuresBeforeFill = 3;
    // Without a load delay each failure follows its request almost at once, so the measured gaps
    // are the back-off waits alone, within a few frames.
    interstitial.loadDelay = engine::SdkDelay{0};
    StartAds();
    std::vector<double> loads;
    // The loop runs on to 30 s although the waits add up to only 2 + 4 + 8 = 14 s. The remaining
    // time would expose a needless fifth load after the fill.
    for (std::size_t seen = 0; Now() < 30; harness.Frame()) {
        if (Calls("LoadAd.interstitial") > seen) {
            seen = Calls("LoadAd.interstitial");
            loads.push_back(Now());
        }
    }
    ASSERT_EQ(loads.size(), 4u);  // three failures, then the fill
    const double gaps[] = {loads[1] - loads[0], loads[2] - loads[1], loads[3] - loads[2]};
    EXPECT_NEAR(gaps[0], 2, 0.06);
    EXPECT_NEAR(gaps[1], 4, 0.06);
    EXPECT_NEAR(gaps[2], 8, 0.06);
    // The count is back at 0 after the fill, so the next failure would begin with the shortest
    // wait again.
    EXPECT_EQ(MediationAdsManager::Instance()->interstitialRetryAttempt, 0);
}

}  // namespace
}  // namespace test
