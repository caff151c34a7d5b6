// GameHarness: the test harness over the game's own content and every registered type, started as
// a fresh process would be (no save object yet, empty buses, a private data folder).
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "app/GameRunner.h"
#include "app/PlatformGlue.h"
#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/random/Random.h"
#include "platform/storage/File.h"
#include "services/SdkHandler.h"
#include "services/ServicesProcessState.h"
#include "support/Harness.h"

namespace test {

inline HarnessOptions GameOptions(std::filesystem::path contentRoot = GAME_CONTENT_DIR) {
    HarnessOptions options;
    options.contentRoot = std::move(contentRoot);
    options.registerTypes = app::RegisterAllTypes;
    options.connect = app::ConnectPlatform;
    return options;
}

/// Resets the process-wide game state a fresh launch would not have, and gives the test its own
/// data folder; removes the folder (and the save file beside it) afterwards.
class GameProcess {
public:
    GameProcess() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("game-") + info->test_suite_name() + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');  // parameterised test names
        name += "-" + std::to_string(::getpid());          // two runs of one test at once
        root_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::App::ResetForTests();
        engine::App::SetDataDir(root_ / "data");
        game::SaveAndLoad::ResetProcessState();
        game::ResetServicesProcessState();
        // Most tests are not about the outside services: their menu skips the services' start-up
        // and its loading cover, as a later menu of the same run would. Service tests start afresh.
        game::SdkHandler::sdkCreated = true;
        game::EventManager::ClearAllEvent();
        game::EventManager::ResetCounts();
        game::EventManagerMenuScene::ClearAllEvent();
        game::EventManagerMenuScene::ResetCounts();
        engine::Random::Seed(engine::Random::kDefaultSeed);
    }
    ~GameProcess() { std::filesystem::remove_all(root_); }
    const std::filesystem::path& root() const { return root_; }
    /// The save file's path, once every save made so far has landed: saves are written on a
    /// background thread, and a test reads or replaces the file as it stands after them.
    std::string SavePath() const {
        if (auto* save = game::SaveAndLoad::instance()) save->WaitForDisk();
        return game::SaveAndLoad::FilePath();
    }

private:
    std::filesystem::path root_;
};

}  // namespace test
