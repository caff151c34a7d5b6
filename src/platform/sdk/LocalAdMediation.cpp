// LocalAdMediation: loads fill or fail after the script's delay; a shown ad opens the placeholder and
// raises its closing notifications in the script's order.
#include "platform/sdk/LocalAdMediation.h"

#include <algorithm>
#include <cmath>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/SdkSystem.h"

namespace engine {
namespace {

// Simulates an ad-mediation SDK: calls are recorded, the script decides the outcome, and results
// come back as events posted to the SDK queue. A full-screen ad passes through a slot keyed by
// format and unit: LoadAd marks it loading, the queued answer makes it ready, ShowAd uses it up
// and opens a modal, and closing that modal leads to Closed, which posts the final events. Banners
// bypass the slots and keep their state in banners_. Queued closures hold a raw pointer to this
// object, so it must outlive the work it has posted.
const char* kService = "adMediation";

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::AppOpen:
            return "appOpen";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* FormatTitle(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        default:
            return "Banner";
    }
}

// Matches exactly, case included: "Gdpr" gives Gdpr, while "gdpr" or an empty name falls through
// to Unknown instead of failing the start.
ConsentGeography GeographyByName(const std::string& name) {
    if (name == "Gdpr") return ConsentGeography::Gdpr;
    if (name == "Other") return ConsentGeography::Other;
    return ConsentGeography::Unknown;
}

}  // namespace

// Returns a reference into the script itself, not a copy, so a caller reading it later sees edits
// made to the script in the meantime.
AdBehaviour& LocalAdMediation::Behaviour(AdFormat format) {
    auto& s = sdk_.script().adMediation;
    switch (format) {
        case AdFormat::Banner:
            return s.banner;
        case AdFormat::AppOpen:
            return s.appOpen;
        case AdFormat::Interstitial:
            return s.interstitial;
        case AdFormat::Rewarded:
            return s.rewarded;
    }
    return s.banner;
}

// Records the notification just before emitting it, so the record stands ahead of whatever the
// handlers record in turn. The name and the emitter are captured by value because both must
// survive until the queue runs them.
void LocalAdMediation::Notify(const std::string& name, std::function<void()> emit, SdkDelay delay) {
    sdk_.queue().Post(
        [this, name, emit = std::move(emit)] {
            sdk_.Record(kService, "notify:" + name);
            emit();
        },
        delay);
}

// Network and revenue are read from the script at the time of the call, so an info built in LoadAd
// or ShowAd keeps those values even if the script changes before the event is raised.
AdInfo LocalAdMediation::Info(AdFormat format, const std::string& unit, const std::string& placement) {
    const AdBehaviour& b = Behaviour(format);
    return AdInfo{unit, b.network, placement, b.revenue};
}

void LocalAdMediation::SetSdkKey(const std::string& key) {
    sdk_.Record(kService, "SetSdkKey");  // the key itself stays out of logs
    key_ = key;
}

// Needs SetSdkKey first. Without a key it returns before startRequested_ is set, so a later call
// with a key can still start; after that, repeated calls are recorded but do nothing, even when
// the script says the SDK never starts.
void LocalAdMediation::Initialize() {
    sdk_.Record(kService, "Initialize");
    if (startRequested_) return;
    if (key_.empty()) {
        Log::Error("ad mediation: Initialize without an SDK key; the SDK does not start");
        return;
    }
    startRequested_ = true;
    const auto& s = sdk_.script().adMediation;
    if (!s.start) return;
    MediationConfiguration config{GeographyByName(s.consentGeography)};
    Notify(
        "started",
        [this, config] {
            // Set before the event so that a handler of started already sees IsInitialized()
            // return true.
            initialized_ = true;
            started.Emit(config);
        },
        s.startDelay);
}

// Does not depend on Initialize. The outcome and error code are read from the script now and
// carried in the closure; the returned op is settled when the scripted delay has passed.
AsyncOp<Unit> LocalAdMediation::ShowConsentFlow() {
    sdk_.Record(kService, "ShowConsentFlow");
    auto op = sdk_.MakeOp<Unit>();
    const auto& s = sdk_.script().adMediation;
    const bool fails = s.consentFlowFails;
    const int code = static_cast<int>(ConsentFlowErrorByName(s.consentFlowError));
    sdk_.queue().Post(
        [op, fails, code]() mutable {
            if (fails)
                op.Fault({code, "the consent flow could not be shown"});
            else
                op.Complete({});
        },
        s.consentFlowDelay);
    return op;
}

