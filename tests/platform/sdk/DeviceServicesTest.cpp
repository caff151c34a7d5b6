// The review flow, haptics, the browser and the script file.
#include <gtest/gtest.h>

#include "SdkFixture.h"
#include "platform/sdk/Browser.h"
#include "platform/sdk/Haptics.h"
#include "platform/sdk/LocalDeviceServices.h"
#include "platform/sdk/Review.h"

namespace test {
namespace {

using ReviewTest = SdkTest;

// Runs the simulated review flow, vibration and browser on a scripted device, and checks how
// scripts are read and played back. A review takes two calls, the second given the result of the
// first, and the harness must be stepped before either finishes. Vibration and browser calls
// answer at once with a bool, while the local services keep what really got through. Scripts come
// from a file, from JSON text or straight from the struct, and their timeline steps take effect as
// harness time passes.
TEST_F(ReviewTest, BothStepsFinishAfterTheirDelay) {
    auto request = sdk.review().RequestReviewFlow();
    harness.Frame();
    EXPECT_TRUE(request.pending());
    harness.Seconds(0.6);
    ASSERT_TRUE(request.completed());
    auto launch = sdk.review().LaunchReviewFlow(request.Get());
    harness.Seconds(0.6);
    EXPECT_TRUE(launch.completed());
}

TEST_F(ReviewTest, AnErrorCarriesTheStoreCode) {
    sdk.script().review.launch.result = "error";
    // The code set here must come back unchanged in the launch error.
    sdk.script().review.launch.errorCode = 5;
    auto request = sdk.review().RequestReviewFlow();
    harness.Seconds(0.6);
    auto launch = sdk.review().LaunchReviewFlow(request.Get());
    harness.Seconds(0.6);
    ASSERT_TRUE(launch.faulted());
    EXPECT_EQ(launch.error().code, 5);
    // This info did not come from a request. It faults within a single frame, without the 0.6
    // seconds given to the scripted error above.
    auto invalid = sdk.review().LaunchReviewFlow(engine::ReviewInfo{});
    harness.Frame();
    EXPECT_TRUE(invalid.faulted());
}

TEST_F(ReviewTest, APendingFlowNeverEnds) {
    sdk.script().review.request.result = "pending";
    auto request = sdk.review().RequestReviewFlow();
    bool continued = false;
    // The continuation would run if the request ended, so the flag also shows that a pending flow
    // gives no late call to code waiting on it.
    request.Then([&](const auto&) { continued = true; });
    harness.Seconds(30);
    EXPECT_TRUE(request.pending());
    EXPECT_FALSE(continued);
}

using DeviceTest = SdkTest;

TEST_F(DeviceTest, VibrationHonoursTheAllowedFlag) {
    auto& haptics = sdk.haptics();
    EXPECT_TRUE(haptics.Vibrate(40));
    haptics.SetAllowed(false);
    EXPECT_FALSE(haptics.Vibrate(40));
    // Two calls are made but one pulse is kept: the refused call reaches the call record and not
    // the device.
    EXPECT_EQ(sdk.localHaptics().pulses(), std::vector<int>{40});
    EXPECT_EQ(sdk.calls().Count("haptics", "Vibrate"), 2u);
}

TEST_F(DeviceTest, HeadlessBrowserRecordsOnlyWebAddresses) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://a b", false},
        {"javascript:alert(1)", false},
    };
    std::vector<std::string> expected;
    for (const auto& [url, ok] : cases) {
        EXPECT_EQ(sdk.browser().Open(url), ok) << url;
        if (ok) expected.push_back(url);
    }
    // Comparing whole lists also checks the order and that no address is recorded twice.
    EXPECT_EQ(sdk.localBrowser().opened(), expected);
    EXPECT_TRUE(engine::App::OpenedUrls().empty()) << "nothing is launched headless";
}

using ScriptTest = SdkTest;

TEST_F(ScriptTest, AScriptFileSetsEveryService) {
    ASSERT_TRUE(sdk.LoadScript(std::string(TEST_CONTENT_DIR) + "/sdk_script.json"));
    const auto& s = sdk.script();
    EXPECT_EQ(s.adMediation.startDelay.clock, engine::SdkClock::Game);
    EXPECT_DOUBLE_EQ(s.adMediation.startDelay.seconds, 2);
    EXPECT_EQ(s.adMediation.rewarded.closeOrder, (std::vector<std::string>{"hidden", "reward", "paid"}));
    EXPECT_TRUE(s.adMediation.rewarded.paidInfoEmpty);
    EXPECT_FALSE(s.mobileAds.offThread);
    EXPECT_FALSE(s.mobileAds.banner.fill);
    EXPECT_EQ(s.analytics.dependencyStatus, 3);
    EXPECT_EQ(s.remoteConfig.fetch, "throttled");
    EXPECT_EQ(s.store.initFailure, "AppNotKnown");
    EXPECT_EQ(s.store.purchaseByProduct.at("pack_1"), "pending");
    EXPECT_EQ(s.review.launch.errorCode, 5);
    EXPECT_EQ(engine::App::UtcNowMillis(), 1'700'000'000'000);
    // The clock is manual, so it moves by exactly what is asked: 1.5 seconds is 1500 milliseconds.
    sdk.AdvanceUtc(1.5);
    EXPECT_EQ(engine::App::UtcNowMillis(), 1'700'000'001'500);
}

