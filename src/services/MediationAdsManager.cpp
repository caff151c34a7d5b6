// MediationAdsManager: start-up, banner, ad removal, revenue reports, reload back-off and the three
// full-screen formats with the app-open block count and the interstitial spacing waits.
#include "services/MediationAdsManager.h"

#include <algorithm>
#include <cmath>

#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "services/AdsEventManager.h"
#include "services/AdsPosition.h"
#include "services/AnalyticsController.h"
#include "services/MobileAdsManager.h"
#include "services/RemoteConfigController.h"

namespace game {
namespace {

using engine::AdFormat;
using engine::AdInfo;
using engine::SdkError;

constexpr float kStartSpacingSeconds = 10;
constexpr float kUnlockSeconds = 5;
constexpr float kBannerCreateSeconds = 0.5f;
constexpr float kFirstInterstitialLoadSeconds = 1;
constexpr float kRewardSuccessSeconds = 0.25f;
// 2 x 3600 x 1000 = 7,200,000 ms, the 2 hours for which a loaded app-open ad may be shown.
constexpr std::int64_t kAppOpenFreshMillis = 2LL * 3600 * 1000;

engine::SdkSystem& System() {
    return engine::Engine::Current().System<engine::SdkSystem>();
}
engine::AdMediationSdk& Sdk() {
    return System().adMediation();
}
const engine::SdkSettings& Settings() {
    return System().settings();
}
// Returns a reference into the settings, not a copy. Banner leaves the switch for the shared
// return below, so that every path returns a unit.
const std::string& UnitOf(AdFormat format) {
    const engine::SdkSettings& s = Settings();
    switch (format) {
        case AdFormat::AppOpen:
            return s.mediationAppOpenUnit;
        case AdFormat::Interstitial:
            return s.mediationInterstitialUnit;
        case AdFormat::Rewarded:
            return s.mediationRewardedUnit;
        case AdFormat::Banner:
            break;
    }
    return s.mediationBannerUnit;
}

const char* GeographyName(engine::ConsentGeography geography) {
    switch (geography) {
        case engine::ConsentGeography::Gdpr:
            return "Gdpr";
        case engine::ConsentGeography::Other:
            return "Other";
        case engine::ConsentGeography::Unknown:
            break;
    }
    return "Unknown";
}

// The action is moved out and cleared before it runs, because it may itself request another ad and
// store a new action. Clearing afterwards would erase that one. The explicit null is needed since
// a moved-from std::function has no specified content.
void RunOnce(std::function<void()>& action) {
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) run();
}

}  // namespace

// ---- Start-up ----

void MediationAdsManager::Initialize() {
    // A second call would connect OnSdkStarted again, and every ad event would then be handled
    // twice.
    if (mediationSdkStarted) return;
    mediationSdkStarted = true;
    // Connected before Initialize, so the start report cannot arrive unheard.
    Sdk().started.Connect(this, [this](const engine::MediationConfiguration& c) { OnSdkStarted(c); });
    Sdk().SetSdkKey(Settings().mediationSdkKey);
    Sdk().Initialize();
    // The start window counts from this request, not from the service's answer.
    StartRoutine(SpacingWait(kStartSpacingSeconds));
}

// Ad events are connected and ads requested only from here, after the SDK has started. Until then
// the show methods find nothing ready.
void MediationAdsManager::OnSdkStarted(const engine::MediationConfiguration& configuration) {
    engine::Log::Info("Mediation SDK started after " + engine::General(engine::Time::realtimeSinceStartup()) +
                      " s");
    isInitialized = true;
    consentFlowUserGeography = configuration.consentFlowUserGeography;
    SetUpAppOpen();
    SetUpBanner();
    SetUpInterstitial();
    SetUpRewarded();
    engine::Log::Warning(std::string("consentFlowUserGeography:") + GeographyName(consentFlowUserGeography));
}

// ---- Banner ----

