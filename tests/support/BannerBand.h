// BannerBand: the height of the bottom band a banner takes on the current screen, for tests of what
// the banner may cover.
#pragma once

#include <algorithm>

#include "platform/app/App.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/sdk/SdkSystem.h"

namespace test {

/// Screen pixels from the bottom edge that a bottom banner may cover: the taller of the standard
/// banner and the collapsible one, as the local SDKs size them for the screen's width. Only one of
/// them is shown at a time.
inline float BannerBandPixels(engine::SdkSystem& sdk) {
    const float dpi = engine::App::ScreenDpi();
    const float widthDp = static_cast<float>(engine::App::ScreenWidth()) * 160.0f / dpi;
    const float standard = sdk.localAdMediation().BannerHeightPixels();
    const engine::MobileAdSize collapsible = sdk.mobileAds().AnchoredAdaptiveBannerSize(
        engine::ScreenOrientation::Landscape, static_cast<int>(widthDp));
    return std::max(standard, static_cast<float>(collapsible.height) * dpi / 160.0f);
}

}  // namespace test
