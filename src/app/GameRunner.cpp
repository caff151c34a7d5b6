// GameRunner: the window and headless loops, screenshots, scripted input and the exit report.
#include "app/GameRunner.h"

#include <SDL.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "app/BotPlayer.h"
#include "app/PlatformGlue.h"
#include "boosters/BoostersTypes.h"
#include "boss/BossTypes.h"
#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "core/SaveAndLoad.h"
#include "core/WorldRecord.h"
#include "platform/app/App.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/sdk/SdkSystem.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "player/PlayerTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"
#include "world/WorldTypes.h"

namespace app {
namespace {

// Added to the folder path as it stands, and again after a slash. For a folder "/data/kel" the
// probes are "/data/kel.write-check" beside it and "/data/kel/.write-check" inside it.
constexpr const char* kWriteProbe = ".write-check";

// A signal handler may portably do little more than set a flag of this type. The main loop reads
// it between frames, so an interrupted run still goes through the report and the quit hooks.
volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) {
    gInterrupted = 1;
}

engine::OrderedJson BusCounts() {
    engine::OrderedJson events;
    // Created up front so that both keys are in the report, as empty objects, even when no event
    // was raised.
    events["play"] = engine::OrderedJson::object();
    events["menu"] = engine::OrderedJson::object();
    // The index is cast straight to the enum, so the event values must run from 0 without gaps up
    // to kEventCount. Events with a count of zero are left out.
    for (std::size_t i = 0; i < game::EventManager::kEventCount; ++i) {
        const auto name = static_cast<game::EventManager::EventName>(i);
        if (int n = game::EventManager::RaisedCount(name)) events["play"][game::EventManager::Name(name)] = n;
    }
    for (std::size_t i = 0; i < game::EventManagerMenuScene::kEventCount; ++i) {
        const auto name = static_cast<game::EventManagerMenuScene::EventName>(i);
        if (int n = game::EventManagerMenuScene::RaisedCount(name))
            events["menu"][game::EventManagerMenuScene::Name(name)] = n;
    }
    return events;
}

engine::OrderedJson Report(engine::Engine& engine) {
    engine::OrderedJson report;
    report["frames"] = engine.time().frameCount;
    report["gameSeconds"] = engine.time().time;
    report["realSeconds"] = engine.time().realtime;
    report["scene"] = engine.activeScene().name();
    report["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
    report["errors"] = engine::Log::Count(engine::LogLevel::Error);
    report["events"] = BusCounts();
    if (auto* spawner = engine.Find<game::LevelSpawnController>(); spawner && spawner->spawnedMap)
        report["level"] = {{"index", spawner->levelIndexLocal},
                           {"map", spawner->spawnedMap->name()},
                           {"boss", spawner->spawnedBoss ? spawner->spawnedBoss->name() : ""}};
    if (game::SaveAndLoad* save = game::Singleton<game::SaveAndLoad>::instance())
        report["save"] = save->gunSaveClass.ToJson();
    report["world"] = engine.System<game::WorldRecord>().ToJson();
    return report;
}

// Window events: closing ends the loop (the quit hooks run after it), minimising pauses.
void PumpWindowEvents(engine::Engine& engine, bool& closed) {
    SDL_Event event;
    // Empties the whole queue each frame, even after a close event, and passes every event on to
    // the input system, window events included.
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) closed = true;
        if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) engine.SetApplicationPaused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) engine.SetApplicationPaused(false);
        }
        engine.System<engine::InputSystem>().HandleSdlEvent(event);
    }
}

// Sleeps out the rest of the frame; the target frame rate defaults to 60 in the window.
void LimitFrame(engine::Clock& clock, double& nextFrame) {
    // nextFrame is a running deadline kept by the caller. It moves on by one period rather than
    // being set from the current time, so a sleep that ends 1 ms late makes the next one 1 ms
    // shorter and the average rate holds. A target of zero or less falls back to 60.
    const int target = engine::Time::targetFrameRate();
    const double period = 1.0 / (target > 0 ? target : 60);
    nextFrame += period;
    const double now = clock.Now();
    // With a period of about 0.017 s, a deadline of 1.000 and a clock at 1.100, the deadline
    // becomes 1.100 and the next frame is due near 1.117. Without this, the frames after a stall
    // would run unpaced until the lost time was made up.
    if (nextFrame < now - period) nextFrame = now;  // fell behind: don't rush to catch up
    if (nextFrame > now) std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - now));
}

// The save file lands beside the data folder (the folder's name and the file name, no separator) and
// the other files in it: both places must take a file, or the run would play on saving nothing. The
// save itself is rewritten with its own bytes, so a full disk, a folder or a locked file in its place
// stops the game before anything is played.
bool DataFolderWritable() {
    const std::string folder = engine::App::PersistentDataPath();
    std::string error;
    if (!engine::ProbeReplace(game::SaveAndLoad::FilePath(), game::GunSaveClass::FirstRun().ToJson().dump(),
                              error)) {
        engine::Log::Error("the save file cannot be written (" + error + "): the game could not save");
        return false;
    }
    const std::string probe = folder + "/" + kWriteProbe;
    if (!engine::WriteFileAtomic(probe, "")) {
        engine::Log::Error("the data folder '" + folder + "' cannot be written: the game could not save");
        return false;
    }
    std::error_code ignored;
    std::filesystem::remove(probe, ignored);
    return true;
}