void MediationAdsManager::SetUpBanner() {
    Sdk()
        .events(AdFormat::Banner)
        .revenuePaid.Connect(this, [this](const std::string&, const std::optional<AdInfo>& info) {
            ImpressionSuccessEvent(info, "banner", AdsPosition::positionBanner);
        });
    // The revenue handler above is connected either way; with ads removed no banner is created and
    // no height is announced.
    if (removedAds) return;
    StartRoutine(CreateBannerLater());
    // Announced already now, half a second before the banner is created, so the layout can make
    // room early. CreateBannerLater computes and announces it again.
    bannerHeight = AdaptiveBannerHeightPixels();
    AdsEventManager::NotifyEventBannerResized(bannerHeight);
}

engine::Routine MediationAdsManager::CreateBannerLater() {
    co_await engine::WaitRealSeconds{kBannerCreateSeconds};
    const std::string& unit = UnitOf(AdFormat::Banner);
    Sdk().CreateBanner(unit, engine::BannerPosition::BottomCenter);
    // BannerOnScreen answers false until this is set, whatever visibility was asked for.
    bannerCreated = true;
    Sdk().SetBannerExtraParameter(unit, "adaptive_banner", "true");
    Sdk().SetBannerPosition(unit, engine::BannerPosition::BottomCenter);
    // Ads may have been removed or the banner switched off during the wait, so the current state
    // is applied and the banner is not simply shown.
    ApplyBannerVisibility();
    Sdk().SetBannerBackgroundColor(unit, engine::Color{0, 0, 0, 1});
    bannerHeight = AdaptiveBannerHeightPixels();
    AdsEventManager::NotifyEventBannerResized(bannerHeight);
    engine::Log::Info("banner height max: " + engine::General(bannerHeight));
}

// Converts the screen width to density-independent units, asks the SDK for a height in the same
// units and converts back. At 480 dpi a 1080 pixel screen is 1080 x 160 / 480 = 360 dp wide. The
// dpi must be above zero, as it divides.
float MediationAdsManager::AdaptiveBannerHeightPixels() const {
    const float dpi = engine::App::ScreenDpi();
    const float widthDp = static_cast<float>(engine::App::ScreenWidth()) * 160.0f / dpi;
    return Dp2Px(Sdk().AdaptiveBannerHeight(widthDp));
}

// One dp is one pixel at 160 dpi, so 50 dp at 480 dpi gives 50 x 480 / 160 = 150 pixels.
float MediationAdsManager::Dp2Px(float dp) const {
    return dp * engine::App::ScreenDpi() / 160.0f;
}

namespace {

bool CollapsibleHoldsSlot() {
    return MobileAdsManager::IsInstanceExisting() && MobileAdsManager::Instance()->CollapsibleOnScreen();
}

}  // namespace

bool MediationAdsManager::BannerOnScreen() const {
    // Uses the same conditions as ApplyBannerVisibility, plus bannerCreated. A change to one has
    // to be made in the other, or the reported state and the visible banner drift apart.
    return bannerCreated && isShowingBanner && !removedAds && !isShowingAppOpenAds && !CollapsibleHoldsSlot();
}

void MediationAdsManager::ApplyBannerVisibility() {
    const std::string& unit = UnitOf(AdFormat::Banner);
    // The collapsible banner takes the bottom slot while it is up; this one comes back after it.
    if (!isShowingBanner || removedAds || isShowingAppOpenAds || CollapsibleHoldsSlot())
        Sdk().HideBanner(unit);
    else
        Sdk().ShowBanner(unit);
    // Done last, and on every call, because the adaptive banner gets the slot only when this one
    // does not hold it. AdsUtility::ApplyBannerSlot relies on this call.
    if (MobileAdsManager::IsInstanceExisting()) MobileAdsManager::Instance()->ApplyAdaptiveVisibility();
}

void MediationAdsManager::SetBannerAdVisibility(bool flag) {
    // The wish is remembered even before the banner exists; CreateBannerLater applies it then.
    isShowingBanner = flag;
    ApplyBannerVisibility();
}

float MediationAdsManager::GetBannerHeightInPixels(bool& ready) const {
    // True as soon as a height has been computed, even with the banner not yet created or hidden.
    // The space really taken comes from AdsUtility::GetBannerBandHeightInPixels.
    ready = bannerHeight > 0;
    return bannerHeight;
}

