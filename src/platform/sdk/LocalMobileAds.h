// LocalMobileAds: the second mobile-ads service simulated in process; like the real one it raises its
// notifications on another thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/MobileAds.h"
#include "platform/sdk/NotificationThread.h"

namespace engine {

class SdkSystem;
struct AdBehaviour;

class LocalMobileAds final : public MobileAdsSdk {
public:
    explicit LocalMobileAds(SdkSystem& sdk) : sdk_(sdk) {}

    void Initialize(std::function<void(const MobileAdsInitStatus&)> onComplete) override;
    void RunOnMainThread(std::function<void()> action) override;
    MobileAdSize AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int widthDp) const override;
    std::shared_ptr<MobileBannerView> CreateBannerView(const std::string& unit, MobileAdSize size,
                                                       MobileAdPosition position) override;
    void LoadAd(
        MobileAdFormat format, const std::string& unit, const MobileAdRequest& request,
        std::function<void(std::shared_ptr<MobileFullScreenAd>, std::optional<SdkError>)> onLoaded) override;

    /// What the player sees of one banner view.
    struct BannerSnapshot {
        std::string unit;
        bool loaded = false;
        bool visible = false;
        bool destroyed = false;
        float heightPixels = 0;
        MobileAdRequest lastRequest;
    };
    /// Every banner view made so far, in creation order (destroyed ones included).
    std::vector<BannerSnapshot> banners() const;
    /// Heights of the shown banners on top (the latest shown of each kind), 0 for none; copies
    /// nothing, so the banner mirror may ask every frame.
    struct ShownBanners {
        float adaptivePixels = 0;
        float collapsiblePixels = 0;
    };
    ShownBanners shownBanners() const;

    // Used by the views and ads this service hands out.
    SdkSystem& sdk() { return sdk_; }
    AdBehaviour& Behaviour(MobileAdFormat format);
    AdBehaviour& BannerBehaviour();
    /// Runs a notification the way the real SDK does: on a thread beside the main loop, or in place
    /// when the script turns that off.
    void Raise(std::function<void()> notification);
    /// Waits for every notification raised so far (the SDK phase calls it before draining, which
    /// keeps runs reproducible); tests call it before reading what a handler wrote off the main thread.
    void WaitForNotifications();

private:
    SdkSystem& sdk_;
    bool startRequested_ = false;
    std::vector<std::shared_ptr<MobileBannerView>> views_;
    std::map<std::pair<MobileAdFormat, std::string>, int> loads_;
    NotificationThread notifier_;  // last: it stops before the views its notifications may read
};

}  // namespace engine
