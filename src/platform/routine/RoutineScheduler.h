// RoutineScheduler: owns started routines, resumes them in the frame's routine phase, and runs the
// delayed calls (Invoke) that follow it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Handle.h"
#include "platform/time/Time.h"

namespace engine {

class Component;
struct TimeState;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;

    /// Runs the routine up to its first wait; refused (null handle) when the owner is not active.
    RoutineHandle Start(Component& owner, Routine routine);
    /// Safe from inside the routine itself and for finished or unknown handles.
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;

    /// Resumes every routine whose wait is over (game, real, next-frame and condition waits).
    void ResumeDue();
    /// Resumes routines waiting for a physics step.
    void ResumeFixedStep();

    /// Delayed calls: not stopped by deactivation, dropped when the owner is destroyed.
    void Invoke(Component& owner, std::function<void()> call, double seconds, bool realTime);
    void CancelInvoke(const Component& owner);
    void RunDueInvokes();

    std::size_t ActiveCount() const;
    /// Drops everything (engine shutdown).
    void Clear();

private:
    /// Resumes the routine until its next wait, or frees it when it finished or was stopped.
    bool Resume(RoutineState& s);  // false once it is freed
    // Frees a routine that is not running: destroys its frames and recycles the slot.
    void Release(std::uint32_t index);
    void Finish(std::uint32_t index);
    // A routine that ended or was stopped while the routine phase resumed it.
    void Ended(RoutineState& s);
    void ReleaseEnded();
    Routine::Handle& LeafOf(const RoutineState& s) { return order_[s.orderPos].leaf; }
    friend struct Routine::FinalAwaiter;
    friend class Routine;
    template <bool FixedStep>
    void ResumeWhere();
    void Compact();

    const TimeState& time_;
    // Routine states in large fixed blocks: addresses never move (promises point at them) and the
    // resume loop walks mostly contiguous memory.
    class Slots {
    public:
        static constexpr std::size_t kBlock = 512;
        std::size_t size() const { return size_; }
        RoutineState& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
        const RoutineState& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        RoutineState& emplace_back() {
            if (size_ % kBlock == 0) blocks_.push_back(std::make_unique<RoutineState[]>(kBlock));
            return (*this)[size_++];
        }

    private:
        std::vector<std::unique_ptr<RoutineState[]>> blocks_;
        std::size_t size_ = 0;
    };
    Slots slots_;
    std::vector<std::uint32_t> free_;
    // The start order of live routines with each one's leaf beside it, so that the routine phase
    // reads one dense list and the suspended frames, and nothing of a routine that still waits. A
    // freed routine leaves its entry with a null leaf until the next compaction.
    struct Entry {
        Routine::Handle leaf;
        RoutineState* state;
    };
    std::vector<Entry> order_;
    bool stale_ = false;                // order_ holds freed entries
    RoutineState* current_ = nullptr;   // the routine the routine phase is resuming
    std::vector<RoutineHandle> ended_;  // freed at the end of the routine phase

    struct DelayedCall {
        Handle owner;
        std::function<void()> call;
        double due;
        std::int64_t frame;
        bool realTime;
    };
    std::vector<DelayedCall> invokes_;
};

}  // namespace engine
