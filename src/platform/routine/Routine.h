// Timed routines on C++20 coroutines: Routine is the coroutine type; the waits name their clock.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "platform/routine/RoutineFramePool.h"
#include "platform/scene/Handle.h"
#include "platform/time/Time.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

/// Identifies a started routine; a finished or unknown handle is harmless to stop.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// HeldGameSeconds: a game-second wait its frame stamp keeps from ending in the frame it began.
enum class WaitKind : std::uint32_t {
    None,
    GameSeconds,
    HeldGameSeconds,
    RealSeconds,
    NextFrame,
    Until,
    FixedStep
};

struct WaitSeconds;
struct WaitRealSeconds;
struct NextFrame;
struct WaitFixedStep;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        static constexpr double kNever = std::numeric_limits<double>::infinity();

        // The wait this routine is suspended on, read by the scheduler while it is the innermost
        // routine of its started one (the leaf). Kept in the frame, which every resume writes
        // anyway, so that waiting again touches nothing else. `until` is all the routine phase
        // reads of a game-second wait: the game time it ends at. Every other wait keeps it at
        // kNever and is told apart by `wait`.
        double until = kNever;
        WaitKind wait = WaitKind::None;
        double heldUntil = 0;    // a real-time wait's end, or a held game-second wait's
        std::int64_t frame = 0;  // a frame-phase wait never ends in this frame (see ResumeWhere)
        const std::function<bool()>* predicate = nullptr;
        const TimeState* time = nullptr;  // the scheduler's clocks
        RoutineState* state = nullptr;
        Handle continuation;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // The plain waits are recorded here, in the routine's own body, and then it simply
        // suspends: the resume path writes the promise at fixed offsets. Anything else awaited
        // (a condition wait, another routine) passes through.
        std::suspend_always await_transform(WaitSeconds w) noexcept;
        std::suspend_always await_transform(WaitRealSeconds w) noexcept;
        std::suspend_always await_transform(NextFrame) noexcept;
        std::suspend_always await_transform(WaitFixedStep) noexcept;
        template <class Awaitable>
        Awaitable&& await_transform(Awaitable&& awaitable) noexcept {
            return static_cast<Awaitable&&>(awaitable);
        }

        // Frames come from size-class free lists, so starting a routine in steady play allocates
        // nothing once a frame of its size has been freed before.
        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeRoutineFrame(frame, size);
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it inside the caller until it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

/// What the scheduler knows of one started routine (shared by the routines it awaits). Its innermost
/// routine (the leaf: the one suspended, whose promise holds the wait) is kept in the scheduler's
/// start-order list, which the routine phase walks, at `orderPos`.
struct RoutineState {
    bool stopRequested = false;  // ended or stopped; freed once it is suspended
    bool running = false;        // resumed outside the routine phase's loop
    bool inUse = false;
    std::uint32_t generation = 1;
    std::uint32_t index = 0;
    std::uint32_t orderPos = 0;
    Routine::Handle top;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Handle ownerHandle;
};

/// Waits game (scaled) seconds; 0 means the next frame.
struct WaitSeconds {
    double seconds = 0;
};

/// Waits real seconds, whatever the time scale.
struct WaitRealSeconds {
    double seconds = 0;
};

struct NextFrame {};

/// First tests the predicate in the routine phase of the next frame, then once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Routine::promise_type& p = h.promise();
        p.until = p.kNever;
        p.wait = WaitKind::Until;
        p.predicate = &predicate;
    }
    void await_resume() const noexcept {}
};

/// Resumes after the next physics step.
struct WaitFixedStep {};

inline std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) noexcept {
    until = time->time + w.seconds;
    wait = WaitKind::GameSeconds;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) noexcept {
    until = kNever;
    wait = WaitKind::RealSeconds;
    heldUntil = time->realtime + w.seconds;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
    until = kNever;
    wait = WaitKind::NextFrame;
    return {};
}
inline std::suspend_always Routine::promise_type::await_transform(WaitFixedStep) noexcept {
    until = kNever;
    wait = WaitKind::FixedStep;
    return {};
}

}  // namespace engine
