// SdkSystem: owns the services and the queue; ticks the placeholder and drains the queue each SDK phase.
#include "platform/sdk/SdkSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalAnalytics.h"
#include "platform/sdk/LocalDeviceServices.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/sdk/LocalRemoteConfig.h"
#include "platform/sdk/LocalStore.h"

namespace engine {

// The order matters: the queue and the settings are in place before the services, which receive
// this object in their constructors. Tick is registered last, once everything it touches exists.
SdkSystem::SdkSystem(Engine& engine) : engine_(engine), queue_(std::make_shared<MainLoopQueue>(engine)) {
    const Json& raw = engine.content().project().raw;
    if (auto it = raw.find("sdk"); it != raw.end()) settings_ = SdkSettings::FromJson(*it);
    adMediation_ = std::make_unique<LocalAdMediation>(*this);
    mobileAds_ = std::make_unique<LocalMobileAds>(*this);
    analytics_ = std::make_unique<LocalAnalytics>(*this);
    remoteConfig_ = std::make_unique<LocalRemoteConfig>(*this);
    store_ = std::make_unique<LocalStore>(*this);
    review_ = std::make_unique<LocalReview>(*this);
    haptics_ = std::make_unique<LocalHaptics>(*this);
    browser_ = std::make_unique<LocalBrowser>(*this);
    engine.OnPhase(FramePhase::Sdk, [this] { Tick(); });
}

// The clock source and the reachability are set through static App functions and would outlast
// this object, so they are reset if this system changed them. The network is set to reachable,
// whatever it was before.
SdkSystem::~SdkSystem() {
    if (manualUtc_ || utcOffset_) App::SetUtcSource(nullptr);
    if (scriptSetInternet_) App::SetInternetReachable(true);
}

// These accessors are defined here because converting a Local class to its interface needs the
// full definition, and the header only forward-declares both.
AdMediationSdk& SdkSystem::adMediation() {
    return *adMediation_;
}
MobileAdsSdk& SdkSystem::mobileAds() {
    return *mobileAds_;
}
AnalyticsSdk& SdkSystem::analytics() {
    return *analytics_;
}
RemoteConfigSdk& SdkSystem::remoteConfig() {
    return *remoteConfig_;
}
StoreSdk& SdkSystem::store() {
    return *store_;
}
ReviewSdk& SdkSystem::review() {
    return *review_;
}
Haptics& SdkSystem::haptics() {
    return *haptics_;
}
Browser& SdkSystem::browser() {
    return *browser_;
}

void SdkSystem::SetScript(SdkScript script) {
    script_ = std::move(script);
    queue_->SetImmediate(script_.immediate);
    if (script_.utcStartMillis) SetManualUtc(*script_.utcStartMillis);
    if (script_.internetReachable) {
        App::SetInternetReachable(*script_.internetReachable);
        scriptSetInternet_ = true;
    }
    // Steps already queued by an earlier script are not removed. They still fire, but find a newer
    // generation and do nothing. Each closure holds its own copy of the step, since script_ may
    // have been replaced by then.
    const int generation = ++scriptGeneration_;
    for (const DeviceStep& step : script_.timeline)
        queue_->Post(
            [this, generation, step] {
                if (generation == scriptGeneration_) ApplyStep(step);
            },
            SdkDelay{step.at, SdkClock::Real});
}

void SdkSystem::ApplyStep(const DeviceStep& step) {
    if (step.internetReachable) {
        Record("device", "internetReachable", *step.internetReachable ? "true" : "false");
        App::SetInternetReachable(*step.internetReachable);
        scriptSetInternet_ = true;
    }
    if (step.advanceUtcSeconds != 0) {
        Record("device", "advanceUtc", std::to_string(std::llround(step.advanceUtcSeconds)) + " s");
        if (manualUtc_) {
            // A manual clock stands still between jumps, so the jump is added to it directly.
            AdvanceUtc(step.advanceUtcSeconds);
        } else {
            // A run on the system clock keeps it running, only later.
            if (!utcOffset_) {
                utcOffset_ = std::make_shared<std::int64_t>(0);
                // The source holds a weak pointer, so it does not keep the offset alive; once the
                // offset is gone it reports the plain system time. Jumps add up: steps of 60 and
                // 1.5 seconds leave the clock 61500 ms ahead.
                std::weak_ptr<std::int64_t> offset = utcOffset_;
                App::SetUtcSource([offset] {
                    const auto now = std::chrono::system_clock::now().time_since_epoch();
                    const auto offsetNow = offset.lock();
                    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() +
                           (offsetNow ? *offsetNow : 0);
                });
            }
            *utcOffset_ += static_cast<std::int64_t>(std::llround(step.advanceUtcSeconds * 1000.0));
        }
    }
}

bool SdkSystem::LoadScript(const std::filesystem::path& path) {
    std::string error;
    auto script = LoadSdkScript(path, &error);
    if (!script) {
        Log::Error("sdk script: " + error);
        return false;
    }
    // Reached only with a fully checked script, so a bad file changes nothing.
    SetScript(std::move(*script));
    return true;
}

void SdkSystem::Record(const std::string& service, const std::string& name, const std::string& detail) {
    calls_.Add(service, name, detail, engine_.time().frameCount);
}

bool SdkSystem::OpenModal(SdkModal modal, ModalChoice autoChoice, std::function<void(ModalChoice)> onClose) {
    // The refused caller's onClose is dropped without being called, so callers must look at the
    // result.
    if (modal_) return false;
    modal_ = std::move(modal);
    autoChoice_ = autoChoice;
    onModalClose_ = std::move(onClose);
    Record("modal", "open", modal_->title);
    // A full-screen ad or sheet takes the foreground, as on a device.
    pausedByModal_ = !engine_.applicationPaused();
    if (pausedByModal_) {
        pausingForPlaceholder_ = true;
        engine_.SetApplicationPaused(true);
        pausingForPlaceholder_ = false;
    }
    return true;
}

bool SdkSystem::Choose(ModalChoice choice) {
    if (!modal_ || !modal_->HasChoice(choice)) return false;
    // An offered reward is still refused while the countdown runs, and the placeholder stays open.
    if (choice == ModalChoice::Reward && modal_->countdown > 0) return false;  // not watched to the end
    Record("modal", "choose", std::to_string(static_cast<int>(choice)));
    // The placeholder is cleared and its callback moved out before anything else runs. The resume
    // or the callback may then open the next placeholder without being refused or having its own
    // callback overwritten.
    modal_.reset();
    auto onClose = std::move(onModalClose_);
    onModalClose_ = nullptr;
    if (pausedByModal_) {
        pausedByModal_ = false;
        resumingFromPlaceholder_ = true;
        engine_.SetApplicationPaused(false);
        resumingFromPlaceholder_ = false;
    }
    if (onClose) onClose(choice);
    return true;
}

void SdkSystem::Tick() {
    // What the second ads service's thread handed to the main loop must be in this drain.
    mobileAds_->WaitForNotifications();
    if (modal_) {
        // Unscaled time keeps the countdown in real seconds. With frames of 0.2 s, a countdown of
        // 0.5 goes to 0.3, 0.1 and 0, and closes by itself in the third frame unless a choice is
        // awaited. Closing before the drain lets what onClose posts reach the queue first.
        modal_->countdown = std::max(0.0, modal_->countdown - engine_.time().unscaledDeltaTime);
        if (modal_->countdown <= 0 && !interactive()) Choose(autoChoice_);
    }
    queue_->Drain();
}

void SdkSystem::SetManualUtc(std::int64_t startMillis) {
    manualUtc_ = std::make_shared<std::int64_t>(startMillis);
    // Weak for the same reason as the timeline's offset: the source may be called after this
    // system is gone, and then returns 0.
    std::weak_ptr<std::int64_t> utc = manualUtc_;
    App::SetUtcSource([utc] {
        auto now = utc.lock();
        return now ? *now : std::int64_t{0};
    });
}

void SdkSystem::AdvanceUtc(double seconds) {
    // The new clock starts from the current App time, including any timeline offset, and from then
    // on moves only when advanced.
    if (!manualUtc_) SetManualUtc(App::UtcNowMillis());
    *manualUtc_ += static_cast<std::int64_t>(std::llround(seconds * 1000.0));
}

void RegisterSdkTypes(Registry&) {}

}  // namespace engine
