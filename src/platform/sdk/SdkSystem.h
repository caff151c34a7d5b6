// SdkSystem: the per-engine home of the simulated outside services, their script, call log, the
// main-loop queue drained in the SDK phase, and the modal placeholder of full-screen ads and purchases.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Engine.h"
#include "platform/sdk/AsyncOp.h"
#include "platform/sdk/MainLoopQueue.h"
#include "platform/sdk/SdkCallLog.h"
#include "platform/sdk/SdkModal.h"
#include "platform/sdk/SdkScript.h"
#include "platform/sdk/SdkSettings.h"

namespace engine {

class AdMediationSdk;
class MobileAdsSdk;
class AnalyticsSdk;
class RemoteConfigSdk;
class StoreSdk;
class ReviewSdk;
class Haptics;
class Browser;
class LocalAdMediation;
class LocalMobileAds;
class LocalAnalytics;
class LocalRemoteConfig;
class LocalStore;
class LocalReview;
class LocalHaptics;
class LocalBrowser;

class SdkSystem final : public EngineSystem {
public:
    explicit SdkSystem(Engine& engine);
    ~SdkSystem() override;

    Engine& engine() { return engine_; }

    // The services, as game code sees them.
    AdMediationSdk& adMediation();
    MobileAdsSdk& mobileAds();
    AnalyticsSdk& analytics();
    RemoteConfigSdk& remoteConfig();
    StoreSdk& store();
    ReviewSdk& review();
    Haptics& haptics();
    Browser& browser();

    // The local implementations, for tests and tools that inspect or steer them.
    LocalAdMediation& localAdMediation() { return *adMediation_; }
    LocalMobileAds& localMobileAds() { return *mobileAds_; }
    LocalAnalytics& localAnalytics() { return *analytics_; }
    LocalRemoteConfig& localRemoteConfig() { return *remoteConfig_; }
    LocalStore& localStore() { return *store_; }
    LocalReview& localReview() { return *review_; }
    LocalHaptics& localHaptics() { return *haptics_; }
    LocalBrowser& localBrowser() { return *browser_; }

    /// The live behaviour; services read it at every decision, so tests may change it at any time.
    SdkScript& script() { return script_; }
    /// Replaces the behaviour (and applies its immediate-delivery switch, UTC start, internet
    /// reachability and timeline; the steps of an earlier script are dropped).
    void SetScript(SdkScript script);
    /// Reads a script file; logs an error and keeps the current behaviour when it is invalid.
    bool LoadScript(const std::filesystem::path& path);

    /// Keys, ad unit ids and prices; read from the "sdk" object of content/project.json.
    const SdkSettings& settings() const { return settings_; }
    void SetSettings(SdkSettings settings) { settings_ = std::move(settings); }

    /// Every call into a service and every notification delivered, oldest first.
    SdkCallLog& calls() { return calls_; }
    void Record(const std::string& service, const std::string& name, const std::string& detail = {});

    MainLoopQueue& queue() { return *queue_; }
    /// A pending operation whose continuations run on this engine's main loop.
    template <class T>
    AsyncOp<T> MakeOp() {
        return AsyncOp<T>(std::weak_ptr<MainLoopQueue>(queue_));
    }

    /// Placeholders wait for a choice (the window) or answer by themselves when the countdown ends.
    bool interactive() const { return script_.interactive.value_or(!engine_.headless()); }
    /// The open placeholder, if any.
    const std::optional<SdkModal>& modal() const { return modal_; }
    /// Opens a placeholder and pauses the application; false when one is already open.
    bool OpenModal(SdkModal modal, ModalChoice autoChoice, std::function<void(ModalChoice)> onClose);
    /// Picks one of the open placeholder's choices; it closes and the application resumes.
    bool Choose(ModalChoice choice);
    /// True inside the resume that a closing placeholder raises: the player comes back from our own
    /// ad or purchase sheet, not from another app.
    bool resumingFromPlaceholder() const { return resumingFromPlaceholder_; }
    /// True inside the pause that an opening placeholder raises.
    bool pausingForPlaceholder() const { return pausingForPlaceholder_; }

    /// Installs a manual UTC clock starting at the given time (App::UtcNowMillis reads it).
    void SetManualUtc(std::int64_t startMillis);
    /// Moves the manual UTC clock on (installing one at the current time when none is).
    void AdvanceUtc(double seconds);

private:
    void Tick();
    void ApplyStep(const DeviceStep& step);

    Engine& engine_;
    SdkScript script_;
    SdkSettings settings_;
    SdkCallLog calls_;
    std::shared_ptr<MainLoopQueue> queue_;
    std::optional<SdkModal> modal_;
    ModalChoice autoChoice_ = ModalChoice::Close;
    std::function<void(ModalChoice)> onModalClose_;
    bool pausedByModal_ = false;
    bool resumingFromPlaceholder_ = false;
    bool pausingForPlaceholder_ = false;
    std::shared_ptr<std::int64_t> manualUtc_;
    std::shared_ptr<std::int64_t> utcOffset_;  // the timeline's jumps on the system clock
    bool scriptSetInternet_ = false;           // the device is given back its network at the end
    int scriptGeneration_ = 0;

    std::unique_ptr<LocalAdMediation> adMediation_;
    std::unique_ptr<LocalMobileAds> mobileAds_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalRemoteConfig> remoteConfig_;
    std::unique_ptr<LocalStore> store_;
    std::unique_ptr<LocalReview> review_;
    std::unique_ptr<LocalHaptics> haptics_;
    std::unique_ptr<LocalBrowser> browser_;
};

/// The module has no content types; kept so the executable registers every folder alike.
void RegisterSdkTypes(Registry& registry);

}  // namespace engine
