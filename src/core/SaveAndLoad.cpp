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
SaveAndLoad::~SaveAndLoad() = default;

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

void SaveAndLoad::Load() {
    const std::string path = FilePath();
    bool keptFile = false;
    if (engine::FileExists(path)) {
        std::optional<std::string> text = engine::ReadFile(path);
        std::string error;
        std::optional<engine::Json> json = text ? engine::ParseJson(*text, &error) : std::nullopt;
        if (json && json->is_object()) {
            gunSaveClass = GunSaveClass::FromJson(*json);
            keptFile = true;
        } else {
            engine::Log::Warning("save file " + path + " is damaged (" +
                                 (!text           ? "unreadable"
                                  : error.empty() ? "not a JSON object"
                                                  : error) +
                                 "); kept aside as " + path + kCorruptSuffix + " and started afresh");
            engine::MoveAside(path, kCorruptSuffix);
        }
    }
    if (!gunSaveClass.isInitialized) {
        // The reset overwrites whatever progress the file held: keep that copy for the player.
        if (keptFile && engine::MoveAside(path, kResetSuffix))
            engine::Log::Warning("save file " + path + " is not marked initialized; kept aside as " + path +
                                 kResetSuffix + " and started afresh");
        gunSaveClass.InitializeGuns();
        Save();
    }
}

}  // namespace game
