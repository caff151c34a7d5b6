// LocalAnalytics: the dependency check answers after the script's delay; events go to a JSON-lines file.
#include "platform/sdk/LocalAnalytics.h"

#include <fstream>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"

namespace engine {
namespace {
// Simulates an analytics SDK that writes events as JSON lines. CheckAndFixDependencies must
// succeed first, as it sets the usable_ flag without which Append discards lines. The setters and
// LogEvent build a line and pass it to Append, which holds lines in offline_ while there is no
// connection and otherwise writes the waiting ones to the file and to lines_.
const char* kService = "analytics";
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

AsyncOp<DependencyStatus> LocalAnalytics::CheckAndFixDependencies() {
    sdk_.Record(kService, "CheckAndFixDependencies");
    auto op = sdk_.MakeOp<DependencyStatus>();
    const auto& s = sdk_.script().analytics;
    const int scripted = s.dependencyStatus;
    // The range test guards the cast: a script value such as -1 or 9 becomes UnavailableOther
    // instead of an enum value outside 0 to 7.
    const auto status = scripted >= 0 && scripted <= 7 ? static_cast<DependencyStatus>(scripted)
                                                       : DependencyStatus::UnavailableOther;
    sdk_.queue().Post(
        [this, op, status]() mutable {
            sdk_.Record(kService, "notify:dependencyStatus", DependencyStatusName(status));
            // Set before the op completes so that whoever waits on it can log at once. A later
            // check with a worse status does not clear the flag.
            if (status == DependencyStatus::Available) usable_ = true;
            op.Complete(status);
        },
        s.checkDelay);
    return op;
}

std::filesystem::path LocalAnalytics::file() const {
    return std::filesystem::path(App::PersistentDataPath()) / sdk_.settings().analyticsFile;
}

// Nothing is sent at the moment the connection returns; waiting lines go with the next call. Two
// events logged offline and a third online are written as first, second, third, each with the time
// at which it was logged.
void LocalAnalytics::Append(OrderedJson line) {
    if (!usable_) return;  // an SDK whose dependencies are not resolved sends nothing
    // Offline, lines wait on the device and go out, in order, with the first one sent online.
    offline_.push_back(std::move(line));
    if (!App::InternetReachable()) return;
    // Append mode keeps the lines of earlier runs, and binary mode keeps the line ending a bare
    // newline on every platform.
    std::ofstream out(file(), std::ios::app | std::ios::binary);
    if (!out) {
        Log::Error("analytics: cannot append to " + file().string());
        // If the file cannot be opened the waiting lines are dropped, not retried, and they never
        // reach lines_.
        offline_.clear();
        return;
    }
    for (OrderedJson& waiting : offline_) {
        // An indent of -1 keeps the object on one line, as the format needs. The replace handler
        // substitutes invalid UTF-8 where the default would throw.
        out << waiting.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
        lines_.push_back(std::move(waiting));
    }
    offline_.clear();
}

void LocalAnalytics::SetUserId(const std::string& userId) {
    sdk_.Record(kService, "SetUserId", userId);
    // An id given before the dependency check has succeeded is not remembered, so it must be set
    // again afterwards.
    if (!usable_) return;
    userId_ = userId;
    OrderedJson line;
    line["time"] = App::UtcNowMillis();
    line["userId"] = userId;
    Append(std::move(line));
}

void LocalAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
    sdk_.Record(kService, "SetUserProperty", key + "=" + value);
    OrderedJson line;
    line["time"] = App::UtcNowMillis();
    line["userProperty"] = key;
    line["value"] = value;
    Append(std::move(line));
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    sdk_.Record(kService, "LogEvent", name);
    // Starts as an object so that an event without parameters is written with {} and not null. If
    // two parameters share a name, the later value wins.
    OrderedJson params = OrderedJson::object();
    for (const auto& p : parameters) {
        if (const auto* text = std::get_if<std::string>(&p.value))
            params[p.name] = *text;
        else
            params[p.name] = std::get<double>(p.value);
    }
    OrderedJson line;
    line["time"] = App::UtcNowMillis();
    line["event"] = name;
    line["params"] = std::move(params);
    // The id in force is stamped on the event; with no id the field is absent instead of empty.
    if (!userId_.empty()) line["userId"] = userId_;
    Append(std::move(line));
}

}  // namespace engine
