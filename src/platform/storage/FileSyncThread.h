// FileSyncThread: one background thread that waits out the disk's flush of files already written, so
// that a frame which replaces a file never stalls on it.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class FileSyncThread {
public:
    FileSyncThread() = default;
    FileSyncThread(const FileSyncThread&) = delete;
    FileSyncThread& operator=(const FileSyncThread&) = delete;
    /// Finishes every queued sync, then stops the thread and logs what failed.
    ~FileSyncThread();

    /// Replaces the file at once (ReplaceFileUnsynced: a crash of the process cannot lose it) and
    /// queues its sync to the disk; a path queued twice is synced once, with whatever it holds then.
    /// Logs earlier sync failures first. Returns false, logging why, when the file was not replaced.
    bool Write(const std::filesystem::path& path, std::string_view contents);
    /// Waits until every queued file is on the disk, then logs what failed.
    void Flush();
    /// Logs the sync failures met since the last report (main thread only: the log is not shared).
    void ReportFailures();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::set<std::filesystem::path> queued_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> failures_;
    std::thread thread_;
};

}  // namespace engine
