// ICollapsibleBannerAds: what the menu settings ask of the second ads manager when they close.
#pragma once

namespace game {

/// Implemented by the second ads manager; found at the moment of use.
class ICollapsibleBannerAds {
public:
    virtual ~ICollapsibleBannerAds() = default;
    virtual void ShowCollapsibleBanner() = 0;
    virtual void LoadAdaptiveBannerAd() = 0;
    virtual void LoadCollapsibleBannerAd() = 0;
};

}  // namespace game
