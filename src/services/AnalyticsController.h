// AnalyticsController: the game's one door to the analytics service; drops everything until the
// service's dependency check has succeeded.
#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "platform/scene/Signal.h"

namespace game {

class AnalyticsController : public ServiceSingleton<AnalyticsController> {
public:
    bool analyticsIsReady = false;
    /// Raised once, when the dependency check succeeds.
    engine::Signal<> OnAnalyticsReady;

    void Create() override;

    bool IsReady() const { return analyticsIsReady; }
    void SetUserId(const std::string& userId);
    void SetUserProperty(const std::string& key, const std::string& value);
    /// The event without parameters; false when it was dropped because analytics is not ready.
    bool LogEvent(const std::string& name);
    void LogEventLevelComplete(int level, float duration, bool start);
    /// "ad_paid". An unset placement is sent as empty text.
    void LogEventAdsRevenue(const std::optional<std::string>& position, const std::string& ad_unit,
                            const std::string& ad_network, const std::string& ad_format, double revenue,
                            const std::string& currency);
    void LogEventInterstitialAd(const std::string& position);
    void LogEventRewardedAd(const std::string& position);
    void LogEventCraftItem(const std::string& id, bool start, float duration);
};

}  // namespace game
