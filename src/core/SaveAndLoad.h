// SaveAndLoad: the persistent holder of the live save record and its one JSON file.
#pragma once

#include <memory>
#include <string>

#include "core/GunSaveClass.h"
#include "core/Singleton.h"
#include "platform/scene/DataAsset.h"
#include "platform/storage/WriteFailures.h"

namespace engine {
class FileSyncThread;
}

namespace game {

/// Save defaults made in the editor; nothing reads its fields.
class SaveDataAsset : public engine::DataAsset {
public:
    bool ratedGame = false;
    int level_Tracking_AfterPassedAllLevels = 0;
    bool isMusicOn = true;
    bool isSfxOn = true;
    bool isHapticOn = true;
    std::vector<int> boosterData;
    void Fields(engine::FieldVisitor& v) override;
};

class SaveAndLoad : public Singleton<SaveAndLoad> {
public:
    static constexpr const char* kFileName = "QVR214KelvarinSaveAndLoad.Json";
    /// Suffixes of the copies kept when a stored file is not used as it stands: unreadable, reset,
    /// or read with some values repaired. Each copy adds the time it was made, so none replaces an
    /// older one; only the newest kKeptCopies of each kind are kept.
    static constexpr const char* kCorruptSuffix = ".corrupt";
    static constexpr const char* kResetSuffix = ".reset";
    static constexpr const char* kRepairedSuffix = ".repaired";
    static constexpr int kKeptCopies = 5;

    engine::AssetRef<SaveDataAsset> dataConfigSO;
    GunSaveClass gunSaveClass;

    SaveAndLoad();
    ~SaveAndLoad() override;  // waits for the last save to reach the disk

    void Fields(engine::FieldVisitor& v) override { v("dataConfigSO", dataConfigSO); }
    void Create() override;
    void OnApplicationQuit() override;
    /// A pause may be the last the process sees before it is killed: the saves made so far land first.
    void OnApplicationPause(bool paused) override;
    /// Logs the failed writes met since the last frame.
    void Update() override;

    /// Rewrites the whole file from the live record, crash-safely, on a background thread; a newer
    /// save supersedes one not yet begun, and quit waits for the last. A failure is logged and keeps
    /// the old file.
    void Save();
    /// Returns once every save made so far is on the disk (or has failed and been logged).
    void WaitForDisk();
    /// Reads the file once at start-up and makes sure the record is initialized.
    void Load();

    /// The data folder's path followed directly by the file name: beside the folder, not in it.
    static std::string FilePath();
    static bool isCreated() { return isCreated_; }
    /// The failed saves of the process, complete once the save object is gone (the run's exit code).
    static const engine::WriteFailures& SaveFailures() { return saveFailures_; }
    /// Tests start each engine as a fresh process would.
    static void ResetProcessState() {
        isCreated_ = false;
        saveFailures_ = {};
    }

private:
    void KeepAside(const char* suffix, const std::string& why);

    inline static bool isCreated_ = false;
    inline static engine::WriteFailures saveFailures_;
    std::unique_ptr<engine::FileSyncThread> diskSync_;  // made by the first save
};

}  // namespace game
