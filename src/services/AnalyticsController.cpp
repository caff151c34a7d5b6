// AnalyticsController: dependency check at creation and the game's analytics events.
#include "services/AnalyticsController.h"

#include "platform/log/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/SdkSystem.h"

namespace game {
namespace {

// Sends the game's events to the analytics SDK behind one flag, analyticsIsReady. Create starts an
// asynchronous dependency check, and only its success sets the flag and raises OnAnalyticsReady.
// Until then each sending method returns without touching the SDK, and nothing is queued, so code
// that must not lose an event checks IsReady or waits for the signal. The SDK is looked up through
// the current engine on each call, not cached.
engine::AnalyticsSdk& Sdk() {
    return engine::Engine::Current().System<engine::SdkSystem>().analytics();
}

const char* StartOrFinish(bool start) {
    return start ? "start" : "finish";
}

}  // namespace

void AnalyticsController::Create() {
    ServiceSingleton<AnalyticsController>::Create();
    if (!IsAlive()) return;  // a second copy has just destroyed itself
    // The check may finish after this controller is gone, so the callback holds a Ref and tests it
    // instead of using this.
    engine::Ref<AnalyticsController> self = this;
    Sdk().CheckAndFixDependencies().Then([self](const engine::AsyncOp<engine::DependencyStatus>& op) {
        AnalyticsController* controller = self.get();
        if (!controller) return;
        // The value is read only from a completed operation; a failed one counts as
        // UnavailableOther and so takes the error path below.
        const engine::DependencyStatus status =
            op.completed() ? *op.value() : engine::DependencyStatus::UnavailableOther;
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error(std::string("Could not resolve all analytics dependencies: ") +
                               engine::DependencyStatusName(status));
            return;
        }
        // The flag goes up before the signal, so a handler can log at once without its event being
        // dropped.
        controller->analyticsIsReady = true;
        if (controller->OnAnalyticsReady.HasHandlers()) controller->OnAnalyticsReady.Emit();
    });
}

void AnalyticsController::SetUserId(const std::string& userId) {
    if (!analyticsIsReady) return;
    Sdk().SetUserId(userId);
}

void AnalyticsController::SetUserProperty(const std::string& key, const std::string& value) {
    if (!analyticsIsReady) return;
    Sdk().SetUserProperty(key, value);
}

// The result lets a caller keep the event and try again once analytics is ready.
bool AnalyticsController::LogEvent(const std::string& name) {
    if (!analyticsIsReady) return false;
    Sdk().LogEvent(name);
    return true;
}

// One event name serves both ends of a level, told apart by "action". The duration is sent for a
// start as well, so the caller has to supply a value there too.
void AnalyticsController::LogEventLevelComplete(int level, float duration, bool start) {
    if (!analyticsIsReady) return;
    Sdk().LogEvent("level_completed", {{"level", std::to_string(level)},
                                       {"action", StartOrFinish(start)},
                                       {"duration", static_cast<double>(duration)}});
}

void AnalyticsController::LogEventAdsRevenue(const std::optional<std::string>& position,
                                             const std::string& ad_unit, const std::string& ad_network,
                                             const std::string& ad_format, double revenue,
                                             const std::string& currency) {
    if (!analyticsIsReady) return;
    // Revenue stays a number with its currency beside it, since the amount alone would not say
    // what it is worth.
    Sdk().LogEvent("ad_paid", {{"position", position.value_or("")},
                               {"ad_unit", ad_unit},
                               {"ad_format", ad_format},
                               {"ad_network", ad_network},
                               {"currency", currency},
                               {"value", revenue}});
}

void AnalyticsController::LogEventInterstitialAd(const std::string& position) {
    if (!analyticsIsReady) return;
    Sdk().LogEvent("ad_impression_interstitial", {{"position", position}});
}

void AnalyticsController::LogEventRewardedAd(const std::string& position) {
    if (!analyticsIsReady) return;
    Sdk().LogEvent("ad_impression_rewarded", {{"position", position}});
}

void AnalyticsController::LogEventCraftItem(const std::string& id, bool start, float duration) {
    if (!analyticsIsReady) return;
    Sdk().LogEvent(
        "cratf_item",
        {{"id", id}, {"action", StartOrFinish(start)}, {"duration", static_cast<double>(duration)}});
}

}  // namespace game
