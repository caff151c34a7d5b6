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
    // A routine that ended, or was stopped during the routine phase: freed at the phase's end.
    void Ended(RoutineState& s);
    void ReleaseEnded();
    // The promise of the routine's innermost routine, the one suspended.
    Routine::promise_type& LeafOf(const RoutineState& s) { return *order_[s.orderPos]; }
    void SetLeaf(const RoutineState& s, Routine::Handle leaf) { order_[s.orderPos] = &leaf.promise(); }
    friend struct Routine::FinalAwaiter;
    friend class Routine;
    template <bool FixedStep>
    void ResumeWhere();
    void Compact();

    const TimeState& time_;
    // Items in fixed blocks: their addresses never move as the list grows, and blocks are kept
    // when it shrinks, so that steady use allocates nothing.
    template <class T, std::size_t kBlock>
    class Blocks {
    public:
        static constexpr std::size_t kBlockSize = kBlock;
        std::size_t size() const { return size_; }
        T& operator[](std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }
        const T& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        T& emplace_back() {
            if (size_ == blocks_.size() * kBlock) blocks_.push_back(std::make_unique<T[]>(kBlock));
            return (*this)[size_++];
        }
        void Truncate(std::size_t size) { size_ = size; }

    private:
        std::vector<std::unique_ptr<T[]>> blocks_;
        std::size_t size_ = 0;
    };
    // Routine states: promises point at them, so they never move.
    Blocks<RoutineState, 512> slots_;
    std::vector<std::uint32_t> free_;
    // The start order of live routines: the promise of each one's leaf, and beside it (apart, so
    // that the routine phase reads only the leaves) its state. In blocks, so that the routine phase
    // keeps its place across resumes that start routines. A freed routine's entry holds freed_,
    // whose wait never ends, until the next compaction: the routine phase needs no test for it.
    Blocks<Routine::promise_type*, 1024> order_;
    Blocks<RoutineState*, 1024> orderStates_;
    Routine::promise_type freed_;
    bool stale_ = false;                // order_ holds freed entries
    bool inRoutinePhase_ = false;       // stops are deferred to the phase's end (see Finish)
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