// ---- Ad removal and revenue ----

void MediationAdsManager::SetRemovedAds(bool flag) {
    // Repeated calls stop here, so the save file is written only when the flag changes.
    if (flag == removedAds) return;
    removedAds = flag;
    if (!flag) return;  // nothing brings advertisements back once removed
    // Without a save object the ads still go off for this session; the removal is just not stored.
    if (SaveAndLoad* save = Singleton<SaveAndLoad>::instance()) {
        save->gunSaveClass.removeAds = true;
        save->Save();
    }
    isShowingBanner = false;
    ApplyBannerVisibility();
}

void MediationAdsManager::ImpressionSuccessEvent(const std::optional<AdInfo>& info, const std::string& format,
                                                 const std::optional<std::string>& position) {
    // The SDK may report revenue without ad details, and such a report is dropped. An unset
    // position is passed on as it is.
    if (!info) return;
    AnalyticsController::Instance()->LogEventAdsRevenue(position, info->adUnitId, info->networkName, format,
                                                        info->revenue, "usd");
}

// Doubles the wait with each failure and keeps it within the bounds. With bounds 10 and 60, 3
// failures give 8, raised to 10; 5 give 32; 7 give 128, cut to 60. The cap of 30 keeps the power
// finite, and the inner max keeps std::clamp valid if the configured upper bound lies below the
// lower.
float MediationAdsManager::ReloadDelay(int attempts, float lower, float upper) const {
    const float wait = std::pow(2.0f, static_cast<float>(std::min(attempts, 30)));
    return std::clamp(wait, lower, std::max(lower, upper));
}

// Serves app-open and interstitial ads only. Rewarded loads use RewardedReloadLater, whose wait
// can be cancelled.
engine::Routine MediationAdsManager::LoadLater(AdFormat format, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    if (format == AdFormat::AppOpen) LoadAppOpenAd();
    if (format == AdFormat::Interstitial) LoadInterstitialAd();
}

// ShowInterstitialAd shows nothing while doneAdsInterval is false, so this routine closes that
// gate and opens it again after the wait.
engine::Routine MediationAdsManager::SpacingWait(float seconds) {
    doneAdsInterval = false;
    co_await engine::WaitRealSeconds{seconds};
    doneAdsInterval = true;
}

// ---- App-open ----

void MediationAdsManager::SetUpAppOpen() {
    // All handlers are connected before the first load at the end, so its answer cannot be missed.
    auto& events = Sdk().events(AdFormat::AppOpen);
    events.revenuePaid.Connect(this, [this](const std::string&, const std::optional<AdInfo>& info) {
        ImpressionSuccessEvent(info, "app_open", AdsPosition::positionAppOpen);
    });
    events.displayed.Connect(this, [this](const AdInfo&) {
        // Set before the visibility is applied, as it is what makes the banner hide under the
        // app-open ad.
        isShowingAppOpenAds = true;
        ApplyBannerVisibility();
    });
    // Reports the ad as closed although it never appeared, so listeners waiting for the end can go
    // on, and asks for a replacement.
    events.displayFailed.Connect(this, [this](const AdInfo&, const SdkError&) {
        LoadAppOpenAd();
        AdsEventManager::NotifyEventAppOpenAdClosed();
    });
    events.hidden.Connect(this, [this](const AdInfo&) {
        // The count rises now and falls 5 seconds later, so no second app-open ad follows directly
        // on this one. The unlock must not stand alone: it would take the count below zero, and
        // IsAppOpenReady accepts only zero.
        BlockAppOpenAds();
        UnlockAppOpenAds();
        // Has to be cleared before ApplyBannerVisibility below, or the banner would stay hidden.
        isShowingAppOpenAds = false;
        LoadAppOpenAd();
        ApplyBannerVisibility();
        AdsEventManager::NotifyEventAppOpenAdClosed();
    });
    events.loaded.Connect(this, [this](const std::string&, const AdInfo&) {
        // IsAppOpenReady measures the ad's age from this moment, not from the request.
        appOpenAdLoadTime = engine::App::UtcNowMillis();
        engine::Log::Warning("Mediation AppOpen Ads Loaded");
    });
    events.loadFailed.Connect(this, [this](const std::string&, const SdkError&) {
        ++appOpenRetryAttemp;  // never reset: a process with many failures waits the upper bound
        // App-open reloads use the interstitial's configured bounds; they have none of their own
        // here.
        StartRoutine(LoadLater(
            AdFormat::AppOpen,
            ReloadDelay(appOpenRetryAttemp, RemoteConfigController::interstitialAd_MinReloadFailedDelay,
                        RemoteConfigController::interstitialAd_MaxReloadFailedDelay)));
    });
    LoadAppOpenAd();
}

