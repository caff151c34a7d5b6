// SdkPlaceholderView: the on-screen picture of the SDK's open placeholder.
#include "app/SdkPlaceholderView.h"

#include <cmath>
#include <string>

#include "platform/math/Color.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace app {
namespace {

const engine::Color kPanelColour{0.04f, 0.05f, 0.08f, 0.94f};
const engine::Color kTextColour{0.95f, 0.95f, 0.97f, 1.0f};
const engine::Color kDetailColour{0.6f, 0.63f, 0.7f, 1.0f};
const engine::Color kQuietButtonColour{0.3f, 0.32f, 0.38f, 1.0f};
const engine::Color kActionButtonColour{0.16f, 0.62f, 0.3f, 1.0f};
const engine::Color kBannerColour{0.0f, 0.0f, 0.0f, 1.0f};  // the mediation banner's set background
const engine::Color kBannerEdgeColour{0.85f, 0.66f, 0.12f, 1.0f};

// Size reads differently with the anchors: where min and max coincide it is the rect's own extent,
// where they are apart it is added to the stretch between them. So anchors {0,0} to {1,1} with a
// zero size fill the parent, and a width of -40 leaves the rect 40 units narrower.
engine::SceneObject* MakeRect(engine::Engine& engine, const std::string& name, engine::SceneObject& parent,
                              engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                              engine::Vec2 size) {
    engine::SceneObject* object = engine.CreateObject(name);
    object->transform().SetParent(&parent.transform(), false);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return object;
}

engine::Text* MakeText(engine::Engine& engine, const std::string& name, engine::SceneObject& parent,
                       engine::Vec2 position, engine::Vec2 size, float fontSize, engine::Color colour,
                       bool bold) {
    engine::SceneObject* object = MakeRect(engine, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* text = object->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->colour = colour;
    text->bold = bold;
    text->richText = false;  // titles come from ad units and store catalogues, not from us
    return text;
}

engine::Button* MakeButton(engine::Engine& engine, const std::string& name, const std::string& label,
                           engine::SceneObject& parent, engine::Vec2 anchor, engine::Vec2 position,
                           engine::Vec2 size, engine::Color colour) {
    engine::SceneObject* object = MakeRect(engine, name, parent, anchor, anchor, position, size);
    auto* image = object->AddComponent<engine::UiImage>();
    image->colour = colour;
    image->cornerRadius = 24.0f;
    auto* button = object->AddComponent<engine::Button>();
    engine::SceneObject* text = MakeRect(engine, name + "Label", *object, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {});
    auto* caption = text->AddComponent<engine::Text>();
    caption->text = label;
    caption->fontSize = 48.0f;
    caption->bold = true;
    caption->colour = kTextColour;
    return button;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->object().SetActive(shown);
}

void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) text->object().SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text && text->text != value) text->text = value;
}

}  // namespace

SdkPlaceholderView::SdkPlaceholderView(engine::Engine& engine)
    : engine_(engine),
      sdk_(engine.System<engine::SdkSystem>()),
      render_(engine.System<engine::RenderSystem>()) {
    // The result is dropped: the call is there to have the UI system exist before the view builds
    // canvases and asks it for the screen size.
    engine.System<engine::UiSystem>();
    // Made after the SDK system, so this runs after its countdown and automatic answers this frame.
    engine.OnPhase(engine::FramePhase::Sdk, [this] { Mirror(); });
}

// The view is told of no changes; it reads the SDK's state on each run and adjusts its objects to
// match. Banners come first because the return for a missing modal would otherwise skip them, and
// they can show with no placeholder open.
void SdkPlaceholderView::Mirror() {
    MirrorBanners();
    const auto& modal = sdk_.modal();
    if (!modal) {
        // Hidden, not destroyed: the next modal reuses the same widgets with their listeners.
        if (root_) root_->SetActive(false);
        return;
    }
    if (!root_) Build();
    root_->SetActive(true);
    // A modal of a kind other than Ad is drawn as a purchase sheet.
    if (modal->kind == engine::ModalKind::Ad)
        ShowAd(*modal);
    else
        ShowSheet(*modal);
    // The paused frame skips the render phase; draw here so the window shows the placeholder.
    if (engine_.applicationPaused() && render_.hasGl()) render_.RenderFrame();
}

