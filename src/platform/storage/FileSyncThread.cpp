// FileSyncThread: the queue of whole-file writes and the thread that makes them.
#include "platform/storage/FileSyncThread.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {

// Hands whole-file writes from the calling thread to one worker, which makes them in queue order.
// The queue, the flags, the failure counts and the reports are shared under one mutex, which the
// worker releases while it touches the disk. It never logs: it leaves reports that the calling
// side picks up in Write, Flush, ReportFailures or this destructor. Stopping lets the worker drain
// the queue first, so the join comes before the last report.
FileSyncThread::~FileSyncThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    ReportFailures();
}

void FileSyncThread::Write(std::filesystem::path path, std::string contents) {
    ReportFailures();
    {
        std::lock_guard lock(mutex_);
        auto queued =
            std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        if (queued != queue_.end())
            queued->contents = std::move(contents);
        else
            queue_.push_back({std::move(path), std::move(contents)});
        // Started by the first write, so an object that never writes has no thread.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

void FileSyncThread::Flush() {
    {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the job taken last may still be on its way to the disk,
        // which busy_ shows.
        idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }
    ReportFailures();
}

void FileSyncThread::ReportFailures() {
    if (!hasReports_.load(std::memory_order_acquire)) return;
    std::vector<Report> reports;
    {
        std::lock_guard lock(mutex_);
        // Takes the reports out under the lock and logs them after it, so slow logging does not
        // hold up the worker.
        reports.swap(reports_);
        hasReports_.store(false, std::memory_order_relaxed);
    }
    for (const Report& r : reports) {
        if (r.failed)
            Log::Error(r.text);
        else
            Log::Warning(r.text);
    }
}

WriteFailures FileSyncThread::Failures() {
    std::lock_guard lock(mutex_);
    return failures_;
}

void FileSyncThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing is left to write
        const Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock that removes the job, so Flush cannot see an empty queue and an
        // idle worker in between.
        busy_ = true;
        lock.unlock();
        std::string error, warning;
        const bool written = WriteFileAtomic(job.path, job.contents, error, warning);
        lock.lock();
        busy_ = false;
        failures_.lastFailed = !written;
        if (!written) {
            // A file that keeps failing (a full disk) would fill the log at every save: say it once.
            if (failures_.failed++ == 0) failures_.firstError = error;
            // insert succeeds only for a path not yet marked as failing; a later success erases
            // it, so the next failure is logged again.
            if (failing_.insert(job.path).second)
                reports_.push_back(
                    {true, error + " (further failures of this file are counted, not logged)"});
        } else if (failing_.erase(job.path) > 0) {
            reports_.push_back({false, "wrote '" + job.path.string() + "' again after failed writes"});
        }
        if (!warning.empty()) reports_.push_back({false, std::move(warning)});
        if (!reports_.empty()) hasReports_.store(true, std::memory_order_release);
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace engine
