// Whole-file reads and crash-safe whole-file writes for saves, preferences and tool output.
#pragma once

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

}  // namespace engine