// Creating a unit again resets its position and loaded flag but keeps its visibility, background
// and extras, so settings made before this call survive it. The load starts here, without a
// separate LoadAd.
void LocalAdMediation::CreateBanner(const std::string& unit, BannerPosition position) {
    sdk_.Record(kService, "CreateBanner", unit);
    BannerState& b = banners_[unit];
    b.created = true;
    b.position = position;
    b.loaded = false;
    const AdBehaviour& behaviour = Behaviour(AdFormat::Banner);
    auto& events = this->events(AdFormat::Banner);
    AdInfo info = Info(AdFormat::Banner, unit, {});
    if (!behaviour.fill || !App::InternetReachable()) {  // offline nothing fills
        Notify(
            "banner.loadFailed",
            [&events, unit] {
                events.loadFailed.Emit(unit, SdkError{204, "no fill"});
            },
            behaviour.loadDelay);
        return;
    }
    Notify(
        "banner.loaded",
        [this, &events, unit, info] {
            // Looks the banner up again by unit, as the closure runs after CreateBanner has
            // returned.
            banners_[unit].loaded = true;
            events.loaded.Emit(unit, info);
        },
        behaviour.loadDelay);
    if (behaviour.paid) {
        std::optional<AdInfo> paid;
        // Left empty when the script asks for a payment without details, so revenuePaid handlers
        // must cope with a missing info. The event follows the load and does not wait for
        // ShowBanner.
        if (!behaviour.paidInfoEmpty) paid = info;
        Notify(
            "banner.revenuePaid", [&events, unit, paid] { events.revenuePaid.Emit(unit, paid); },
            behaviour.loadDelay);
    }
}

void LocalAdMediation::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                               const std::string& value) {
    sdk_.Record(kService, "SetBannerExtraParameter", unit + " " + key + "=" + value);
    // Indexing creates the entry if the unit is new, so banner() then returns a state whose
    // created flag is still false.
    banners_[unit].extras[key] = value;
}

void LocalAdMediation::SetBannerPosition(const std::string& unit, BannerPosition position) {
    sdk_.Record(kService, "SetBannerPosition", unit);
    banners_[unit].position = position;
}

void LocalAdMediation::SetBannerBackgroundColor(const std::string& unit, Color color) {
    sdk_.Record(kService, "SetBannerBackgroundColor", unit);
    banners_[unit].background = color;
}

void LocalAdMediation::ShowBanner(const std::string& unit) {
    sdk_.Record(kService, "ShowBanner", unit);
    banners_[unit].visible = true;
}

void LocalAdMediation::HideBanner(const std::string& unit) {
    sdk_.Record(kService, "HideBanner", unit);
    banners_[unit].visible = false;
}

// A positive scripted height wins. Otherwise it is 15% of the width, rounded and kept within 50 to
// 90: 360 gives 54, 320 gives 48 and is raised to 50, 800 gives 120 and is cut to 90.
float LocalAdMediation::AdaptiveBannerHeight(float widthDp) const {
    const float scripted = sdk_.script().adMediation.bannerHeightDp;
    if (scripted > 0) return scripted;
    return std::clamp(std::round(widthDp * 0.15f), 50.0f, 90.0f);
}

// Converts the screen width to dp at 160 dots per inch, asks for the height, and converts back.
// With no scripted height, 1080 pixels at 480 dpi are 360 dp, hence 54 dp, hence 162 pixels.
float LocalAdMediation::BannerHeightPixels() const {
    const float dpi = App::ScreenDpi();
    return AdaptiveBannerHeight(static_cast<float>(App::ScreenWidth()) * 160.0f / dpi) * dpi / 160.0f;
}

const LocalAdMediation::BannerState* LocalAdMediation::banner(const std::string& unit) const {
    auto it = banners_.find(unit);
    return it == banners_.end() ? nullptr : &it->second;
}

// Banners are ignored because CreateBanner loads them. For the other formats a second call while
// one is loading is dropped, so a unit has at most one answer pending.
void LocalAdMediation::LoadAd(AdFormat format, const std::string& unit) {
    sdk_.Record(kService, std::string("LoadAd.") + FormatName(format), unit);
    if (format == AdFormat::Banner) return;
    Slot& slot = slots_[{format, unit}];
    if (slot.loading) return;
    slot.ready = false;  // a new load replaces the ad held (an expired one, say)
    slot.loading = true;
    const AdBehaviour& b = Behaviour(format);
    // The counter is compared before it grows: with failuresBeforeFill at 2, counts 0 and 1 fail
    // and the third load fills. A load made offline still counts, but one made while fill is off
    // does not, since the test stops there.
    const bool fills = b.fill && slot.loads++ >= b.failuresBeforeFill && App::InternetReachable();
    auto& events = this->events(format);
    const std::string prefix = FormatName(format);
    AdInfo info = Info(format, unit, {});
    if (fills) {
        Notify(
            prefix + ".loaded",
            [this, format, unit, info, &events] {
                Slot& s = slots_[{format, unit}];
                // The slot is updated before the event, so a handler may call ShowAd or LoadAd
                // straight away.
                s.loading = false;
                s.ready = true;
                events.loaded.Emit(unit, info);
            },
            b.loadDelay);
    } else {
        Notify(
            prefix + ".loadFailed",
            [this, format, unit, &events] {
                slots_[{format, unit}].loading = false;
                events.loadFailed.Emit(unit, SdkError{204, "no fill"});
            },
            b.loadDelay);
    }
}

