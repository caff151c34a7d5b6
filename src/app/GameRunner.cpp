// GameRunner: the headless loop (and, until the window exists, the interactive
// one), and the report.
#include "app/GameRunner.h"

#include <csignal>
#include <thread>

#include "core/CoreTypes.h"
#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/Engine.h"
#include "platform/storage/Json.h"
#include "world/WorldTypes.h"

namespace app {
namespace {

volatile std::sig_atomic_t gInterrupted = 0;
void OnInterrupt(int) { gInterrupted = 1; }

engine::OrderedJson BusCounts() {
  engine::OrderedJson events;
  events["play"] = engine::OrderedJson::object();
  events["menu"] = engine::OrderedJson::object();
  for (std::size_t i = 0; i < game::EventManager::kEventCount; ++i) {
    const auto name = static_cast<game::EventManager::EventName>(i);
    if (int n = game::EventManager::RaisedCount(name))
      events["play"][game::EventManager::Name(name)] = n;
  }
  for (std::size_t i = 0; i < game::EventManagerMenuScene::kEventCount; ++i) {
    const auto name = static_cast<game::EventManagerMenuScene::EventName>(i);
    if (int n = game::EventManagerMenuScene::RaisedCount(name))
      events["menu"][game::EventManagerMenuScene::Name(name)] = n;
  }
  return events;
}

engine::OrderedJson Report(engine::Engine &engine) {
  engine::OrderedJson report;
  report["frames"] = engine.time().frameCount;
  report["gameSeconds"] = engine.time().time;
  report["realSeconds"] = engine.time().realtime;
  report["scene"] = engine.activeScene().name();
  report["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
  report["errors"] = engine::Log::Count(engine::LogLevel::Error);
  report["events"] = BusCounts();
  if (auto *spawner = engine.Find<game::LevelSpawnController>();
      spawner && spawner->spawnedMap)
    report["level"] = {
        {"index", spawner->levelIndexLocal},
        {"map", spawner->spawnedMap->name()},
        {"boss", spawner->spawnedBoss ? spawner->spawnedBoss->name() : ""}};
  if (game::SaveAndLoad *save = game::Singleton<game::SaveAndLoad>::instance())
    report["save"] = save->gunSaveClass.ToJson();
  return report;
}

} // namespace

void RegisterAllTypes(engine::Registry &registry) {
  game::RegisterCoreTypes(registry);
  game::RegisterWorldTypes(registry);
}

int RunGame(const Options &options) {
  if (options.dataDir)
    engine::App::SetDataDir(*options.dataDir);
  engine::App::SetScreen(options.screenWidth, options.screenHeight, 160.0f);
  engine::Random::Seed(options.seed);

  std::shared_ptr<engine::ManualClock> manual;
  engine::EngineConfig config;
  if (options.contentDir)
    config.contentRoot = *options.contentDir;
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
    if (!engine->content().SceneExists(options.scene)) {
      engine::Log::Error("no scene named '" + options.scene + "'");
      return 1;
    }
    engine->LoadSceneNow(options.scene);
  } catch (const engine::ContentError &e) {
    engine::Log::Error(e.what());
    return 1;
  }

  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  const double start = engine->clock().Now();
  while (!engine->quitting() && !gInterrupted && !engine->fatalError()) {
    if (options.frames && engine->time().frameCount >= *options.frames)
      break;
    if (options.seconds &&
        engine->clock().Now() - start >= *options.seconds - 1e-9)
      break;
    if (manual) {
      manual->Advance(options.dt);
    } else {
      std::this_thread::sleep_for(std::chrono::duration<double>(options.dt));
    }
    engine->Frame();
  }

  engine::OrderedJson report = Report(*engine);
  const bool failed = engine->fatalError().has_value();
  engine->Quit();
  // Quit hooks may log; the counts in the report include them.
  report["warnings"] = engine::Log::Count(engine::LogLevel::Warning);
  report["errors"] = engine::Log::Count(engine::LogLevel::Error);
  engine.reset();
  if (options.reportFile &&
      !engine::WriteJsonAtomic(*options.reportFile, report, 2))
    return 1;
  return failed ? 1 : 0;
}

} // namespace app
