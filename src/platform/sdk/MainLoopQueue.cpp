// MainLoopQueue: due items run in post order; items posted during a drain wait for the next frame.
#include "platform/sdk/MainLoopQueue.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace engine {

// Holds delayed work for the main loop and runs it from Drain, once its clock has reached the due
// time and a later frame has begun. Work from other threads waits in a separate list under a
// mutex; the main list has no lock and belongs to the main thread. Negative delays count as zero.
void MainLoopQueue::Post(std::function<void()> work, SdkDelay delay) {
    if (immediate_ && delay.seconds <= 0) {
        RunGuarded(work);
        return;
    }
    const TimeState& t = engine_.time();
    Item item;
    item.work = std::move(work);
    item.clock = delay.clock;
    item.due = (delay.clock == SdkClock::Real ? t.realtime : t.time) + std::max(0.0, delay.seconds);
    item.frame = t.frameCount;
    items_.push_back(std::move(item));
}

void MainLoopQueue::PostFromAnyThread(std::function<void()> work) {
    std::lock_guard lock(foreignMutex_);
    foreign_.push_back(std::move(work));
}

void MainLoopQueue::RunOrPost(std::function<void()> work) {
    if (draining_)
        RunGuarded(work);
    else
        Post(std::move(work));
}

// Work posted in frame 10 with no delay waits for frame 11. The tiny margin keeps rounding in the
// summed times from costing an extra frame.
bool MainLoopQueue::Due(const Item& item) const {
    const TimeState& t = engine_.time();
    if (item.frame >= t.frameCount) return false;  // never in the frame that posted it
    // Game time in the SDK phase is the previous frame's; real time is already this frame's.
    const double now = item.clock == SdkClock::Real ? t.realtime : t.time;
    return now + 1e-9 >= item.due;
}

void MainLoopQueue::RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("sdk: a main-loop handler threw: ") + e.what());
    }
}

void MainLoopQueue::Drain() {
    std::vector<std::function<void()>> foreign;
    {
        // The lock covers just the swap, so the work can call PostFromAnyThread without deadlock.
        std::lock_guard lock(foreignMutex_);
        foreign.swap(foreign_);
    }
    draining_ = true;
    for (auto& work : foreign) RunGuarded(work);
    std::vector<Item> current;
    // Handlers may post while this loop runs; their items land in the emptied list, not in the one
    // being walked.
    current.swap(items_);
    std::vector<Item> kept;
    for (auto& item : current) {
        if (Due(item))
            RunGuarded(item.work);
        else
            kept.push_back(std::move(item));
    }
    // Older waiting items go first, which keeps post order across frames.
    kept.insert(kept.end(), std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
    items_.swap(kept);
    draining_ = false;
}

std::size_t MainLoopQueue::pendingCount() const {
    std::lock_guard lock(foreignMutex_);
    return items_.size() + foreign_.size();
}

}  // namespace engine
