// Engine log: information, warning and error lines to stderr and to an in-memory sink tests can read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Every line written since the last Clear, oldest first.
    static const std::vector<LogEntry>& Entries();
    /// Number of lines of a level written since the process started (Clear does not reset it).
    static std::size_t Count(LogLevel level);
    /// True when a line of the level since the last Clear contains the text.
    static bool Contains(LogLevel level, std::string_view text);
    static void Clear();
    /// Echo to stderr (on by default; tests may quiet it).
    static void SetEcho(bool echo);
};

}  // namespace engine
