// Frame-loop costs: Update dispatch against plain virtual calls, and routine resumption against
// per-frame timer callbacks (with an allocation count per resume).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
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

/// A thousand routines, each waiting a millisecond of game time, on an engine of their own.
class TickingRoutines {
public:
    TickingRoutines() : engine_(MakeEngine(std::make_shared<engine::ManualClock>())) {
        auto* owner = engine_->CreateObject("owner")->AddComponent<Ticker>();
        for (int i = 0; i < kRoutines; ++i) owner->StartRoutine(Tick(&resumed));
        Step();
    }
    /// One frame's routine phase: every routine's wait is over.
    void Step() {
        engine::TimeState& time = engine_->time();
        ++time.frameCount;
        time.time += 1.0 / 64;
        engine_->routines().ResumeDue();
    }
    long long resumed = 0;

private:
    std::unique_ptr<engine::Engine> engine_;
};

/// The same thousand per-frame checks, as plain timer callbacks.
class TimerCallbacks {
public:
    TimerCallbacks() : due_(kRoutines, 0.001) {
        for (int i = 0; i < kRoutines; ++i)
            callbacks_.push_back([this, i] {
                if (now_ >= due_[std::size_t(i)]) {
                    due_[std::size_t(i)] = now_ + 0.001;
                    ++fired;
                }
            });
    }
    void Step() {
        now_ += 1.0 / 64;
        for (auto& c : callbacks_) c();
        benchmark::ClobberMemory();
    }
    long long fired = 0;

private:
    double now_ = 0;
    std::vector<double> due_;
    std::vector<std::function<void()>> callbacks_;
};

void BM_ResumeRoutinesOnGameSeconds(benchmark::State& state) {
    TickingRoutines routines;
    const long long allocationsBefore = gAllocations.load();
    const long long resumedBefore = routines.resumed;
    for (auto _ : state) routines.Step();
    const long long resumes = routines.resumed - resumedBefore;
    state.counters["allocs_per_resume"] =
        resumes ? double(gAllocations.load() - allocationsBefore) / double(resumes) : 0.0;
    state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_ResumeRoutinesOnGameSeconds);

void BM_PerFrameTimerCallbacks(benchmark::State& state) {
    TimerCallbacks timers;
    for (auto _ : state) timers.Step();
    state.SetItemsProcessed(timers.fired);
}
BENCHMARK(BM_PerFrameTimerCallbacks);

// Both, frame by frame in turn, so that a busy machine slows them alike: a routine resume's cost as
// a multiple of a timer callback's.
void BM_RoutineResumeAgainstTimerCallback(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    TickingRoutines routines;
    TimerCallbacks timers;
    Clock::duration routineTime{}, timerTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        routines.Step();
        const auto middle = Clock::now();
        timers.Step();
        timerTime += Clock::now() - middle;
        routineTime += middle - start;
    }
    state.counters["resume_vs_callback"] = double(routineTime.count()) / double(timerTime.count());
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResumeAgainstTimerCallback);

}  // namespace

BENCHMARK_MAIN();
