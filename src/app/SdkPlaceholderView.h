// SdkPlaceholderView: the on-screen picture of the SDK's open placeholder (a full-screen ad with its
// countdown, or a purchase sheet), built from UI widgets on a top canvas that outlives scene loads.
#pragma once

#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace app {

/// Object names of the view, for tools and tests that look at or tap it.
inline constexpr const char* kSdkPlaceholderName = "SdkPlaceholder";
inline constexpr const char* kSdkPlaceholderTitle = "SdkPlaceholderTitle";
inline constexpr const char* kSdkPlaceholderDetail = "SdkPlaceholderDetail";
inline constexpr const char* kSdkPlaceholderCountdown = "SdkPlaceholderCountdown";
inline constexpr const char* kSdkPlaceholderPrice = "SdkPlaceholderPrice";
inline constexpr const char* kSdkPlaceholderClose = "SdkPlaceholderClose";
inline constexpr const char* kSdkPlaceholderReward = "SdkPlaceholderReward";
inline constexpr const char* kSdkPlaceholderBuy = "SdkPlaceholderBuy";
inline constexpr const char* kSdkPlaceholderCancel = "SdkPlaceholderCancel";

/// Above every game canvas, so the placeholder covers the game and takes every press.
inline constexpr int kSdkPlaceholderSortOrder = 30000;

// The bottom banners, drawn over the game as a device draws the SDKs' banner views.
inline constexpr const char* kSdkBannersName = "SdkBanners";
inline constexpr const char* kSdkBannerMediation = "SdkBannerMediation";
inline constexpr const char* kSdkBannerAdaptive = "SdkBannerAdaptive";
inline constexpr const char* kSdkBannerCollapsible = "SdkBannerCollapsible";
/// Over the game, under the full-screen placeholder.
inline constexpr int kSdkBannersSortOrder = 29000;

/// Mirrors `SdkSystem::modal()` into UI objects in the SDK phase, which still runs while the
/// placeholder keeps the application paused; the buttons answer the placeholder. Mirrors the shown
/// banners too, at the bottom at the heights the SDKs report; they take no presses, so what they
/// cover shows without changing how the game plays.
class SdkPlaceholderView final : public engine::EngineSystem {
public:
    explicit SdkPlaceholderView(engine::Engine& engine);

    /// The view's root object (null until a placeholder first opens).
    engine::SceneObject* root() const { return root_.get(); }
    /// The banners' root object (null until a banner is first shown).
    engine::SceneObject* bannersRoot() const { return banners_.get(); }

private:
    void Mirror();
    void MirrorBanners();
    void Build();
    void BuildBanners();
    void ShowAd(const engine::SdkModal& modal);
    void ShowSheet(const engine::SdkModal& modal);

    engine::Engine& engine_;
    engine::SdkSystem& sdk_;
    engine::RenderSystem& render_;
    engine::Ref<engine::SceneObject> root_;
    engine::Ref<engine::Text> title_, detail_, countdown_, price_;
    engine::Ref<engine::Button> close_, reward_, buy_, cancel_;
    engine::Ref<engine::SceneObject> banners_;
    engine::Ref<engine::Canvas> bannerCanvas_;
    engine::Ref<engine::RectTransform> mediationBanner_, adaptiveBanner_, collapsibleBanner_;
};

/// Makes the placeholder view for this engine; call once the UI and SDK systems may be made.
void ConnectSdkPlaceholderView(engine::Engine& engine);

}  // namespace app
