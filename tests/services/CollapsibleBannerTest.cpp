// The second ads manager: start-up banners, the callers' collapsible routine, back-off and revenue.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/app/App.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "services/MobileAdsManager.h"
#include "services/ServicesFixture.h"

namespace test {
namespace {

using game::MobileAdsIdChain;
using game::MobileAdsManager;

// Banners() returns snapshots by value, so a test has to ask again after time passes to see a
// changed state. Destroyed banners stay in the list in the order they were made, which means that
// the size of Of(unit) counts the loads made for that unit and index 0 is the oldest of them.
class CollapsibleBanner : public ServicesTest {
protected:
    using Snapshot = engine::LocalMobileAds::BannerSnapshot;
    std::vector<Snapshot> Banners() { return sdk.localMobileAds().banners(); }
    const std::string& AdaptiveUnit() { return sdk.settings().mobileAdsAdaptiveBannerUnit; }
    const std::string& CollapsibleUnit() { return sdk.settings().mobileAdsCollapsibleBannerUnit; }
    std::vector<Snapshot> Of(const std::string& unit) {
        std::vector<Snapshot> out;
        for (const auto& b : Banners())
            if (b.unit == unit) out.push_back(b);
        return out;
    }
    // What each caller runs: show the loaded one, replace the adaptive one, 5 s later load the next.
    void CallerRoutine(MobileAdsManager* ads) {
        // Showing comes first because it acts on the banner that loaded earlier; the load at the
        // end destroys that one and brings its hidden successor. The extra 0.05 s carries the
        // routine just past the 5 s mark.
        ads->ShowCollapsibleBanner();
        ads->LoadAdaptiveBannerAd();
        harness.Seconds(5.05);
        ads->LoadCollapsibleBannerAd();
    }
    // Returns with the adaptive banner requested but not yet filled, since a load takes another
    // 0.5 s. The start-up collapsible load is still about 5 s away, so a test can act before it.
    MobileAdsManager* Started() {
        game::AnalyticsController::Instance();
        MobileAdsManager* ads = MobileAdsManager::Instance();
        ads->Initialize();
        harness.Seconds(1.1);  // the service's start delay, then the main-loop hand-over
        return ads;
    }
};

// With three identifiers the chain goes from "c" to "b" to "default". The third Next() finds no
// further step and stays on "default" instead of running past the front, and a chain without
// identifiers is refused on construction.
TEST(MobileAdsIdChainTest, StartsAtTheLastIdentifierAndStepsTowardsTheDefault) {
    MobileAdsIdChain chain{"default", "b", "c"};
    EXPECT_EQ(chain.GetId(), "c");
    chain.Next();
    chain.Next();
    EXPECT_TRUE(chain.IsDefault());
    chain.Next();
    EXPECT_EQ(chain.GetId(), "default");
    chain.Reset();
    EXPECT_EQ(chain.GetId(), "c");
    EXPECT_THROW(MobileAdsIdChain{}, std::invalid_argument);
}

TEST_F(CollapsibleBanner, StartUpLoadsTheAdaptiveBannerThenAHiddenCollapsibleOneAndCallersShowIt) {
    MobileAdsManager* ads = Started();
    ASSERT_TRUE(ads->Initialized());
    // The size is asserted before indexing, because reading element 0 of an empty vector would be
    // undefined.
    ASSERT_EQ(Of(AdaptiveUnit()).size(), 1u);
    EXPECT_TRUE(Of(CollapsibleUnit()).empty());
    harness.Seconds(0.6);
    EXPECT_TRUE(Of(AdaptiveUnit())[0].loaded);
    EXPECT_TRUE(Of(AdaptiveUnit())[0].visible);

    // Together with the 0.6 s above this makes 5.1 s since Started() returned, just enough for the
    // delayed request to appear but not for it to fill.
    harness.Seconds(4.5);  // 5 s of real time after the start completed
    auto collapsible = Of(CollapsibleUnit());
    ASSERT_EQ(collapsible.size(), 1u);
    EXPECT_EQ(collapsible[0].lastRequest.extras.at("collapsible"), "bottom");
    harness.Seconds(0.6);
    EXPECT_TRUE(Of(CollapsibleUnit())[0].loaded);
    EXPECT_FALSE(Of(CollapsibleUnit())[0].visible);

    // The order matters to the counts below: loading the adaptive banner replaces the first one at
    // once, so two snapshots exist and the older is marked destroyed, while the collapsible one
    // remains visible.
    ads->ShowCollapsibleBanner();
    ads->LoadAdaptiveBannerAd();
    EXPECT_TRUE(Of(CollapsibleUnit())[0].visible);
    auto adaptive = Of(AdaptiveUnit());
    ASSERT_EQ(adaptive.size(), 2u);
    EXPECT_TRUE(adaptive[0].destroyed);
    harness.Seconds(5.05);
    EXPECT_TRUE(Of(CollapsibleUnit())[0].visible) << "a shown collapsible banner stays up for the 5 s";
    // Loading while a collapsible banner is on show destroys it immediately; the new one starts
    // hidden and needs its own ShowCollapsibleBanner().
    ads->LoadCollapsibleBannerAd();
    collapsible = Of(CollapsibleUnit());
    ASSERT_EQ(collapsible.size(), 2u);
    EXPECT_TRUE(collapsible[0].destroyed);
    EXPECT_FALSE(collapsible[1].visible);
}

TEST_F(CollapsibleBanner, OpeningTheInLevelSettingsShowsTheBannerAndLoadsTheNextAfterFiveRealSeconds) {
    harness.LoadScene("Menu Scene");  // the bootstrap starts the manager, as a player's launch does
    // By the timings of the other tests, the start takes 1.1 s, the wait 5 s and the load 0.5 s,
    // 6.6 s in all, so a hidden collapsible banner is ready before play begins.
    harness.Seconds(7);
    ASSERT_EQ(Of(CollapsibleUnit()).size(), 1u);
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Frame();

    harness.Find("SettingsButton")->GetComponent<engine::Button>()->Click();
    ASSERT_EQ(engine::Time::timeScale(), 0.0f) << "the open panel pauses the game";
    EXPECT_TRUE(Of(CollapsibleUnit())[0].visible);
    ASSERT_EQ(Of(AdaptiveUnit()).size(), 2u);
    EXPECT_TRUE(Of(AdaptiveUnit())[0].destroyed);
    // The two waits bracket the delay: at 4.9 s no second request may exist, at 5.1 s it must.
    // With the time scale at 0, a wait on game time would not end here.
    harness.Seconds(4.9);
    EXPECT_EQ(Of(CollapsibleUnit()).size(), 1u);
    harness.Seconds(0.2);
    const auto collapsible = Of(CollapsibleUnit());
    ASSERT_EQ(collapsible.size(), 2u) << "the wait counts real time while the game is paused";
    EXPECT_TRUE(collapsible[0].destroyed);
    EXPECT_FALSE(collapsible[1].visible);
}

// The show call comes before any collapsible load has been requested, and it must not be
// remembered: the banners requested during the routine stay hidden. The assertion that some exist
// keeps the loop from passing on an empty list.
TEST_F(CollapsibleBanner, ARoutineBeforeAnyCollapsibleBannerLoadedShowsNothingCollapsible) {
    MobileAdsManager* ads = Started();
    CallerRoutine(ads);
    auto collapsible = Of(CollapsibleUnit());
    ASSERT_FALSE(collapsible.empty());
    for (const auto& b : collapsible) EXPECT_FALSE(b.visible);
}

// Instance() alone creates the manager without Initialize(). The 6 s after the routine outlast the
// 5 s start-up wait, so a delayed load would show up as well.
TEST_F(CollapsibleBanner, ANeverStartedManagerShowsAndLoadsNothing) {
    MobileAdsManager* ads = MobileAdsManager::Instance();
    CallerRoutine(ads);
    harness.Seconds(6);
    EXPECT_TRUE(Banners().empty());
    EXPECT_FALSE(ads->Initialized());
}

TEST_F(CollapsibleBanner, TheCollapsibleRequestCarriesTheWholeMillisecondsSinceStartUp) {
    MobileAdsManager* ads = Started();
    // The clock is read right before the load with no frame between, so both see the same time.
    // The cast cuts off the fraction: 1.1094 s would give "1109".
    const double now = engine::Time::realtimeSinceStartup();
    ads->LoadCollapsibleBannerAd();
    const auto collapsible = Of(CollapsibleUnit());
    ASSERT_EQ(collapsible.size(), 1u);
    EXPECT_EQ(collapsible[0].lastRequest.extras.at("collapsible_request_id"),
              std::to_string(static_cast<long long>(now * 1000.0)));
}

TEST_F(CollapsibleBanner, AdaptiveFailuresBackOffTwoFourEightSecondsAndASuccessResetsTheCount) {
    // The script is changed before Initialize(), and Started() is not used because its wait would
    // run past the first load, whose time the loop has to record.
    sdk.script().mobileAds.banner.fill = false;
    game::AnalyticsController::Instance();
    MobileAdsManager* ads = MobileAdsManager::Instance();
    ads->Initialize();
    std::vector<double> loads;
    // A growing snapshot count marks a new load. The three gaps add up to 2.5 + 4.5 + 8.5 = 15.5
    // s, which the frame limit has to cover; if loads stop coming, the loop ends and the size
    // assertion below fails.
    for (int frame = 0; frame < 64 * 20 && loads.size() < 4; ++frame) {
        harness.Frame();
        if (Of(AdaptiveUnit()).size() != loads.size()) loads.push_back(Now());
        if (loads.size() == 3) sdk.script().mobileAds.banner.fill = true;  // the fourth load fills
    }
    ASSERT_EQ(loads.size(), 4u);
    // The third load still counts as failed although filling was switched on while it was in
    // flight. The count remains 3 when the fourth is requested and drops to 0 once that one has
    // filled.
    EXPECT_EQ(ads->adaptiveBannerRetryAttemp, 3);
    // Each gap: the service's 0.5 s load delay, the hand-over frame, then the back-off wait.
    EXPECT_NEAR(loads[1] - loads[0], 0.5 + 2, 0.05);
    EXPECT_NEAR(loads[2] - loads[1], 0.5 + 4, 0.05);
    EXPECT_NEAR(loads[3] - loads[2], 0.5 + 8, 0.05);
    harness.Seconds(0.6);
    EXPECT_EQ(ads->adaptiveBannerRetryAttemp, 0);
    EXPECT_TRUE(Of(AdaptiveUnit()).back().visible);
}

TEST_F(CollapsibleBanner, APaidAdaptiveBannerReportsItsValueInCurrencyUnits) {
    // 1500 micros are 1500 / 1,000,000 = 0.0015 currency units, the value expected in the report.
    sdk.script().mobileAds.banner.paidMicros = 1500;
    sdk.script().mobileAds.banner.currency = "EUR";
    Started();
    harness.Seconds(0.6);
    int reports = 0;
    for (const auto& line : sdk.localAnalytics().lines()) {
        // The key is tested first because a line need not be an event, and a const JSON object
        // must not be indexed with a missing key.
        if (!line.contains("event") || line["event"] != "ad_paid") continue;
        ++reports;
        const auto& p = line["params"];
        EXPECT_EQ(p["position"], "bottom_adaptive");
        EXPECT_EQ(p["ad_unit"], "banner_ad_unit");
        EXPECT_EQ(p["ad_format"], "banner");
        EXPECT_EQ(p["ad_network"], "MobileAds");
        EXPECT_EQ(p["currency"], "EUR");
        EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0015);
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(CollapsibleBanner, AHiddenCollapsibleBannerEarnsNothingUntilItIsShown) {
    // Filtering by position leaves out the adaptive banner, which reports its own payments as
    // "bottom_adaptive".
    auto collapsibleReports = [this] {
        int n = 0;
        for (const auto& line : sdk.localAnalytics().lines())
            if (line.contains("event") && line["event"] == "ad_paid" &&
                line["params"]["position"] == "bottom_collapsible")
                ++n;
        return n;
    };
    MobileAdsManager* ads = Started();
    harness.Seconds(5.7);  // the first collapsible banner has loaded, hidden
    ASSERT_TRUE(Of(CollapsibleUnit())[0].loaded);
    EXPECT_EQ(collapsibleReports(), 0);
    ads->ShowCollapsibleBanner();
    harness.Frames(2);
    EXPECT_EQ(collapsibleReports(), 1);
    ads->ShowCollapsibleBanner();  // one impression per loaded banner
    harness.Frames(2);
    EXPECT_EQ(collapsibleReports(), 1);
}

TEST_F(CollapsibleBanner, OfflineNoBannerFillsAndTheBandStaysEmpty) {
    // Set before the start so that the very first request already fails. Requests are still made
    // offline, hence the check that banners exist before their state is examined.
    engine::App::SetInternetReachable(false);
    Started();
    harness.Seconds(6);
    ASSERT_FALSE(Banners().empty());
    for (const auto& b : Banners()) EXPECT_FALSE(b.loaded);
    EXPECT_EQ(game::AdsUtility::GetBannerBandHeightInPixels(), 0.0f);
}

TEST_F(CollapsibleBanner, RemovedAdsHideBothBannersAndStopFurtherLoads) {
    MobileAdsManager* ads = Started();
    harness.Seconds(5.7);
    ads->ShowCollapsibleBanner();
    ads->SetRemovedAds(true);
    for (const auto& b : Banners()) EXPECT_FALSE(b.visible);
    // Destroyed banners stay counted, so a replacement load would raise this number too. The
    // routine tries both the adaptive and the collapsible load, and neither may add a banner.
    const std::size_t made = Banners().size();
    CallerRoutine(ads);
    EXPECT_EQ(Banners().size(), made);
}

}  // namespace
}  // namespace test
