// RoutineScheduler: owns started routines, resumes them in the frame's routine phase, and runs the
// delayed calls (Invoke) that follow it.
#pragma once

#include <cstdint>
#include <deque>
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
    void Resume(RoutineState& s);
    // Turns the wait just recorded by a suspending routine into its end time and frame.
    void AfterSuspend(RoutineState& s) {
        s.frame = time_.frameCount;
        if (s.wait == WaitKind::GameSeconds)
            s.until += time_.time;
        else if (s.wait == WaitKind::RealSeconds)
            s.until += time_.realtime;
    }
    void Finish(std::uint32_t index);
    void ResumeWhere(bool fixedStep);

    const TimeState& time_;
    std::deque<RoutineState> slots_;  // stable addresses, laid out in runs for the resume loop
    std::vector<std::uint32_t> free_;
    std::vector<RoutineState*> order_;  // start order of live routines
    bool stale_ = false;                // order_ holds finished entries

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
