// RemoteConfigController: the remotely tunable values and the ad managers' fixed timings, read from
// the remote-configuration service and cached in the stored preferences for the next start.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/sdk/AsyncOp.h"

namespace game {

class RemoteConfigController : public ServiceSingleton<RemoteConfigController> {
public:
    /// Told the outcome of each fetch: true after a successful one, false after a pending or failed one.
    std::function<void(bool)> OnFetchCompleted;
    bool isDataFetched = false;
    int dependencyStatus = 7;

    // One set per process; the start values hold until Initialize loads the cache.
    inline static float interstitialAd_Interval = 60;
    inline static float interstitialAdRewarded_Interval = 20;
    inline static float interstitialAd_PopupCloseDelayed = 5;
    inline static float interstitialAd_MinReloadFailedDelay = 2;
    inline static float interstitialAd_MaxReloadFailedDelay = 128;
    inline static float rewardedAd_MinReloadFailedDelay = 2;
    inline static float rewardedAd_MaxReloadFailedDelay = 128;
    inline static bool showRewardedAdsOnPointerDown = false;
    inline static std::string showRateLevelData = "2|6|9|12";
    inline static std::vector<int> showRateLevels;

    /// Loads the cache, hands the service its defaults and starts a fetch.
    void Initialize();
    void LoadData();
    void SaveData();
    void FetchDataAsync();
    void FetchComplete(const engine::AsyncOp<engine::Unit>& fetchTask);
    void RefrectProperties();
    void GetShowRateLevels();

    /// Tests start each engine as a fresh process would.
    static void ResetProcessState();
};

}  // namespace game
