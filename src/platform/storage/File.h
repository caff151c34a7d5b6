// Whole-file reads and crash-safe whole-file writes for saves, preferences and tool output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Replaces the file's contents all at once: a crash leaves either the old or the new file, never a mix.
/// Writes a uniquely named temp file in the same folder, syncs it, renames it over the target and
/// syncs the folder. On failure logs an error naming the path and the reason, removes the temp file,
/// leaves any old file untouched and returns false.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);

/// WriteFileAtomic that logs nothing, so that any thread may call it (the log is the main thread's): on
/// failure `error` says why; `warning` is set when the new file is in place but its folder could not
/// be synced.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents, std::string& error,
                     std::string& warning);

/// The whole file as bytes; nullopt when it is missing, not a regular file or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// True when the path names a regular file (symbolic links followed).
bool FileExists(const std::filesystem::path& path);

/// Renames the file to path + suffix, replacing an older copy there; logs an error and returns false
/// on failure (including a missing file or an empty suffix).
bool MoveAside(const std::filesystem::path& path, std::string_view suffix);

/// Keeps a copy of the file beside it, named path + suffix + "-" + the UTC time as YYYYMMDD-HHMMSS
/// (then "-2", "-3", ... when that name is taken), so that no older copy is ever replaced; then
/// removes the oldest of those copies beyond the newest `keep`. The file itself stays. Returns the
/// copy's path; logs an error and returns nullopt when none could be made.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& path, std::string_view suffix,
                                              std::int64_t utcMillis, int keep);

/// Removes the temp files that WriteFileAtomic left for this path in a process that no longer runs
/// (killed mid-write). Returns how many it removed.
int RemoveStaleTemps(const std::filesystem::path& path);

/// Proves the file can be replaced the way WriteFileAtomic replaces it, without changing what it
/// holds: an existing file is rewritten with its own bytes (and mode); a missing one is written with
/// `standIn` and removed again. A folder or other non-file in its place, or a file that cannot be
/// read, fails. On failure `error` says why.
bool ProbeReplace(const std::filesystem::path& path, std::string_view standIn, std::string& error);

}  // namespace engine
