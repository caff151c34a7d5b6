// MediationAdsManager: drives the ad-mediation service: start-up, the bottom banner, ad removal,
// revenue reports, and the app-open, interstitial and rewarded advertisements with their spacing.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/AdMediation.h"

namespace game {

class MediationAdsManager : public ServiceSingleton<MediationAdsManager> {
public:
    enum class RewardedAdsRequestState { None = 0, Requested = 1, Succeeded = 2, Failed = 3 };

    std::function<void()> InterstitialAd_CloseAction;
    std::function<void()> RewardedAd_SucceededAction;
    bool doneAdsInterval = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    inline static bool mediationSdkStarted = false;
    bool isInitialized = false;
    bool isShowingBanner = true;
    float bannerHeight = 0;
    bool isShowingAppOpenAds = false;
    int blockAppOpenAd = 0;
    std::int64_t appOpenAdLoadTime = std::numeric_limits<std::int64_t>::min();  // UTC milliseconds
    int appOpenRetryAttemp = 0;
    engine::RoutineHandle pendingRewardedLoad;
    RewardedAdsRequestState rewardedAdsRequestState = RewardedAdsRequestState::None;
    bool removedAds = false;
    bool bannerCreated = false;
    /// What the service reported when it started.
    engine::ConsentGeography consentFlowUserGeography = engine::ConsentGeography::Unknown;

    void OnDestroy() override { ServiceSingleton<MediationAdsManager>::OnDestroy(); }
    void OnApplicationPause(bool paused) override;

    // Start-up, banner and ad removal.
    /// Starts the service once per process.
    void Initialize();
    bool Initialized() const { return isInitialized; }
    void SetBannerAdVisibility(bool flag);
    /// The banner is up: created, wanted, and the shared bottom slot is not held by a collapsible one.
    bool BannerOnScreen() const;
    /// Shows or hides the banner by what it wants and who holds the slot; the second manager's
    /// adaptive banner follows, since it gives way to this one.
    void ApplyBannerVisibility();
    float GetBannerHeightInPixels(bool& ready) const;
    float Dp2Px(float dp) const;
    void SetRemovedAds(bool flag);
    /// One "ad_paid" report; nothing when the service gave no ad information.
    void ImpressionSuccessEvent(const std::optional<engine::AdInfo>& info, const std::string& format,
                                const std::optional<std::string>& position);

    // App-open.
    bool ShowAppOpenAd();
    bool IsAppOpenReady() const;
    bool IsAppOpenAdAvailable() const;
    void LoadAppOpenAd();
    void BlockAppOpenAds();
    /// One block fewer, 5 s of game time later.
    void UnlockAppOpenAds();
    void BlockAppOpenAds_Unite() { BlockAppOpenAds(); }
    void UnlockAppOpenAds_Unite() { UnlockAppOpenAds(); }
    bool IsShowingAppOpenAds() const { return isShowingAppOpenAds; }

    // Interstitial: `closed` always runs exactly once.
    void ShowInterstitialAd(const std::string& position, std::function<void()> closed);
    bool IsInterstitialLoaded() const;
    void LoadInterstitialAd();
    void SetAdsInterval(float seconds);

    // Rewarded: `succeeded` runs 0.25 s of real time after the reward, or never.
    void ShowRewardedAd(const std::string& position, std::function<void()> succeeded);
    bool IsRewardedReady() const;
    void LoadRewardedAd();

    /// Tests start each engine as a fresh process would.
    static void ResetProcessState() { mediationSdkStarted = false; }

private:
    void OnSdkStarted(const engine::MediationConfiguration& configuration);
    void SetUpAppOpen();
    void SetUpBanner();
    void SetUpInterstitial();
    void SetUpRewarded();
    float AdaptiveBannerHeightPixels() const;
    float ReloadDelay(int attempts, float lower, float upper) const;

    engine::Routine SpacingWait(float seconds);
    engine::Routine DelayedUnlock();
    engine::Routine CreateBannerLater();
    engine::Routine LoadLater(engine::AdFormat format, float seconds);
    engine::Routine RewardedReloadLater(float seconds);
    engine::Routine DelayedRewardSuccess();
};

}  // namespace game
