// POSIX implementation of the whole-file helpers: atomic replace through a temp file and rename.
#include "platform/storage/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr int kTempNameAttempts = 16;

std::string Reason(int err) {
    return std::strerror(err);
}

std::string Failure(const std::filesystem::path& path, std::string_view what, int err) {
    return "cannot write '" + path.string() + "': " + std::string(what) + ": " + Reason(err);
}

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
    name += path.filename().string();
    name += ".tmp-";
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
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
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
    if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

    const char* step = nullptr;
    if (!WriteAll(fd, contents))
        step = "write failed";
    else if (::fsync(fd) != 0)
        step = "sync failed";
    int err = errno;
    // close can report a deferred write error, so its result counts too.
    if (::close(fd) != 0 && step == nullptr) {
        step = "close failed";
        err = errno;
    }
    if (step == nullptr && ::rename(temp.c_str(), path.c_str()) != 0) {
        step = "rename failed";
        err = errno;
    }
    if (step != nullptr) {
        ::unlink(temp.c_str());
        error = Failure(path, step, err);
        return false;
    }
    warning = SyncFolder(path);
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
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
    return std::filesystem::is_regular_file(path, ec);
}

bool MoveAside(const std::filesystem::path& path, std::string_view suffix) {
    if (suffix.empty()) {
        Log::Error("cannot move '" + path.string() + "' aside: empty suffix");
        return false;
    }
    std::string target = path.string() + std::string(suffix);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        int err = errno;
        Log::Error("cannot move '" + path.string() + "' to '" + target + "': " + Reason(err));
        return false;
    }
    return true;
}

}  // namespace engine
