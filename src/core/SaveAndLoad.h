// SaveAndLoad: the persistent holder of the live save record and its one JSON file.
#pragma once

#include <string>

#include "core/GunSaveClass.h"
#include "core/Singleton.h"
#include "platform/scene/DataAsset.h"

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

    engine::AssetRef<SaveDataAsset> dataConfigSO;
    GunSaveClass gunSaveClass;

    void Fields(engine::FieldVisitor& v) override { v("dataConfigSO", dataConfigSO); }
    void Create() override;
    void OnApplicationQuit() override;

    /// Rewrites the whole file from the live record (atomically; a failure is logged).
    void Save();
    /// Reads the file once at start-up and makes sure the record is initialized.
    void Load();

    /// The data folder's path followed directly by the file name: beside the folder, not in it.
    static std::string FilePath();
    static bool isCreated() { return isCreated_; }
    /// Tests start each engine as a fresh process would.
    static void ResetProcessState() { isCreated_ = false; }

private:
    inline static bool isCreated_ = false;
};

}  // namespace game
