// SdkScript: how every simulated service behaves (fill, failures, delays, notification order), from
// tests or a --sdk-script JSON file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/MainLoopQueue.h"
#include "platform/storage/Json.h"

namespace engine {

/// One ad format of either ads SDK.
struct AdBehaviour {
    bool fill = true;            // loads succeed
    int failuresBeforeFill = 0;  // this many loads fail first
    SdkDelay loadDelay{0.5};     // load request to loaded / load failed
    bool displayFails = false;   // show reports a display failure
    bool reward = true;          // rewarded: the ad pays when watched to the end
    bool paid = true;            // a revenue notification is raised
    bool paidInfoEmpty = false;  // the revenue notification carries no ad information
    bool clicked = false;        // a click notification follows the display
    // Notifications raised when the ad closes, in this order ("paid", "reward", "hidden").
    std::vector<std::string> closeOrder{"paid", "reward", "hidden"};
    double showSeconds = 1;          // real seconds on screen before it closes by itself (countdown)
    double revenue = 0.0015;         // mediation: US dollars
    std::int64_t paidMicros = 1500;  // second SDK: millionths of the currency unit
    std::string currency = "USD";    // second SDK's currency code
    std::string network = "LocalNetwork";
};

struct AdMediationScript {
    bool start = true;  // false: the started notification never comes
    SdkDelay startDelay{1};
    std::string consentGeography = "Other";  // "Unknown", "Gdpr" or "Other"
    bool consentFlowFails = false;
    std::string consentFlowError = "Unspecified";  // the error code's name when it fails
    SdkDelay consentFlowDelay{0.5};
    float bannerHeightDp = 0;  // 0: the adaptive height for the width
    AdBehaviour banner, appOpen, interstitial, rewarded;
};

struct MobileAdsScript {
    bool start = true;
    SdkDelay startDelay{1};
    bool offThread = true;  // notifications raised on another thread, as the real SDK does
    AdBehaviour banner, appOpen, interstitial, rewarded;
};

struct AnalyticsScript {
    int dependencyStatus = 0;  // 0: available; anything else leaves the SDK unusable
    SdkDelay checkDelay{0.5};
};

struct RemoteConfigScript {
    std::string serverFile;         // empty: the settings' file; relative paths are under the content folder
    std::string fetch = "success";  // "success", "error", "throttled", "cancelled", "pending"
    SdkDelay fetchDelay{0.5};
    double throttleSeconds = 3600;
    SdkDelay activateDelay{0.1};
    SdkDelay defaultsDelay{0};
};

struct StoreScript {
    bool servicesThrow = false;  // the online-services start-up faults
    SdkDelay servicesDelay{0.2};
    std::string initFailure;  // "", "PurchasingUnavailable", "NoProductsAvailable", "AppNotKnown"
    bool initFailureMessage = true;
    SdkDelay initDelay{0.5};
    std::vector<std::string> owned;    // non-consumables delivered again at initialisation
    std::string purchase = "success";  // "success", "failure", "cancel", "pending"
    std::map<std::string, std::string> purchaseByProduct;  // overrides per product id
    std::string failureReason = "PaymentDeclined";
    double sheetSeconds = 0.5;  // the purchase sheet's time on screen when it answers by itself
};

struct ReviewStep {
    std::string result = "success";  // "success", "error", "pending"
    int errorCode = 1;
    SdkDelay delay{0.5};
};

struct ReviewScript {
    ReviewStep request, launch;
};

/// A change of the device at a moment of the run: the network comes or goes, the UTC clock jumps.
struct DeviceStep {
    double at = 0;  // real seconds after the script was set
    std::optional<bool> internetReachable;
    double advanceUtcSeconds = 0;
};

struct SdkScript {
    bool immediate = false;           // notifications inside the call (robustness tests only)
    std::optional<bool> interactive;  // placeholders wait for a choice; default: in the window only
    std::optional<std::int64_t> utcStartMillis;  // installs a manual UTC clock that tests advance
    std::optional<bool> internetReachable;       // what the device reports from the start
    std::vector<DeviceStep> timeline;
    AdMediationScript adMediation;
    MobileAdsScript mobileAds;
    AnalyticsScript analytics;
    RemoteConfigScript remoteConfig;
    StoreScript store;
    ReviewScript review;
};

/// Reads a script; every key is optional; a wrong type or an unknown name is an error.
std::optional<SdkScript> SdkScriptFromJson(const Json& json, std::string* error = nullptr);
/// Reads a script file (the executable's --sdk-script); nullopt with the reason on error.
std::optional<SdkScript> LoadSdkScript(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
