// LocalAnalytics: analytics simulated in process; events are appended as JSON lines to a file in the
// data folder once the dependency check has succeeded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdk/Analytics.h"
#include "platform/storage/Json.h"

namespace engine {

class SdkSystem;

class LocalAnalytics final : public AnalyticsSdk {
public:
    explicit LocalAnalytics(SdkSystem& sdk) : sdk_(sdk) {}

    AsyncOp<DependencyStatus> CheckAndFixDependencies() override;
    void SetUserId(const std::string& userId) override;
    void SetUserProperty(const std::string& key, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {}) override;

    /// True once a dependency check reported Available.
    bool usable() const { return usable_; }
    const std::string& userId() const { return userId_; }
    /// Every line written in this run, in order (the file may hold earlier runs too).
    const std::vector<OrderedJson>& lines() const { return lines_; }
    /// The file lines are appended to.
    std::filesystem::path file() const;

private:
    void Append(OrderedJson line);

    SdkSystem& sdk_;
    bool usable_ = false;
    std::string userId_;
    std::vector<OrderedJson> lines_;
    std::vector<OrderedJson> offline_;  // logged while offline, not yet sent
};

}  // namespace engine