bool MediationAdsManager::IsAppOpenReady() const {
    if (removedAds || blockAppOpenAd != 0 || isShowingAppOpenAds || !IsAppOpenAdAvailable()) return false;
    // A loaded app-open ad may be shown only while it is less than 2 hours old.
    return appOpenAdLoadTime > engine::App::UtcNowMillis() - kAppOpenFreshMillis;
}

// Returns whether a show was requested, not whether the ad appeared; a display failure arrives
// later through its event.
bool MediationAdsManager::ShowAppOpenAd() {
    if (!IsAppOpenReady()) {
        // An expired one would block app-open ads for good: load a fresh one in its place.
        if (!removedAds && IsAppOpenAdAvailable() &&
            appOpenAdLoadTime <= engine::App::UtcNowMillis() - kAppOpenFreshMillis)
            LoadAppOpenAd();
        return false;
    }
    Sdk().ShowAd(AdFormat::AppOpen, UnitOf(AdFormat::AppOpen), AdsPosition::positionAppOpen.value_or(""));
    AdsEventManager::NotifyEventAppOpenAdReadyToShow();
    return true;
}

bool MediationAdsManager::IsAppOpenAdAvailable() const {
    return Sdk().IsAdReady(AdFormat::AppOpen, UnitOf(AdFormat::AppOpen));
}

void MediationAdsManager::LoadAppOpenAd() {
    Sdk().LoadAd(AdFormat::AppOpen, UnitOf(AdFormat::AppOpen));
}

void MediationAdsManager::BlockAppOpenAds() {
    // A count and not a flag, so that overlapping reasons for blocking each hold until their own
    // unlock.
    ++blockAppOpenAd;
}

void MediationAdsManager::UnlockAppOpenAds() {
    StartRoutine(DelayedUnlock());
}

engine::Routine MediationAdsManager::DelayedUnlock() {
    co_await engine::WaitSeconds{kUnlockSeconds};
    --blockAppOpenAd;
}

// Leaving records the placement and coming back tries the ad, so the reports for an ad shown on
// return carry "app_paused".
void MediationAdsManager::OnApplicationPause(bool paused) {
    if (paused) {
        // Our own ad or purchase sheet taking the screen is no trip away from the game.
        if (!System().pausingForPlaceholder()) AdsPosition::positionAppOpen = "app_paused";
        return;
    }
    // Closing our own full-screen ad or purchase sheet is no return to the foreground; a purchase
    // left pending must not hold back the later ones.
    if (System().resumingFromPlaceholder()) return;
    // The result is ignored: ShowAppOpenAd checks removal, blocks and age itself, and shows
    // nothing if one of them forbids it.
    ShowAppOpenAd();
}

// ---- Interstitial ----

