// RoutineScheduler: routine slots, per-frame resumption and delayed calls.
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace engine {

// ---- coroutine plumbing

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !(p.state && p.state->stopRequested)) return p.continuation;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
    if (state) state->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.state = parent.promise().state;
    child.time = parent.promise().time;
    child.continuation = parent;
    return handle_;
}

void detail::SuspendOutsideRoutine() {
    Log::Error("a routine waited without having been started with StartRoutine");
}

// ---- scheduler

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine) return {};
    if (!owner.IsAlive() || !owner.object().activeInHierarchy()) {
        Log::Warning("routine not started: '" + owner.object().name() + "' is inactive");
        return {};
    }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    RoutineState& s = slots_[index];
    const std::uint32_t generation = s.generation;
    s.index = index;
    s.owner = &owner;
    s.ownerHandle = owner.handle();
    s.top = routine.Release();
    s.leaf = s.top;
    s.top.promise().state = &s;
    s.top.promise().time = &time_;
    s.inUse = true;
    s.stopRequested = false;
    s.wait = WaitKind::None;
    ++owner.routineCount_;
    order_.push_back(&s);
    Resume(s);
    return {index, generation};
}

inline void RoutineScheduler::Resume(RoutineState& s) {
    // The routine either suspends again (setting leaf and its new wait), finishes (leaf stays null)
    // or is stopped from inside (stopRequested).
    const Routine::Handle leaf = s.leaf;
    s.leaf = {};
    leaf.resume();
    if (!s.leaf || s.stopRequested) Release(s.index);
}

void RoutineScheduler::Finish(std::uint32_t index) {
    RoutineState& s = slots_[index];
    if (!s.inUse) return;
    if (!s.leaf) {
        // Stopped while it runs (from inside itself or a routine it started): its frame is
        // destroyed once it has suspended.
        s.stopRequested = true;
        return;
    }
    Release(index);
}

[[gnu::noinline]] void RoutineScheduler::Release(std::uint32_t index) {
    RoutineState& s = slots_[index];
    if (!s.inUse) return;
    Routine::Handle top = s.top;
    stale_ = true;
    s.wait = WaitKind::None;
    s.top = {};
    s.leaf = {};
    s.inUse = false;
    s.predicate = nullptr;
    if (++s.generation == 0) s.generation = 1;
    if (HandleTable::IsAlive(s.ownerHandle) && s.owner->routineCount_ > 0) --s.owner->routineCount_;
    s.owner = nullptr;
    free_.push_back(index);
    if (top) top.destroy();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle || handle.index >= slots_.size()) return;
    RoutineState& s = slots_[handle.index];
    if (!s.inUse || s.generation != handle.generation) return;
    Finish(handle.index);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (RoutineState* s : order_)
        if (s->inUse && s->owner == &owner) Finish(s->index);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= slots_.size()) return false;
    const RoutineState& s = slots_[handle.index];
    return s.inUse && s.generation == handle.generation && !s.stopRequested;
}

template <bool FixedStep>
void RoutineScheduler::ResumeWhere() {
    // Owners stop their routines when they are switched off or destroyed, and a finished or stopped
    // routine's wait reads None, so the loop only tests the waits. Time stands still in this phase.
    const std::int64_t frame = time_.frameCount;
    const double now = time_.time;
    const double real = time_.realtime;
    const std::size_t count = order_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *order_[i];
        const WaitKind wait = s.wait;
        if constexpr (FixedStep) {
            if (wait != WaitKind::FixedStep) continue;
        } else {
            // Every frame-phase wait lasts at least one frame.
            if (s.frame >= frame) continue;
            if (wait == WaitKind::GameSeconds) {
                if (now < s.until) continue;
            } else if (wait == WaitKind::RealSeconds) {
                if (real < s.until) continue;
            } else if (wait == WaitKind::Until) {
                if (!s.predicate || !(*s.predicate)()) continue;
            } else if (wait != WaitKind::NextFrame) {
                continue;
            }
        }
        Resume(s);
    }
    if (stale_) {
        stale_ = false;
        // Keep start order; a slot freed and reused meanwhile appears once, at its newest place.
        // Compacted in place with a kept scratch: routines finish on most frames of steady play.
        seen_.assign(slots_.size(), false);
        for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
            RoutineState* s = *it;
            if (s->inUse && !seen_[s->index])
                seen_[s->index] = true;
            else
                *it = nullptr;
        }
        std::erase(order_, nullptr);
    }
}

void RoutineScheduler::ResumeDue() {
    ResumeWhere<false>();
}
void RoutineScheduler::ResumeFixedStep() {
    ResumeWhere<true>();
}

std::size_t RoutineScheduler::ActiveCount() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < slots_.size(); ++i) n += slots_[i].inUse ? 1 : 0;
    return n;
}

void RoutineScheduler::Clear() {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].inUse) Release(i);
    }
    order_.clear();
    invokes_.clear();
}

// ---- delayed calls

void RoutineScheduler::Invoke(Component& owner, std::function<void()> call, double seconds, bool realTime) {
    const double now = realTime ? time_.realtime : time_.time;
    invokes_.push_back({owner.handle(), std::move(call), now + seconds, time_.frameCount, realTime});
}

void RoutineScheduler::CancelInvoke(const Component& owner) {
    const Handle h = owner.handle();
    std::erase_if(invokes_, [h](const DelayedCall& d) { return d.owner == h; });
}

void RoutineScheduler::RunDueInvokes() {
    std::erase_if(invokes_, [](const DelayedCall& d) { return !HandleTable::IsAlive(d.owner); });
    std::vector<DelayedCall> due;
    std::erase_if(invokes_, [&](DelayedCall& d) {
        const double now = d.realTime ? time_.realtime : time_.time;
        if (time_.frameCount <= d.frame || now < d.due) return false;
        due.push_back(std::move(d));
        return true;
    });
    for (DelayedCall& d : due)
        if (HandleTable::IsAlive(d.owner)) d.call();
}

}  // namespace engine
