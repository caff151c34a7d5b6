// Renders 720p frames offscreen and reports their times: 500 lit boxes with fog and sky, and the play
// scene's heaviest levels as a player sees them (the city block's buildings, the rescue level with its
// depth pass and water, downtown's towers), each also as a ratio to the box frame (vs500boxes) with
// the renderer's per-frame counts, the CPU time of every thread (allThreadsMs) and of the drawing
// thread (mainThreadMs), and the frame time at the game's own pacing (pacedMs).
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameRunner.h"
#include "app/PlatformGlue.h"
#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/random/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Clock.h"

namespace {

using Clock = std::chrono::steady_clock;

/// CPU time of every thread of the process (the software rasteriser's too), in milliseconds: the
/// frame's work, which the machine's load stretches far less than its wall time.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
// Every thread's CPU time, the rasteriser's included.
double ProcessCpuMs() {
    return CpuMs(CLOCK_PROCESS_CPUTIME_ID);
}
// The calling thread's: the software driver transforms vertices and bins triangles on it, so a frame
// is bound by it when it comes near the wall time.
double ThreadCpuMs() {
    return CpuMs(CLOCK_THREAD_CPUTIME_ID);
}

void AddFrameCounters(benchmark::State& state, const engine::RenderStats& stats) {
    state.counters["cameras"] = stats.cameraPasses;
    state.counters["draws"] = stats.drawCalls;
    state.counters["culled"] = stats.culled;
    state.counters["programs"] = stats.programSwitches;
    state.counters["materials"] = stats.materialChanges;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.particles;
    state.counters["uploads"] = stats.meshUploads + stats.textureUploads;
}

// 500 lit boxes on the ground under fog and sky, the yardstick the level frames are measured against.
void BuildBoxes(engine::Engine& world) {
    engine::RenderSettings::SetFog(true);
    engine::RenderSettings::SetFogStart(20);
    engine::RenderSettings::SetFogEnd(120);
    auto sky = std::make_shared<engine::Material>();
    sky->shader = engine::ShaderKind::Sky;
    engine::RenderSettings::SetSkybox(sky);

    engine::SceneObject* eye = world.CreateObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform().SetPosition({0, 12, -30});
    eye->transform().SetRotation(engine::Euler(20, 0, 0));
    eye->AddComponent<engine::Camera>();
    world.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetRotation(
        engine::Euler(50, 30, 0));
    auto material = std::make_shared<engine::Material>();
    material->color = {0.8f, 0.4f, 0.2f, 1};
    for (int i = 0; i < 500; ++i) {
        engine::SceneObject* box = world.CreateObject("Box");
        box->transform().SetPosition({(i % 25 - 12) * 3.0f, 0.5f * (i % 3), (i / 25) * 4.0f});
        box->transform().SetLocalScale({2, 1 + (i % 4), 2});
        box->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Builtin("cube"));
        box->AddComponent<engine::MeshRenderer>()->SetMaterial(material);
    }
}

/// Wall milliseconds of one finished frame, the median of a run of frames.
double MedianFrameMs(engine::RenderSystem& rs, int frames) {
    std::vector<double> times;
    for (int i = 0; i < frames; ++i) {
        const auto start = Clock::now();
        rs.RenderFrame();
        glFinish();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
    return times[frames / 2];
}

// Frames as the game paces them (two in flight, no wait for each to be drawn): the next frame's
// vertices are set up while the last one is rasterised, so this is the frame rate a player gets.
double PacedFrameMs(engine::RenderSystem& rs) {
    constexpr int kFrames = 40;
    for (int i = 0; i < 4; ++i) rs.RenderFrame();
    glFinish();
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) rs.RenderFrame();
    glFinish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
}

// The box frame, measured once per process for the level frames' ratios.
double BoxFrameMs() {
    static const double ms = [] {
        engine::EngineConfig config;
        config.registerTypes = engine::RegisterRenderTypes;
        engine::Engine world(config);
        auto& rs = world.System<engine::RenderSystem>();
        if (!rs.OpenWindow({1280, 720, false, "bench"})) return 0.0;
        BuildBoxes(world);
        MedianFrameMs(rs, 5);  // warm: programs, buffers
        return MedianFrameMs(rs, 31);
    }();
    return ms;
}

