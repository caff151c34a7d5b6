// AnalyticsSdk: the analytics service (dependency check, user id, user properties, events).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/sdk/AsyncOp.h"

namespace engine {

/// The dependency check's result; only Available (0) makes the SDK usable.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

const char* DependencyStatusName(DependencyStatus status);

/// An event parameter: text or a number.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, double> value;
    AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    /// Checks (and would fix) what the SDK needs; the result arrives later on the main loop.
    virtual AsyncOp<DependencyStatus> CheckAndFixDependencies() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
    /// Sends one event with its parameters in order; dropped while the SDK is not usable.
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters = {}) = 0;
};

}  // namespace engine
