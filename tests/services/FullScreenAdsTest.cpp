// The ads facade and the full-screen advertisements: interstitial spacing, rewarded payouts, the
// app-open gate with its block count, and what ad removal leaves in place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesFixture.h"
#include "platform/app/App.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/time/Time.h"
#include "services/AdsUtility.h"
#include "services/IAPManager.h"

namespace test {
namespace {

using game::AdsEventManager;
using game::AdsPosition;
using game::AdsUtility;
using game::MediationAdsManager;
using testing::Contains;

// The helpers drive an advertisement through the SDK's modal placeholder: a request is followed by
// frames until the modal appears, then by frames until it is gone and its notifications have
// arrived. Calls() counts what reached the SDK, while closedRuns counts how often the caller was
// answered, whether or not an ad was shown.
class FullScreenAds : public ServicesTest {
protected:
    // Started, past the 10-s start window, with every format loaded.
    MediationAdsManager* Ready(bool removeAds = false) {
        // With removeAds set the checks below are the same: ad removal blocks showing an
        // interstitial, not loading it.
        MediationAdsManager* ads = StartAds(removeAds);
        harness.Seconds(10.1);
        EXPECT_TRUE(ads->doneAdsInterval);
        EXPECT_TRUE(ads->IsInterstitialLoaded());
        EXPECT_TRUE(ads->IsRewardedReady());
        return ads;
    }
    // Stops at the first frame with a modal. It also serves to prove absence, where false means
    // that the given number of frames passed without one.
    bool AdOpens(int frames = 10) {
        for (int i = 0; i < frames && !sdk.modal(); ++i) harness.Frame();
        return sdk.modal().has_value();
    }
    void FinishAd() {
        while (sdk.modal()) harness.Frame();
        // The closing notifications arrive after the modal has gone, so callbacks and counters are
        // settled only after these frames.
        harness.Frames(2);
    }
    // Runs until the placeholder has opened and its ad has closed with every notification.
    void WatchAd() {
        // A failed ASSERT leaves just this helper, not the calling test, but it keeps FinishAd()
        // from running without an ad.
        ASSERT_TRUE(AdOpens());
        FinishAd();
    }
    long EventCount(const std::string& name) {
        const std::vector<std::string> events = AnalyticsEvents();
        return std::count(events.begin(), events.end(), name);
    }
    // Runs up over the whole test, so expected values are totals: one held-back request and one
    // closed ad give 2.
    int closedRuns = 0;
    std::function<void()> Closed() {
        return [this] { ++closedRuns; };
    }
};

TEST_F(FullScreenAds, InterstitialsAreHeldBackInTheStartWindowAndForTheIntervalAfterOneCloses) {
    MediationAdsManager* ads = StartAds();
    harness.Seconds(9);
    ASSERT_TRUE(ads->IsInterstitialLoaded());
    // A request that is held back runs its callback at once, so the caller's flow goes on without
    // an ad, and it logs ad_failed_interval.
    AdsUtility::ShowInterstitialAds("CloseSettingPannel", Closed());
    EXPECT_EQ(closedRuns, 1);  // inside the start window, even with the SDK started
    EXPECT_EQ(EventCount("ad_failed_interval"), 1);

    // 9 + 1.1 = 10.1 s, just past the 10 s start window. From here on the callback must wait for
    // the ad to close, which is why the count is still 1 right after the request.
    harness.Seconds(1.1);
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    EXPECT_EQ(closedRuns, 1);
    WatchAd();
    EXPECT_EQ(closedRuns, 2);  // once, when it closed
    EXPECT_THAT(AnalyticsEvents(), Contains("inter_ReturnHome"));

    harness.Seconds(30);  // half the 60-s interval; the next one has loaded meanwhile
    ASSERT_TRUE(ads->IsInterstitialLoaded());
    AdsUtility::ShowInterstitialAds("ReturnHome_RetryButton", Closed());
    EXPECT_EQ(closedRuns, 3);
    EXPECT_EQ(EventCount("ad_failed_interval"), 2);
    EXPECT_FALSE(sdk.modal());
    // 30 + 31 = 61 s since the interstitial closed, so the 60 s interval is over.
    harness.Seconds(31);
    AdsUtility::ShowInterstitialAds("ReturnHome_RetryButton", Closed());
    harness.Frame();
    EXPECT_TRUE(sdk.modal());
}

TEST_F(FullScreenAds, ARewardedAdThatClosesAllowsInterstitialsTwentySecondsLater) {
    Ready();
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    WatchAd();
    // The waits overlap: 60 s run from the interstitial's close and 20 s from the rewarded ad's
    // close. At 19 s the request is answered without an ad, which makes closedRuns 2; at 20.5 s
    // the rewarded wait has ended and is enough to open the next one, although the longer interval
    // is still running.
    harness.Seconds(10);
    AdsUtility::ShowRewardedAds("SkipLevel", nullptr);
    WatchAd();
    harness.Seconds(19);
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    EXPECT_EQ(closedRuns, 2);  // still inside both waits
    harness.Seconds(1.5);
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    harness.Frame();
    EXPECT_TRUE(sdk.modal());  // the rewarded wait ended first
}

TEST_F(FullScreenAds, ARewardRunsTheActionAQuarterSecondOfRealTimeLaterEvenWithTimeStopped) {
    Ready();
    int paid = 0;
    // Both requests are made before a frame runs. The second changes the reported placement, but
    // its null action does not displace the first one's, so the payout still happens.
    AdsUtility::ShowRewardedAds("GetX3MoneyAfterWin", [&] { ++paid; });
    AdsUtility::ShowRewardedAds("Gacha_OpenRewardChest", nullptr);  // the later placement overwrites
    EXPECT_EQ(AdsPosition::positionRewarded, "Gacha_OpenRewardChest");
    // Stopped before the ad opens, so that the delay before the payout must count real time to end
    // at all.
    engine::Time::SetTimeScale(0);
    for (int i = 0; i < 10 && !sdk.modal(); ++i) harness.Frame();
    while (sdk.modal()) harness.Frame();
    harness.Frame();  // the closing notifications, the reward among them
    ASSERT_THAT(AnalyticsEvents(), Contains("reward_Gacha_OpenRewardChest"));
    // 0.2 s is short of the quarter second and 0.3 s is past it. The further second shows that the
    // action does not run twice.
    harness.Seconds(0.2);
    EXPECT_EQ(paid, 0);
    harness.Seconds(0.1);
    EXPECT_EQ(paid, 1);
    harness.Seconds(1);
    EXPECT_EQ(paid, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(FullScreenAds, ARewardedRequestWithNothingReadyDropsTheActionAndSaysWhy) {
    // Must be set before StartAds(), since the first rewarded load goes out as part of the start.
    sdk.script().adMediation.rewarded.fill = false;
    MediationAdsManager* ads = StartAds();
    harness.Seconds(1.6);  // first load failed; its reload waits 2 s
    ASSERT_TRUE(ads->pendingRewardedLoad);
    int loading = 0, offline = 0, paid = 0;
    AdsEventManager::OnRewardedAdsNotReadyCauseLoading.Connect(nullptr, [&] { ++loading; });
    AdsEventManager::OnRewardedAdsNotReadyCauseNoInternet.Connect(nullptr, [&] { ++offline; });

    // The offline request comes first and leaves the waiting reload alone. The load count is read
    // after it, so the difference below belongs to the online requests.
    engine::App::SetInternetReachable(false);
    AdsUtility::ShowRewardedAds("SkipLevel", [&] { ++paid; });
    EXPECT_EQ(offline, 1);
    engine::App::SetInternetReachable(true);
    const std::size_t loadsBefore = Calls("LoadAd.rewarded");
    AdsUtility::ShowRewardedAds("SkipLevel", [&] { ++paid; });
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(Calls("LoadAd.rewarded"), loadsBefore + 1);  // the waiting reload gave way to a load now
    EXPECT_FALSE(ads->pendingRewardedLoad);
    // The load started by the previous request has had no frame to finish in, so this request must
    // not start another.
    AdsUtility::ShowRewardedAds("SkipLevel", [&] { ++paid; });
    EXPECT_EQ(Calls("LoadAd.rewarded"), loadsBefore + 1);  // one already in flight
    harness.Seconds(5);
    EXPECT_EQ(paid, 0);
}

TEST_F(FullScreenAds, AReturnToTheForegroundShowsAFreshAppOpenAdAndHidesTheBannerUntilItCloses) {
    MediationAdsManager* ads = Ready();
    // The placement is recorded on pausing and the ad is shown on resuming, so both halves of the
    // round trip are needed.
    harness.engine().SetApplicationPaused(true);
    EXPECT_EQ(AdsPosition::positionAppOpen, "app_paused");
    harness.engine().SetApplicationPaused(false);
    harness.Frame();
    ASSERT_TRUE(sdk.modal());
    EXPECT_EQ(sdk.modal()->title, "App open");
    EXPECT_TRUE(ads->isShowingAppOpenAds);
    // Asking for the banner while the ad covers the screen leaves it hidden, but the wish is kept:
    // it becomes visible after the close without a second call.
    AdsUtility::SetBannerVisibility(true);
    EXPECT_FALSE(sdk.localAdMediation().banner(BannerUnit())->visible);
    while (sdk.modal()) harness.Frame();
    harness.Frames(2);
    EXPECT_TRUE(sdk.localAdMediation().banner(BannerUnit())->visible);
    EXPECT_EQ(ads->blockAppOpenAd, 1);  // held back for 5 s of game time after it closed
    harness.Seconds(5.1);
    EXPECT_EQ(ads->blockAppOpenAd, 0);
}

// The block that follows a full-screen ad is released by game time. Ten real seconds at time scale
// 0 do not shorten it; 5.1 s at scale 1 do, and the request then succeeds.
TEST_F(FullScreenAds, NoAppOpenAdRightAfterAnInterstitialNorWhileTheUnlockWaitsOnStoppedTime) {
    MediationAdsManager* ads = Ready();
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    WatchAd();  // its own resume must not bring an app-open ad
    EXPECT_EQ(Calls("ShowAd.appOpen"), 0u);
    EXPECT_EQ(ads->blockAppOpenAd, 1);
    engine::Time::SetTimeScale(0);
    harness.Seconds(10);
    EXPECT_FALSE(AdsUtility::ShowAppOpenAds());
    engine::Time::SetTimeScale(1);
    harness.Seconds(5.1);
    EXPECT_TRUE(AdsUtility::ShowAppOpenAds());
}

TEST_F(FullScreenAds, APendingPurchaseHoldsBackOnlyTheResumeThatEndsItsSheet) {
    sdk.script().store.purchase = "pending";  // the store answers later, or never
    harness.LoadScene("Menu Scene");
    harness.Seconds(7);  // past the loading cover, with an app-open ad loaded
    ASSERT_TRUE(AdsUtility::IsAppOpenAdsReady());
    game::IAPManager::Instance().PurchaseButtonClick("pack_1");
    ASSERT_TRUE(AdOpens());
    EXPECT_EQ(sdk.modal()->kind, engine::ModalKind::PurchaseSheet);
    // Closing the sheet resumes the application just as a real return would. The block must
    // swallow this one resume and then let go, even though the purchase has no answer yet.
    FinishAd();
    ASSERT_FALSE(game::IAPManager::Instance().m_PurchaseInProgress) << "a pending purchase holds nothing";
    EXPECT_EQ(Calls("ShowAd.appOpen"), 0u) << "the sheet's own resume is no return to the game";

    for (int resume = 1; resume <= 2; ++resume) {
        // 6 s exceed the 5 s block and leave time for the next app-open ad to load, which the
        // second round depends on.
        harness.Seconds(6);  // the block after the last app-open ad has run out
        harness.engine().SetApplicationPaused(true);
        harness.Frame();
        harness.engine().SetApplicationPaused(false);
        ASSERT_TRUE(AdOpens()) << "return " << resume;
        EXPECT_EQ(sdk.modal()->title, "App open");
        FinishAd();
        EXPECT_EQ(Calls("ShowAd.appOpen"), static_cast<std::size_t>(resume));
    }
}

TEST_F(FullScreenAds, AnAppOpenAdTwoHoursOldIsNeverShownAndAFreshOneTakesItsPlace) {
    Ready();
    // The limit is 7200 s and includes its end: at 7199 s the ad still counts as ready, one second
    // later it does not.
    sdk.AdvanceUtc(2 * 3600 - 1);
    EXPECT_TRUE(AdsUtility::IsAppOpenAdsReady());
    sdk.AdvanceUtc(1);
    const std::size_t loads = Calls("LoadAd.appOpen");
    // The first refusal starts a replacement load and the second finds it in flight, so two
    // requests add one load.
    EXPECT_FALSE(AdsUtility::ShowAppOpenAds());
    EXPECT_FALSE(AdsUtility::ShowAppOpenAds());
    EXPECT_EQ(Calls("LoadAd.appOpen"), loads + 1);
    harness.Seconds(1);
    EXPECT_TRUE(AdsUtility::ShowAppOpenAds());
    // The two refused requests did not reach the SDK; the one show call belongs to the fresh ad.
    EXPECT_EQ(sdk.calls().Count("adMediation", "ShowAd.appOpen"), 1u);
}

TEST_F(FullScreenAds, OurOwnAdsAndSheetsDoNotMarkTheNextAppOpenAdAsAReturnFromAPause) {
    Ready();
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    WatchAd();  // its placeholder pauses the application
    // The placement is optional and is still empty here, although the interstitial paused and
    // resumed the application. Had that pause been recorded, the app-open ad below would be
    // reported under "app_paused".
    EXPECT_FALSE(AdsPosition::positionAppOpen.has_value());
    // Waits out the 5 s block left by the interstitial, without which the next request would
    // return false.
    harness.Seconds(5.1);
    ASSERT_TRUE(AdsUtility::ShowAppOpenAds());
    FinishAd();
    for (const auto& line : sdk.localAnalytics().lines())
        if (line.contains("event") && line["event"] == "ad_paid" && line["params"]["ad_format"] == "app_open")
            EXPECT_NE(line["params"]["position"], "app_paused");
}

TEST_F(FullScreenAds, OfflineNothingFillsAndARewardedRequestSaysWhy) {
    engine::App::SetInternetReachable(false);
    MediationAdsManager* ads = StartAds();
    harness.Seconds(10.1);
    EXPECT_FALSE(ads->IsInterstitialLoaded());
    EXPECT_FALSE(ads->IsRewardedReady());
    EXPECT_FALSE(AdsUtility::ShowAppOpenAds());
    int noInternet = 0;
    AdsEventManager::OnRewardedAdsNotReadyCauseNoInternet.Connect(nullptr, [&] { ++noInternet; });
    AdsUtility::ShowRewardedAds("SkipLevel", [] { FAIL() << "no ad, no reward"; });
    EXPECT_EQ(noInternet, 1);
    // Runs ten frames to catch an ad that might open late.
    EXPECT_FALSE(AdOpens());
    engine::App::SetInternetReachable(true);  // the back-off retries find the network again
    // Nothing is requested by hand after the network returns, so the rewarded ad must come from a
    // retry that was already scheduled; the wait has to be long enough for that retry and its
    // load.
    harness.Seconds(20);
    EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(FullScreenAds, RemovedAdsStopInterstitialsAndAppOpenAdsButRewardedOnesStillShow) {
    Ready(/*removeAds=*/true);
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    // Answered at once, before a frame has run, so callers need no separate path for players who
    // removed ads.
    EXPECT_EQ(closedRuns, 1);
    EXPECT_FALSE(AdsUtility::ShowAppOpenAds());
    int paid = 0;
    AdsUtility::ShowRewardedAds("SkipLevel", [&] { ++paid; });
    WatchAd();
    // Covers the quarter second between the ad's end and the payout.
    harness.Seconds(0.3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Calls("ShowAd.interstitial"), 0u);
}

TEST_F(FullScreenAds, WithTheFacadeSwitchedOffRequestsAnswerTheirCallersAtOnce) {
    Ready();
    // Switched off after loading, so the ads are ready and the switch alone keeps them from
    // showing. Unlike a request with nothing loaded, which drops its action, a rewarded request
    // here runs the action without an ad, and no placement is recorded.
    AdsUtility::adsEnabled = false;
    int paid = 0;
    AdsUtility::ShowRewardedAds("SkipLevel", [&] { ++paid; });
    AdsUtility::ShowInterstitialAds("ReturnHome", Closed());
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closedRuns, 1);
    EXPECT_FALSE(AdsUtility::ShowAppOpenAds());
    EXPECT_FALSE(AdsPosition::positionRewarded);
    harness.Frames(3);
    EXPECT_FALSE(sdk.modal());
}

TEST_F(FullScreenAds, TheConsentFlowReportsItsOutcomeOrTheErrorCodesNameAndTheGeographyTellsTheRegion) {
    // Scripted before the menu scene loads, because the SDK starts from there and the region is
    // read afterwards.
    sdk.script().adMediation.consentGeography = "Gdpr";
    harness.LoadScene("Menu Scene");
    harness.Seconds(1.1);
    EXPECT_TRUE(AdsUtility::IsGDPRRegion());
    std::vector<std::pair<bool, std::string>> outcomes;
    auto record = [&](bool error, const std::string& text) { outcomes.emplace_back(error, text); };
    AdsUtility::LoadAndShowCMPFlow(record);
    // The first flow must finish before the script is changed to fail, or both outcomes could be
    // affected. The flag in a recorded pair is true for an error, and the text is then the error
    // code's name.
    harness.Seconds(0.6);
    sdk.script().adMediation.consentFlowFails = true;
    sdk.script().adMediation.consentFlowError = "FormUnavailable";
    AdsUtility::LoadAndShowCMPFlow(record);
    harness.Seconds(0.6);
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0], std::make_pair(false, std::string("The CMP alert was shown successfully.")));
    EXPECT_EQ(outcomes[1], std::make_pair(true, std::string("FormUnavailable")));
}

}  // namespace
}  // namespace test