void BoxesWithFogAndSky(benchmark::State& state) {
    engine::EngineConfig config;
    config.registerTypes = engine::RegisterRenderTypes;
    engine::Engine world(config);
    auto& rs = world.System<engine::RenderSystem>();
    engine::WindowConfig window{1280, 720, false, "bench"};
    if (!rs.OpenWindow(window)) {
        state.SkipWithError("no GL (set SDL_VIDEODRIVER=offscreen)");
        return;
    }
    BuildBoxes(world);
    const double cpuStart = ProcessCpuMs(), threadStart = ThreadCpuMs();
    for (auto _ : state) {
        rs.RenderFrame();
        glFinish();  // count the GPU work, not just the submission
    }
    AddFrameCounters(state, rs.lastStats());
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allThreadsMs"] = (ProcessCpuMs() - cpuStart) / frames;
    state.counters["mainThreadMs"] = (ThreadCpuMs() - threadStart) / frames;
    state.counters["pacedMs"] = PacedFrameMs(rs);
}
BENCHMARK(BoxesWithFogAndSky)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The play scene entered from the menu at a saved level, played for three seconds (past the rescue
// level's switch to its water), then drawn frame after frame at 720p.
void LevelFrame(benchmark::State& state) {
    const double boxes = BoxFrameMs();  // before the level's context is made current
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench-render-level";
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    engine::Log::SetEcho(false);
    engine::App::ResetForTests();
    engine::App::SetDataDir(root / "data");
    game::SaveAndLoad::ResetProcessState();
    game::EventManager::ClearAllEvent();
    game::EventManagerMenuScene::ClearAllEvent();
    engine::Random::Seed(engine::Random::kDefaultSeed);
    auto clock = std::make_shared<engine::ManualClock>();
    engine::EngineConfig config;
    config.contentRoot = GAME_CONTENT_DIR;
    config.clock = clock;
    config.headless = true;
    config.registerTypes = app::RegisterAllTypes;
    {
        engine::Engine world(std::move(config));
        app::ConnectPlatform(world);
        auto& rs = world.System<engine::RenderSystem>();
        if (!rs.OpenWindow({1280, 720, false, "bench"})) {
            state.SkipWithError("no GL (set SDL_VIDEODRIVER=offscreen)");
            return;
        }
        world.LoadSceneNow("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = static_cast<int>(state.range(0));
        world.LoadSceneNow("Main Play Scene");
        for (int i = 0; i < 3 * 64; ++i) {
            clock->Advance(1.0 / 64);
            world.Frame();
        }
        glFinish();  // the timed frames start from an idle GPU
        double levelMs = 0;
        const double cpuStart = ProcessCpuMs(), threadStart = ThreadCpuMs();
        for (auto _ : state) {
            const auto start = Clock::now();
            rs.RenderFrame();
            glFinish();
            levelMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        AddFrameCounters(state, rs.lastStats());
        const auto frames = static_cast<double>(state.iterations());
        state.counters["allThreadsMs"] = (ProcessCpuMs() - cpuStart) / frames;
        state.counters["mainThreadMs"] = (ThreadCpuMs() - threadStart) / frames;
        state.counters["pacedMs"] = PacedFrameMs(rs);
        if (boxes > 0 && state.iterations() > 0)
            state.counters["vs500boxes"] = levelMs / static_cast<double>(state.iterations()) / boxes;
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(LevelFrame)
    ->ArgName("level")
    ->Arg(0)  // city block: the most renderers
    ->Arg(9)  // rescue: depth pass and water over the screen
    ->Arg(2)  // downtown without decorations: its towers fill the view, the slowest frame
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // The software rasteriser draws on one thread per core unless told otherwise; its frames scale with it.
    const char* threads = std::getenv("LP_NUM_THREADS");
    benchmark::AddCustomContext("LP_NUM_THREADS", threads ? threads : "unset (one per core)");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
