// MobileAdsManager: drives the second mobile-ads service: the adaptive and collapsible bottom
// banners, their reload back-off and revenue reports, and its own app-open, interstitial and
// rewarded advertisements.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/MobileAds.h"
#include "services/MobileAdsIdChain.h"

namespace game {

class MobileAdsManager : public ServiceSingleton<MobileAdsManager> {
public:
    enum class RewardedAdsRequestState { None = 0, Requested = 1, Succeeded = 2, Failed = 3 };

    // Unit identifiers come from the engine's SDK settings when the manager is created.
    std::string ad_id_adaptive_banner;
    std::string ad_id_collapsible_banner;
    std::string ad_id_openapp;
    std::string ad_id_interstitial;
    std::string ad_id_rewarded;
    std::string interstitalAdsPosition;
    std::string rewardedAdsPosition;
    std::shared_ptr<engine::MobileFullScreenAd> appOpenAd;
    std::shared_ptr<engine::MobileFullScreenAd> interstitialAd;
    std::shared_ptr<engine::MobileFullScreenAd> rewardedAd;
    std::shared_ptr<engine::MobileBannerView> adaptiveBannerView;
    std::shared_ptr<engine::MobileBannerView> collapsibleBannerView;
    engine::RoutineHandle pendingAdaptiveBannerLoad;
    engine::RoutineHandle pendingCollapsibleBannerLoad;
    std::function<void()> InterstitialAd_CloseAction;
    std::function<void()> RewardedAd_SucceededAction;
    bool doneAdInterval = false;
    int adaptiveBannerRetryAttemp = 0;
    int collapsibleBannerRetryAttemp = 0;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int appOpenRetryAttemp = 0;
    int blockAppOpenAd = 0;
    bool isShowingBannerAd = true;
    std::int64_t appOpenAdLoadTime = std::numeric_limits<std::int64_t>::min();  // UTC milliseconds
    bool isInitialized = false;
    std::optional<MobileAdsIdChain> idChainAdaptiveBanner;
    std::optional<MobileAdsIdChain> idChainCollapsibleBanner;
    bool removedAds = false;
    bool isShowingAppOpenAds = false;
    engine::RoutineHandle pendingAppOpenLoad;
    engine::RoutineHandle pendingInterstitialLoad;
    RewardedAdsRequestState rewardedAdsRequestState = RewardedAdsRequestState::None;
    engine::RoutineHandle pendingRewardedLoad;
    // What the views are doing, so the shared bottom slot knows its occupant.
    bool adaptiveLoaded = false;
    bool adaptiveShown = false;
    bool collapsibleLoaded = false;
    bool collapsibleShown = false;
    engine::RoutineHandle collapsibleRoutine;
    const engine::Scene* collapsibleAskerScene = nullptr;  // compared only, never read

    void Create() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    /// Starts the service and builds the banner identifier chains.
    void Initialize();
    bool Initialized() const { return isInitialized; }

    // Banners. Before Initialize there are no chains and the loads do nothing.
    void LoadAdaptiveBannerAd();
    /// Loads the next collapsible banner hidden; this replaces the one on screen.
    void LoadCollapsibleBannerAd();
    void ShowCollapsibleBanner();
    void SetBannerAdVisibility(bool flag);
    void SetRemovedAds(bool flag);
    float GetAdaptiveBannerHeightInPixels(bool& ready) const;

    /// Real seconds a shown collapsible banner stays up before the next one is loaded.
    static constexpr float kCollapsibleShownSeconds = 5;
    /// What each banner caller asks for: show the collapsible banner loaded before, replace the
    /// adaptive one, and load the next collapsible one once the wait is over. The one routine runs
    /// here, on real time, so it outlives the caller; when the caller's scene ends, the banner it
    /// asked for goes. Nothing happens without a manager (a scene run on its own).
    static void RequestCollapsibleBanner(const engine::SceneObject& asker);
    /// The collapsible banner is loaded and shown: it holds the bottom banner slot.
    bool CollapsibleOnScreen() const {
        return collapsibleBannerView && collapsibleShown && collapsibleLoaded;
    }
    /// The adaptive banner is loaded and shown.
    bool AdaptiveOnScreen() const { return adaptiveBannerView && adaptiveShown && adaptiveLoaded; }
    /// Shows or hides the adaptive banner by what it wants and by who holds the shared slot.
    void ApplyAdaptiveVisibility();

    void LoadAdaptiveBannerAdDelayed(float s);
    void LoadCollapsibleBannerAdDelayed(float s);
    void LoadAppOpenAdDelayed(float s);
    void LoadInterstitialAdDelayed(float s);
    void LoadRewardedAdDelayed(float s);

    void DestroyAdaptiveBannerAd();
    void DestroyCollapsibleBannerAd();
    void DestroyAppOpenAd();
    void DestroyInterstitialAd();
    void DestroyRewardedAd();

    /// One "ad_paid" report from the service's paid notification.
    void AdPaidEvent(const engine::MobileAdValue& value, const std::string& position,
                     const std::string& ad_unit, const std::string& ad_format);

    // App-open.
    bool ShowAppOpenAd();
    bool IsAppOpenAdAvailable() const { return appOpenAd != nullptr; }
    void LoadAppOpenAd();
    void BlockAppOpenAds();
    /// One block fewer, 5 s of game time later.
    void UnlockAppOpenAds();

    // Interstitial: `closed` always runs exactly once.
    void ShowInterstitialAd(const std::string& position, std::function<void()> closed);
    void LoadInterstitialAd();
    void SetAdsInterval(float seconds);

    // Rewarded: `succeeded` runs as soon as the reward is earned, or never.
    void ShowRewardedAd(const std::string& position, std::function<void()> succeeded);
    void LoadRewardedAd();

private:
    enum class Slot { Adaptive, Collapsible, AppOpen, Interstitial, Rewarded };

    void OnBannerLoadFailed(Slot slot);
    /// A new scene is in: a banner asked for by the scene that went goes with it.
    void OnSceneChanged(const engine::Scene& current);
    engine::Routine CollapsibleBannerRoutine();
    engine::RoutineHandle& PendingOf(Slot slot);
    void StartDelayedLoad(Slot slot, float seconds);
    void StopDelayedLoad(Slot slot);
    void RunLoad(Slot slot);
    std::shared_ptr<engine::MobileBannerView> MakeBanner(const std::string& unit, Slot slot);
    void SetUpAppOpen(const std::shared_ptr<engine::MobileFullScreenAd>& ad);
    void SetUpInterstitial(const std::shared_ptr<engine::MobileFullScreenAd>& ad);
    void SetUpRewarded(const std::shared_ptr<engine::MobileFullScreenAd>& ad);

    /// Wraps a handler so that, called on any thread, it runs on the main loop while we live.
    template <class... A>
    std::function<void(A...)> OnMain(std::function<void(A...)> handler);

    engine::Routine DelayedLoad(Slot slot, float seconds);
    engine::Routine SpacingWait(float seconds);
    engine::Routine DelayedUnlock();
};

}  // namespace game
