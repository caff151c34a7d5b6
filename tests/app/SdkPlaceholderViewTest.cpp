// The window's placeholder for full-screen ads and purchase sheets: what it shows and what its
// buttons answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SdkPlaceholderView.h"
#include "core/SaveAndLoad.h"
#include "platform/render/RenderSystem.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/sdk/Store.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "services/AdsUtility.h"
#include "services/ServicesProcessState.h"
#include "support/GameHarness.h"

namespace {

using engine::AdFormat;
using engine::ModalChoice;

// Runs ads and purchase sheets with the SDK script in interactive mode, where a modal waits for a
// button press instead of ending by itself. The tests read the view by object name through Shown
// and TextOf and answer it through Tap.
class SdkPlaceholderViewTest : public ::testing::Test {
protected:
    SdkPlaceholderViewTest() { sdk.script().interactive = true; }

    // Null stands for two cases: no object has this name, or the object or one of its parents is
    // inactive.
    engine::SceneObject* Shown(const std::string& name) {
        engine::SceneObject* object = harness.Find(name);
        return object && object->activeInHierarchy() ? object : nullptr;
    }
    // A hidden object yields a marker string, so a failed comparison reads clearly and a shown but
    // empty text stays distinct from a hidden one. A shown object must carry a Text component,
    // since the result is dereferenced unchecked.
    std::string TextOf(const std::string& name) {
        engine::SceneObject* object = Shown(name);
        return object ? object->GetComponent<engine::Text>()->text : "<hidden>";
    }
    // Null when the press did not end on the named button, either because something covers it or
    // because it does not accept presses yet. The tests use both outcomes.
    engine::Button* Tap(const std::string& name) { return ui.TapObject(name); }
    // The root is checked for null first, so this can be asked at any time, even when the view has
    // no root object.
    bool ViewShown() {
        engine::SceneObject* root = harness.engine().System<app::SdkPlaceholderView>().root();
        return root && root->activeInHierarchy();
    }

    // Takes an ad through the whole sequence of key, initialization, load and show, and returns
    // with the modal up. Set showSeconds in the script before calling. A failed ASSERT leaves only
    // this function, so the calling test goes on after it.
    void ShowAd(AdFormat format) {
        auto& ads = sdk.adMediation();
        // Kept in the fixture so that tests can compare it with the detail text and with the unit
        // named in events. Every format other than Rewarded takes the interstitial unit.
        unit = format == AdFormat::Rewarded ? sdk.settings().mediationRewardedUnit
                                            : sdk.settings().mediationInterstitialUnit;
        ads.SetSdkKey(sdk.settings().mediationSdkKey);
        ads.Initialize();
        // Game time has to pass after each request: 1.1 s after Initialize and 0.6 s after LoadAd,
        // before the ad is asserted ready.
        harness.Seconds(1.1);
        ads.LoadAd(format, unit);
        harness.Seconds(0.6);
        ASSERT_TRUE(ads.IsAdReady(format, unit));
        ads.ShowAd(format, unit);
        harness.Frames(2);
        ASSERT_TRUE(sdk.modal());
    }

