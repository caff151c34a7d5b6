// AdMediationSdk: the ad-mediation service (start-up, consent, bottom banner, app-open, interstitial and
// rewarded ads). Every notification is delivered on the main thread in the SDK phase of a later frame.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Signal.h"
#include "platform/sdk/AsyncOp.h"

namespace engine {

enum class AdFormat { Banner, AppOpen, Interstitial, Rewarded };
enum class ConsentGeography { Unknown, Gdpr, Other };
enum class BannerPosition { BottomCenter, TopCenter };

/// Why the consent flow ended with an error; a faulted ShowConsentFlow carries one as its code.
enum class ConsentFlowError { Unspecified = 1, FormUnavailable = 2, NotInConsentRegion = 3 };
/// The code's name as the SDK spells it ("FormUnavailable"); "Unknown" for a code it does not have.
std::string ConsentFlowErrorName(int code);
/// Every name ConsentFlowErrorName gives for a known code.
std::set<std::string> ConsentFlowErrorNames();
/// The code of a name; Unspecified for a name that is none.
ConsentFlowError ConsentFlowErrorByName(const std::string& name);

/// The configuration the started notification carries.
struct MediationConfiguration {
    ConsentGeography consentFlowUserGeography = ConsentGeography::Unknown;
};

/// What the SDK tells about one ad.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars
};

struct AdReward {
    std::string label;
    int amount = 0;
};

/// The notifications of one format. revenuePaid carries no information when the SDK has none.
struct MediationAdEvents {
    Signal<const std::string&, const AdInfo&> loaded;        // unit, ad
    Signal<const std::string&, const SdkError&> loadFailed;  // unit, error
    Signal<const AdInfo&> displayed;
    Signal<const AdInfo&, const SdkError&> displayFailed;
    Signal<const AdInfo&> hidden;
    Signal<const AdInfo&> clicked;
    Signal<const std::string&, const std::optional<AdInfo>&> revenuePaid;  // unit, ad
    Signal<const AdInfo&, const AdReward&> rewardReceived;                 // rewarded only
};

class AdMediationSdk {
public:
    virtual ~AdMediationSdk() = default;

    /// Hands over the account key; needed before Initialize.
    virtual void SetSdkKey(const std::string& key) = 0;
    /// Starts the SDK; `started` follows with the configuration. A second call does nothing.
    virtual void Initialize() = 0;
    /// True once the started notification has been delivered.
    virtual bool IsInitialized() const = 0;
    /// The consent flow for users who already use the game; finishes or faults later.
    virtual AsyncOp<Unit> ShowConsentFlow() = 0;

    // The bottom banner, by ad unit.
    virtual void CreateBanner(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerPosition(const std::string& unit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& unit, Color color) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    /// The adaptive banner height in density-independent units for a width in the same units.
    virtual float AdaptiveBannerHeight(float widthDp) const = 0;

    // App-open, interstitial and rewarded ads, by format and unit.
    virtual void LoadAd(AdFormat format, const std::string& unit) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& unit) const = 0;
    virtual void ShowAd(AdFormat format, const std::string& unit, const std::string& placement = {}) = 0;

    Signal<const MediationConfiguration&> started;
    MediationAdEvents& events(AdFormat format) { return events_[static_cast<int>(format)]; }

private:
    MediationAdEvents events_[4];
};

}  // namespace engine
