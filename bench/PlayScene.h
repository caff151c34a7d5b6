// The game headless as a fresh process starts it (a private data folder, empty buses, the default
// seed), and the play scene entered from the menu with the save record set up first.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameRunner.h"
#include "app/PlatformGlue.h"
#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/time/Clock.h"

namespace bench {

/// The process-wide game state of a fresh launch and a private data folder under the temp disk,
/// removed again with everything in it.
class FreshProcess {
public:
    explicit FreshProcess(const std::string& folder)
        : root_(std::filesystem::temp_directory_path() / folder) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        engine::Log::SetEcho(false);
        engine::App::ResetForTests();
        engine::App::SetDataDir(root_ / "data");
        game::SaveAndLoad::ResetProcessState();
        game::EventManager::ClearAllEvent();
        game::EventManager::ResetCounts();
        game::EventManagerMenuScene::ClearAllEvent();
        engine::Random::Seed(engine::Random::kDefaultSeed);
    }
    ~FreshProcess() { std::filesystem::remove_all(root_); }
    FreshProcess(const FreshProcess&) = delete;
    FreshProcess& operator=(const FreshProcess&) = delete;

    /// A headless engine over the game's content and types.
    static std::unique_ptr<engine::Engine> MakeEngine(std::shared_ptr<engine::Clock> clock = nullptr) {
        engine::EngineConfig config;
        config.contentRoot = GAME_CONTENT_DIR;
        if (clock) config.clock = std::move(clock);
        config.headless = true;
        config.registerTypes = app::RegisterAllTypes;
        return std::make_unique<engine::Engine>(std::move(config));
    }

private:
    std::filesystem::path root_;
};

/// The play scene on a manual clock, entered from the menu as a player would.
class PlayScene {
public:
    /// `setUp` edits the save record between the menu and the play scene; `folder` names the data
    /// folder under the temp disk.
    PlayScene(const std::string& folder, double step, const std::function<void(game::GunSaveClass&)>& setUp)
        : process_(folder), step_(step) {
        clock_ = std::make_shared<engine::ManualClock>();
        engine_ = FreshProcess::MakeEngine(clock_);
        app::ConnectPlatform(*engine_);
        engine_->LoadSceneNow("Menu Scene");
        setUp(game::SaveAndLoad::instance()->gunSaveClass);
        engine_->LoadSceneNow("Main Play Scene");
        Frames(2);
    }
    PlayScene(const PlayScene&) = delete;
    PlayScene& operator=(const PlayScene&) = delete;

    engine::Engine& engine() { return *engine_; }
    void Frame() {
        clock_->Advance(step_);
        engine_->Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

private:
    FreshProcess process_;
    double step_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace bench
