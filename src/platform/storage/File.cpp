// POSIX implementation of the whole-file helpers: atomic replace through a temp file and rename.
#include "platform/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

// Replaces whole files through a temp file in the same folder: write, sync, rename, then sync the
// folder, in that order. The name pattern .NAME.tmp-PID-N is built when a temp file is made and
// taken apart when leftovers are cleaned up, so both ends must change together. Stamped copies
// work alike: their names carry a time and a number, and the parsed, sorted folder listing decides
// the next number and which copies go. Failures come back as false, nullopt or a text built from
// errno, so errno is saved before another call can change it.
constexpr int kTempNameAttempts = 16;
constexpr int kSameSecondCopies = 1000;
constexpr const char* kTempTag = ".tmp-";

std::string Reason(int err) {
    return std::strerror(err);
}

std::string Failure(const std::filesystem::path& path, std::string_view what, int err) {
    return "cannot write '" + path.string() + "': " + std::string(what) + ": " + Reason(err);
}

// A bare file name has an empty parent path, which cannot be opened as a folder; "." stands in for
// it.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Unique among this process's writers (the counter) and other processes (the pid); a leftover from
// a crashed process that had the same pid is skipped by the O_EXCL retry.
std::filesystem::path TempNameFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    // Appended piece by piece: g++ 12 warns falsely on "." + string.
    std::string name(1, '.');
    // For "save.json" in process 4242 the first name is ".save.json.tmp-4242-0". RemoveStaleTemps
    // relies on this exact layout.
    name += path.filename().string();
    name += kTempTag;
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter.fetch_add(1));
    return FolderOf(path) / name;
}

// Opens a fresh temp file, retrying only when the name is taken.
int CreateTemp(const std::filesystem::path& path, std::filesystem::path& temp) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp = TempNameFor(path);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // O_EXCL makes open fail with EEXIST instead of reusing a file. Any other error, such as a
        // missing folder, would only repeat, so it goes straight back with errno set for the
        // caller.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        // write may take fewer bytes than asked. With 10 bytes of which 6 were taken, the next
        // round starts at byte 6 and asks for 4. Empty contents skip the loop and count as
        // written.
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that makes no progress would loop forever; treat it as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk. Returns why it is not.
std::string SyncFolder(const std::filesystem::path& path) {
    int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::fsync(fd) == 0) {
        ::close(fd);
        return {};
    }
    // Saved first, because close may overwrite the errno of the failed open or fsync.
    int err = errno;
    if (fd >= 0) ::close(fd);
    return "wrote '" + path.string() + "' but could not sync its folder: " + Reason(err);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents) {
    std::string error, warning;
    const bool ok = WriteFileAtomic(path, contents, error, warning);
    if (!ok) Log::Error(error);
    if (!warning.empty()) Log::Warning(warning);
    return ok;
}

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string& error,
                     std::string& warning) {
    // Callers test `warning` for being empty, so text from an earlier call must not survive in it.
    error.clear();
    warning.clear();
    std::filesystem::path temp;
    int fd = CreateTemp(path, temp);
    if (fd < 0) {
        error = Failure(path, "cannot create a temp file in '" + FolderOf(path).string() + "'", errno);
        return false;
    }

    // Keep the permissions of the file being replaced (a private file stays private).
    struct stat old {};
    // Without this the new file would get 0666 less the umask. A missing target, or one that is
    // not a regular file, leaves that default mode in place.
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    // Names the first step that failed; null means all went well so far. Later steps keep the
    // first failure, so the error text reports the cause and not a consequence.
    const char* step = nullptr;
    if (!WriteAll(fd, contents))
        step = "write failed";
    else if (::fsync(fd) != 0)
        step = "sync failed";
    // Means something only when `step` is set; it is read here because close may change errno.
    int err = errno;
    // close can report a deferred write error, so its result counts too.
    if (::close(fd) != 0 && step == nullptr) {
        step = "close failed";
        err = errno;
    }
    // Reached only with contents that are written, synced and closed. Renaming before the sync
    // could put the new name in place ahead of its data. The temp file shares the target's folder,
    // so the rename stays within one directory.
    if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename failed";
        err = errno;
    }
    if (step != nullptr) {
        ::unlink(temp.c_str());
        error = Failure(path, step, err);
        return false;
    }
    // The new file is already in place, so a failed folder sync is a warning and the result is
    // still true.
    warning = SyncFolder(path);
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Checks the opened descriptor, not the path again, so the file examined is the one that gets
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    // The size is only a hint that saves reallocations. The loop below reads until end of file, so
    // a file that grows or shrinks meanwhile does not break it.
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return std::filesystem::is_regular_file(path, ec);
}