void MediationAdsManager::SetUpInterstitial() {
    auto& events = Sdk().events(AdFormat::Interstitial);
    events.loaded.Connect(this, [this](const std::string&, const AdInfo&) {
        // After a successful load the back-off starts over, so the next failure computes 2 seconds
        // again before the bounds apply.
        interstitialRetryAttempt = 0;
        engine::Log::Warning("Mediation Interstitial Ads Loaded");
    });
    events.loadFailed.Connect(this, [this](const std::string&, const SdkError&) {
        ++interstitialRetryAttempt;
        StartRoutine(LoadLater(
            AdFormat::Interstitial,
            ReloadDelay(interstitialRetryAttempt, RemoteConfigController::interstitialAd_MinReloadFailedDelay,
                        RemoteConfigController::interstitialAd_MaxReloadFailedDelay)));
    });
    events.displayFailed.Connect(this, [this](const AdInfo&, const SdkError&) {
        // The caller still waits for its close action when the ad could not be shown, so it runs
        // here too.
        RunOnce(InterstitialAd_CloseAction);
        // ShowInterstitialAd closed the spacing gate when it asked for the ad. Without this wait
        // nothing here would open it again.
        StartRoutine(SpacingWait(RemoteConfigController::interstitialAd_Interval));
        LoadInterstitialAd();
    });
    events.hidden.Connect(this, [this](const AdInfo&) {
        RunOnce(InterstitialAd_CloseAction);
        LoadInterstitialAd();
        StartRoutine(SpacingWait(RemoteConfigController::interstitialAd_Interval));
        UnlockAppOpenAds();
        // The name is built from the last recorded placement: "shop" would give "inter_shop".
        AnalyticsController::Instance()->LogEvent("inter_" + AdsPosition::positionInterstitial.value_or(""));
    });
    events.revenuePaid.Connect(this, [this](const std::string&, const std::optional<AdInfo>& info) {
        ImpressionSuccessEvent(info, "interstitial", AdsPosition::positionInterstitial);
        // Keeps an app-open ad from following the interstitial. The unlock in the hidden handler
        // lowers the count again, 5 seconds after closing.
        BlockAppOpenAds();
        AdsEventManager::NotifyEventInterstitialAdRecordImpression();
    });
    StartRoutine(LoadLater(AdFormat::Interstitial, kFirstInterstitialLoadSeconds));
}

// The placement argument is unused, as AdsUtility has already stored it in AdsPosition. Each path
// either runs the close action at once or stores it for the displayFailed or hidden handler.
void MediationAdsManager::ShowInterstitialAd(const std::string&, std::function<void()> closed) {
    if (removedAds) {
        if (closed) closed();
        return;
    }
    if (!doneAdsInterval) {
        if (closed) closed();
        // Logged only when an ad was loaded, so the event counts ads held back by the spacing and
        // not missing ones.
        if (IsInterstitialLoaded()) AnalyticsController::Instance()->LogEvent("ad_failed_interval");
        return;
    }
    if (IsInterstitialLoaded()) {
        // Closed at the request, not when the ad ends. A second request in the meantime is
        // answered at once and cannot overwrite the stored close action.
        doneAdsInterval = false;
        InterstitialAd_CloseAction = std::move(closed);
        Sdk().ShowAd(AdFormat::Interstitial, UnitOf(AdFormat::Interstitial),
                     AdsPosition::positionInterstitial.value_or(""));
        return;
    }
    // No load is requested here; the next one comes from the hidden, displayFailed or loadFailed
    // handler.
    if (closed) closed();
}

bool MediationAdsManager::IsInterstitialLoaded() const {
    return Sdk().IsAdReady(AdFormat::Interstitial, UnitOf(AdFormat::Interstitial));
}

void MediationAdsManager::LoadInterstitialAd() {
    Sdk().LoadAd(AdFormat::Interstitial, UnitOf(AdFormat::Interstitial));
}

void MediationAdsManager::SetAdsInterval(float seconds) {
    StartRoutine(SpacingWait(seconds));
}

// ---- Rewarded ----

