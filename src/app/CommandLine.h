// CommandLine: the executable's options for play, tests and tools.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool bot = false;  // a scripted player shoots the boss
    bool dev = false;  // developer panels and keys
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::string scene = "Menu Scene";
    std::uint64_t seed = 1;
    bool seedGiven = false;
    double dt = 1.0 / 60.0;
    std::optional<double> seconds;
    std::optional<long long> frames;
    int screenWidth = 540;
    int screenHeight = 960;
    std::optional<std::string> inputFile;
    std::optional<std::string> reportFile;
    std::optional<std::string> sdkScript;
    std::optional<std::string> screenshot;  // PNG written at the end, or at screenshotSeconds
    std::optional<double> screenshotSeconds;
};

struct ParseResult {
    Options options;
    std::string error;  // one line; empty on success
    bool help = false;
};

/// Parses argv; unknown options and bad values give an error line (the caller exits with 2).
ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace app