bool MoveAside(const std::filesystem::path& path, std::string_view suffix) {
    // With an empty suffix the target would be the file itself, and rename would report success
    // without moving anything.
    if (suffix.empty()) {
        Log::Error("cannot move '" + path.string() + "' aside: empty suffix");
        return false;
    }
    std::string target = path.string() + std::string(suffix);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        // Building the message can allocate and change errno, so it is kept first.
        int err = errno;
        Log::Error("cannot move '" + path.string() + "' to '" + target + "': " + Reason(err));
        return false;
    }
    return true;
}

namespace {

std::string UtcStamp(std::int64_t utcMillis) {
    // Whole seconds only: two copies within the same second get the same stamp, and KeepCopy tells
    // them apart by number.
    const std::time_t seconds = static_cast<std::time_t>(utcMillis / 1000);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "YYYYMMDD-HHMMSS" or "YYYYMMDD-HHMMSS-N" as (stamp, N); nullopt for any other name.
std::optional<std::pair<std::string, long>> ParseCopyTail(std::string_view tail) {
    // Eight date digits, a dash and six time digits: 8 + 1 + 6.
    constexpr std::size_t kStamp = 15;
    if (tail.size() < kStamp || !AllDigits(tail.substr(0, 8)) || tail[8] != '-' ||
        !AllDigits(tail.substr(9, 6)))
        return std::nullopt;
    // The first copy of a second carries no number and counts as 1, so it sorts before "-2".
    if (tail.size() == kStamp) return std::pair{std::string(tail), 1L};
    // "20240102-030405-2" gives ("20240102-030405", 2). At most nine digits are accepted, which
    // keeps std::stol within range even for a 32-bit long.
    std::string_view n = tail.substr(kStamp + 1);
    if (tail[kStamp] != '-' || !AllDigits(n) || n.size() > 9) return std::nullopt;
    return std::pair{std::string(tail.substr(0, kStamp)), std::stol(std::string(n))};
}

using CopyKey = std::pair<std::string, long>;

// The stamped copies of one file, oldest first; names that are not stamped copies are left out.
std::vector<std::pair<CopyKey, std::filesystem::path>> StampedCopies(const std::filesystem::path& folder,
                                                                     const std::string& prefix) {
    std::vector<std::pair<CopyKey, std::filesystem::path>> copies;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (auto key = ParseCopyTail(std::string_view(name).substr(prefix.size())))
            copies.emplace_back(std::move(*key), it->path());
    }
    // Stamps have a fixed width, so text order is time order. N compares as a number, which puts
    // "-10" after "-9".
    std::sort(copies.begin(), copies.end());
    return copies;
}

}  // namespace

