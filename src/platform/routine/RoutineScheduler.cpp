// RoutineScheduler: routine slots, per-frame resumption and delayed calls.
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"

namespace engine {

namespace {

// A wait begun before this frame's routine phase (the first, or one after a fixed step) must not
// end in that phase. Waits other than game seconds test the stamp when they are due; a game-second
// wait, which the routine phase tests by its end alone, is held off that test until the stamp is
// past.
void HoldForThisFrame(Routine::promise_type& p, std::int64_t frame) {
    p.frame = frame;
    if (p.wait != WaitKind::GameSeconds) return;
    p.wait = WaitKind::HeldGameSeconds;
    p.heldUntil = p.until;
    p.until = p.kNever;
}

// Whether a wait other than a running game-second one is over. Out of the loop: the routine phase's
// common path is a game-second wait's one compare.
[[gnu::noinline]] bool OtherWaitIsOver(Routine::promise_type& p, std::int64_t frame, double now,
                                       double real) {
    if (p.frame >= frame) return false;
    switch (p.wait) {
        case WaitKind::HeldGameSeconds:
            // Back to the plain game-second test from now on.
            p.wait = WaitKind::GameSeconds;
            p.until = p.heldUntil;
            return !(now < p.until);
        case WaitKind::RealSeconds:
            return !(real < p.heldUntil);
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Until:
            return p.predicate && (*p.predicate)();
        default:  // a fixed-step wait, or none
            return false;
    }
}

}  // namespace

// ---- coroutine plumbing

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    RoutineState* s = p.state;
    if (!s) return std::noop_coroutine();
    if (p.continuation && !s->stopRequested) {
        s->scheduler->SetLeaf(*s, p.continuation);
        return p.continuation;
    }
    // The whole routine is over (finished, or ended by an exception).
    s->scheduler->Ended(*s);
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
    child.state->scheduler->SetLeaf(*child.state, handle_);
    return handle_;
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
    s.scheduler = this;
    s.owner = &owner;
    s.ownerHandle = owner.handle();
    s.top = routine.Release();
    s.top.promise().state = &s;
    s.top.promise().time = &time_;
    s.inUse = true;
    s.stopRequested = false;
    ++owner.routineCount_;
    s.orderPos = static_cast<std::uint32_t>(order_.size());
    order_.emplace_back() = &s.top.promise();
    orderStates_.emplace_back() = &s;
    if (Resume(s)) HoldForThisFrame(LeafOf(s), time_.frameCount);
    return {index, generation};
}

bool RoutineScheduler::Resume(RoutineState& s) {
    // The routine suspends again (its leaf's promise holds the new wait), or it ends or is stopped
    // on the way (stopRequested).
    s.running = true;
    Routine::Handle::from_promise(LeafOf(s)).resume();
    s.running = false;
    if (s.stopRequested) {
        Release(s.index);
        return false;
    }
    return true;
}

void RoutineScheduler::Finish(std::uint32_t index) {
    RoutineState& s = slots_[index];
    if (!s.inUse) return;
    if (s.running) {
        // Stopped while it runs (from inside itself or a routine it started): its frame is
        // destroyed once it has suspended.
        s.stopRequested = true;
        return;
    }
    if (inRoutinePhase_) {
        // The routine phase does not mark the routine it resumes, which may be this one: whatever
        // is stopped there is freed at the end of the phase, and its entry is passed over now.
        Ended(s);
        order_[s.orderPos] = &freed_;
        return;
    }
    Release(index);
}

void RoutineScheduler::Ended(RoutineState& s) {
    // Inside the routine phase the resumed routine is not checked after its resume; it is freed at
    // the end of the phase. Elsewhere the resume's own check frees it, and the entry goes stale.
    s.stopRequested = true;
    ended_.push_back({s.index, s.generation});
}

void RoutineScheduler::ReleaseEnded() {
    for (const RoutineHandle& h : ended_) {
        const RoutineState& s = slots_[h.index];
        if (s.inUse && s.generation == h.generation) Release(h.index);
    }
    ended_.clear();
}

[[gnu::noinline]] void RoutineScheduler::Release(std::uint32_t index) {
    RoutineState& s = slots_[index];
    if (!s.inUse) return;
    Routine::Handle top = s.top;
    stale_ = true;
    s.top = {};
    order_[s.orderPos] = &freed_;
    s.inUse = false;
    s.running = false;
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
    // By position: a routine's destruction may start others and grow the list.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i] != &freed_ && orderStates_[i]->owner == &owner) Finish(orderStates_[i]->index);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle || handle.index >= slots_.size()) return false;
    const RoutineState& s = slots_[handle.index];
    return s.inUse && s.generation == handle.generation && !s.stopRequested;
}

void RoutineScheduler::Compact() {
    // Keeps start order: a live routine has exactly one entry, the one its state points at, and a
    // freed one's entry holds freed_. In place: routines finish on most frames of steady play.
    stale_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i] == &freed_) continue;
        orderStates_[i]->orderPos = static_cast<std::uint32_t>(kept);
        order_[kept] = order_[i];
        orderStates_[kept++] = orderStates_[i];
    }
    order_.Truncate(kept);
    orderStates_.Truncate(kept);
}

template <bool FixedStep>
void RoutineScheduler::ResumeWhere() {
    constexpr std::size_t kOrderBlock = decltype(order_)::kBlockSize;
    // Owners stop their routines when they are switched off or destroyed, and a freed routine's
    // entry never ends its wait, so the loop only tests the waits. Time stands still in this phase.
    //
    // Every frame-phase wait lasts at least one frame. A wait's frame is stamped only where it can
    // begin before this frame's routine phase, or inside it under a slot that is visited again:
    // when the routine starts and after a fixed-step resume. A routine resumed here waits again
    // with an older stamp (or none), which is enough since this phase runs once a frame and, once
    // the order is compacted, reaches each routine once.
    if (stale_) Compact();
    const std::int64_t frame = time_.frameCount;
    const double now = time_.time;
    const double real = time_.realtime;
    const std::size_t count = order_.size();
    if constexpr (!FixedStep) inRoutinePhase_ = true;
    for (std::size_t i = 0; i < count;) {
        // Entries never move, so a block's place is read once, however many routines the resumed
        // ones start: reading it again after every resume costs the loop dearly.
        Routine::promise_type* const* entry = &order_[i];
        const std::size_t blockEnd = std::min(count, i - i % kOrderBlock + kOrderBlock);
        for (; i < blockEnd; ++i, ++entry) {
            // A freed entry's leaf is one that never ends its wait.
            Routine::promise_type& p = **entry;
            if constexpr (FixedStep) {
                if (p.wait != WaitKind::FixedStep) continue;
                RoutineState& s = *orderStates_[i];
                if (Resume(s)) HoldForThisFrame(LeafOf(s), frame);
            } else {
                // A due game-second wait falls through to the resume. A wait of another kind has an
                // end of kNever here.
                if (now < p.until) [[unlikely]] {
                    if (p.wait == WaitKind::GameSeconds || !OtherWaitIsOver(p, frame, now, real)) continue;
                }
                // No check after the resume: a routine that ends or is stopped while it runs reports
                // itself (Ended) and is freed below. Its new wait is never read again this phase.
                Routine::Handle::from_promise(p).resume();
            }
        }
    }
    if constexpr (!FixedStep) {
        inRoutinePhase_ = false;
        ReleaseEnded();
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
    order_.Truncate(0);
    orderStates_.Truncate(0);
    ended_.clear();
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