// Makes the widgets for both layouts at once, on one panel. ShowAd and ShowSheet then choose which
// are active, and they have to set the shared ones explicitly, since the previous modal may have
// been of the other kind.
void SdkPlaceholderView::Build() {
    engine::SceneObject* root = engine_.CreateObject(kSdkPlaceholderName);
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>()->sortOrder = kSdkPlaceholderSortOrder;
    // The view keeps refs to these widgets and builds them just when root_ is empty, so they have
    // to survive a scene load that happens in between.
    engine_.KeepAcrossLoads(root);
    root_ = root;

    // A full-screen raycast target: presses never reach the game below.
    engine::SceneObject* panel =
        MakeRect(engine_, "SdkPlaceholderPanel", *root, {0.0f, 0.0f}, {1.0f, 1.0f}, {}, {0.0f, 0.0f});
    panel->AddComponent<engine::UiImage>()->colour = kPanelColour;

    title_ = MakeText(engine_, kSdkPlaceholderTitle, *panel, {0, 520}, {960, 140}, 80, kTextColour, true);
    detail_ = MakeText(engine_, kSdkPlaceholderDetail, *panel, {0, 400}, {960, 80}, 34, kDetailColour, false);
    countdown_ =
        MakeText(engine_, kSdkPlaceholderCountdown, *panel, {0, 60}, {960, 240}, 160, kTextColour, true);
    // Same spot as the countdown, so at most one of the two may be active.
    price_ = MakeText(engine_, kSdkPlaceholderPrice, *panel, {0, 60}, {960, 200}, 110, kTextColour, true);

    close_ = MakeButton(engine_, kSdkPlaceholderClose, "Close", *panel, {1.0f, 1.0f}, {-170, -130},
                        {260, 120}, kQuietButtonColour);
    reward_ = MakeButton(engine_, kSdkPlaceholderReward, "Reward", *panel, {0.5f, 0.5f}, {0, -480},
                         {560, 170}, kActionButtonColour);
    // Buy and Cancel sit 460 units apart and are 400 wide, which leaves a gap of 60. They share
    // the height of Reward, which lies across that gap, so the sheet has to hide it.
    buy_ = MakeButton(engine_, kSdkPlaceholderBuy, "Buy", *panel, {0.5f, 0.5f}, {-230, -480}, {400, 170},
                      kActionButtonColour);
    cancel_ = MakeButton(engine_, kSdkPlaceholderCancel, "Cancel", *panel, {0.5f, 0.5f}, {230, -480},
                         {400, 170}, kQuietButtonColour);

    engine::SdkSystem* sdk = &sdk_;
    // A press only reports the choice to the SDK. The view changes nothing itself; a later Mirror
    // shows whatever modal the SDK then holds. Build runs once per root, so a button gets one
    // listener.
    const auto answer = [sdk](engine::Button* button, engine::ModalChoice choice) {
        button->AddListener([sdk, choice] { sdk->Choose(choice); });
    };
    answer(close_.get(), engine::ModalChoice::Close);
    answer(reward_.get(), engine::ModalChoice::Reward);
    answer(buy_.get(), engine::ModalChoice::Buy);
    answer(cancel_.get(), engine::ModalChoice::Cancel);
}

void SdkPlaceholderView::MirrorBanners() {
    const engine::LocalAdMediation& mediation = sdk_.localAdMediation();
    const engine::LocalAdMediation::BannerState* m = mediation.banner(sdk_.settings().mediationBannerUnit);
    // The unit may have no state at all, so the null test comes first; after that a banner that is
    // missing any of the three flags counts as height 0.
    const float mediationPixels =
        m && m->created && m->loaded && m->visible ? mediation.BannerHeightPixels() : 0;
    // A view draws nothing until it has loaded; the latest shown one of each kind is the one on top.
    const auto [adaptivePixels, collapsiblePixels] = sdk_.localMobileAds().shownBanners();
    const bool any = mediationPixels > 0 || adaptivePixels > 0 || collapsiblePixels > 0;
    if (!any) {
        if (banners_) banners_->SetActive(false);
        return;
    }
    if (!banners_) BuildBanners();
    banners_->SetActive(true);
    // Worked out on each pass with a banner showing, so a resized window gets the right height.
    // The SDKs give pixels while rects use canvas units: at a scale of 0.5, a 150-pixel banner
    // needs 150 / 0.5 = 300 units.
    const float scale = bannerCanvas_->ScaleFactor(engine_.System<engine::UiSystem>().screenSize());
    const auto place = [scale](const engine::Ref<engine::RectTransform>& rect, float pixels) {
        if (!rect) return;
        // The root is active once one banner shows, so the others have to be switched off here one
        // by one.
        rect->object().SetActive(pixels > 0);
        if (pixels > 0) rect->SetSizeDelta({0.0f, pixels / scale});
    };
    place(mediationBanner_, mediationPixels);
    place(adaptiveBanner_, adaptivePixels);
    place(collapsibleBanner_, collapsiblePixels);
}