std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& path, std::string_view suffix,
                                              std::int64_t utcMillis, int keep) {
    const std::filesystem::path folder = FolderOf(path);
    std::string prefix = path.filename().string();
    prefix += suffix;
    prefix += '-';
    const std::string stamp = UtcStamp(utcMillis);
    // After the newest copy of this second, never in a gap that pruning left: that would sort first.
    long n = 1;
    for (const auto& [key, copyPath] : StampedCopies(folder, prefix))
        if (key.first == stamp) n = std::max(n, key.second + 1);
    // Bounds the retries at 1000 names, counted from the first candidate.
    for (const long last = n + kSameSecondCopies; n < last; ++n) {
        std::string name = prefix + stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        const std::filesystem::path copy = folder / name;
        // A byte copy, not a hard link: a file edited in place would change its copy too.
        std::error_code ec;
        // copy_options::none refuses an existing target, so a name taken since the listing gives
        // file_exists and the loop tries the next number.
        if (std::filesystem::copy_file(path, copy, std::filesystem::copy_options::none, ec)) {
            const auto copies = StampedCopies(folder, prefix);
            // Oldest come first, so with 5 copies and keep 3 the indexes 0 and 1 are removed. A
            // negative keep counts as 0. A copy that cannot be removed does not turn the result
            // into a failure.
            for (std::size_t i = 0; i + std::size_t(std::max(keep, 0)) < copies.size(); ++i) {
                std::error_code ignored;
                std::filesystem::remove(copies[i].second, ignored);
            }
            return copy;
        }
        if (ec == std::errc::file_exists) continue;
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);  // a part copy on a full disk
        Log::Error(std::string("cannot keep a copy of '") + path.string() + "' as '" + copy.string() +
                   "': " + ec.message());
        return std::nullopt;
    }
    Log::Error(std::string("cannot keep a copy of '") + path.string() + "': every name for " + stamp +
               " is taken");
    return std::nullopt;
}

int RemoveStaleTemps(const std::filesystem::path& path) {
    std::string prefix(1, '.');
    prefix += path.filename().string();
    prefix += kTempTag;
    // Names are gathered first and removed after the walk, so the folder is not changed by this
    // function while it is being iterated.
    std::vector<std::filesystem::path> stale;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(FolderOf(path), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        // ".NAME.tmp-PID-N": the pid says whose write it was.
        const std::string_view tail = std::string_view(name).substr(prefix.size());
        const std::size_t dash = tail.find('-');
        // The dash limit allows a pid of one to nine digits, which std::stol can hold. A name with
        // anything but digits around the dash is left alone.
        if (dash == std::string_view::npos || dash > 9 || !AllDigits(tail.substr(0, dash)) ||
            !AllDigits(tail.substr(dash + 1)))
            continue;
        const long pid = std::stol(std::string(tail.substr(0, dash)));
        // This process may be writing the same path on another thread right now. Zero is skipped
        // because kill would take it as the caller's process group.
        if (pid <= 0 || pid == ::getpid()) continue;
        // Signal 0 delivers nothing and only checks that the process exists. Only ESRCH proves it
        // gone; EPERM means it runs under another user. A reused pid therefore keeps its file.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // that writer may still run
        stale.push_back(it->path());
    }
    int removed = 0;
    for (const std::filesystem::path& p : stale) {
        std::error_code ignored;
        if (std::filesystem::remove(p, ignored)) ++removed;
    }
    return removed;
}

bool ProbeReplace(const std::filesystem::path& path, std::string_view standIn, std::string& error) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    std::string warning;
    // Tested before `ec`, since a missing path can set that as well and is not a failure here.
    if (status.type() == std::filesystem::file_type::not_found) {
        if (!WriteFileAtomic(path, standIn, error, warning)) return false;
        std::filesystem::remove(path, ec);
        return true;
    }
    if (ec) {
        error = std::string("cannot look at '") + path.string() + "': " + ec.message();
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = std::string("'") + path.string() + "' is a folder";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = std::string("'") + path.string() + "' is not a regular file";
        return false;
    }
    const std::optional<std::string> contents = ReadFile(path);
    if (!contents) {
        error = std::string("cannot read '") + path.string() + "'";
        return false;
    }
    // The warning is dropped: a folder that cannot be synced does not fail the probe.
    return WriteFileAtomic(path, *contents, error, warning);
}

}  // namespace engine
