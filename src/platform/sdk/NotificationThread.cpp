// NotificationThread: a single worker with a mutex-guarded queue; the main thread only waits on it.
#include "platform/sdk/NotificationThread.h"

#include <exception>

namespace engine {

// Runs notifications one by one on a worker that Raise starts on first use. The mutex guards the
// queue and flags but is released while a notification runs, so a handler can raise another.
// WaitIdle blocks until nothing is queued or running, then takes the collected errors. Destruction
// discards queued work and joins the worker.
NotificationThread::~NotificationThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        pending_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void NotificationThread::Raise(std::function<void()> notification) {
    if (!notification) return;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        pending_.push_back(std::move(notification));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::vector<std::string> NotificationThread::WaitIdle() {
    std::unique_lock lock(mutex_);
    // The busy flag matters because a running notification has already left the queue. Calling
    // this from a notification would wait for itself.
    idle_.wait(lock, [this] { return pending_.empty() && !busy_; });
    std::vector<std::string> thrown;
    thrown.swap(thrown_);
    return thrown;
}

void NotificationThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        // Checked before the queue, so stopping wins over remaining work.
        if (stop_) break;
        std::function<void()> notification = std::move(pending_.front());
        pending_.pop_front();
        busy_ = true;
        lock.unlock();
        std::string error;
        try {
            notification();
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown exception";
        }
        notification = nullptr;  // its captures go before the main thread hears it is done
        lock.lock();
        busy_ = false;
        if (!error.empty()) thrown_.push_back(std::move(error));
        if (pending_.empty()) idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace engine
