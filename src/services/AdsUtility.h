// AdsUtility: the static facade through which gameplay and interface code asks for advertisements
// by placement name; every request goes to the ad-mediation manager.
#pragma once

#include <functional>
#include <string>

namespace game {

class AdsUtility {
public:
    inline static bool useMediationBanner = false;
    /// Master switch of the facade; without it requests answer their callers at once.
    inline static bool adsEnabled = true;

    /// Starts the ad-mediation manager, then applies the saved ad removal.
    static void Initiate(bool removeAds);
    static void SetRemovedAds(bool flag);
    /// `succeeded` runs 0.25 s of real time after the reward, or never.
    static void ShowRewardedAds(const std::string& position, std::function<void()> succeeded);
    /// `closed` always runs exactly once.
    static void ShowInterstitialAds(const std::string& position, std::function<void()> closed);
    static void SetBannerVisibility(bool flag);
    static bool ShowAppOpenAds();
    static void LockAppOpenAds();
    static void UnlockAppOpenAds();
    static bool IsRewardedAdsReady();
    static bool IsAppOpenAdsReady();
    static float GetBannerHeightInPixels(bool& ready);
    /// Height in pixels of the bottom banner band: whichever banner holds the one bottom slot (a
    /// shown collapsible banner, else the mediation banner, else the second adaptive one); 0 with
    /// none. Layout keeps clear of it.
    static float GetBannerBandHeightInPixels();
    /// The mediation banner holds the bottom slot.
    static bool MediationBannerOnScreen();
    /// Re-decides which banner shows in the bottom slot after one of them changed.
    static void ApplyBannerSlot();
    /// The consent flow for existing users; OnCompleted(error, text).
    static void LoadAndShowCMPFlow(std::function<void(bool, const std::string&)> OnCompleted);
    static bool IsGDPRRegion();

    /// Tests start each engine as a fresh process would.
    static void ResetProcessState() {
        useMediationBanner = false;
        adsEnabled = true;
    }
};

}  // namespace game
