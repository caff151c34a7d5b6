// LocalAdMediation: the ad-mediation service simulated in process, driven by the script.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/sdk/AdMediation.h"

namespace engine {

class SdkSystem;
struct AdBehaviour;

class LocalAdMediation final : public AdMediationSdk {
public:
    struct BannerState {
        bool created = false;
        bool visible = false;
        bool loaded = false;
        BannerPosition position = BannerPosition::BottomCenter;
        Color background{0, 0, 0, 0};
        std::map<std::string, std::string> extras;
    };

    explicit LocalAdMediation(SdkSystem& sdk) : sdk_(sdk) {}

    void SetSdkKey(const std::string& key) override;
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    AsyncOp<Unit> ShowConsentFlow() override;

    void CreateBanner(const std::string& unit, BannerPosition position) override;
    void SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                 const std::string& value) override;
    void SetBannerPosition(const std::string& unit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& unit, Color color) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    float AdaptiveBannerHeight(float widthDp) const override;

    void LoadAd(AdFormat format, const std::string& unit) override;
    bool IsAdReady(AdFormat format, const std::string& unit) const override;
    void ShowAd(AdFormat format, const std::string& unit, const std::string& placement = {}) override;

    /// The banner of a unit as the player would see it; nullptr when nothing was asked of it.
    const BannerState* banner(const std::string& unit) const;
    /// The height in screen pixels of a bottom banner across the whole screen, as the SDK draws it.
    float BannerHeightPixels() const;

private:
    struct Slot {
        bool loading = false;
        bool ready = false;
        int loads = 0;
    };
    AdBehaviour& Behaviour(AdFormat format);
    void Notify(const std::string& name, std::function<void()> emit, SdkDelay delay = {});
    AdInfo Info(AdFormat format, const std::string& unit, const std::string& placement);
    void Closed(AdFormat format, AdInfo info, bool rewarded);

    SdkSystem& sdk_;
    std::string key_;
    bool startRequested_ = false;
    bool initialized_ = false;
    std::map<std::pair<AdFormat, std::string>, Slot> slots_;
    std::map<std::string, BannerState> banners_;
};

}  // namespace engine
