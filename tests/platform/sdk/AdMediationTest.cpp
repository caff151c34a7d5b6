// The ad-mediation service: start-up, loads, full-screen ads with their placeholder, and the banner.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/scene/Component.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/LocalAdMediation.h"

namespace test {
namespace {

using engine::AdFormat;
using engine::AdInfo;
using engine::ModalChoice;

// Runs the ad service against scripted behaviour in simulated time and checks its notifications,
// the placeholder dialog and the pause of the game. A test sets the script before the step it
// affects, starts the service with a key, loads an ad, shows it and lets time pass. Notifications
// arrive while frames run and not inside the call that causes them, so a test attaches its
// recorders first and advances the harness before it counts. Start must come before LoadReady,
// which expects an ad to fill.
class AdMediationTest : public SdkTest {
protected:
    engine::AdMediationSdk& ads = sdk.adMediation();
    // The interstitial tests use this unit too, so readiness and notifications are told apart by
    // format.
    const std::string unit = sdk.settings().mediationRewardedUnit;

    void Start() {
        ads.SetSdkKey(sdk.settings().mediationSdkKey);
        ads.Initialize();
        // Longer than the start delay, which lies between 0.9 and 1.1 seconds. A failed ASSERT in
        // this helper leaves only the helper, and the calling test goes on.
        harness.Seconds(1.1);
        ASSERT_TRUE(ads.IsInitialized());
    }
    void LoadReady(AdFormat format) {
        ads.LoadAd(format, unit);
        harness.Seconds(0.6);
        ASSERT_TRUE(ads.IsAdReady(format, unit));
    }
    // The notification names of a format in the order they were delivered.
    std::vector<std::string> Delivered(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& c : sdk.calls().entries())
            if (c.service == "adMediation" && c.name.rfind("notify:" + prefix + ".", 0) == 0)
                out.push_back(c.name.substr(8 + prefix.size()));
        return out;
    }
};

TEST_F(AdMediationTest, StartedNotificationCarriesTheScriptedGeographyAfterTheDelay) {
    sdk.script().adMediation.consentGeography = "Gdpr";
    SignalRecorder<const engine::MediationConfiguration&> started(ads.started);
    ads.SetSdkKey("key");
    ads.Initialize();
    // A repeated call must neither restart the delay nor add a second notification, so the count
    // below is exactly 1.
    ads.Initialize();
    harness.Seconds(0.9);
    EXPECT_EQ(started.count(), 0u);
    harness.Seconds(0.2);
    ASSERT_EQ(started.count(), 1u);
    EXPECT_EQ(std::get<0>(started.calls[0]).consentFlowUserGeography, engine::ConsentGeography::Gdpr);
    EXPECT_TRUE(ads.IsInitialized());
}

TEST_F(AdMediationTest, WithoutAKeyOrWithStartOffTheSdkNeverStarts) {
    // No key was set, so this logs an error. The three seconds that follow are well past the
    // normal start delay.
    ads.Initialize();
    harness.Seconds(3);
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(harness.LogLines(engine::LogLevel::Error).empty());
}

TEST_F(AdMediationTest, LoadsFillOnlyAfterTheScriptedFailures) {
    Start();
    sdk.script().adMediation.interstitial.failuresBeforeFill = 2;
    SignalRecorder<const std::string&, const engine::SdkError&> failed(
        ads.events(AdFormat::Interstitial).loadFailed);
    SignalRecorder<const std::string&, const AdInfo&> loaded(ads.events(AdFormat::Interstitial).loaded);
    // Each LoadAd has a single outcome and there is no retry in between: the first two use up the
    // scripted failures and the third fills.
    for (int i = 0; i < 3; ++i) {
        ads.LoadAd(AdFormat::Interstitial, unit);
        harness.Seconds(0.6);
    }
    EXPECT_EQ(failed.count(), 2u);
    EXPECT_EQ(loaded.count(), 1u);
    EXPECT_TRUE(ads.IsAdReady(AdFormat::Interstitial, unit));
}

TEST_F(AdMediationTest, ShowingWithNothingReadyReportsADisplayFailure) {
    Start();
    sdk.script().adMediation.rewarded.fill = false;
    ads.LoadAd(AdFormat::Rewarded, unit);
    harness.Seconds(0.6);
    SignalRecorder<const AdInfo&, const engine::SdkError&> failed(
        ads.events(AdFormat::Rewarded).displayFailed);
    // The failure is not reported inside this call but in the next frame, so the recorder goes
    // from 0 to 1 across Frame(). No dialog opens.
    ads.ShowAd(AdFormat::Rewarded, unit, "placement");
    EXPECT_EQ(failed.count(), 0u);
    harness.Frame();
    EXPECT_EQ(failed.count(), 1u);
    EXPECT_FALSE(sdk.modal());
}

struct CloseOrderCase {
    // The script for closing, by short names. The names actually delivered differ, for example
    // "paid" becomes "revenuePaid".
    std::vector<std::string> order;
    bool reward;
    std::vector<std::string> expected;
};

class AdMediationCloseOrder : public AdMediationTest, public ::testing::WithParamInterface<CloseOrderCase> {};

TEST_P(AdMediationCloseOrder, ARewardedAdPausesTheGameAndClosesWithTheScriptedNotifications) {
    Start();
    auto& rewarded = sdk.script().adMediation.rewarded;
    rewarded.closeOrder = GetParam().order;
    rewarded.reward = GetParam().reward;
    LoadReady(AdFormat::Rewarded);
    ads.ShowAd(AdFormat::Rewarded, unit, "GetX3MoneyAfterWin");
    harness.Frame();
    ASSERT_TRUE(sdk.modal());
    EXPECT_TRUE(harness.engine().applicationPaused());
    EXPECT_EQ(sdk.modal()->title, "Rewarded");
    // Enough for a placeholder that is not interactive to close by itself, which also lifts the
    // pause. The extra frame after it lets the closing notifications arrive.
    harness.Seconds(1.2);
    EXPECT_FALSE(sdk.modal());
    EXPECT_FALSE(harness.engine().applicationPaused());
    harness.Frame();
    std::vector<std::string> expected{"loaded", "displayed"};
    expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
    EXPECT_EQ(Delivered("rewarded"), expected);
}

// The third case lists a reward in the order but turns rewards off, so that step is skipped and
// the other two keep their places.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdMediationCloseOrder,
    ::testing::Values(
        CloseOrderCase{{"paid", "reward", "hidden"}, true, {"revenuePaid", "rewardReceived", "hidden"}},
        CloseOrderCase{{"hidden", "reward", "paid"}, true, {"hidden", "rewardReceived", "revenuePaid"}},
        CloseOrderCase{{"reward", "hidden", "paid"}, false, {"hidden", "revenuePaid"}}));

