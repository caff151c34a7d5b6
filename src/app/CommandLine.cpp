// CommandLine: option parsing with one-line errors.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string Usage() {
    return "usage: game [--headless] [--data-dir DIR] [--content DIR] [--scene NAME] [--seed N] [--dt "
           "SECONDS]\n"
           "            [--seconds S | --frames N] [--screen WxH] [--input FILE] [--screenshot "
           "FILE[@SECONDS]]\n"
           "            [--sdk-script FILE] [--report FILE] [--bot]\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--content") {
            if (!value(v) || !std::filesystem::is_directory(v))
                return fail("--content needs an existing folder");
            o.contentDir = v;
        } else if (arg == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            o.scene = v;
        } else if (arg == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed))
                return fail("--seed needs a whole number, got '" + v + "'");
            o.seedGiven = true;
        } else if (arg == "--dt") {
            if (!value(v) || !ParseNumber(v, o.dt) || !std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1)
                return fail("--dt needs seconds in (0, 1], got '" + v + "'");
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0)
                return fail("--seconds needs a non-negative number, got '" + v + "'");
            o.seconds = s;
        } else if (arg == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number, got '" + v + "'");
            o.frames = n;
        } else if (arg == "--screen") {
            const auto x = (value(v) ? v.find('x') : std::string::npos);
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w <= 0 || h <= 0 || w > 16384 || h > 16384)
                return fail("--screen needs WIDTHxHEIGHT, got '" + v + "'");
            o.screenWidth = w;
            o.screenHeight = h;
        } else if (arg == "--input") {
            if (!value(v) || !std::filesystem::is_regular_file(v))
                return fail("--input needs an existing file");
            o.inputFile = v;
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file");
            const auto at = v.rfind('@');
            if (at != std::string::npos) {
                double when = 0;
                if (!ParseNumber(v.substr(at + 1), when) || !std::isfinite(when) || when < 0)
                    return fail("--screenshot needs FILE or FILE@SECONDS, got '" + v + "'");
                o.screenshotSeconds = when;
                v = v.substr(0, at);
                if (v.empty()) return fail("--screenshot needs a file");
            }
            o.screenshot = v;
        } else if (arg == "--sdk-script") {
            if (!value(v) || !std::filesystem::is_regular_file(v))
                return fail("--sdk-script needs an existing file");
            o.sdkScript = v;
        } else if (arg == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file");
            o.reportFile = v;
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
    return result;
}

}  // namespace app
