// LocalRemoteConfig: a fetch reads the server file after the script's delay; activation copies the
// fetched values in a later frame.
#include "platform/sdk/LocalRemoteConfig.h"

#include <charconv>
#include <cmath>

#include "platform/app/App.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

// Keeps three JSON objects: defaults_, set by the caller; fetched_, the last good read of the
// server file; and active_, where readers look first. Fetch fills fetched_, Activate copies it
// into active_, and GetValue tries active_ and then defaults_, so a fetched value stays invisible
// until an activation has run. Fetch and Activate do their work in queue items and report through
// the op they return, while info_ holds the status of the latest fetch.
const char* kService = "remoteConfig";

// Filters what enters defaults_ and fetched_: arrays, objects and null are skipped, so the typed
// readers of ConfigValue have three kinds to convert plus null for a missing key.
bool IsConfigValue(const Json& v) {
    return v.is_string() || v.is_number() || v.is_boolean();
}

}  // namespace

std::string ConfigValue::StringValue() const {
    if (raw.is_string()) return raw.get<std::string>();
    if (raw.is_boolean()) return raw.get<bool>() ? "true" : "false";
    if (raw.is_number()) return raw.dump();
    return {};
}

// Text must be a number from its first to its last character: "12.5" gives 12.5, while "12abc", "
// 12" and "true" give 0. A real boolean gives 1 or 0.
double ConfigValue::DoubleValue() const {
    if (raw.is_number()) return raw.get<double>();
    if (raw.is_boolean()) return raw.get<bool>() ? 1.0 : 0.0;
    if (raw.is_string()) {
        const std::string s = raw.get<std::string>();
        double d = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
        if (ec == std::errc() && end == s.data() + s.size()) return d;
    }
    return 0;
}

// Goes through DoubleValue and cuts toward zero, so "12.9" gives 12 and -2.7 gives -2.
std::int64_t ConfigValue::LongValue() const {
    return static_cast<std::int64_t>(std::trunc(DoubleValue()));
}

// Text matches four exact lower-case words, so "TRUE" and "2" are false although the number 2 is
// true.
bool ConfigValue::BooleanValue() const {
    if (raw.is_boolean()) return raw.get<bool>();
    if (raw.is_number()) return raw.get<double>() != 0;
    if (raw.is_string()) {
        const std::string s = raw.get<std::string>();
        return s == "true" || s == "1" || s == "yes" || s == "on";
    }
    return false;
}

// The script's path wins over the settings; a relative one is taken from the content root.
std::filesystem::path LocalRemoteConfig::serverFile() const {
    std::filesystem::path file = sdk_.script().remoteConfig.serverFile;
    if (file.empty()) file = sdk_.settings().remoteConfigFile;
    return file.is_absolute() ? file : sdk_.engine().content().root() / file;
}

// Merges into the defaults at once, before the op completes: a repeated key is overwritten and
// keys from earlier calls stay.
AsyncOp<Unit> LocalRemoteConfig::SetDefaults(const Json& defaults) {
    sdk_.Record(kService, "SetDefaults", defaults.dump());
    if (defaults.is_object())
        for (const auto& [key, value] : defaults.items())
            if (IsConfigValue(value)) defaults_[key] = value;
    auto op = sdk_.MakeOp<Unit>();
    sdk_.queue().Post([op]() mutable { op.Complete({}); }, sdk_.script().remoteConfig.defaultsDelay);
    return op;
}

AsyncOp<Unit> LocalRemoteConfig::Fetch(double cacheExpirationSeconds) {
    sdk_.Record(kService, "Fetch", std::to_string(cacheExpirationSeconds));
    auto op = sdk_.MakeOp<Unit>();
    const auto& s = sdk_.script().remoteConfig;
    // The outcome and throttle are copied now, so a later change of the script does not affect a
    // fetch already waiting. The server file is looked up and read when the work runs.
    const std::string outcome = s.fetch;
    const double throttle = s.throttleSeconds;
    sdk_.queue().Post(
        [this, op, outcome, throttle]() mutable {
            sdk_.Record(kService, "notify:fetch", outcome);
            const std::int64_t now = App::UtcNowMillis();
            // Updates info_ before ending the op, so code that reacts to the fault already reads
            // the new status.
            auto fail = [&](FetchFailureReason reason, const std::string& message) {
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = reason;
                op.Fault({static_cast<int>(reason), message});
            };
            // Scripted outcomes come before the network check, so "throttled" is reported as such
            // even when offline. Any name not listed here takes the real path: network, then file.
            if (outcome == "pending") {
                info_.lastFetchStatus = LastFetchStatus::Pending;
                op.Complete({});
            } else if (outcome == "cancelled") {
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                op.Cancel();
            } else if (outcome == "throttled") {
                // Seconds become milliseconds from now: a throttle of 1.5 ends at now + 1500.
                info_.throttledEndTimeMillis = now + static_cast<std::int64_t>(std::llround(throttle * 1000));
                fail(FetchFailureReason::Throttled, "fetch throttled");
            } else if (outcome == "error") {
                fail(FetchFailureReason::Error, "fetch failed");
            } else if (!App::InternetReachable()) {
                fail(FetchFailureReason::Error, "no network");
            } else {
                auto text = ReadFile(serverFile());
                std::string reason;
                auto json = text ? ParseJson(*text, &reason) : std::nullopt;
                // A bad file returns before fetched_ is touched, so values from an earlier good
                // fetch can still be activated.
                if (!json || !json->is_object()) {
                    fail(FetchFailureReason::Error,
                         "server file " + serverFile().string() + " unusable " + reason);
                    return;
                }
                // Starts from an empty object, so a key removed from the server file also
                // disappears at the next activation.
                fetched_ = Json::object();
                for (const auto& [key, value] : json->items())
                    if (IsConfigValue(value)) fetched_[key] = value;
                hasFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTimeMillis = now;
                op.Complete({});
            }
        },
        s.fetchDelay);
    return op;
}

AsyncOp<bool> LocalRemoteConfig::Activate() {
    sdk_.Record(kService, "Activate");
    auto op = sdk_.MakeOp<bool>();
    sdk_.queue().Post(
        [this, op]() mutable {
            sdk_.Record(kService, "notify:activated");
            // Compared before the copy, since afterwards the two would always be equal. Activating
            // the same fetch twice therefore gives true at most once.
            const bool changed = hasFetched_ && fetched_ != active_;
            if (hasFetched_) active_ = fetched_;
            op.Complete(changed);
        },
        sdk_.script().remoteConfig.activateDelay);
    return op;
}

ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {*it, ConfigValueSource::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end()) return {*it, ConfigValueSource::Default};
    return {};
}

// Union of defaults and active values without duplicates: defaults a, b and active b, c give a, b,
// c. Fetched values not yet activated are left out.
std::vector<std::string> LocalRemoteConfig::Keys() const {
    Json all = defaults_;
    for (const auto& [key, value] : active_.items()) all[key] = value;
    std::vector<std::string> keys;
    for (const auto& [key, value] : all.items()) keys.push_back(key);
    return keys;
}

}  // namespace engine
