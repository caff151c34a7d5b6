// NotificationThread: raises a simulated service's notifications on a thread of its own, beside the
// main loop, one at a time in the order they were raised.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class NotificationThread {
public:
    NotificationThread() = default;
    /// Drops what has not started and waits for the one running.
    ~NotificationThread();
    NotificationThread(const NotificationThread&) = delete;
    NotificationThread& operator=(const NotificationThread&) = delete;

    /// Hands the notification to the thread (started on first use) and returns at once.
    void Raise(std::function<void()> notification);
    /// Blocks until every notification raised so far has run; returns what they threw, oldest first.
    /// Called on the main thread before the SDK phase drains, so each handler's hand-over to the
    /// main loop runs in the next SDK phase whatever the thread's speed.
    std::vector<std::string> WaitIdle();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> pending_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> thrown_;
    std::thread thread_;
};

}  // namespace engine