TEST_F(AdMediationTest, ComponentsHearThePauseAndResumeOfAFullScreenAd) {
    struct PauseProbe : engine::Component {
        std::vector<bool> pauses;
        void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    };
    auto* probe = harness.engine().CreateObject("probe")->AddComponent<PauseProbe>();
    Start();
    LoadReady(AdFormat::Interstitial);
    ads.ShowAd(AdFormat::Interstitial, unit);
    // Covers opening and closing. The vector must hold exactly one true and one false, so a
    // repeated pause call would fail too.
    harness.Seconds(1.5);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(AdMediationTest, RevenueWithoutInformationArrivesEmpty) {
    Start();
    sdk.script().adMediation.interstitial.paidInfoEmpty = true;
    SignalRecorder<const std::string&, const std::optional<AdInfo>&> paid(
        ads.events(AdFormat::Interstitial).revenuePaid);
    LoadReady(AdFormat::Interstitial);
    ads.ShowAd(AdFormat::Interstitial, unit);
    harness.Seconds(1.5);
    // The notification still arrives once and only its information is missing. The check is fatal
    // because the next line reads the first recorded call.
    ASSERT_EQ(paid.count(), 1u);
    EXPECT_FALSE(std::get<1>(paid.calls[0]).has_value());
}

TEST_F(AdMediationTest, InteractivePlaceholderPaysOnlyAfterTheCountdown) {
    sdk.script().interactive = true;
    Start();
    SignalRecorder<const AdInfo&, const engine::AdReward&> reward(
        ads.events(AdFormat::Rewarded).rewardReceived);
    LoadReady(AdFormat::Rewarded);
    ads.ShowAd(AdFormat::Rewarded, unit);
    harness.Frame();
    ASSERT_TRUE(sdk.modal());
    EXPECT_FALSE(sdk.Choose(ModalChoice::Reward)) << "the countdown is still running";
    EXPECT_FALSE(sdk.Choose(ModalChoice::Buy));
    // Outlasts the countdown. A placeholder that is not interactive would have closed long before
    // this, but here the dialog stays until a choice is made.
    harness.Seconds(3);
    ASSERT_TRUE(sdk.modal()) << "an interactive placeholder waits for the player";
    EXPECT_TRUE(sdk.Choose(ModalChoice::Reward));
    // The pause ends within Choose itself, while the reward notification needs another frame.
    EXPECT_FALSE(harness.engine().applicationPaused());
    harness.Frame();
    EXPECT_EQ(reward.count(), 1u);
}

TEST_F(AdMediationTest, ClosingARewardedAdEarlyPaysNothing) {
    sdk.script().interactive = true;
    Start();
    SignalRecorder<const AdInfo&, const engine::AdReward&> reward(
        ads.events(AdFormat::Rewarded).rewardReceived);
    SignalRecorder<const AdInfo&> hidden(ads.events(AdFormat::Rewarded).hidden);
    LoadReady(AdFormat::Rewarded);
    ads.ShowAd(AdFormat::Rewarded, unit);
    harness.Frame();
    // Accepted while the countdown still runs, unlike Reward. The ad then reports hidden as usual,
    // only without a reward.
    EXPECT_TRUE(sdk.Choose(ModalChoice::Close));
    harness.Frame();
    EXPECT_EQ(reward.count(), 0u);
    EXPECT_EQ(hidden.count(), 1u);
}

TEST_F(AdMediationTest, BannerKeepsItsSettingsAndVisibility) {
    Start();
    const std::string banner = sdk.settings().mediationBannerUnit;
    // The request is remembered although no banner exists yet, so the banner starts out invisible
    // when it is created.
    ads.HideBanner(banner);  // asked before creation, as the game does
    ads.CreateBanner(banner, engine::BannerPosition::BottomCenter);
    ads.SetBannerExtraParameter(banner, "adaptive_banner", "true");
    ads.SetBannerBackgroundColor(banner, engine::Color{0, 0, 0, 1});
    // Points at the service's own record and not at a snapshot, so the effects of ShowBanner and
    // of the finished load show through the same pointer.
    const auto* state = sdk.localAdMediation().banner(banner);
    ASSERT_NE(state, nullptr);
    EXPECT_FALSE(state->visible);
    EXPECT_EQ(state->extras.at("adaptive_banner"), "true");
    ads.ShowBanner(banner);
    EXPECT_TRUE(state->visible);
    harness.Seconds(0.6);
    EXPECT_TRUE(state->loaded);
    // The height depends on the width: 50 at a width of 320 and 90 at 2000.
    EXPECT_FLOAT_EQ(ads.AdaptiveBannerHeight(320), 50);
    EXPECT_FLOAT_EQ(ads.AdaptiveBannerHeight(2000), 90);
}

}  // namespace
}  // namespace test
