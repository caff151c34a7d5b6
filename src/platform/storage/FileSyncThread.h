// FileSyncThread: one background thread that writes whole files crash-safely, so that a frame which
// saves never waits on the disk (a replacing rename alone can wait for the file system's journal).
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/WriteFailures.h"

namespace engine {

class FileSyncThread {
public:
    FileSyncThread() = default;
    FileSyncThread(const FileSyncThread&) = delete;
    FileSyncThread& operator=(const FileSyncThread&) = delete;
    /// Finishes every queued write, then stops the thread and logs what failed.
    ~FileSyncThread();

    /// Queues a replace of the file with `contents`, made on the thread in WriteFileAtomic's order (temp
    /// file, its sync, the rename, the folder's sync): a crash or power loss leaves the old or the new
    /// file. A queued write of the same path that has not begun is superseded, so the newest contents
    /// win and are written once. Logs earlier failures first.
    void Write(std::filesystem::path path, std::string contents);
    /// Waits until every queued write is on the disk, then logs what failed.
    void Flush();
    /// Logs the failures met since the last report (main thread only: the log is not shared). Takes no
    /// lock when there are none, so it may run every frame. A path's first failure is logged as an
    /// error; later ones are only counted until a write of it succeeds again, which is logged too.
    void ReportFailures();
    /// Every write that ended so far (Flush first to include the queued ones).
    WriteFailures Failures();

private:
    struct Job {
        std::filesystem::path path;
        std::string contents;
    };
    struct Report {
        bool failed;  // else only a warning: the file is in place (its folder not synced, or written again)
        std::string text;
    };
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<Report> reports_;
    std::set<std::filesystem::path> failing_;  // paths whose latest write failed
    WriteFailures failures_;
    std::atomic<bool> hasReports_{false};
    std::thread thread_;
};

}  // namespace engine
