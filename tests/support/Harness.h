// Harness: loads a scene or template headless on a manual clock, steps frames, and records what a
// player or a test would observe (signals, log lines).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Signal.h"

namespace test {

struct HarnessOptions {
    std::filesystem::path contentRoot = TEST_CONTENT_DIR;
    std::function<void(engine::Registry&)> registerTypes = nullptr;
    std::function<void(engine::Engine&)> connect = nullptr;  // runs once the engine exists, before any scene
    double step = 1.0 / 64.0;  // exactly representable, so accumulated times compare exactly
    bool quietLog = true;
};

class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();

    engine::Engine& engine() { return *engine_; }
    engine::ManualClock& clock() { return *clock_; }
    double step() const { return options_.step; }

    void LoadScene(const std::string& name) { engine_->LoadSceneNow(name); }
    engine::SceneObject* Spawn(const std::string& templatePath);
    engine::SceneObject* Find(const std::string& objectName) const;

    /// Advances the clock by one step and runs a frame.
    void Frame() { Frame(options_.step); }
    void Frame(double dt);
    void Frames(int count);
    /// Runs whole frames until at least the given clock seconds have passed.
    void Seconds(double seconds);

    /// Log lines of a level since the harness started.
    std::vector<std::string> LogLines(engine::LogLevel level) const;

private:
    HarnessOptions options_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::unique_ptr<engine::Engine> engine_;
    std::size_t logStart_ = 0;
};

/// Records every emission of a signal with its arguments.
template <class... Args>
class SignalRecorder {
public:
    explicit SignalRecorder(engine::Signal<Args...>& signal) : signal_(signal) {
        id_ = signal.Connect(nullptr, [this](Args... args) { calls.emplace_back(args...); });
    }
    ~SignalRecorder() { signal_.Disconnect(id_); }
    std::size_t count() const { return calls.size(); }
    std::vector<std::tuple<std::decay_t<Args>...>> calls;

private:
    engine::Signal<Args...>& signal_;
    engine::ConnectionId id_;
};

}  // namespace test
