// The second mobile-ads service: notifications off the main thread, the dispatcher, banner views and
// full-screen ads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "SdkFixture.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/sdk/MobileAds.h"

namespace test {
namespace {

using engine::MobileAdFormat;

// Exercises banners and full-screen ads whose handlers run on a thread of the service's own. A
// handler passes work to the main loop with RunOnMainThread, and that work runs in a later frame.
// Tests therefore step the harness, use Settle where they read what a handler wrote itself, and
// step another frame where they read what was handed over. Variables written on the handler's
// thread are atomic or read after Settle, while those written in handed-over work can be plain.
class MobileAdsTest : public SdkTest {
protected:
    /// What a handler wrote off the main thread may be read once the service's thread is idle.
    void Settle() { sdk.localMobileAds().WaitForNotifications(); }

    engine::MobileAdsSdk& ads = sdk.mobileAds();
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(MobileAdsTest, ANotificationFromAnotherThreadChangesNothingUntilTheDispatcherRuns) {
    int state = 0;
    std::thread sdkThread([&] { ads.RunOnMainThread([&] { state = 1; }); });
    // Joining first means the work is already queued when state is read, so the 0 shows that it
    // was held back and not merely late.
    sdkThread.join();
    EXPECT_EQ(state, 0);
    harness.Frame();
    EXPECT_EQ(state, 1);
}

TEST_F(MobileAdsTest, StartUpCompletesOffTheMainThreadAndIsRepostedThroughTheDispatcher) {
    std::atomic<bool> offThread{false};
    bool initialized = false;
    std::thread::id handledOn;
    ads.Initialize([&](const engine::MobileAdsInitStatus&) {
        offThread = std::this_thread::get_id() != mainThread;
        // These two variables need no lock: the inner function runs on the main loop, which is
        // also where they are read.
        ads.RunOnMainThread([&] {
            initialized = true;
            handledOn = std::this_thread::get_id();
        });
    });
    harness.Seconds(1.0);
    // Once the thread is idle the handler has returned, so its work is queued and the next frame
    // must find it.
    Settle();
    ASSERT_TRUE(offThread);
    EXPECT_FALSE(initialized) << "the re-posted handler waits for the next SDK phase";
    harness.Frame();
    EXPECT_TRUE(initialized);
    EXPECT_EQ(handledOn, mainThread);
}

TEST_F(MobileAdsTest, AHandlerRunsBesideTheMainLoopAndItsHandOverRunsInTheNextSdkPhase) {
    auto view = ads.CreateBannerView("unit", {320, 50, true}, engine::MobileAdPosition::Bottom);
    // A two-way handshake: the handler signals that it has started, then waits until the main
    // thread signals back.
    std::promise<void> entered, release;
    std::future<void> inHandler = entered.get_future();
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> ranBeside{false};
    std::thread::id handledOn;
    // The shared future is captured by value, so the handler waits on its own copy; the rest are
    // references to locals of the test.
    view->onLoaded = [&, released] {
        entered.set_value();
        // Only a thread that really runs beside the main loop sees the main thread let it go.
        ranBeside = released.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(20));  // a slow handler still hands over in time
        ads.RunOnMainThread([&] { handledOn = std::this_thread::get_id(); });
    };
    view->LoadAd({});
    while (sdk.calls().Count("mobileAds", "notify:banner.loaded") == 0) harness.Frame();
    inHandler.wait();  // the raising frame is over and the handler is still running
    // Were the handler run inside Frame, this line would be reached only after its five-second
    // wait had timed out, and ranBeside would be false.
    release.set_value();
    // One frame must be enough even though the handler sleeps 20 milliseconds after its release
    // before handing over.
    harness.Frame();
    EXPECT_TRUE(ranBeside);
    EXPECT_EQ(handledOn, mainThread);
}

TEST_F(MobileAdsTest, CollapsibleBannerLoadsHiddenWithItsExtrasAndPaysItsMicrosOnceShown) {
    const auto size =
        ads.AnchoredAdaptiveBannerSize(engine::ScreenOrientation::Landscape, engine::App::ScreenWidth());
    auto view = ads.CreateBannerView(sdk.settings().mobileAdsCollapsibleBannerUnit, size,
                                     engine::MobileAdPosition::Bottom);
    std::atomic<int> loaded{0};
    std::atomic<std::int64_t> micros{0};
    // A plain string written on the handler's thread, so it must not be read until Settle has
    // returned.
    std::string currency;
    view->onLoaded = [&] { ++loaded; };
    view->onPaid = [&](const engine::MobileAdValue& v) {
        micros = v.valueMicros;
        currency = v.currencyCode;
    };
    engine::MobileAdRequest request;
    request.extras = {{"collapsible", "bottom"}, {"collapsible_request_id", "12345"}};
    // Hiding comes before loading, so the banner is not on screen when the load finishes and no
    // payment is raised yet.
    view->Hide();
    view->LoadAd(request);
    // The height is known before the load has finished, so a layout can reserve the space early.
    EXPECT_GT(view->GetHeightInPixels(), 0.0f);
    harness.Seconds(0.6);
    Settle();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(micros, 0) << "a hidden banner has no impression to earn from";
    // This is a copy of the list at this moment, which is why the later checks ask for it again.
    auto banners = sdk.localMobileAds().banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].loaded);
    EXPECT_FALSE(banners[0].visible);
    EXPECT_EQ(banners[0].lastRequest.extras.at("collapsible"), "bottom");
    view->Show();
    EXPECT_TRUE(sdk.localMobileAds().banners()[0].visible);
    // Show changes the visible flag at once, but the payment needs a frame to be raised and then
    // an idle thread.
    harness.Frame();
    Settle();
    // Micros are millionths of the currency unit, so 1500 is 0.0015 USD.
    EXPECT_EQ(micros, 1500);
    EXPECT_EQ(currency, "USD");
    view->Destroy();
    // A destroyed view keeps its entry in the list and is just no longer visible, so index 0 stays
    // valid.
    EXPECT_FALSE(sdk.localMobileAds().banners()[0].visible);
}