void SdkPlaceholderView::BuildBanners() {
    engine::SceneObject* root = engine_.CreateObject(kSdkBannersName);
    root->AddComponent<engine::RectTransform>();
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortOrder = kSdkBannersSortOrder;
    engine_.KeepAcrossLoads(root);
    banners_ = root;
    bannerCanvas_ = canvas;

    const auto make = [&](const char* name, const std::string& label) {
        engine::SceneObject* banner =
            MakeRect(engine_, name, *root, {0.0f, 0.0f}, {1.0f, 0.0f}, {}, {0.0f, 0.0f});
        auto* rect = banner->GetComponent<engine::RectTransform>();
        // Anchored along the bottom edge with its pivot there too, so a new height makes the
        // banner grow upwards from the screen's edge. The height starts at 0 and is set by place.
        rect->pivot = {0.5f, 0.0f};
        auto* back = banner->AddComponent<engine::UiImage>();
        back->colour = kBannerColour;
        // The backing, the edge and the label each turn this off; one left on could catch presses
        // meant for the game.
        back->raycastTarget = false;
        // A thin top edge, so a banner reads as one over a dark scene as well.
        engine::SceneObject* edge = MakeRect(engine_, std::string(name) + "Edge", *banner, {0.0f, 1.0f},
                                             {1.0f, 1.0f}, {0.0f, -3.0f}, {0.0f, 6.0f});
        auto* line = edge->AddComponent<engine::UiImage>();
        line->colour = kBannerEdgeColour;
        line->raycastTarget = false;
        // 40 units narrower and 12 shorter than the banner, which leaves 20 at the sides and 6 at
        // the top, the thickness of the edge line.
        engine::SceneObject* text = MakeRect(engine_, std::string(name) + "Label", *banner, {0.0f, 0.0f},
                                             {1.0f, 1.0f}, {}, {-40.0f, -12.0f});
        auto* caption = text->AddComponent<engine::Text>();
        caption->text = label;
        caption->fontSize = 34.0f;
        caption->bold = true;
        // At the top edge: a lower banner over this one leaves the label readable.
        caption->alignment = engine::TextAnchor::UpperCenter;
        caption->colour = kTextColour;
        caption->raycastTarget = false;
        caption->richText = false;
        return engine::Ref<engine::RectTransform>(rect);
    };
    // Drawn in this order, so the collapsible banner, asked for last, lies on top.
    mediationBanner_ = make(kSdkBannerMediation, "Ad banner");
    adaptiveBanner_ = make(kSdkBannerAdaptive, "Ad banner (adaptive)");
    collapsibleBanner_ = make(kSdkBannerCollapsible, "Ad banner (collapsible)");
}

void SdkPlaceholderView::ShowAd(const engine::SdkModal& modal) {
    SetText(title_, modal.title.empty() ? "Ad" : modal.title + " ad");
    SetText(detail_, modal.detail);
    // Rounded up, so the number stays above zero until the time is really over: 4.2 shows 5, 0.3
    // shows 1, and 0 or less shows the finished text. That matches the test that enables Reward
    // below.
    const int seconds = static_cast<int>(std::ceil(modal.countdown));
    SetText(countdown_, seconds > 0 ? std::to_string(seconds) : "Ad finished");
    SetShown(countdown_, true);
    SetShown(price_, false);
    SetShown(close_, modal.HasChoice(engine::ModalChoice::Close));
    SetShown(reward_, modal.HasChoice(engine::ModalChoice::Reward));
    // The SDK refuses the reward before the end; the button says so by looking disabled.
    if (reward_) reward_->interactable = modal.countdown <= 0;
    SetShown(buy_, false);
    SetShown(cancel_, false);
}

void SdkPlaceholderView::ShowSheet(const engine::SdkModal& modal) {
    // The player reads the product's title; its catalogue id (the sheet's detail) is for the logs.
    SetText(title_, modal.title);
    // Clears what an earlier ad may have left, as the two layouts share this widget.
    SetText(detail_, "");
    SetText(price_, modal.price);
    SetShown(countdown_, false);
    SetShown(price_, true);
    SetShown(close_, false);
    SetShown(reward_, false);
    SetShown(buy_, modal.HasChoice(engine::ModalChoice::Buy));
    SetShown(cancel_, modal.HasChoice(engine::ModalChoice::Cancel));
}

void ConnectSdkPlaceholderView(engine::Engine& engine) {
    // Asking for the system creates it, and its constructor hooks it into the SDK phase, so the
    // returned reference isn't needed.
    engine.System<SdkPlaceholderView>();
}

}  // namespace app
