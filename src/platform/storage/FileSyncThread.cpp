// FileSyncThread: the queue of files to sync and the thread that syncs them.
#include "platform/storage/FileSyncThread.h"

#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {

FileSyncThread::~FileSyncThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    ReportFailures();
}

bool FileSyncThread::Write(const std::filesystem::path& path, std::string_view contents) {
    ReportFailures();
    if (!ReplaceFileUnsynced(path, contents)) return false;
    {
        std::lock_guard lock(mutex_);
        queued_.insert(path);
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
    return true;
}

void FileSyncThread::Flush() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return queued_.empty() && !busy_; });
    }
    ReportFailures();
}

void FileSyncThread::ReportFailures() {
    std::vector<std::string> failures;
    {
        std::lock_guard lock(mutex_);
        failures.swap(failures_);
    }
    for (const std::string& failure : failures) Log::Error(failure);
}

void FileSyncThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queued_.empty(); });
        if (queued_.empty()) return;  // stopping, and nothing is left to sync
        const std::filesystem::path path = queued_.extract(queued_.begin()).value();
        busy_ = true;
        lock.unlock();
        std::string error;
        const bool synced = SyncFileToDisk(path, error);
        lock.lock();
        busy_ = false;
        if (!synced) failures_.push_back(std::move(error));
        if (queued_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