TEST_F(MobileAdsTest, ADestroyedViewRaisesNothing) {
    auto view = ads.CreateBannerView("unit", {}, engine::MobileAdPosition::Bottom);
    std::atomic<int> loaded{0};
    view->onLoaded = [&] { ++loaded; };
    view->LoadAd({});
    view->Destroy();
    // The load has had time to finish, as 0.6 seconds is enough for the banner in the test above.
    harness.Seconds(1);
    Settle();
    EXPECT_EQ(loaded, 0);
}

TEST_F(MobileAdsTest, EmptyUnitsNeverLoad) {
    std::atomic<bool> failed{false};
    // The flag starts false, so it also proves that the handler was called, with no ad and with an
    // error.
    ads.LoadAd(MobileAdFormat::AppOpen, "", {},
               [&](auto ad, auto error) { failed = !ad && error.has_value(); });
    harness.Seconds(1);
    Settle();
    EXPECT_TRUE(failed);
}

TEST_F(MobileAdsTest, RewardedAdEarnsItsRewardThenClosesWithTheGamePausedMeanwhile) {
    std::shared_ptr<engine::MobileFullScreenAd> held;
    ads.LoadAd(MobileAdFormat::Rewarded, "rewarded-unit", {},
               [&](std::shared_ptr<engine::MobileFullScreenAd> ad, std::optional<engine::SdkError>) {
                   // The pointer is captured by value, which keeps the ad alive until the main
                   // loop stores it.
                   ads.RunOnMainThread([&, ad] { held = ad; });
               });
    harness.Seconds(0.6);
    // One more frame lets the main loop run what the load handler may have handed over in the last
    // step.
    harness.Frame();
    ASSERT_TRUE(held);
    ASSERT_TRUE(held->CanShowAd());
    std::vector<std::string> order;  // filled only on the main loop
    held->onOpened = [&] { ads.RunOnMainThread([&] { order.push_back("opened"); }); };
    held->onPaid = [&](const engine::MobileAdValue&) {
        ads.RunOnMainThread([&] { order.push_back("paid"); });
    };
    held->onClosed = [&] { ads.RunOnMainThread([&] { order.push_back("closed"); }); };
    held->Show(
        [&](const engine::MobileAdReward&) { ads.RunOnMainThread([&] { order.push_back("reward"); }); });
    // Showing uses the ad up at once, before a frame has run, so the same ad cannot be shown
    // twice.
    EXPECT_FALSE(held->CanShowAd());
    harness.Frame();
    EXPECT_TRUE(harness.engine().applicationPaused());
    harness.Seconds(1.5);
    EXPECT_FALSE(harness.engine().applicationPaused());
    // The reward must arrive before the close, so code that reacts to closing can already count on
    // it.
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "paid", "reward", "closed"}));
}

}  // namespace
}  // namespace test
