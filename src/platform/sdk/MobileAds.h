// MobileAdsSdk: the second mobile-ads service (banner views, app-open, interstitial, rewarded ads).
// Its notifications arrive on another thread: handlers must hand them to the main loop through
// RunOnMainThread before they touch any state.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AsyncOp.h"

namespace engine {

enum class MobileAdFormat { AppOpen, Interstitial, Rewarded };
enum class MobileAdPosition { Bottom, Top };
enum class ScreenOrientation { Landscape, Portrait };

/// An ad size in density-independent units.
struct MobileAdSize {
    int width = 320;
    int height = 50;
    bool adaptive = false;
};

/// A request; text extras ride along (e.g. "collapsible" = "bottom").
struct MobileAdRequest {
    std::map<std::string, std::string> extras;
};

/// A paid notification: value in millionths of the currency unit.
struct MobileAdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct MobileAdReward {
    std::string type;
    double amount = 0;
};

struct MobileAdsInitStatus {
    bool ready = true;
};

/// A banner view. The callbacks may be called on any thread.
class MobileBannerView {
public:
    virtual ~MobileBannerView() = default;
    virtual const std::string& adUnitId() const = 0;
    virtual void LoadAd(const MobileAdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Destroys the view; it raises nothing afterwards.
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const SdkError&)> onLoadFailed;
    std::function<void(const MobileAdValue&)> onPaid;
    std::function<void()> onOpened;
    std::function<void()> onClosed;
};

/// A loaded app-open, interstitial or rewarded ad. The callbacks may be called on any thread.
class MobileFullScreenAd {
public:
    virtual ~MobileFullScreenAd() = default;
    virtual MobileAdFormat format() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual bool CanShowAd() const = 0;
    /// Shows the ad; a rewarded ad calls onReward when the reward is earned.
    virtual void Show(std::function<void(const MobileAdReward&)> onReward = {}) = 0;
    virtual void Destroy() = 0;

    std::function<void()> onOpened;  // full-screen content opened
    std::function<void()> onClosed;  // full-screen content closed
    std::function<void(const SdkError&)> onFailedToShow;
    std::function<void()> onImpression;
    std::function<void()> onClicked;
    std::function<void(const MobileAdValue&)> onPaid;
};

class MobileAdsSdk {
public:
    virtual ~MobileAdsSdk() = default;
    /// Starts the SDK; onComplete follows (on any thread).
    virtual void Initialize(std::function<void(const MobileAdsInitStatus&)> onComplete) = 0;
    /// The dispatcher: thread-safe; the action runs on the main loop in the next SDK phase.
    virtual void RunOnMainThread(std::function<void()> action) = 0;
    /// The anchored adaptive banner size for a width in density-independent units.
    virtual MobileAdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int widthDp) const = 0;
    virtual std::shared_ptr<MobileBannerView> CreateBannerView(const std::string& unit, MobileAdSize size,
                                                               MobileAdPosition position) = 0;
    /// Loads a full-screen ad; the callback gets the ad or an error (on any thread).
    virtual void LoadAd(
        MobileAdFormat format, const std::string& unit, const MobileAdRequest& request,
        std::function<void(std::shared_ptr<MobileFullScreenAd>, std::optional<SdkError>)> onLoaded) = 0;
};

}  // namespace engine
