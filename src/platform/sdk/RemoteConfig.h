// RemoteConfigSdk: remote configuration (defaults, fetch, activation, fetch status, typed values).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdk/AsyncOp.h"
#include "platform/storage/Json.h"

namespace engine {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason { Invalid = 0, Throttled = 1, Error = 2 };
enum class ConfigValueSource { Static, Default, Remote };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::int64_t fetchTimeMillis = 0;         // UTC of the last successful fetch; 0 before any
    std::int64_t throttledEndTimeMillis = 0;  // UTC end of the throttling, when throttled
};

/// A value as the service holds it; read it as the type you expect.
struct ConfigValue {
    Json raw;  // null for a key nobody set
    ConfigValueSource source = ConfigValueSource::Static;
    std::string StringValue() const;
    double DoubleValue() const;
    std::int64_t LongValue() const;
    bool BooleanValue() const;
};

class RemoteConfigSdk {
public:
    virtual ~RemoteConfigSdk() = default;
    /// Sets the in-app defaults (a JSON object of text, number or boolean values).
    virtual AsyncOp<Unit> SetDefaults(const Json& defaults) = 0;
    /// Fetches from the server; values become visible only after activation.
    virtual AsyncOp<Unit> Fetch(double cacheExpirationSeconds) = 0;
    /// Makes the last fetched values current; true when something changed. May end frames later.
    virtual AsyncOp<bool> Activate() = 0;
    virtual ConfigInfo info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace engine
