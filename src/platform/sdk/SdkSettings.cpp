// SdkSettings: reading the project's "sdk" object.
#include "platform/sdk/SdkSettings.h"

#include "platform/log/Log.h"

namespace engine {
namespace {

// Overwrites out only when the key holds a string, so the caller's default survives both an absent
// key, which passes silently, and a value of another type, which is logged.
void Text(const Json& json, const char* key, std::string& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        Log::Warning(std::string("sdk settings: ") + key + " is not text; the placeholder stays");
}

// Adds to the map entry by entry. Values that are not strings are skipped without a warning, so
// {"a": "$1", "b": 2} adds only "a".
void TextMap(const Json& json, const char* key, std::map<std::string, std::string>& out) {
    auto it = json.find(key);
    if (it == json.end() || !it->is_object()) return;
    for (const auto& [k, v] : it->items())
        if (v.is_string()) out[k] = v.get<std::string>();
}

}  // namespace

// Starts from the member defaults, so anything but an object yields them all, and each key read
// below replaces just its own field.
SdkSettings SdkSettings::FromJson(const Json& json) {
    SdkSettings s;
    if (!json.is_object()) return s;
    Text(json, "mediationSdkKey", s.mediationSdkKey);
    Text(json, "mediationAppOpenUnit", s.mediationAppOpenUnit);
    Text(json, "mediationInterstitialUnit", s.mediationInterstitialUnit);
    Text(json, "mediationRewardedUnit", s.mediationRewardedUnit);
    Text(json, "mediationBannerUnit", s.mediationBannerUnit);
    Text(json, "mobileAdsAdaptiveBannerUnit", s.mobileAdsAdaptiveBannerUnit);
    Text(json, "mobileAdsCollapsibleBannerUnit", s.mobileAdsCollapsibleBannerUnit);
    Text(json, "remoteConfigFile", s.remoteConfigFile);
    Text(json, "analyticsFile", s.analyticsFile);
    Text(json, "defaultPrice", s.defaultPrice);
    TextMap(json, "prices", s.prices);
    TextMap(json, "titles", s.titles);
    return s;
}

}  // namespace engine