// A run whose saves failed did not keep the player's progress: it must not look like a success.
bool ReportFailedSaves() {
    const engine::WriteFailures& saves = game::SaveAndLoad::SaveFailures();
    if (saves.failed == 0) return false;
    engine::Log::Error(
        std::to_string(saves.failed) + " saves failed (first: " + saves.firstError + "); " +
        (saves.lastFailed ? "the last progress is not on the disk" : "a later save reached the disk"));
    return true;
}

}  // namespace

// RunGame hands this to the engine through EngineConfig instead of calling it. Each module
// registers its own types, so a new module needs a line here.
void RegisterAllTypes(engine::Registry& registry) {
    RegisterPlatformTypes(registry);
    game::RegisterCoreTypes(registry);
    game::RegisterWorldTypes(registry);
    game::RegisterPlayerTypes(registry);
    game::RegisterBossTypes(registry);
    game::RegisterUiTypes(registry);
    game::RegisterServicesTypes(registry);
    game::RegisterBoostersTypes(registry);
}

int RunGame(const Options& options) {
    if (options.dataDir) engine::App::SetDataDir(*options.dataDir);
    if (!DataFolderWritable()) return 2;
    engine::App::SetScreen(options.screenWidth, options.screenHeight, 160.0f);
    engine::App::SetDeveloperMode(options.dev);
    engine::Random::Seed(options.seed);

    std::shared_ptr<engine::ManualClock> manual;
    engine::EngineConfig config;
    if (options.contentDir) config.contentRoot = *options.contentDir;
    config.headless = options.headless;
    if (options.headless) {
        manual = std::make_shared<engine::ManualClock>();
        config.clock = manual;
    } else {
        config.clock = std::make_shared<engine::MonotonicClock>();
    }
    config.registerTypes = RegisterAllTypes;

    std::unique_ptr<engine::Engine> engine;
    try {
        engine = std::make_unique<engine::Engine>(std::move(config));
        ConnectPlatform(*engine);
        if (options.sdkScript && !engine->System<engine::SdkSystem>().LoadScript(*options.sdkScript))
            return 2;
        if (!engine->content().SceneExists(options.scene)) {
            engine::Log::Error("no scene named '" + options.scene + "'");
            return 1;
        }
        engine->LoadSceneNow(options.scene);
    } catch (const engine::ContentError& e) {
        engine::Log::Error(e.what());
        return 1;
    }

    // The window, or an offscreen GL surface for a headless screenshot; otherwise the null renderer.
    engine::RenderSystem& render = engine->System<engine::RenderSystem>();
    const bool wantGl = !options.headless || options.screenshot;
    if (wantGl) {
        engine::WindowConfig window;
        window.width = options.screenWidth;
        window.height = options.screenHeight;
        window.visible = !options.headless;
        if (!render.OpenWindow(window)) {
            engine::Log::Error(options.headless
                                   ? "cannot render the screenshot: no display and no offscreen driver"
                                   : "no display: cannot open the game window (use --headless)");
            return 1;
        }
    }
    if (!options.headless) engine->System<engine::AudioSystem>().OpenDevice();
    if (options.inputFile && !engine->System<engine::InputSystem>().LoadScript(*options.inputFile)) return 2;
    if (options.bot) engine->System<BotPlayer>().Enable();

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const double start = engine->clock().Now();
    double nextFrame = start;
    bool closed = false;
    bool shotTaken = false;
    while (!engine->quitting() && !gInterrupted && !engine->fatalError() && !closed) {
        if (options.frames && engine->time().frameCount >= *options.frames) break;
        // A headless run with no length is a one-frame check (start-up, the save file, the report).
        if (manual && !options.frames && !options.seconds && engine->time().frameCount >= 1) break;
        if (options.seconds && engine->clock().Now() - start >= *options.seconds - 1e-9) break;
        if (manual) {
            manual->Advance(options.dt);
        } else {
            PumpWindowEvents(*engine, closed);
            if (closed) break;
        }
        if (options.screenshot && options.screenshotSeconds && !shotTaken &&
            engine->clock().Now() - start >= *options.screenshotSeconds - 1e-9) {
            render.RequestScreenshot(*options.screenshot);
            shotTaken = true;
        }
        engine->Frame();
        if (!manual) LimitFrame(engine->clock(), nextFrame);
    }
    if (options.screenshot && !shotTaken) {
        // The last frame as the player saw it, drawn once more without advancing the game.
        render.RequestScreenshot(*options.screenshot);
        render.RenderFrame();
    }

    engine::OrderedJson report = Report(*engine);
    bool failed = engine->fatalError().has_value() || render.failedScreenshots() > 0;
    engine->Quit();
    engine.reset();
    // The quit's save has landed now; the counts in the report include what quitting logged.
    failed = ReportFailedSaves() || failed;
    report["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
    report["errors"] = engine::Log::Count(engine::LogLevel::Error);
    if (options.reportFile && !engine::WriteJsonAtomic(*options.reportFile, report, 2)) return 1;
    return failed ? 1 : 0;
}

}  // namespace app
