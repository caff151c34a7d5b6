// MainLoopQueue: work handed to the main loop by the simulated services, run in the frame's SDK phase.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Engine;

/// Which clock a service delay counts.
enum class SdkClock { Real, Game };

/// A wait before a notification or a result, on either clock.
struct SdkDelay {
    double seconds = 0;
    SdkClock clock = SdkClock::Real;
};

class MainLoopQueue {
public:
    explicit MainLoopQueue(Engine& engine) : engine_(engine) {}

    /// Runs the work in the SDK phase of a later frame, once the delay has passed (main thread only).
    void Post(std::function<void()> work, SdkDelay delay = {});
    /// Thread-safe: the work runs in the next SDK phase on the main thread.
    void PostFromAnyThread(std::function<void()> work);
    /// Runs the work now when called from inside the SDK phase's drain, else posts it.
    void RunOrPost(std::function<void()> work);
    /// Runs every due item posted before this drain began (the SDK phase).
    void Drain();

    bool draining() const { return draining_; }
    /// Immediate delivery: work posted without a delay runs inside the call that posted it.
    void SetImmediate(bool immediate) { immediate_ = immediate; }
    bool immediate() const { return immediate_; }
    std::size_t pendingCount() const;

private:
    struct Item {
        std::function<void()> work;
        double due = 0;
        SdkClock clock = SdkClock::Real;
        std::int64_t frame = 0;
    };
    bool Due(const Item& item) const;
    void RunGuarded(const std::function<void()>& work);

    Engine& engine_;
    std::vector<Item> items_;
    mutable std::mutex foreignMutex_;
    std::vector<std::function<void()>> foreign_;
    bool draining_ = false;
    bool immediate_ = false;
};

}  // namespace engine
