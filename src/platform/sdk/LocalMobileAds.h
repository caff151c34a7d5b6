// LocalMobileAds: the second mobile-ads service simulated in process; like the real one it raises its
// notifications on another thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/MobileAds.h"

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
        MobileAdRequest lastRequest;
    };
    /// Every banner view made so far, in creation order (destroyed ones included).
    std::vector<BannerSnapshot> banners() const;

    // Used by the views and ads this service hands out.
    SdkSystem& sdk() { return sdk_; }
    AdBehaviour& Behaviour(MobileAdFormat format);
    AdBehaviour& BannerBehaviour();
    /// Runs a notification the way the real SDK does: on another thread (waited for, so runs stay
    /// reproducible), or in place when the script turns that off.
    void Raise(std::function<void()> notification);

private:
    SdkSystem& sdk_;
    bool startRequested_ = false;
    std::vector<std::shared_ptr<MobileBannerView>> views_;
    std::map<std::pair<MobileAdFormat, std::string>, int> loads_;
};

}  // namespace engine
