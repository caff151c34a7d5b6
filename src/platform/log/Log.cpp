// In-memory log sink with an optional stderr echo.
#include "platform/log/Log.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

// Keeps log lines in one process-wide sink. The level shorthands go through Write, which stores
// the line, counts it and may echo it; the queries read that same sink.
struct Sink {
    std::vector<LogEntry> entries;
    std::array<std::size_t, 3> counts{};
    bool echo = true;
};

// A function-local static is built on first use, so logging during another static's construction
// already finds a sink.
Sink& TheSink() {
    static Sink sink;
    return sink;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    Sink& sink = TheSink();
    sink.entries.push_back({level, std::string(message)});
    // The level's value is the index, so counts needs one slot per LogLevel in declaration order.
    ++sink.counts[static_cast<std::size_t>(level)];
    // A string_view need not end in a null, so the length goes along as the precision.
    if (sink.echo) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(message.size()), message.data());
}

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

const std::vector<LogEntry>& Log::Entries() {
    return TheSink().entries;
}

std::size_t Log::Count(LogLevel level) {
    return TheSink().counts[static_cast<std::size_t>(level)];
}

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const LogEntry& e : TheSink().entries)
        if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
}

void Log::Clear() {
    TheSink().entries.clear();
}

void Log::SetEcho(bool echo) {
    TheSink().echo = echo;
}

}  // namespace engine
