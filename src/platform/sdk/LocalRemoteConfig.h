// LocalRemoteConfig: remote configuration served from a local JSON file (the "server"), with the
// script's delay and failure.
#pragma once

#include <filesystem>

#include "platform/sdk/RemoteConfig.h"

namespace engine {

class SdkSystem;

class LocalRemoteConfig final : public RemoteConfigSdk {
public:
    explicit LocalRemoteConfig(SdkSystem& sdk) : sdk_(sdk) {}

    AsyncOp<Unit> SetDefaults(const Json& defaults) override;
    AsyncOp<Unit> Fetch(double cacheExpirationSeconds) override;
    AsyncOp<bool> Activate() override;
    ConfigInfo info() const override { return info_; }
    ConfigValue GetValue(const std::string& key) const override;
    std::vector<std::string> Keys() const override;

    /// The server file the next fetch reads.
    std::filesystem::path serverFile() const;

private:
    SdkSystem& sdk_;
    Json defaults_ = Json::object();
    Json fetched_ = Json::object();
    Json active_ = Json::object();
    bool hasFetched_ = false;
    ConfigInfo info_;
};

}  // namespace engine
