// SaveAndLoad: creation step, load with the damaged-file rules, and atomic saves.
#include "core/SaveAndLoad.h"

#include "platform/app/App.h"
#include "platform/storage/File.h"
#include "platform/storage/FileSyncThread.h"
#include "platform/time/Time.h"

namespace game {

void SaveDataAsset::Fields(engine::FieldVisitor& v) {
    v("ratedGame", ratedGame);
    v("level_Tracking_AfterPassedAllLevels", level_Tracking_AfterPassedAllLevels);
    v("isMusicOn", isMusicOn);
    v("isSfxOn", isSfxOn);
    v("isHapticOn", isHapticOn);
    v("boosterData", boosterData);
}

SaveAndLoad::SaveAndLoad() = default;

SaveAndLoad::~SaveAndLoad() {
    if (!diskSync_) return;
    diskSync_->Flush();
    saveFailures_ = diskSync_->Failures();
}

std::string SaveAndLoad::FilePath() {
    return engine::App::PersistentDataPath() + kFileName;
}

void SaveAndLoad::Create() {
    // Every copy restores normal speed: leaving a paused or slowed level lands in the menu at speed 1.
    engine::Time::ResetTimeScale();
    engine::Time::SetTargetFrameRate(60);
    if (isCreated_) {
        engine::Destroy(&object());
        return;
    }
    isCreated_ = true;
    engine::KeepAcrossLoads(&object());
    Load();
}

void SaveAndLoad::OnApplicationQuit() {
    Save();
    WaitForDisk();
    Singleton<SaveAndLoad>::OnApplicationQuit();
}

void SaveAndLoad::OnApplicationPause(bool paused) {
    if (paused) WaitForDisk();
}

void SaveAndLoad::Update() {
    if (diskSync_) diskSync_->ReportFailures();
}

void SaveAndLoad::Save() {
    // Only the record's text is made on the frame: writing and renaming the file can wait on the
    // disk's journal for milliseconds, so the writer's thread does it. A failed write is logged by
    // the next frame; the old file and the live record stay as they are.
    if (!diskSync_) diskSync_ = std::make_unique<engine::FileSyncThread>();
    diskSync_->Write(FilePath(), gunSaveClass.ToJson().dump());
}

void SaveAndLoad::WaitForDisk() {
    if (diskSync_) diskSync_->Flush();
}

void SaveAndLoad::KeepAside(const char* suffix, const std::string& why) {
    const std::string path = FilePath();
    if (auto copy = engine::KeepCopy(path, suffix, engine::App::UtcNowMillis(), kKeptCopies))
        engine::Log::Warning("save file " + path + " " + why + "; kept it as it was in " + copy->string());
}

void SaveAndLoad::Load() {
    const std::string path = FilePath();
    if (const int removed = engine::RemoveStaleTemps(path))
        engine::Log::Info("removed " + std::to_string(removed) +
                          " temp files that interrupted saves left beside " + path);
    if (engine::FileExists(path)) {
        std::optional<std::string> text = engine::ReadFile(path);
        std::string error;
        std::optional<engine::Json> json = text ? engine::ParseJson(*text, &error) : std::nullopt;
        if (json && json->is_object()) {
            std::vector<std::string> repairs;
            gunSaveClass = GunSaveClass::FromJson(*json, &repairs);
            if (!gunSaveClass.isInitialized) {
                // The reset overwrites whatever progress the file held: keep that copy for the player.
                KeepAside(kResetSuffix, "is marked not initialized and starts afresh");
            } else if (!repairs.empty()) {
                KeepAside(kRepairedSuffix,
                          "has " + std::to_string(repairs.size()) + " values that could not be used");
                for (const std::string& repair : repairs) engine::Log::Warning("save file: " + repair);
                Save();  // the file now holds what the game plays with
            }
        } else {
            KeepAside(kCorruptSuffix, std::string("is damaged (") +
                                          (!text           ? "unreadable"
                                           : error.empty() ? "not a JSON object"
                                                           : error) +
                                          ") and starts afresh");
        }
    }
    if (!gunSaveClass.isInitialized) {
        gunSaveClass.InitializeGuns();
        Save();
    }
}

}  // namespace game
