// Frame-loop costs: Update dispatch against plain virtual calls, and routine resumption against
// per-frame timer callbacks (with an allocation count per resume).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Engine.h"

#include "AllocationCounter.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kRoutines = 1000;

struct Ticker : engine::Component {
    long long ticks = 0;
    void Update() override { ++ticks; }
};

std::unique_ptr<engine::Engine> MakeEngine(std::shared_ptr<engine::ManualClock> clock) {
    engine::EngineConfig config;
    config.contentRoot = "/nonexistent";
    config.clock = std::move(clock);
    return std::make_unique<engine::Engine>(std::move(config));
}

void BM_UpdateThroughFrameLoop(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    auto engine = MakeEngine(clock);
    for (int i = 0; i < kComponents; ++i) engine->CreateObject("t")->AddComponent<Ticker>();
    clock->Advance(1.0 / 64);
    engine->Frame();
    for (auto _ : state) {
        clock->Advance(1.0 / 64);
        engine->Frame();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_UpdateThroughFrameLoop);

// The same components and the same virtual calls, from a plain vector: what the loop's bookkeeping costs.
void BM_UpdateThroughPlainVector(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    auto engine = MakeEngine(clock);
    std::vector<engine::Component*> list;
    for (int i = 0; i < kComponents; ++i) list.push_back(engine->CreateObject("t")->AddComponent<Ticker>());
    for (auto _ : state) {
        for (engine::Component* c : list) c->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_UpdateThroughPlainVector);

engine::Routine Tick(long long* count) {
    for (;;) {
        co_await engine::WaitSeconds{0.001};
        ++*count;
    }
}

void BM_ResumeRoutinesOnGameSeconds(benchmark::State& state) {
    auto clock = std::make_shared<engine::ManualClock>();
    auto engine = MakeEngine(clock);
    auto* owner = engine->CreateObject("owner")->AddComponent<Ticker>();
    long long resumed = 0;
    for (int i = 0; i < kRoutines; ++i) owner->StartRoutine(Tick(&resumed));
    engine::TimeState& time = engine->time();
    auto step = [&] {
        ++time.frameCount;
        time.time += 1.0 / 64;
        engine->routines().ResumeDue();
    };
    step();
    const long long allocationsBefore = gAllocations.load();
    const long long resumedBefore = resumed;
    for (auto _ : state) step();
    const long long resumes = resumed - resumedBefore;
    state.counters["allocs_per_resume"] =
        resumes ? double(gAllocations.load() - allocationsBefore) / double(resumes) : 0.0;
    state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_ResumeRoutinesOnGameSeconds);

void BM_PerFrameTimerCallbacks(benchmark::State& state) {
    double now = 0;
    long long fired = 0;
    std::vector<double> due(kRoutines, 0.001);
    std::vector<std::function<void()>> callbacks;
    for (int i = 0; i < kRoutines; ++i)
        callbacks.push_back([&, i] {
            if (now >= due[i]) {
                due[i] = now + 0.001;
                ++fired;
            }
        });
    for (auto _ : state) {
        now += 1.0 / 64;
        for (auto& c : callbacks) c();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(fired);
}
BENCHMARK(BM_PerFrameTimerCallbacks);

}  // namespace

BENCHMARK_MAIN();