TEST_F(ScriptTest, TheTimelineTakesTheNetworkAwayAndMovesTheUtcClockAtItsMoments) {
    auto script = engine::SdkScriptFromJson(*engine::ParseJson(R"({
        "internetReachable": false,
        "timeline": [{"at": 2, "internetReachable": true}, {"at": 3, "advanceUtcSeconds": 7200}]})"));
    ASSERT_TRUE(script);
    sdk.SetScript(*script);
    // The starting network state holds as soon as the script is set, before any frame has run.
    EXPECT_FALSE(engine::App::InternetReachable());
    // The steps bracket the first moment: 1.9 seconds is short of 2, and 0.2 more makes 2.1.
    harness.Seconds(1.9);
    EXPECT_FALSE(engine::App::InternetReachable());
    harness.Seconds(0.2);
    EXPECT_TRUE(engine::App::InternetReachable());
    EXPECT_EQ(engine::App::UtcNowMillis(), 1'700'000'000'000);
    // Now at about 3.1 seconds, past the step at 3, which adds 7200 seconds or 7'200'000
    // milliseconds.
    harness.Seconds(1);
    EXPECT_EQ(engine::App::UtcNowMillis(), 1'700'007'200'000);

    // A script set later drops the steps of the one before.
    script = engine::SdkScriptFromJson(
        *engine::ParseJson(R"({"timeline": [{"at": 1, "advanceUtcSeconds": 60}]})"));
    // The first script is replaced before a frame runs. If its step had survived, two seconds
    // would move the clock on to 1'700'007'260'000. The unchanged value also shows that a new
    // script does not turn the clock back.
    sdk.SetScript(*script);
    sdk.SetScript(engine::SdkScript{});
    harness.Seconds(2);
    EXPECT_EQ(engine::App::UtcNowMillis(), 1'700'007'200'000);
}

// Each case pairs a script with text its error must contain. A key is given by its dotted path,
// with an index for list entries, as in "timeline[0].at". The cases cover unknown keys, wrong
// kinds, unknown names, a missing moment, and numbers that are too big, negative or not whole.
TEST(SdkScriptTest, MistakesAreErrorsNamingTheKey) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"adMediation": {"rewarded": {"fil": true}}})", "adMediation.rewarded.fil"},
        {R"({"store": {"purchase": "maybe"}})", "store.purchase"},
        {R"({"analytics": {"checkDelay": {"seconds": 1, "clock": "moon"}}})", "analytics.checkDelay.clock"},
        {R"({"immediate": 1})", "immediate"},
        {R"({"adMediation": {"consentFlowError": "Nope"}})", "adMediation.consentFlowError"},
        {R"({"internetReachable": "no"})", "internetReachable"},
        {R"({"timeline": [{"at": 1, "internet": false}]})", "timeline[0].internet"},
        {R"({"timeline": [{"internetReachable": true}]})", "timeline[0].at"},
        {R"({"analytics": {"dependencyStatus": 1e300}})", "analytics.dependencyStatus: 1e+300 is too big"},
        {R"({"review": {"launch": {"errorCode": 3000000000}}})",
         "review.launch.errorCode: 3000000000 is too big"},
        {R"({"adMediation": {"rewarded": {"failuresBeforeFill": 2.5}}})", "expected a whole number"},
        {R"({"adMediation": {"bannerHeightDp": 1e300}})", "adMediation.bannerHeightDp: 1e+300 is too big"},
        {R"({"mobileAds": {"banner": {"failuresBeforeFill": -2}}})",
         "failuresBeforeFill: must not be negative"},
        {R"({"store": {"sheetSeconds": -1}})", "store.sheetSeconds: must not be negative"},
        {R"({"analytics": {"checkDelay": -1}})", "analytics.checkDelay: expected seconds from 0 on"},
        {R"({"remoteConfig": {"fetchDelay": {"seconds": -1}}})", "fetchDelay.seconds: must not be negative"},
    };
    for (const auto& [text, key] : cases) {
        // A fresh string for each case, so a message from an earlier one cannot satisfy the
        // search.
        std::string error;
        // The parse result is dereferenced unchecked, so each text has to be valid JSON; the
        // mistakes lie in its meaning and not its syntax.
        EXPECT_FALSE(engine::SdkScriptFromJson(*engine::ParseJson(text), &error)) << text;
        EXPECT_NE(error.find(key), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(engine::LoadSdkScript("/no/such/script.json", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace test