bool LocalAdMediation::IsAdReady(AdFormat format, const std::string& unit) const {
    auto it = slots_.find({format, unit});
    return it != slots_.end() && it->second.ready;
}

// The outcome arrives as an event, never as a return value. Every refusal ends in displayFailed,
// with a code telling the cases apart: -1 no ad ready, -2 scripted failure, -3 another ad on
// screen.
void LocalAdMediation::ShowAd(AdFormat format, const std::string& unit, const std::string& placement) {
    sdk_.Record(kService, std::string("ShowAd.") + FormatName(format), unit + " " + placement);
    auto& events = this->events(format);
    const std::string prefix = FormatName(format);
    AdInfo info = Info(format, unit, placement);
    auto failDisplay = [this, prefix, info, &events](SdkError error) {
        Notify(prefix + ".displayFailed", [&events, info, error] { events.displayFailed.Emit(info, error); });
    };
    Slot& slot = slots_[{format, unit}];
    if (format == AdFormat::Banner || !slot.ready) {
        failDisplay({-1, "no ad ready"});
        return;
    }
    // The ad is spent here, before it is known whether it can be displayed, so after a failure the
    // unit needs a new LoadAd.
    slot.ready = false;
    const AdBehaviour& b = Behaviour(format);
    if (b.displayFails) {
        failDisplay({-2, "display failed"});
        return;
    }
    // Click and reward are fixed at the time of the call, while the countdown below is read from
    // the script when the modal opens.
    const bool clicked = b.clicked;
    const bool pays = format == AdFormat::Rewarded && b.reward;
    sdk_.queue().Post([this, format, info, prefix, clicked, pays, &events] {
        SdkModal modal;
        modal.kind = ModalKind::Ad;
        modal.title = FormatTitle(format);
        modal.detail = info.adUnitId;
        modal.countdown = Behaviour(format).showSeconds;
        modal.choices = {ModalChoice::Close};
        // The reward choice is offered on rewarded ads even if the script does not pay; Closed
        // acts on the choice that was really made.
        if (format == AdFormat::Rewarded) modal.choices.push_back(ModalChoice::Reward);
        const bool opened = sdk_.OpenModal(std::move(modal), pays ? ModalChoice::Reward : ModalChoice::Close,
                                           [this, format, info](ModalChoice choice) {
                                               Closed(format, info, choice == ModalChoice::Reward);
                                           });
        // The refusal is recorded and emitted directly, not through Notify, because this code
        // already runs from the queue.
        if (!opened) {
            sdk_.Record(kService, "notify:" + prefix + ".displayFailed");
            events.displayFailed.Emit(info, SdkError{-3, "another full-screen ad is showing"});
            return;
        }
        sdk_.Record(kService, "notify:" + prefix + ".displayed");
        events.displayed.Emit(info);
        if (clicked) {
            sdk_.Record(kService, "notify:" + prefix + ".clicked");
            events.clicked.Emit(info);
        }
    });
}

// Walks the script's closeOrder and posts one event for each name that applies. With "hidden",
// "reward", "paid" the ad reports hidden first, so callers cannot count on the reward coming
// before the close. Unknown names are skipped, and a name left out of the list raises nothing.
void LocalAdMediation::Closed(AdFormat format, AdInfo info, bool rewarded) {
    const AdBehaviour& b = Behaviour(format);
    auto& events = this->events(format);
    const std::string prefix = FormatName(format);
    for (const std::string& name : b.closeOrder) {
        if (name == "paid" && b.paid) {
            std::optional<AdInfo> paid;
            if (!b.paidInfoEmpty) paid = info;
            Notify(prefix + ".revenuePaid",
                   [&events, info, paid] { events.revenuePaid.Emit(info.adUnitId, paid); });
        } else if (name == "reward" && rewarded && format == AdFormat::Rewarded) {
            Notify(prefix + ".rewardReceived", [&events, info] {
                events.rewardReceived.Emit(info, AdReward{"reward", 1});
            });
        } else if (name == "hidden") {
            Notify(prefix + ".hidden", [&events, info] { events.hidden.Emit(info); });
        }
    }
}

}  // namespace engine