    // Members are built in the order declared, and sdk and ui are references into the engine that
    // harness owns, so harness must stay above them.
    test::GameProcess process;
    test::Harness harness{test::GameOptions(TEST_CONTENT_DIR)};
    engine::SdkSystem& sdk = harness.engine().System<engine::SdkSystem>();
    engine::UiSystem& ui = harness.engine().System<engine::UiSystem>();
    std::string unit;
};

TEST_F(SdkPlaceholderViewTest, AnInterstitialShowsItsCountdownAndClosesOnClose) {
    harness.LoadScene("app_input_ui");
    std::vector<std::string> hidden;
    // Connected before the ad is shown, so the list holds every hidden event of this test.
    sdk.adMediation()
        .events(AdFormat::Interstitial)
        .hidden.Connect(nullptr, [&hidden](const engine::AdInfo& info) { hidden.push_back(info.adUnitId); });
    sdk.script().adMediation.interstitial.showSeconds = 3;
    ShowAd(AdFormat::Interstitial);

    EXPECT_TRUE(ViewShown());
    EXPECT_TRUE(harness.engine().applicationPaused());
    EXPECT_EQ(TextOf(app::kSdkPlaceholderTitle), "Interstitial ad");
    EXPECT_EQ(TextOf(app::kSdkPlaceholderDetail), unit);
    // Two frames have already run, so slightly less than 3 s remain and the text still reads 3.
    // About a second later it reads 2. Cutting off the fraction would give 2 and 1 instead. The
    // count also goes on while the application is paused.
    EXPECT_EQ(TextOf(app::kSdkPlaceholderCountdown), "3");
    EXPECT_TRUE(Shown(app::kSdkPlaceholderClose));
    EXPECT_FALSE(Shown(app::kSdkPlaceholderReward)) << "an interstitial pays nothing";
    EXPECT_FALSE(Shown(app::kSdkPlaceholderBuy));
    EXPECT_FALSE(Shown(app::kSdkPlaceholderPrice));
    harness.Seconds(1.0);
    EXPECT_EQ(TextOf(app::kSdkPlaceholderCountdown), "2");

    // The placeholder lies over the scene's button: a tap there lands on the panel, not the game.
    EXPECT_EQ(Tap("Play"), nullptr);
    // The label under the panel is unchanged, so the tap had no effect on the scene's own button.
    EXPECT_EQ(harness.Find("Label")->GetComponent<engine::Text>()->text, "waiting");
    EXPECT_TRUE(sdk.modal());

    // About 2 s of the countdown are left here: an interstitial may be closed before it ends.
    ASSERT_NE(Tap(app::kSdkPlaceholderClose), nullptr);
    harness.Frames(2);
    EXPECT_FALSE(sdk.modal());
    EXPECT_FALSE(harness.engine().applicationPaused());
    EXPECT_FALSE(ViewShown());
    // Comparing the whole list checks the unit and also that the event came exactly once.
    EXPECT_EQ(hidden, std::vector<std::string>{unit});
    ASSERT_NE(Tap("Play"), nullptr) << "once closed, presses reach the game again";
}

TEST_F(SdkPlaceholderViewTest, TheRewardButtonPaysOnlyOnceTheCountdownHasEnded) {
    int rewards = 0;
    sdk.adMediation()
        .events(AdFormat::Rewarded)
        .rewardReceived.Connect(nullptr,
                                [&rewards](const engine::AdInfo&, const engine::AdReward&) { ++rewards; });
    sdk.script().adMediation.rewarded.showSeconds = 1;
    ShowAd(AdFormat::Rewarded);

    EXPECT_EQ(TextOf(app::kSdkPlaceholderTitle), "Rewarded ad");
    ASSERT_TRUE(Shown(app::kSdkPlaceholderReward));
    // The button is already visible but takes no press while the 1 s countdown runs, so the modal
    // must still be up a frame later.
    EXPECT_EQ(Tap(app::kSdkPlaceholderReward), nullptr) << "not watched to the end yet";
    harness.Frame();
    EXPECT_TRUE(sdk.modal());

    // Together with the frames before it, 1.5 s goes well past the 1 s countdown, so a modal that
    // closed by itself would be gone by now.
    harness.Seconds(1.5);
    ASSERT_TRUE(sdk.modal()) << "an interactive placeholder waits for the player";
    EXPECT_EQ(TextOf(app::kSdkPlaceholderCountdown), "Ad finished");
    ASSERT_NE(Tap(app::kSdkPlaceholderReward), nullptr);
    harness.Frames(2);
    EXPECT_FALSE(sdk.modal());
    EXPECT_FALSE(harness.engine().applicationPaused());
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(ViewShown());
}

// Shows an ad, loads the scene again and shows another. ShowAd repeats its whole sequence, so a
// second SetSdkKey and Initialize must leave loading and showing in working order.
TEST_F(SdkPlaceholderViewTest, TheViewOutlivesSceneLoads) {
    harness.LoadScene("app_input_ui");
    ShowAd(AdFormat::Interstitial);
    ASSERT_NE(Tap(app::kSdkPlaceholderClose), nullptr);
    harness.Frames(2);
    harness.LoadScene("app_input_ui");
    harness.Frame();
    ShowAd(AdFormat::Interstitial);
    EXPECT_TRUE(ViewShown());
    // A sort order above 0 puts the view over canvases left at 0.
    EXPECT_GT(
        harness.engine().System<app::SdkPlaceholderView>().root()->GetComponent<engine::Canvas>()->sortOrder,
        0);
    EXPECT_NE(Tap(app::kSdkPlaceholderClose), nullptr);
}

TEST_F(SdkPlaceholderViewTest, ThePausedWindowStillDrawsThePlaceholderOverTheGame) {
    engine::RenderSystem& render = harness.engine().System<engine::RenderSystem>();
    // The window stays invisible, yet it needs an OpenGL context. Where none can be made the test
    // is skipped, not failed.
    if (!render.OpenWindow({.width = 540, .height = 960, .visible = false}))
        GTEST_SKIP() << "no OpenGL context here";
    harness.LoadScene("app_input_ui");
    sdk.script().adMediation.interstitial.showSeconds = 3;
    ShowAd(AdFormat::Interstitial);
    ASSERT_TRUE(harness.engine().applicationPaused());

    const std::string path = (std::filesystem::current_path() / "sdk_placeholder_ad.png").string();
    // Both requests are made before the frame they apply to, so the single Frame below serves the
    // file and the captured image.
    render.RequestScreenshot(path);
    render.RequestFrameCapture();
    harness.Frame();
    const engine::Image& frame = render.capturedFrame();
    ASSERT_EQ(frame.width, 540);
    EXPECT_TRUE(std::filesystem::exists(path));
    // Rows of Image::At count from the top; screen y counts from the bottom.
    auto at = [&](engine::Vec2 p) { return frame.At(static_cast<int>(p.x), 959 - static_cast<int>(p.y)); };
    // The frame is 960 rows high, so screen y 450 is read from row 959 - 450 = 509.
    const engine::Color play = at({360.0f, 450.0f});  // inside the scene's white button
    EXPECT_LT(play.r, 0.2f) << "the dark panel covers the game";
    const auto close = ui.ScreenCentreOf(*harness.Find(app::kSdkPlaceholderClose));
    ASSERT_TRUE(close);
    // Measured against the panel's own pixel, so a frame that shows only the panel fails here.
    EXPECT_GT(at(*close + engine::Vec2{40.0f, 20.0f}).r, play.r + 0.1f) << "the Close button is drawn";
    render.CloseWindow();
}

/// The menu as a first launch enters it, with the bootstrap starting both ad services.
class SdkBannerViewTest : public ::testing::Test {
protected:
    // The body runs once the harness is built but before any scene loads. The services state
    // belongs to the process, so without the reset an earlier test's state would carry over into
    // the bootstrap.
    SdkBannerViewTest() { game::ResetServicesProcessState(); }

