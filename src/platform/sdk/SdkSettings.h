// SdkSettings: account configuration of the outside services (keys, ad unit ids, prices, files),
// read from content, never written in code. The defaults are placeholders.
#pragma once

#include <map>
#include <string>

#include "platform/storage/Json.h"

namespace engine {

struct SdkSettings {
    std::string mediationSdkKey = "PLACEHOLDER_MEDIATION_SDK_KEY";
    std::string mediationAppOpenUnit = "placeholder-app-open";
    std::string mediationInterstitialUnit = "placeholder-interstitial";
    std::string mediationRewardedUnit = "placeholder-rewarded";
    std::string mediationBannerUnit = "placeholder-banner";
    std::string mobileAdsAdaptiveBannerUnit = "placeholder-adaptive-banner";
    std::string mobileAdsCollapsibleBannerUnit = "placeholder-collapsible-banner";
    std::string remoteConfigFile = "remote_config.json";  // under the content folder
    std::string analyticsFile = "analytics.jsonl";        // under the data folder
    std::string defaultPrice = "$0.99";                   // a product without a price below
    std::map<std::string, std::string> prices;            // localized price text by product id
    std::map<std::string, std::string> titles;            // localized title by product id

    /// Reads the "sdk" object of content/project.json (every key optional; others are ignored).
    static SdkSettings FromJson(const Json& json);
};

}  // namespace engine
