// SdkCallLog: every call made into a simulated service and every notification it delivered.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SdkCall {
    std::string service;  // "adMediation", "mobileAds", "analytics", "remoteConfig", "store", ...
    std::string name;     // the call ("ShowAd") or, for notifications, "notify:<name>"
    std::string detail;   // its arguments as text
    std::int64_t frame = 0;
};

class SdkCallLog {
public:
    void Add(std::string service, std::string name, std::string detail, std::int64_t frame) {
        entries_.push_back({std::move(service), std::move(name), std::move(detail), frame});
    }
    const std::vector<SdkCall>& entries() const { return entries_; }
    /// Calls (or notifications) of that name to that service.
    std::vector<SdkCall> Find(std::string_view service, std::string_view name) const {
        std::vector<SdkCall> out;
        for (const auto& e : entries_)
            if (e.service == service && e.name == name) out.push_back(e);
        return out;
    }
    std::size_t Count(std::string_view service, std::string_view name) const {
        return Find(service, name).size();
    }
    void Clear() { entries_.clear(); }

private:
    std::vector<SdkCall> entries_;
};

}  // namespace engine
