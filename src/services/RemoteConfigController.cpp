// RemoteConfigController: cache, defaults, fetch and the reading of the fetched values.
#include "services/RemoteConfigController.h"

#include <charconv>
#include <ctime>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/RemoteConfig.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/time/Time.h"

namespace game {
namespace {

// Each key is used twice, as the parameter name at the service and as the key in the stored
// preferences. Renaming one drops the cached value and also asks the service for another
// parameter.
constexpr const char* kRateLevels = "showRateLevelData";
constexpr const char* kInterval = "interstitialAd_Interval";
constexpr const char* kPointerDown = "showRewardedAdsOnPointerDown";

engine::RemoteConfigSdk& Sdk() {
    return engine::Engine::Current().System<engine::SdkSystem>().remoteConfig();
}

// UTC date and time as text, for the log.
std::string DateTimeText(std::int64_t utcMillis) {
    // Whole seconds are enough here, so 1999 ms counts as second 1. gmtime_r fills the local tm
    // rather than a shared static one, and the text takes 19 characters plus the terminator.
    const std::time_t seconds = static_cast<std::time_t>(utcMillis / 1000);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &tm);
    return buffer;
}

std::string FrameCount() {
    return std::to_string(engine::Time::frameCount());
}

}  // namespace

// The values are static and outlive any controller, so a new engine would otherwise start with the
// previous one's settings. Keep these numbers equal to the initialisers in the header.
void RemoteConfigController::ResetProcessState() {
    interstitialAd_Interval = 60;
    interstitialAdRewarded_Interval = 20;
    interstitialAd_PopupCloseDelayed = 5;
    interstitialAd_MinReloadFailedDelay = 2;
    interstitialAd_MaxReloadFailedDelay = 128;
    rewardedAd_MinReloadFailedDelay = 2;
    rewardedAd_MaxReloadFailedDelay = 128;
    showRewardedAdsOnPointerDown = false;
    showRateLevelData = "2|6|9|12";
    showRateLevels.clear();
}

void RemoteConfigController::Initialize() {
    // The cache is read first so that the defaults handed to the service are the values kept from
    // the previous run, not the built-in ones.
    LoadData();
    engine::Json defaults = engine::Json::object();
    defaults[kRateLevels] = showRateLevelData;
    defaults[kInterval] = interstitialAd_Interval;
    defaults[kPointerDown] = showRewardedAdsOnPointerDown;
    Sdk().SetDefaults(defaults);
    engine::Log::Info("RemoteConfig configured and ready!");
    FetchDataAsync();
}

void RemoteConfigController::LoadData() {
    engine::Preferences& prefs = engine::App::Prefs();
    // Each read falls back to the current static value, so a first start keeps "2|6|9|12" and 60.
    showRateLevelData = prefs.GetString(kRateLevels, showRateLevelData);
    interstitialAd_Interval = prefs.GetFloat(kInterval, interstitialAd_Interval);
    // The fallback here is 1, so a start with nothing stored ends with true even though the static
    // begins as false.
    showRewardedAdsOnPointerDown = prefs.GetInt(kPointerDown, 1) == 1;
    GetShowRateLevels();
}

void RemoteConfigController::SaveData() {
    engine::Preferences& prefs = engine::App::Prefs();
    prefs.SetString(kRateLevels, showRateLevelData);
    prefs.SetFloat(kInterval, interstitialAd_Interval);
    prefs.SetInt(kPointerDown, showRewardedAdsOnPointerDown ? 1 : 0);
}

void RemoteConfigController::FetchDataAsync() {
    engine::Log::Info("Fetching data...");
    // The fetch can end after the controller is gone, so the callback holds a Ref and does nothing
    // once that yields null.
    engine::Ref<RemoteConfigController> self = this;
    // Cache age zero: every start asks the server.
    Sdk().Fetch(0).Then([self](const engine::AsyncOp<engine::Unit>& task) {
        if (RemoteConfigController* controller = self.get()) controller->FetchComplete(task);
    });
}

// The state of the task only chooses a log line. What happens next, and what listeners are told,
// depends on the last fetch status that the service reports.
void RemoteConfigController::FetchComplete(const engine::AsyncOp<engine::Unit>& fetchTask) {
    if (fetchTask.cancelled())
        engine::Log::Info("Fetch canceled.");
    else if (fetchTask.faulted())
        engine::Log::Info("Fetch encountered an error.");
    else if (fetchTask.completed())
        engine::Log::Info("Fetch completed successfully!");

    const engine::ConfigInfo info = Sdk().info();
    switch (info.lastFetchStatus) {
        case engine::LastFetchStatus::Success: {
            engine::Log::Info("Remote data loaded and ready (last fetch time " +
                              DateTimeText(info.fetchTimeMillis) + ")." + FrameCount());
            // Fetched values are visible only once activated, so they are read when activation ends;
            // reading them earlier would store the old values over the fetched ones.
            engine::Ref<RemoteConfigController> self = this;
            Sdk().Activate().Then([self](const engine::AsyncOp<bool>&) {
                RemoteConfigController* controller = self.get();
                if (!controller) return;
                // The values are refreshed before the listener is called, so a listener that reads
                // the statics sees the fetched ones.
                controller->RefrectProperties();
                if (controller->OnFetchCompleted) controller->OnFetchCompleted(true);
            });
            break;
        }
        case engine::LastFetchStatus::Failure:
            // A failure with a reason other than these two logs nothing, but listeners still get
            // false.
            if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                engine::Log::Info("Fetch throttled until " + DateTimeText(info.throttledEndTimeMillis) +
                                  FrameCount());
            else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
                engine::Log::Info("Fetch failed for unknown reason" + FrameCount());
            if (OnFetchCompleted) OnFetchCompleted(false);
            break;
        case engine::LastFetchStatus::Pending:
            engine::Log::Info("Latest Fetch call still pending." + FrameCount());
            if (OnFetchCompleted) OnFetchCompleted(false);
            break;
    }
}

// Copies the activated values into the statics and then into the cache, so the next start begins
// with them. The level list is derived from the string and has to be rebuilt whenever the string
// changes.
void RemoteConfigController::RefrectProperties() {
    engine::RemoteConfigSdk& sdk = Sdk();
    showRateLevelData = sdk.GetValue(kRateLevels).StringValue();
    interstitialAd_Interval = static_cast<float>(sdk.GetValue(kInterval).DoubleValue());
    showRewardedAdsOnPointerDown = sdk.GetValue(kPointerDown).BooleanValue();
    GetShowRateLevels();
    engine::Log::Warning(showRateLevelData);
    SaveData();
    isDataFetched = true;
}

// Rebuilds the list from the text between the bars, keeping order and duplicates. A piece counts
// only if all of it is a number that fits an int: "2|x|6 |12" gives 2 and 12, because "x" is no
// number and "6 " has a trailing space.
void RemoteConfigController::GetShowRateLevels() {
    showRateLevels.clear();
    std::string_view rest = showRateLevelData;
    while (true) {
        const std::size_t bar = rest.find('|');
        // Without a further bar, find returns npos and substr takes all that is left. For "2|6"
        // the first pass reads "2" and leaves "6"; the second reads "6" and stops.
        const std::string_view piece = rest.substr(0, bar);
        int value = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && ec == std::errc() && end == piece.data() + piece.size())
            showRateLevels.push_back(value);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
}

}  // namespace game
