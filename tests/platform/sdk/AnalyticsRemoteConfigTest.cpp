// Analytics lines after the dependency check, and remote values after fetch and activation.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/storage/File.h"

namespace test {
namespace {

using engine::AsyncOp;
using engine::DependencyStatus;

using AnalyticsTest = SdkTest;

TEST_F(AnalyticsTest, LinesAreWrittenOnlyAfterTheDependencyCheckSucceeds) {
    auto& analytics = sdk.analytics();
    auto check = analytics.CheckAndFixDependencies();
    analytics.LogEvent("too_early");
    harness.Frame();
    EXPECT_TRUE(check.pending());
    harness.Seconds(0.6);
    ASSERT_TRUE(check.completed());
    EXPECT_EQ(check.Get(), DependencyStatus::Available);
    analytics.SetUserId("device-1");
    analytics.LogEvent("level_completed", {{"level", "12"}, {"action", "start"}, {"duration", 0.0}});
    // No frame runs between the logging calls and this read, so the lines must be on disk by the
    // time LogEvent returns.
    const auto text = engine::ReadFile(sdk.localAnalytics().file());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("too_early"), std::string::npos);
    const auto& lines = sdk.localAnalytics().lines();
    // Setting the user id takes a line of its own, which puts the event at index 1.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "level_completed");
    // The dump is compared as exact text: the parameters keep the order they were passed in, "12"
    // stays a string and 0.0 keeps its decimal point.
    EXPECT_EQ(lines[1]["params"].dump(), R"({"level":"12","action":"start","duration":0.0})");
    EXPECT_EQ(lines[1]["userId"], "device-1");
    EXPECT_NE(text->find(R"("event":"level_completed")"), std::string::npos);
}

TEST_F(AnalyticsTest, AFailedCheckLeavesTheSdkSilent) {
    // The script holds a plain number; 3 must come back from the check as UnavailableMissing.
    sdk.script().analytics.dependencyStatus = 3;
    auto check = sdk.analytics().CheckAndFixDependencies();
    harness.Seconds(0.6);
    EXPECT_EQ(check.Get(), DependencyStatus::UnavailableMissing);
    sdk.analytics().LogEvent("ad_paid", {{"value", 0.0015}});
    EXPECT_FALSE(engine::FileExists(sdk.localAnalytics().file()));
    EXPECT_EQ(sdk.calls().Count("analytics", "LogEvent"), 1u) << "the call is still recorded";
}

TEST_F(AnalyticsTest, AScriptedOfflineDeviceQueuesLinesAndSendsThemInOrderOnceOnline) {
    engine::SdkScript script;
    script.internetReachable = false;
    // The step is due at second 5. The test runs 0.6 seconds, logs two events, then runs 5 more,
    // so the step falls between "second" and "third".
    script.timeline.push_back({.at = 5, .internetReachable = true});
    sdk.SetScript(script);
    auto check = sdk.analytics().CheckAndFixDependencies();
    harness.Seconds(0.6);
    // The check succeeds although the device is offline, so what holds the lines back is the
    // network and not the dependency state.
    ASSERT_EQ(check.Get(), DependencyStatus::Available);
    sdk.analytics().LogEvent("first");
    sdk.analytics().LogEvent("second");
    EXPECT_TRUE(sdk.localAnalytics().lines().empty());
    EXPECT_FALSE(engine::FileExists(sdk.localAnalytics().file()));
    harness.Seconds(5);
    sdk.analytics().LogEvent("third");
    const auto& lines = sdk.localAnalytics().lines();
    // Finding "third" at index 2 shows that the queued lines went out before a line logged once
    // online.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "first");
    EXPECT_EQ(lines[2]["event"], "third");
}

class RemoteConfigTest : public SdkTest {
protected:
    // The base fixture is complete at this point, so the script can be changed, and it has to be
    // changed before a Fetch reads it.
    RemoteConfigTest() { sdk.script().remoteConfig.serverFile = "sdk_remote_config.json"; }
    engine::RemoteConfigSdk& config = sdk.remoteConfig();
};

TEST_F(RemoteConfigTest, ValuesChangeOnlyAfterFetchAndActivation) {
    // The default is 60 and the served value is 45, so the number read tells which stage the value
    // is in.
    config.SetDefaults({{"interstitialAd_Interval", 60.0}, {"showRateLevelData", "2|6|9|12"}});
    EXPECT_DOUBLE_EQ(config.GetValue("interstitialAd_Interval").DoubleValue(), 60);
    EXPECT_EQ(config.GetValue("interstitialAd_Interval").source, engine::ConfigValueSource::Default);
    auto fetch = config.Fetch(0);
    harness.Seconds(0.6);
    ASSERT_TRUE(fetch.completed());
    EXPECT_EQ(config.info().lastFetchStatus, engine::LastFetchStatus::Success);
    // This is the fixture's manual clock, which stays put while the harness steps through 0.6
    // seconds.
    EXPECT_EQ(config.info().fetchTimeMillis, 1'700'000'000'000);
    EXPECT_DOUBLE_EQ(config.GetValue("interstitialAd_Interval").DoubleValue(), 60) << "not active yet";
    auto activate = config.Activate();
    harness.Frame();
    EXPECT_TRUE(activate.pending()) << "activation may finish frames later";
    harness.Seconds(0.2);
    ASSERT_TRUE(activate.completed());
    EXPECT_TRUE(activate.Get());
    EXPECT_DOUBLE_EQ(config.GetValue("interstitialAd_Interval").DoubleValue(), 45);
    EXPECT_EQ(config.GetValue("showRateLevelData").StringValue(), "2|4");
    EXPECT_TRUE(config.GetValue("showRewardedAdsOnPointerDown").BooleanValue());
    // A key with neither a default nor a remote value still gives a value object; its source is
    // what marks it as unset.
    EXPECT_EQ(config.GetValue("missing").source, engine::ConfigValueSource::Static);
}

// One scripted outcome with its expected results. The operation's own status and the recorded last
// status are separate because they can differ: "pending" completes the operation but leaves the
// last status Pending.
struct FetchCase {
    std::string outcome;
    engine::AsyncStatus status;
    engine::LastFetchStatus lastStatus;
    engine::FetchFailureReason reason;
};

class RemoteConfigFetchFailures : public RemoteConfigTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigFetchFailures, AFailedFetchChangesNoValueAndReportsWhy) {
    sdk.script().remoteConfig.fetch = GetParam().outcome;
    // Sixty seconds on top of the fixed clock, 1'700'000'000'000, gives the throttle end of
    // 1'700'000'060'000 expected below.
    sdk.script().remoteConfig.throttleSeconds = 60;
    config.SetDefaults({{"interstitialAd_Interval", 60.0}});
    auto fetch = config.Fetch(0);
    harness.Seconds(0.6);
    EXPECT_EQ(fetch.status(), GetParam().status);
    EXPECT_EQ(config.info().lastFetchStatus, GetParam().lastStatus);
    if (GetParam().lastStatus == engine::LastFetchStatus::Failure) {
        EXPECT_EQ(config.info().lastFetchFailureReason, GetParam().reason);
    }
    if (GetParam().reason == engine::FetchFailureReason::Throttled) {
        EXPECT_EQ(config.info().throttledEndTimeMillis, 1'700'000'060'000);
    }
    // Activating after the failure is the real test: had the served values slipped in, the
    // interval would now read 45.
    config.Activate();
    harness.Seconds(0.2);
    EXPECT_DOUBLE_EQ(config.GetValue("interstitialAd_Interval").DoubleValue(), 60);
}