void MediationAdsManager::SetUpRewarded() {
    auto& events = Sdk().events(AdFormat::Rewarded);
    events.loaded.Connect(this, [this](const std::string&, const AdInfo&) {
        engine::Log::Warning("Mediation Rewarded Ads Loaded");
        rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
        rewardedRetryAttempt = 0;
        AdsEventManager::NotifyEventRewardedAdStateChanged(true);
    });
    events.loadFailed.Connect(this, [this](const std::string&, const SdkError&) {
        rewardedAdsRequestState = RewardedAdsRequestState::Failed;
        ++rewardedRetryAttempt;
        // The handle is kept so that ShowRewardedAd can cut the wait short when the player asks
        // for an ad.
        pendingRewardedLoad = StartRoutine(RewardedReloadLater(
            ReloadDelay(rewardedRetryAttempt, RemoteConfigController::rewardedAd_MinReloadFailedDelay,
                        RemoteConfigController::rewardedAd_MaxReloadFailedDelay)));
    });
    // Only a new load follows; no success action runs, since no reward was earned.
    events.displayFailed.Connect(this, [this](const AdInfo&, const SdkError&) {
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        LoadRewardedAd();
    });
    events.hidden.Connect(this, [this](const AdInfo&) {
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        LoadRewardedAd();
        // A rewarded ad also holds back the next interstitial, with an interval of its own.
        StartRoutine(SpacingWait(RemoteConfigController::interstitialAdRewarded_Interval));
        UnlockAppOpenAds();
    });
    // The success action hangs on this event and not on hidden, so closing the ad without earning
    // the reward grants nothing.
    events.rewardReceived.Connect(this, [this](const AdInfo&, const engine::AdReward&) {
        StartRoutine(DelayedRewardSuccess());
        AnalyticsController::Instance()->LogEvent("reward_" + AdsPosition::positionRewarded.value_or(""));
    });
    events.revenuePaid.Connect(this, [this](const std::string&, const std::optional<AdInfo>& info) {
        ImpressionSuccessEvent(info, "rewarded", AdsPosition::positionRewarded);
        BlockAppOpenAds();
        AdsEventManager::NotifyEventRewardedAdRecordImpression();
    });
    LoadRewardedAd();
}

engine::Routine MediationAdsManager::RewardedReloadLater(float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    // Cleared before loading because this wait is over; a handle left here would make
    // ShowRewardedAd try to stop it.
    pendingRewardedLoad = {};
    LoadRewardedAd();
}

engine::Routine MediationAdsManager::DelayedRewardSuccess() {
    co_await engine::WaitRealSeconds{kRewardSuccessSeconds};
    RunOnce(RewardedAd_SucceededAction);
}

void MediationAdsManager::ShowRewardedAd(const std::string&, std::function<void()> succeeded) {
    // removedAds is not consulted, so rewarded ads stay available after the ad removal is bought.
    if (IsRewardedReady()) {
        // Stored before the ad is requested, so it is in place when the reward event comes.
        RewardedAd_SucceededAction = std::move(succeeded);
        Sdk().ShowAd(AdFormat::Rewarded, UnitOf(AdFormat::Rewarded),
                     AdsPosition::positionRewarded.value_or(""));
        AdsEventManager::NotifyEventRewardedAdStateChanged(false);
        return;
    }
    // On this path and the loading path below, the success action is dropped, not queued: the
    // player has to ask again.
    if (!engine::App::InternetReachable()) {
        AdsEventManager::NotifyEventRewardedAdsNotReadyCauseInternetNotReachable();
        return;
    }
    // Stops the waiting reload, which would otherwise send a second request after the one made
    // below.
    if (pendingRewardedLoad) {
        StopRoutine(pendingRewardedLoad);
        pendingRewardedLoad = {};
    }
    // Requested means a load is already on its way. After a failure the state is Failed, so the
    // load starts now and does not wait out the back-off.
    if (rewardedAdsRequestState != RewardedAdsRequestState::Requested) LoadRewardedAd();
    AdsEventManager::NotifyEventRewardedAdsNotReadyCauseLoading();
}

bool MediationAdsManager::IsRewardedReady() const {
    return Sdk().IsAdReady(AdFormat::Rewarded, UnitOf(AdFormat::Rewarded));
}

// The one place that requests rewarded ads, so the state that guards against double requests is
// kept here.
void MediationAdsManager::LoadRewardedAd() {
    Sdk().LoadAd(AdFormat::Rewarded, UnitOf(AdFormat::Rewarded));
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
}

}  // namespace game