    /// Bottom and top of a shown banner in screen pixels (y up), or nothing when it is not drawn.
    std::optional<std::pair<float, float>> Drawn(const char* name) {
        engine::SceneObject* object = harness.Find(name);
        if (!object || !object->activeInHierarchy()) return std::nullopt;
        // Layout is brought up to date first, since the corners are read straight from the
        // RectTransform.
        ui.LayoutAll();
        const engine::CanvasView view = ui.ViewFor(*engine::Canvas::Of(*object));
        // Seeded beyond any screen position, so the first corner replaces both. Corners at y 0 and
        // 150 give the pair 0 and 150.
        float bottom = 1e9f, top = -1e9f;
        for (const engine::Vec3& corner : object->GetComponent<engine::RectTransform>()->WorldCorners()) {
            bottom = std::min(bottom, view.ToScreen(corner).y);
            top = std::max(top, view.ToScreen(corner).y);
        }
        return std::make_pair(bottom, top);
    }
    // Height of the first live, loaded and visible view whose last request did or did not carry
    // the "collapsible" extra. With no such view it returns 0, which does not match the height of
    // a drawn banner.
    float ShownViewHeight(bool collapsible) {
        for (const auto& v : sdk.localMobileAds().banners())
            if (v.visible && v.loaded && !v.destroyed &&
                (v.lastRequest.extras.count("collapsible") > 0) == collapsible)
                return v.heightPixels;
        return 0;
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::SdkSystem& sdk = harness.engine().System<engine::SdkSystem>();
    engine::UiSystem& ui = harness.engine().System<engine::UiSystem>();
};

TEST_F(SdkBannerViewTest, OneBannerAtATimeLiesAtTheBottomAtTheHeightItsSdkReports) {
    harness.LoadScene("Menu Scene");
    harness.Seconds(7);  // the loading cover is over: the mediation banner shows; both views have loaded
    const auto mediation = Drawn(app::kSdkBannerMediation);
    ASSERT_TRUE(mediation);
    EXPECT_NEAR(mediation->first, 0.0f, 0.5f);
    EXPECT_NEAR(mediation->second - mediation->first, sdk.localAdMediation().BannerHeightPixels(), 0.5f);
    EXPECT_FALSE(Drawn(app::kSdkBannerAdaptive)) << "one bottom slot: it gives way to the mediation banner";
    EXPECT_FALSE(Drawn(app::kSdkBannerCollapsible)) << "loaded hidden until a caller shows it";

    // Opening and closing the settings brings up the collapsible banner, which is still drawn on
    // the frame after the close.
    ASSERT_NE(ui.TapObject("SettingsOpenButton"), nullptr);
    harness.Seconds(0.5);
    ASSERT_NE(ui.TapObject("CloseButton"), nullptr);
    harness.Frame();
    const auto collapsible = Drawn(app::kSdkBannerCollapsible);
    ASSERT_TRUE(collapsible);
    EXPECT_NEAR(collapsible->first, 0.0f, 0.5f);
    EXPECT_NEAR(collapsible->second - collapsible->first, ShownViewHeight(true), 0.5f);
    EXPECT_FALSE(Drawn(app::kSdkBannerMediation)) << "the collapsible banner takes the slot";
    // Looks again a little later, so an adaptive banner that came back with a delay would be
    // caught.
    harness.Seconds(0.6);
    EXPECT_FALSE(Drawn(app::kSdkBannerAdaptive));

    game::AdsUtility::SetBannerVisibility(false);
    harness.Seconds(5);  // the next collapsible banner replaces the shown one, hidden
    EXPECT_FALSE(Drawn(app::kSdkBannerCollapsible));
    EXPECT_FALSE(Drawn(app::kSdkBannerMediation));
    const auto adaptive = Drawn(app::kSdkBannerAdaptive);
    ASSERT_TRUE(adaptive) << "with the slot free the adaptive banner shows";
    EXPECT_NEAR(adaptive->second - adaptive->first, ShownViewHeight(false), 0.5f);
}

TEST_F(SdkBannerViewTest, TheBoosterSlotsAndTheirAdLabelsStayClearOfEveryBannerInALevel) {
    harness.LoadScene("Menu Scene");  // the bootstrap starts both ad services, as a launch does
    harness.Seconds(7);
    // No boosters owned: every slot offers one for an advertisement, with its "AD +1" label.
    for (int& owned : game::SaveAndLoad::instance()->gunSaveClass.boosterInventory_Amount) owned = 0;
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Seconds(12);  // the opening is over and the booster group has scaled in
    const std::vector<std::string> slots = {"WatchAdsButton0", "WatchAdsButton1", "WatchAdsButton2",
                                            "WatchAdsLabel0",  "WatchAdsLabel1",  "WatchAdsLabel2"};
    // Takes the highest top edge among the banners drawn, so it does not matter which one holds
    // the slot. A banner top at 150 needs every slot and label to begin above 150.
    const auto expectClear = [&](const char* moment) {
        float bannerTop = 0;
        for (const char* banner :
             {app::kSdkBannerMediation, app::kSdkBannerAdaptive, app::kSdkBannerCollapsible})
            if (const auto drawn = Drawn(banner)) bannerTop = std::max(bannerTop, drawn->second);
        // Without a drawn banner the limit would be 0 and the comparisons below would prove
        // little. The count of six likewise keeps hidden slots from passing unnoticed.
        EXPECT_GT(bannerTop, 0.0f) << moment << ": a banner is drawn";
        int shown = 0;
        for (const std::string& slot : slots)
            if (const auto drawn = Drawn(slot.c_str())) {
                ++shown;
                EXPECT_GT(drawn->first, bannerTop) << moment << ": " << slot << " reaches under a banner";
            }
        EXPECT_EQ(shown, 6) << moment << ": each slot shows its ad offer with the label";
    };
    expectClear("in play");

    ASSERT_NE(ui.TapObject("SettingsButton"), nullptr);
    harness.Frame();
    ASSERT_TRUE(Drawn(app::kSdkBannerCollapsible)) << "opening the settings shows the collapsible banner";
    ASSERT_NE(ui.TapObject("ResumeButton"), nullptr);
    harness.Seconds(0.6);
    // Measured a second time because the settings brought up another banner, whose height may
    // differ from the first.
    expectClear("after the settings");
}

// One button of the purchase sheet and whether pressing it ends in a purchase.
struct SheetCase {
    const char* button;
    bool bought;
};

class SdkPlaceholderSheetTest : public SdkPlaceholderViewTest,
                                public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SdkPlaceholderSheetTest, ThePurchaseSheetShowsTheProductAndAnswersTheStore) {
    // This is a copy, so the title and price take effect only through SetSettings, which comes
    // before the store is initialized with the product.
    engine::SdkSettings settings = sdk.settings();
    settings.titles["pack_2"] = "Pile of coins";
    settings.prices["pack_2"] = "$4.99";
    sdk.SetSettings(settings);

    // Stays null until onInitialized delivers it, hence the wait and the assertion before the
    // purchase starts.
    engine::StoreController* controller = nullptr;
    std::vector<std::string> purchased;
    std::optional<engine::PurchaseFailureReason> failure;
    engine::StoreListener listener;
    listener.onInitialized = [&controller](engine::StoreController& c) { controller = &c; };
    listener.processPurchase = [&purchased](const engine::Product& p) {
        purchased.push_back(p.definition.id);
        return engine::PurchaseProcessingResult::Complete;
    };
    listener.onPurchaseFailed = [&failure](const engine::Product&, engine::PurchaseFailureReason r) {
        failure = r;
    };
    sdk.store().Initialize(listener, {{"pack_2", engine::ProductType::Consumable}});
    harness.Seconds(0.6);
    ASSERT_NE(controller, nullptr);
    controller->InitiatePurchase("pack_2");
    harness.Seconds(2);
    ASSERT_TRUE(sdk.modal());

    EXPECT_EQ(TextOf(app::kSdkPlaceholderTitle), "Pile of coins");
    // The expected value is empty, not the hidden marker: the detail object stays active with no
    // words in it.
    EXPECT_EQ(TextOf(app::kSdkPlaceholderDetail), "");  // the catalogue id is no words for a player
    EXPECT_EQ(TextOf(app::kSdkPlaceholderPrice), "$4.99");
    EXPECT_TRUE(Shown(app::kSdkPlaceholderBuy));
    EXPECT_TRUE(Shown(app::kSdkPlaceholderCancel));
    EXPECT_FALSE(Shown(app::kSdkPlaceholderClose));
    EXPECT_FALSE(Shown(app::kSdkPlaceholderCountdown));

    ASSERT_NE(Tap(GetParam().button), nullptr);
    harness.Frames(2);
    EXPECT_FALSE(sdk.modal());
    EXPECT_FALSE(harness.engine().applicationPaused());
    EXPECT_FALSE(ViewShown());
    // Each choice must reach exactly one callback. Buy delivers the product once and leaves
    // failure empty; Cancel delivers nothing and gives UserCancelled. An empty optional never
    // equals a reason, so a missing callback fails too.
    if (GetParam().bought) {
        EXPECT_EQ(purchased, std::vector<std::string>{"pack_2"});
        EXPECT_FALSE(failure);
    } else {
        EXPECT_TRUE(purchased.empty());
        EXPECT_EQ(failure, engine::PurchaseFailureReason::UserCancelled);
    }
}

// The last argument names the cases Buy and Cancel after their bought flag. Names must be unique
// within the suite, so a further case needs another way to tell them apart.
INSTANTIATE_TEST_SUITE_P(Choices, SdkPlaceholderSheetTest,
                         ::testing::Values(SheetCase{app::kSdkPlaceholderBuy, true},
                                           SheetCase{app::kSdkPlaceholderCancel, false}),
                         [](const auto& info) { return std::string(info.param.bought ? "Buy" : "Cancel"); });

}  // namespace
