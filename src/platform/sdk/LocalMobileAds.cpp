// LocalMobileAds: banner views and full-screen ads whose notifications are raised off the main thread.
#include "platform/sdk/LocalMobileAds.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"

namespace engine {
namespace {

// Simulates a mobile-ads SDK in which each banner or full-screen ad is an object carrying its own
// callbacks. Calls are recorded, their outcome is taken from the script, and the answer is posted
// to the SDK queue, from where Raise runs the callback either in place or on the notifier. Queued
// closures hold weak pointers to the ad objects, so work for an object that is gone is dropped,
// but they hold LocalMobileAds itself by plain reference or pointer, so it must outlive them.
const char* kService = "mobileAds";

const char* FormatName(MobileAdFormat format) {
    switch (format) {
        case MobileAdFormat::AppOpen:
            return "appOpen";
        case MobileAdFormat::Interstitial:
            return "interstitial";
        case MobileAdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

// Copies a callback so the notification does not read the view after it was destroyed.
template <class F, class... A>
std::function<void()> Bind(const F& callback, A... args) {
    // An unset callback gives an empty function, which Raise ignores, so callers need not test
    // their callbacks first.
    if (!callback) return {};
    return [callback, args...] { callback(args...); };
}

// A banner view that can be loaded again and again. It must be owned by a shared_ptr, as
// CreateBannerView arranges, because LoadAd calls shared_from_this. After Destroy, loading and
// showing are recorded but have no effect.
class LocalBannerView final : public MobileBannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(LocalMobileAds& sdk, std::string unit, MobileAdSize size)
        : sdk_(sdk), unit_(std::move(unit)), size_(size) {}

    const std::string& adUnitId() const override { return unit_; }
    void LoadAd(const MobileAdRequest& request) override {
        sdk_.sdk().Record(kService, "Banner.LoadAd", unit_);
        if (destroyed) return;
        lastRequest = request;
        const AdBehaviour& b = sdk_.BannerBehaviour();
        // The view counts its own loads: with failuresBeforeFill at 1 its first load fails and its
        // second fills. The count stands still while fill is off, as the test stops before it.
        const bool fills = b.fill && loads_++ >= b.failuresBeforeFill && App::InternetReachable();
        std::weak_ptr<LocalBannerView> weak = shared_from_this();
        const MobileAdValue value{b.paidMicros, b.currency};
        const bool paid = b.paid;
        sdk_.sdk().queue().Post(
            [this, weak, fills, paid, value] {
                // The lock comes before any member is touched, since this may dangle otherwise,
                // and self keeps the view alive while its handlers run. Destroy may also have been
                // called during the delay, hence the second test.
                auto self = weak.lock();
                if (!self || destroyed) return;
                // A failed load leaves the loaded flag alone, so a banner filled earlier still
                // counts as loaded.
                if (!fills) {
                    sdk_.sdk().Record(kService, "notify:banner.loadFailed", unit_);
                    sdk_.Raise(Bind(onLoadFailed, SdkError{3, "no fill"}));
                    return;
                }
                loaded = true;
                sdk_.sdk().Record(kService, "notify:banner.loaded", unit_);
                sdk_.Raise(Bind(onLoaded));
                // A banner earns on its impression: at once when shown, else when it is shown.
                unpaid_ = paid ? std::optional<MobileAdValue>(value) : std::nullopt;
                PayIfSeen();
            },
            b.loadDelay);
    }
    void Show() override {
        sdk_.sdk().Record(kService, "Banner.Show", unit_);
        if (destroyed) return;
        visible = true;
        PayIfSeen();
    }
    void Hide() override {
        sdk_.sdk().Record(kService, "Banner.Hide", unit_);
        visible = false;
    }
    void Destroy() override {
        sdk_.sdk().Record(kService, "Banner.Destroy", unit_);
        destroyed = true;
        visible = false;
    }
    // Heights are in dp, at 160 to the inch: 50 dp on a 480 dpi screen are 150 pixels.
    float GetHeightInPixels() const override {
        return static_cast<float>(size_.height) * App::ScreenDpi() / 160.0f;
    }

    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
    MobileAdRequest lastRequest;

private:
    // Called both after a load and from Show, since either may come last. It pays when the ad is
    // loaded, visible and not destroyed, and at most once per fill.
    void PayIfSeen() {
        if (!unpaid_ || !loaded || !visible || destroyed) return;
        const MobileAdValue value = *unpaid_;
        // Cleared before the callback is raised: a handler that runs in place and calls Show again
        // finds nothing left to pay.
        unpaid_.reset();
        sdk_.sdk().Record(kService, "notify:banner.paid", unit_);
        sdk_.Raise(Bind(onPaid, value));
    }

    std::optional<MobileAdValue> unpaid_;  // the loaded ad's revenue, until its first impression
    LocalMobileAds& sdk_;
    std::string unit_;
    MobileAdSize size_;
    int loads_ = 0;
};

// A full-screen ad that can be shown once. Like the banner view it relies on shared ownership,
// here held by whoever received it from LoadAd; if that owner lets go, queued notifications and
// the close of its modal are silently dropped.
class LocalFullScreenAd final : public MobileFullScreenAd,
                                public std::enable_shared_from_this<LocalFullScreenAd> {
public:
    LocalFullScreenAd(LocalMobileAds& sdk, MobileAdFormat format, std::string unit)
        : sdk_(sdk), format_(format), unit_(std::move(unit)) {}

    MobileAdFormat format() const override { return format_; }
    const std::string& adUnitId() const override { return unit_; }
    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    // Blocks later calls to Show but does not withdraw one already posted to the queue.
    void Destroy() override {
        sdk_.sdk().Record(kService, std::string("Destroy.") + FormatName(format_), unit_);
        destroyed_ = true;
    }

    // Checks now, opens later. A refused call reports failedToShow through the queue and leaves
    // shown_ as it was, so a scripted display failure does not use up the ad.
    void Show(std::function<void(const MobileAdReward&)> onReward) override {
        sdk_.sdk().Record(kService, std::string("Show.") + FormatName(format_), unit_);
        const AdBehaviour& b = sdk_.Behaviour(format_);
        std::weak_ptr<LocalFullScreenAd> weak = shared_from_this();
        if (!CanShowAd() || b.displayFails) {
            sdk_.sdk().queue().Post([this, weak] {
                if (!weak.lock()) return;
                Note("failedToShow");
                sdk_.Raise(Bind(onFailedToShow, SdkError{-1, "the ad cannot be shown"}));
            });
            return;
        }
        // Set as soon as the show is accepted, so a second call made before the modal opens is
        // refused. It stays set even if the modal cannot open, and a new ad must then be loaded.
        shown_ = true;
        onReward_ = std::move(onReward);
        const bool pays = format_ == MobileAdFormat::Rewarded && b.reward;
        sdk_.sdk().queue().Post([this, weak, pays] {
            auto self = weak.lock();
            if (!self) return;
            SdkModal modal;
            modal.kind = ModalKind::Ad;
            modal.title = format_ == MobileAdFormat::Rewarded       ? "Rewarded"
                          : format_ == MobileAdFormat::Interstitial ? "Interstitial"
                                                                    : "App open";
            modal.detail = unit_;
            modal.countdown = sdk_.Behaviour(format_).showSeconds;
            modal.choices = {ModalChoice::Close};
            if (format_ == MobileAdFormat::Rewarded) modal.choices.push_back(ModalChoice::Reward);
            // The last argument runs when the modal is closed and passes on whether the reward was
            // chosen. It holds the ad weakly, so an open modal does not keep the ad alive.
            const bool opened =
                sdk_.sdk().OpenModal(std::move(modal), pays ? ModalChoice::Reward : ModalChoice::Close,
                                     [this, weak](ModalChoice choice) {
                                         if (auto alive = weak.lock()) Closed(choice == ModalChoice::Reward);
                                     });
            if (!opened) {
                Note("failedToShow");
                sdk_.Raise(Bind(onFailedToShow, SdkError{-3, "another full-screen ad is showing"}));
                return;
            }
            // The order is fixed: opened, then impression, then the optional click. Revenue is not
            // reported here but after closing.
            Note("opened");
            sdk_.Raise(Bind(onOpened));
            Note("impression");
            sdk_.Raise(Bind(onImpression));
            if (sdk_.Behaviour(format_).clicked) {
                Note("clicked");
                sdk_.Raise(Bind(onClicked));
            }
        });
    }

private:
    void Note(const std::string& name) {
        sdk_.sdk().Record(kService, std::string("notify:") + FormatName(format_) + "." + name, unit_);
    }

    // Posts the closing notifications in the order of the script's closeOrder, skipping those that
    // do not apply. The script's name "hidden" is reported as "closed" here. The callbacks are
    // copied by Bind at this point, so replacing one afterwards does not affect notifications
    // already posted.
    void Closed(bool rewarded) {
        const AdBehaviour& b = sdk_.Behaviour(format_);
        std::weak_ptr<LocalFullScreenAd> weak = shared_from_this();
        const MobileAdValue value{b.paidMicros, b.currency};
        for (const std::string& name : b.closeOrder) {
            if (name == "paid" && b.paid) {
                Post(weak, "paid", Bind(onPaid, value));
            } else if (name == "reward" && rewarded && format_ == MobileAdFormat::Rewarded) {
                Post(weak, "reward", Bind(onReward_, MobileAdReward{"reward", 1}));
            } else if (name == "hidden") {
                Post(weak, "closed", Bind(onClosed));
            }
        }
    }

    void Post(std::weak_ptr<LocalFullScreenAd> weak, std::string name, std::function<void()> notification) {
        sdk_.sdk().queue().Post([this, weak, name, notification] {
            if (!weak.lock()) return;
            Note(name);
            sdk_.Raise(notification);
        });
    }

    LocalMobileAds& sdk_;
    MobileAdFormat format_;
    std::string unit_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::function<void(const MobileAdReward&)> onReward_;
};

}  // namespace

AdBehaviour& LocalMobileAds::Behaviour(MobileAdFormat format) {
    auto& s = sdk_.script().mobileAds;
    switch (format) {
        case MobileAdFormat::AppOpen:
            return s.appOpen;
        case MobileAdFormat::Interstitial:
            return s.interstitial;
        case MobileAdFormat::Rewarded:
            return s.rewarded;
    }
    return s.interstitial;
}

AdBehaviour& LocalMobileAds::BannerBehaviour() {
    return sdk_.script().mobileAds.banner;
}

// With offThread set in the script the notification goes to the notifier, so handlers must not
// assume the main thread and can come back through RunOnMainThread. Otherwise it runs inside this
// call, and an exception from it reaches the caller.
void LocalMobileAds::Raise(std::function<void()> notification) {
    if (!notification) return;
    if (!sdk_.script().mobileAds.offThread) {
        notification();
        return;
    }
    notifier_.Raise(std::move(notification));
}

// Waits until the notifier is idle, then logs what its handlers threw. Call it before relying on
// the effects of notifications raised off the main thread.
void LocalMobileAds::WaitForNotifications() {
    for (const std::string& error : notifier_.WaitIdle())
        Log::Error("mobileAds: a notification handler threw: " + error);
}

// Just the first call counts; the callback of a later one is dropped. If the script says the SDK
// does not start, onComplete is never called, so callers should not block on it.
void LocalMobileAds::Initialize(std::function<void(const MobileAdsInitStatus&)> onComplete) {
    sdk_.Record(kService, "Initialize");
    if (startRequested_) return;
    startRequested_ = true;
    const auto& s = sdk_.script().mobileAds;
    if (!s.start) return;
    sdk_.queue().Post(
        [this, onComplete = std::move(onComplete)] {
            sdk_.Record(kService, "notify:initialized");
            Raise(Bind(onComplete, MobileAdsInitStatus{true}));
        },
        s.startDelay);
}

void LocalMobileAds::RunOnMainThread(std::function<void()> action) {
    // Uses the queue's any-thread entry because the callers are typically handlers running on the
    // notifier.
    sdk_.queue().PostFromAnyThread(std::move(action));
}

// Portrait takes 15% of the width within 50 to 90, landscape 8% within 32 to 90. A width of 360
// gives 54 in portrait; in landscape it gives 28.8, rounded to 29 and raised to 32. A negative
// width counts as 0 for the height.
MobileAdSize LocalMobileAds::AnchoredAdaptiveBannerSize(ScreenOrientation orientation, int widthDp) const {
    const float w = static_cast<float>(std::max(widthDp, 0));
    const float h = orientation == ScreenOrientation::Landscape
                        ? std::clamp(std::round(w * 0.08f), 32.0f, 90.0f)
                        : std::clamp(std::round(w * 0.15f), 50.0f, 90.0f);
    return MobileAdSize{widthDp, static_cast<int>(h), true};
}

std::shared_ptr<MobileBannerView> LocalMobileAds::CreateBannerView(const std::string& unit, MobileAdSize size,
                                                                   MobileAdPosition) {
    sdk_.Record(kService, "CreateBannerView", unit);
    auto view = std::make_shared<LocalBannerView>(*this, unit, size);
    // The list keeps the view alive after the caller drops it and after Destroy, so banners()
    // still reports destroyed views.
    views_.push_back(view);
    return view;
}

// Delivers either an ad with no error or a null ad with an error. Loads are not merged: every
// successful call makes its own ad object, even for the same unit.
void LocalMobileAds::LoadAd(
    MobileAdFormat format, const std::string& unit, const MobileAdRequest&,
    std::function<void(std::shared_ptr<MobileFullScreenAd>, std::optional<SdkError>)> onLoaded) {
    sdk_.Record(kService, std::string("LoadAd.") + FormatName(format), unit);
    const AdBehaviour& b = Behaviour(format);
    // Loads are counted per format and unit. An empty unit never fills and is not counted, because
    // the test stops before the counter.
    const bool fills = b.fill && !unit.empty() && loads_[{format, unit}]++ >= b.failuresBeforeFill &&
                       App::InternetReachable();
    sdk_.queue().Post(
        [this, format, unit, fills, onLoaded = std::move(onLoaded)] {
            if (!onLoaded) return;
            if (!fills) {
                sdk_.Record(kService, std::string("notify:") + FormatName(format) + ".loadFailed", unit);
                Raise([onLoaded] { onLoaded(nullptr, SdkError{3, "no fill"}); });
                return;
            }
            auto ad = std::make_shared<LocalFullScreenAd>(*this, format, unit);
            sdk_.Record(kService, std::string("notify:") + FormatName(format) + ".loaded", unit);
            // Until the handler stores the pointer, this closure is what keeps the ad alive; a
            // handler that ignores it loses the ad.
            Raise([onLoaded, ad] { onLoaded(ad, std::nullopt); });
        },
        b.loadDelay);
}

std::vector<LocalMobileAds::BannerSnapshot> LocalMobileAds::banners() const {
    std::vector<BannerSnapshot> out;
    for (const auto& v : views_) {
        // The cast holds because CreateBannerView puts nothing but LocalBannerView objects in the
        // list.
        auto& view = static_cast<const LocalBannerView&>(*v);
        out.push_back({view.adUnitId(), view.loaded, view.visible, view.destroyed, view.GetHeightInPixels(),
                       view.lastRequest});
    }
    return out;
}

// Reports heights in pixels by kind, told apart by whether the last request carried a
// "collapsible" extra, whatever its value. If several banners of one kind are visible, the one
// created last sets the height; heights are not added up.
LocalMobileAds::ShownBanners LocalMobileAds::shownBanners() const {
    ShownBanners shown;
    for (const auto& v : views_) {
        auto& view = static_cast<const LocalBannerView&>(*v);
        if (!view.loaded || !view.visible || view.destroyed) continue;
        (view.lastRequest.extras.count("collapsible") ? shown.collapsiblePixels : shown.adaptivePixels) =
            view.GetHeightInPixels();
    }
    return shown;
}

}  // namespace engine