using engine::AsyncStatus;
using engine::FetchFailureReason;
using engine::LastFetchStatus;
// A cancelled fetch is still recorded as a Failure with reason Error. The Invalid in the last row
// is not compared, since the reason is checked just for a Failure.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RemoteConfigFetchFailures,
    ::testing::Values(
        FetchCase{"error", AsyncStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Error},
        FetchCase{"throttled", AsyncStatus::Faulted, LastFetchStatus::Failure, FetchFailureReason::Throttled},
        FetchCase{"cancelled", AsyncStatus::Cancelled, LastFetchStatus::Failure, FetchFailureReason::Error},
        FetchCase{"pending", AsyncStatus::Completed, LastFetchStatus::Pending, FetchFailureReason::Invalid}));

TEST_F(RemoteConfigTest, AMissingServerFileFaultsTheFetch) {
    // Replaces the name set by the fixture's constructor, in time for the Fetch below.
    sdk.script().remoteConfig.serverFile = "sdk_no_such_file.json";
    auto fetch = config.Fetch(0);
    harness.Seconds(0.6);
    EXPECT_TRUE(fetch.faulted());
    EXPECT_EQ(config.info().lastFetchFailureReason, engine::FetchFailureReason::Error);
}

TEST(ConfigValueTest, TypedReadsConvertBetweenKinds) {
    engine::ConfigValue text{engine::Json("12.5"), engine::ConfigValueSource::Remote};
    EXPECT_DOUBLE_EQ(text.DoubleValue(), 12.5);
    // The text is read as a number and its fraction dropped, so 12.5 gives 12.
    EXPECT_EQ(text.LongValue(), 12);
    engine::ConfigValue flag{engine::Json(true), engine::ConfigValueSource::Remote};
    EXPECT_EQ(flag.StringValue(), "true");
    EXPECT_TRUE(engine::ConfigValue{engine::Json("1")}.BooleanValue());
    EXPECT_FALSE(engine::ConfigValue{engine::Json("no")}.BooleanValue());
    EXPECT_EQ(engine::ConfigValue{engine::Json(45)}.StringValue(), "45");
}

}  // namespace
}  // namespace test
