// MobileAdsManager: banner loads and their back-off, revenue reports and the three full-screen
// formats of the second ads service; every notification is handled on the main loop.
#include "services/MobileAdsManager.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/text/Format.h"
#include "platform/time/Time.h"
#include "services/AdsEventManager.h"
#include "services/AdsUtility.h"
#include "services/AnalyticsController.h"

namespace game {
namespace {

using engine::MobileAdFormat;
using engine::MobileAdValue;
using engine::SdkError;

// Real seconds from the service's start-up notification to the first collapsible banner load; the
// adaptive banner is requested at once.
constexpr float kFirstCollapsibleSeconds = 5;
// Interstitials are held back for this long after start-up, and for kAfterAdSpacingSeconds after
// an interstitial or rewarded ad ends.
constexpr float kStartSpacingSeconds = 15;
constexpr float kAfterAdSpacingSeconds = 30;
constexpr float kUnlockSeconds = 5;
// 2 * 3600 * 1000 = 7,200,000 ms, the same unit as UtcNowMillis(), against which ShowAppOpenAd
// measures the age of an ad.
constexpr std::int64_t kAppOpenFreshMillis = 2LL * 3600 * 1000;

engine::SdkSystem& System() {
    return engine::Engine::Current().System<engine::SdkSystem>();
}
engine::MobileAdsSdk& Sdk() {
    return System().mobileAds();
}

// Seconds to wait after a run of failures: 1 gives 2, 3 gives 8, 7 gives 128, and every later
// attempt stays at 128. Zero attempts would give 1 and is raised to 2. The exponent stops at 30 so
// the power stays finite however long the failures go on.
float BackOff(int attempts) {
    return std::clamp(std::pow(2.0f, static_cast<float>(std::min(attempts, 30))), 2.0f, 128.0f);
}

// The action is taken out and its holder emptied before the call, so a callback that stores a new
// action in the same holder does not have it wiped afterwards. A second notification finds the
// holder empty and does nothing.
void RunOnce(std::function<void()>& action) {
    std::function<void()> run = std::move(action);
    action = nullptr;
    if (run) run();
}

std::string Seconds() {
    return engine::General(engine::Time::realtimeSinceStartup());
}

}  // namespace

// Wraps a handler so that a notification only queues it, with copies of its arguments, and the
// main loop runs it later. The manager is checked when the queued call runs, not when the
// notification arrives; handlers capture a bare this, so that check is what keeps them from
// running on a manager that has gone in between.
template <class... A>
std::function<void(A...)> MobileAdsManager::OnMain(std::function<void(A...)> handler) {
    // Looked up while wrapping, so an arriving notification does not have to go through
    // Engine::Current().
    engine::MobileAdsSdk* sdk = &Sdk();
    engine::Ref<MobileAdsManager> self(this);
    return [sdk, self, handler](A... args) {
        sdk->RunOnMainThread([self, handler, args...] {
            if (self.get()) handler(args...);
        });
    };
}

// The banner units are copied from the settings here because Initialize builds the identifier
// chains from them. The scene listener holds a Ref instead of this, and does nothing once the
// manager is gone.
void MobileAdsManager::Create() {
    const engine::SdkSettings& settings = System().settings();
    ad_id_adaptive_banner = settings.mobileAdsAdaptiveBannerUnit;
    ad_id_collapsible_banner = settings.mobileAdsCollapsibleBannerUnit;
    ServiceSingleton<MobileAdsManager>::Create();
    engine::Ref<MobileAdsManager> self(this);
    object().engine().OnSceneActivated([self](engine::Scene& scene) {
        if (MobileAdsManager* ads = self.get()) ads->OnSceneChanged(scene);
    });
}

void MobileAdsManager::OnDestroy() {
    ServiceSingleton<MobileAdsManager>::OnDestroy();
    if (interstitialAd) interstitialAd->Destroy();
    DestroyAdaptiveBannerAd();
    DestroyCollapsibleBannerAd();
}

// ---- Start-up ----

void MobileAdsManager::Initialize() {
    engine::Log::Info("MobileAds initialize at " + Seconds() + " s");
    // Each chain holds one identifier, so it is at its default from the start and each failed load
    // goes straight to the growing back-off. Until these two lines run, the banner loads return
    // without doing anything.
    idChainAdaptiveBanner.emplace(MobileAdsIdChain{ad_id_adaptive_banner});
    idChainCollapsibleBanner.emplace(MobileAdsIdChain{ad_id_collapsible_banner});
    Sdk().Initialize(
        OnMain(std::function<void(engine::MobileAdsInitStatus)>([this](engine::MobileAdsInitStatus) {
            isInitialized = true;
            engine::Log::Info("MobileAds initialized at " + Seconds() + " s");
            LoadAdaptiveBannerAd();
            LoadCollapsibleBannerAdDelayed(kFirstCollapsibleSeconds);
            adaptiveBannerRetryAttemp = collapsibleBannerRetryAttemp = 0;
            interstitialRetryAttempt = rewardedRetryAttempt = appOpenRetryAttemp = 0;
            // doneAdInterval turns false here and true 15 real seconds later; until then
            // ShowInterstitialAd runs its closed callback without showing an ad.
            StartRoutine(SpacingWait(kStartSpacingSeconds));
        })));
}

engine::Routine MobileAdsManager::SpacingWait(float seconds) {
    doneAdInterval = false;
    co_await engine::WaitRealSeconds{seconds};
    doneAdInterval = true;
}

void MobileAdsManager::SetAdsInterval(float seconds) {
    StartRoutine(SpacingWait(seconds));
}

// ---- Delayed loads ----

engine::RoutineHandle& MobileAdsManager::PendingOf(Slot slot) {
    switch (slot) {
        case Slot::Adaptive:
            return pendingAdaptiveBannerLoad;
        case Slot::Collapsible:
            return pendingCollapsibleBannerLoad;
        case Slot::AppOpen:
            return pendingAppOpenLoad;
        case Slot::Interstitial:
            return pendingInterstitialLoad;
        case Slot::Rewarded:
            // Leaves the switch for the return below it, so the function returns a handle on every
            // path.
            break;
    }
    return pendingRewardedLoad;
}

// Cancels the load waiting for this slot, if there is one. A request already handed to the service
// is not affected.
void MobileAdsManager::StopDelayedLoad(Slot slot) {
    engine::RoutineHandle& pending = PendingOf(slot);
    if (pending) StopRoutine(pending);
    pending = {};
}

// Keeps at most one waiting load per slot: a new delay replaces the old one instead of adding a
// second load.
void MobileAdsManager::StartDelayedLoad(Slot slot, float seconds) {
    StopDelayedLoad(slot);
    PendingOf(slot) = StartRoutine(DelayedLoad(slot, seconds));
}

engine::Routine MobileAdsManager::DelayedLoad(Slot slot, float seconds) {
    co_await engine::WaitRealSeconds{seconds};
    // The handle is cleared before the load because each load function begins with
    // StopDelayedLoad, which would otherwise stop the very routine that is running it.
    PendingOf(slot) = {};
    RunLoad(slot);
}

void MobileAdsManager::RunLoad(Slot slot) {
    switch (slot) {
        case Slot::Adaptive:
            return LoadAdaptiveBannerAd();
        case Slot::Collapsible:
            return LoadCollapsibleBannerAd();
        case Slot::AppOpen:
            return LoadAppOpenAd();
        case Slot::Interstitial:
            return LoadInterstitialAd();
        case Slot::Rewarded:
            return LoadRewardedAd();
    }
}

void MobileAdsManager::LoadAdaptiveBannerAdDelayed(float s) {
    StartDelayedLoad(Slot::Adaptive, s);
}
void MobileAdsManager::LoadCollapsibleBannerAdDelayed(float s) {
    StartDelayedLoad(Slot::Collapsible, s);
}
void MobileAdsManager::LoadAppOpenAdDelayed(float s) {
    StartDelayedLoad(Slot::AppOpen, s);
}
void MobileAdsManager::LoadInterstitialAdDelayed(float s) {
    StartDelayedLoad(Slot::Interstitial, s);
}
void MobileAdsManager::LoadRewardedAdDelayed(float s) {
    StartDelayedLoad(Slot::Rewarded, s);
}

// ---- Banners ----

std::shared_ptr<engine::MobileBannerView> MobileAdsManager::MakeBanner(const std::string& unit, Slot slot) {
    const float dpi = engine::App::ScreenDpi();
    // Pixels to density-independent units, with the fraction cut off: 1920 pixels at 320 dpi give
    // 1920 * 160 / 320 = 960.
    const int widthDp = static_cast<int>(static_cast<float>(engine::App::ScreenWidth()) * 160.0f / dpi);
    const engine::MobileAdSize size =
        Sdk().AnchoredAdaptiveBannerSize(engine::ScreenOrientation::Landscape, widthDp);
    std::shared_ptr<engine::MobileBannerView> view =
        Sdk().CreateBannerView(unit, size, engine::MobileAdPosition::Bottom);
    // The view holds the callbacks, so a shared pointer captured in them would form a cycle and
    // the view would never be freed.
    std::weak_ptr<engine::MobileBannerView> weak = view;
    const bool adaptive = slot == Slot::Adaptive;
    // A notification of a view that has since been replaced is dropped.
    auto current = [this, weak, adaptive] {
        // The test for a held view is needed: with the member empty and the old view freed, both
        // sides of the comparison are null and would count as equal.
        const auto& held = adaptive ? adaptiveBannerView : collapsibleBannerView;
        return held && held == weak.lock();
    };
    view->onLoaded = OnMain(std::function<void()>([this, current, adaptive] {
        if (!current()) return;
        if (adaptive) {
            engine::Log::Warning("MobileAds Banner Ad Loaded");
            // Success puts the chain back on its last identifier and clears the failure count, so
            // the next load starts from the top and the next back-off starts at 2 s.
            idChainAdaptiveBanner->Reset();
            adaptiveBannerRetryAttemp = 0;
            adaptiveLoaded = true;
            ApplyAdaptiveVisibility();
        } else {
            idChainCollapsibleBanner->Reset();
            collapsibleBannerRetryAttemp = 0;
            collapsibleLoaded = true;
            AdsUtility::ApplyBannerSlot();  // a banner shown before it loaded takes the slot now
        }
    }));
    view->onLoadFailed = OnMain(std::function<void(SdkError)>([this, current, slot](SdkError) {
        if (current()) OnBannerLoadFailed(slot);
    }));
    // Unlike the two handlers above, this one does not ask whether the view is still the current
    // one: revenue earned by a replaced banner is still reported.
    view->onPaid = OnMain(std::function<void(MobileAdValue)>([this, adaptive](MobileAdValue value) {
        AdPaidEvent(value, adaptive ? "bottom_adaptive" : "bottom_collapsible", "banner_ad_unit", "banner");
    }));
    return view;
}

// Replaces the whole view instead of refreshing it. Stopping the waiting load first means a direct
// call also takes the place of a pending retry.
void MobileAdsManager::LoadAdaptiveBannerAd() {
    StopDelayedLoad(Slot::Adaptive);
    if (removedAds || !idChainAdaptiveBanner) return;
    DestroyAdaptiveBannerAd();
    adaptiveBannerView = MakeBanner(idChainAdaptiveBanner->GetId(), Slot::Adaptive);
    adaptiveLoaded = false;
    adaptiveBannerView->LoadAd(engine::MobileAdRequest{});
    // Listeners get the height as soon as the load is requested, without waiting for onLoaded.
    AdsEventManager::NotifyEventBannerResized(adaptiveBannerView->GetHeightInPixels());
    engine::Log::Info("TRY to load adaptive banner: " + idChainAdaptiveBanner->GetId());
}

void MobileAdsManager::LoadCollapsibleBannerAd() {
    StopDelayedLoad(Slot::Collapsible);
    if (removedAds || !idChainCollapsibleBanner) return;
    DestroyCollapsibleBannerAd();
    collapsibleBannerView = MakeBanner(idChainCollapsibleBanner->GetId(), Slot::Collapsible);
    engine::MobileAdRequest request;
    request.extras["collapsible"] = "bottom";
    const auto millis = static_cast<std::int64_t>(engine::Time::realtimeSinceStartup() * 1000.0);
    // Milliseconds since start-up serve as the request's identifier, so loads at different times
    // carry different ones: 12.5 s gives "12500".
    request.extras["collapsible_request_id"] = std::to_string(millis);
    // A new collapsible view loads hidden and stays so until ShowCollapsibleBanner asks for it.
    collapsibleBannerView->Hide();
    collapsibleLoaded = collapsibleShown = false;
    collapsibleBannerView->LoadAd(request);
    AdsUtility::ApplyBannerSlot();  // the one shown went with the old view
    engine::Log::Info("TRY to load collapsible banner: " + idChainCollapsibleBanner->GetId());
}

// Walks the chain one step per failure, 1 s apart, and backs off only after the default has failed
// too. With three identifiers, indices 2 and 1 fail and are each followed by a 1 s wait; when
// index 0 fails, the chain returns to 2 and the wait is 2 s, then 4 s after the next full round.
// With a single identifier the waits are 2, 4, 8 and so on up to 128 s.
void MobileAdsManager::OnBannerLoadFailed(Slot slot) {
    MobileAdsIdChain& chain = slot == Slot::Adaptive ? *idChainAdaptiveBanner : *idChainCollapsibleBanner;
    int& failures = slot == Slot::Adaptive ? adaptiveBannerRetryAttemp : collapsibleBannerRetryAttemp;
    float wait = 1;
    if (chain.IsDefault()) {
        chain.Reset();
        wait = BackOff(++failures);
    } else {
        chain.Next();
    }
    StartDelayedLoad(slot, wait);
}

void MobileAdsManager::ShowCollapsibleBanner() {
    // Ads removed mid-session: a collapsible banner loaded before stays hidden.
    if (!collapsibleBannerView || removedAds) return;
    collapsibleBannerView->Show();
    collapsibleShown = true;
    AdsUtility::ApplyBannerSlot();
}

void MobileAdsManager::RequestCollapsibleBanner(const engine::SceneObject& asker) {
    // One made now would have no identifier chains and could load nothing (a scene run on its own).
    if (!IsInstanceExisting()) return;
    MobileAdsManager* ads = Instance();
    // One routine: a new request restarts the wait for the banner it shows.
    if (ads->collapsibleRoutine) ads->StopRoutine(ads->collapsibleRoutine);
    // Remembered so that OnSceneChanged can take the banner down when its scene is left.
    ads->collapsibleAskerScene = asker.scene();
    ads->collapsibleRoutine = ads->StartRoutine(ads->CollapsibleBannerRoutine());
}

// One showing from start to end: the loaded banner goes up, the adaptive one is renewed meanwhile,
// and after the wait the final load destroys the shown view and prepares a hidden one for the next
// request.
engine::Routine MobileAdsManager::CollapsibleBannerRoutine() {
    ShowCollapsibleBanner();
    LoadAdaptiveBannerAd();
    co_await engine::WaitRealSeconds{kCollapsibleShownSeconds};
    // Cleared before the load, so later requests and scene changes do not try to stop a routine
    // that has finished.
    collapsibleRoutine = {};
    collapsibleAskerScene = nullptr;
    LoadCollapsibleBannerAd();
}

void MobileAdsManager::OnSceneChanged(const engine::Scene& current) {
    const engine::Scene* asker = collapsibleAskerScene;
    // Nothing to do when no showing is pending, when the asking scene is the one now active, or
    // when the asker lives in the kept scene, whose banner therefore outlasts scene changes.
    if (!asker || asker == &current || asker == &object().engine().keptScene()) return;
    // The banner was asked for that scene: it goes with it, and the next one loads hidden.
    if (collapsibleRoutine) StopRoutine(collapsibleRoutine);
    collapsibleRoutine = {};
    collapsibleAskerScene = nullptr;
    LoadCollapsibleBannerAd();
}

// Works out the state afresh from the flags on each call, so whoever changes one of them, or who
// holds the bottom slot, must call this for the change to reach the screen.
void MobileAdsManager::ApplyAdaptiveVisibility() {
    if (!adaptiveBannerView) return;
    // One bottom slot: the collapsible banner and the mediation banner come before this one.
    const bool wanted = isShowingBannerAd && !isShowingAppOpenAds && !removedAds;
    if (wanted && !CollapsibleOnScreen() && !AdsUtility::MediationBannerOnScreen()) {
        adaptiveBannerView->Show();
        adaptiveShown = true;
    } else {
        adaptiveBannerView->Hide();
        adaptiveShown = false;
    }
}

void MobileAdsManager::SetBannerAdVisibility(bool flag) {
    isShowingBannerAd = flag;
    ApplyAdaptiveVisibility();
}

// Only switching removal on touches the banners. Switching it off changes the flag alone:
// isShowingBannerAd stays false until SetBannerAdVisibility(true), and no load is started here.
void MobileAdsManager::SetRemovedAds(bool flag) {
    if (flag == removedAds) return;
    removedAds = flag;
    if (!removedAds) return;
    isShowingBannerAd = false;
    ApplyAdaptiveVisibility();
    if (collapsibleBannerView) collapsibleBannerView->Hide();
    collapsibleShown = false;
    AdsUtility::ApplyBannerSlot();
}

// ready is true only for a view with a height above zero, so a caller can tell a missing or
// unmeasured banner from a usable height.
float MobileAdsManager::GetAdaptiveBannerHeightInPixels(bool& ready) const {
    ready = false;
    if (!adaptiveBannerView) return 0;
    const float height = adaptiveBannerView->GetHeightInPixels();
    ready = height > 0;
    return height;
}

void MobileAdsManager::DestroyAdaptiveBannerAd() {
    if (adaptiveBannerView) adaptiveBannerView->Destroy();
    // Emptying the member also makes MakeBanner's handlers ignore load notifications of this view
    // that are still queued.
    adaptiveBannerView.reset();
    adaptiveLoaded = adaptiveShown = false;
}
void MobileAdsManager::DestroyCollapsibleBannerAd() {
    if (collapsibleBannerView) collapsibleBannerView->Destroy();
    collapsibleBannerView.reset();
    collapsibleLoaded = collapsibleShown = false;
}
void MobileAdsManager::DestroyAppOpenAd() {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}
void MobileAdsManager::DestroyInterstitialAd() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}
void MobileAdsManager::DestroyRewardedAd() {
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

// The service reports millionths of a currency unit: 1,250,000 micros are logged as 1.25.
void MobileAdsManager::AdPaidEvent(const MobileAdValue& value, const std::string& position,
                                   const std::string& ad_unit, const std::string& ad_format) {
    AnalyticsController::Instance()->LogEventAdsRevenue(position, ad_unit, "MobileAds", ad_format,
                                                        static_cast<double>(value.valueMicros) / 1000000.0,
                                                        value.currencyCode);
}

// ---- App-open ----

bool MobileAdsManager::ShowAppOpenAd() {
    if (removedAds || blockAppOpenAd != 0 || isShowingAppOpenAds || !IsAppOpenAdAvailable()) return false;
    // An ad loaded at 12:00 is refused from exactly 14:00 on, since equal times count as expired.
    if (appOpenAdLoadTime <= engine::App::UtcNowMillis() - kAppOpenFreshMillis) {
        // Expired: it would block app-open ads for good, so a fresh one replaces it.
        DestroyAppOpenAd();
        // Loading takes time, so this call shows nothing; the fresh ad is there for a later return
        // to the foreground.
        LoadAppOpenAd();
        return false;
    }
    appOpenAd->Show();
    AdsEventManager::NotifyEventAppOpenAdReadyToShow();
    return true;
}

void MobileAdsManager::OnApplicationPause(bool paused) {
    // The end of our own ad or purchase sheet is no return to the foreground.
    if (!paused && !System().resumingFromPlaceholder()) ShowAppOpenAd();
}

// A counter, not a flag: blocks from several ads may overlap, and app-open ads return only when
// each block has had its own unlock.
void MobileAdsManager::BlockAppOpenAds() {
    ++blockAppOpenAd;
}

void MobileAdsManager::UnlockAppOpenAds() {
    StartRoutine(DelayedUnlock());
}

// The block is lifted late so that returning to the game just after an ad does not bring up an
// app-open ad.
engine::Routine MobileAdsManager::DelayedUnlock() {
    co_await engine::WaitSeconds{kUnlockSeconds};
    --blockAppOpenAd;
}

using LoadedHandler =
    std::function<void(std::shared_ptr<engine::MobileFullScreenAd>, std::optional<SdkError>)>;

void MobileAdsManager::LoadAppOpenAd() {
    StopDelayedLoad(Slot::AppOpen);
    Sdk().LoadAd(
        MobileAdFormat::AppOpen, ad_id_openapp, {},
        OnMain(LoadedHandler([this](std::shared_ptr<engine::MobileFullScreenAd> ad, std::optional<SdkError>) {
            // The load handler gets a null ad on failure; the retry then waits by the number of
            // failures counted so far.
            if (!ad) return StartDelayedLoad(Slot::AppOpen, BackOff(++appOpenRetryAttemp));
            appOpenAd = ad;
            SetUpAppOpen(ad);
            appOpenAdLoadTime = engine::App::UtcNowMillis();
        })));
}

void MobileAdsManager::SetUpAppOpen(const std::shared_ptr<engine::MobileFullScreenAd>& ad) {
    ad->onOpened = OnMain(std::function<void()>([this] {
        // Set before the visibility is worked out, so the adaptive banner is hidden while the ad
        // covers the screen.
        isShowingAppOpenAds = true;
        ApplyAdaptiveVisibility();
    }));
    ad->onClosed = OnMain(std::function<void()>([this] {
        // Raised before isShowingAppOpenAds is cleared, so there is no moment in which another
        // app-open ad could start. It lasts until the delayed unlock below.
        BlockAppOpenAds();
        DestroyAppOpenAd();
        isShowingAppOpenAds = false;
        LoadAppOpenAd();
        UnlockAppOpenAds();
        // Must follow the clearing of isShowingAppOpenAds, otherwise the adaptive banner would
        // stay hidden.
        ApplyAdaptiveVisibility();
        AdsEventManager::NotifyEventAppOpenAdClosed();
    }));
    ad->onFailedToShow = OnMain(std::function<void(SdkError)>([this](SdkError) {
        DestroyAppOpenAd();
        LoadAppOpenAd();
        // A failed showing reports the same closing event as a finished one, so listeners told
        // that the ad was ready still hear of its end.
        AdsEventManager::NotifyEventAppOpenAdClosed();
    }));
    ad->onPaid = OnMain(std::function<void(MobileAdValue)>(
        [this](MobileAdValue value) { AdPaidEvent(value, "none", "app_open_unit", "app_open"); }));
}

// ---- Interstitial ----

void MobileAdsManager::ShowInterstitialAd(const std::string& position, std::function<void()> closed) {
    interstitalAdsPosition = position;
    if (!removedAds && interstitialAd && doneAdInterval && interstitialAd->CanShowAd()) {
        // Cleared at once, so a second request while the ad is up takes the immediate path and
        // does not overwrite the stored callback.
        doneAdInterval = false;
        InterstitialAd_CloseAction = std::move(closed);
        interstitialAd->Show();
        return;
    }
    if (closed) closed();
}

void MobileAdsManager::LoadInterstitialAd() {
    StopDelayedLoad(Slot::Interstitial);
    DestroyInterstitialAd();
    Sdk().LoadAd(
        MobileAdFormat::Interstitial, ad_id_interstitial, {},
        OnMain(LoadedHandler([this](std::shared_ptr<engine::MobileFullScreenAd> ad, std::optional<SdkError>) {
            // Failures in a row wait 2, 4, 8 s and so on up to 128 s; a successful load sets the
            // count back to zero.
            if (!ad) return StartDelayedLoad(Slot::Interstitial, BackOff(++interstitialRetryAttempt));
            interstitialAd = ad;
            SetUpInterstitial(ad);
            interstitialRetryAttempt = 0;
            engine::Log::Warning("MobileAds Interstitial Ad Loaded");
        })));
}

void MobileAdsManager::SetUpInterstitial(const std::shared_ptr<engine::MobileFullScreenAd>& ad) {
    ad->onOpened = OnMain(std::function<void()>([this] {
        // Opening and closing each take a block with its own delayed unlock, so the count returns
        // to where it was after both.
        BlockAppOpenAds();
        UnlockAppOpenAds();
    }));
    ad->onClosed = OnMain(std::function<void()>([this] {
        BlockAppOpenAds();
        // Closing and failing to show both go through RunOnce, so whichever comes first uses up
        // the callback and it cannot run twice.
        RunOnce(InterstitialAd_CloseAction);
        LoadInterstitialAd();
        SetAdsInterval(kAfterAdSpacingSeconds);
        UnlockAppOpenAds();
    }));
    ad->onFailedToShow = OnMain(std::function<void(SdkError)>([this](SdkError) {
        RunOnce(InterstitialAd_CloseAction);
        SetAdsInterval(kAfterAdSpacingSeconds);
        LoadInterstitialAd();
    }));
    ad->onImpression =
        OnMain(std::function<void()>([] { AdsEventManager::NotifyEventInterstitialAdRecordImpression(); }));
    ad->onPaid = OnMain(std::function<void(MobileAdValue)>([this](MobileAdValue value) {
        // The position is read when the payment arrives and is the one given to the latest
        // ShowInterstitialAd call, including a call that showed nothing.
        AdPaidEvent(value, interstitalAdsPosition, "interstitial_ad_unit", "interstitial");
    }));
}

// ---- Rewarded ----

void MobileAdsManager::ShowRewardedAd(const std::string& position, std::function<void()> succeeded) {
    rewardedAdsPosition = position;
    if (rewardedAd && rewardedAd->CanShowAd()) {
        RewardedAd_SucceededAction = std::move(succeeded);
        AdsEventManager::NotifyEventRewardedAdStateChanged(false);
        // The callback hangs on the reward notification, not on closing, so an ad closed without a
        // reward grants nothing.
        rewardedAd->Show(OnMain(std::function<void(engine::MobileAdReward)>(
            [this](engine::MobileAdReward) { RunOnce(RewardedAd_SucceededAction); })));
        return;
    }
    if (!engine::App::InternetReachable()) {
        AdsEventManager::NotifyEventRewardedAdsNotReadyCauseInternetNotReachable();
        return;
    }
    // A request already under way is left alone. After a failure the state is Failed, so asking
    // again cancels the waiting retry and loads at once.
    if (rewardedAdsRequestState != RewardedAdsRequestState::Requested) LoadRewardedAd();
    AdsEventManager::NotifyEventRewardedAdsNotReadyCauseLoading();
}

void MobileAdsManager::LoadRewardedAd() {
    StopDelayedLoad(Slot::Rewarded);
    // Set before the request goes out, so ShowRewardedAd does not start a second load while this
    // one runs.
    rewardedAdsRequestState = RewardedAdsRequestState::Requested;
    DestroyRewardedAd();
    Sdk().LoadAd(
        MobileAdFormat::Rewarded, ad_id_rewarded, {},
        OnMain(LoadedHandler([this](std::shared_ptr<engine::MobileFullScreenAd> ad, std::optional<SdkError>) {
            if (!ad) {
                rewardedAdsRequestState = RewardedAdsRequestState::Failed;
                return StartDelayedLoad(Slot::Rewarded, BackOff(++rewardedRetryAttempt));
            }
            rewardedAd = ad;
            SetUpRewarded(ad);
            rewardedAdsRequestState = RewardedAdsRequestState::Succeeded;
            rewardedRetryAttempt = 0;
            // Sent after the ad and its state are stored, so a listener that asks for the ad
            // straight away finds it ready. The matching false is sent when a showing begins.
            AdsEventManager::NotifyEventRewardedAdStateChanged(true);
            engine::Log::Warning("MobileAds Rewarded Ad Loaded");
        })));
}

void MobileAdsManager::SetUpRewarded(const std::shared_ptr<engine::MobileFullScreenAd>& ad) {
    ad->onClosed = OnMain(std::function<void()>([this] {
        BlockAppOpenAds();
        // None lasts only until LoadRewardedAd, two lines down, sets Requested.
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        rewardedAd.reset();
        LoadRewardedAd();
        // Restarts the spacing that ShowInterstitialAd checks, so a rewarded ad also holds off
        // interstitials for 30 s.
        SetAdsInterval(kAfterAdSpacingSeconds);
        UnlockAppOpenAds();
    }));
    ad->onFailedToShow = OnMain(std::function<void(SdkError)>([this](SdkError) {
        rewardedAdsRequestState = RewardedAdsRequestState::None;
        // The reload destroys the ad that could not be shown before it asks for a new one.
        LoadRewardedAd();
    }));
    ad->onImpression =
        OnMain(std::function<void()>([] { AdsEventManager::NotifyEventRewardedAdRecordImpression(); }));
    ad->onPaid = OnMain(std::function<void(MobileAdValue)>([this](MobileAdValue value) {
        AdPaidEvent(value, rewardedAdsPosition, "rewarded_ad_unit", "rewarded");
    }));
}

}  // namespace game
