// CommandLine: option parsing with one-line errors.
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace app {
namespace {

// Longer runs than this are a typo, and a headless one would never end.
constexpr double kMaxRunSeconds = 365.0 * 24 * 60 * 60;

// A data folder needs a name of its own: the save file is named after it and lands beside it, so
// "/" or ".." would put the game's files straight into a folder that is not the game's.
bool HasOwnName(const std::string& folder) {
    // Trailing slashes go first because the path library gives "saves/" an empty filename:
    // "saves/" and "saves//" both become "saves". The loop stops at one character, so "/" stays
    // "/" and is refused below.
    std::string stripped = folder;
    while (stripped.size() > 1 && stripped.back() == '/') stripped.pop_back();
    // Only the last component counts: "a/b" gives "b", while "a/.." gives ".." and is refused even
    // though it has a folder in front.
    const std::string name = std::filesystem::path(stripped).filename().string();
    return !name.empty() && name != "." && name != ".." && name != "/";
}

// An output file's folder must exist; found out now rather than after the whole run has been played.
std::string MissingFolderOf(const std::string& file) {
    // A bare name such as "shot.png" has an empty parent path. It means the working directory, so
    // it passes without a look at the disk.
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    // An empty string means there is nothing to complain about; otherwise the caller puts the
    // returned folder into its message. A parent that exists but is a plain file counts as missing
    // too.
    return !folder.empty() && !std::filesystem::is_directory(folder) ? folder.string() : std::string();
}

// Succeeds only when the whole text is one number: from_chars stops at the first character it
// cannot use, and ptr == end rejects anything left over. "12" passes; "12s", " 12", "+12" and an
// empty text fail. For "12s" out has already become 12 when false comes back, so a caller must not
// use out after a failure.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// Builds the help from adjacent literals that the language joins into one string, so each printed
// line needs its own \n; a literal without one runs on into the next. The options, ranges and
// limits named here are written by hand and have to be changed together with the checks in
// ParseCommandLine.
std::string Usage() {
    // Kept within 100 columns so that it reads in a plain terminal.
    return "usage: game [OPTION]...\n"
           "Plays the game in a window, or runs it headless for tests and tools.\n"
           "\n"
           "  --headless           no window: a manual clock steps --dt per frame, nothing is drawn\n"
           "  --data-dir DIR       the data folder (default $XDG_DATA_HOME/kelvarin or\n"
           "                       ~/.local/share/kelvarin); the save file lands beside it, not in\n"
           "                       it: DIR's own name followed by the save file's name\n"
           "  --content DIR        scenes, templates and data assets (default: the content/ folder of\n"
           "                       the source tree the game was built from)\n"
           "  --scene NAME         the first scene (default \"Menu Scene\"; \"Main Play Scene\" on its\n"
           "                       own has no save and always plays its test level, the 7th; start\n"
           "                       from the menu to play the saved level)\n"
           "  --seed N             seed of the game's random numbers (default 1)\n"
           "  --dt SECONDS         headless frame step in (0, 1] (default 1/60)\n"
           "  --seconds S          stop after S clock seconds (at most a year)\n"
           "  --frames N           stop after N frames, at most a year of --dt steps (headless with\n"
           "                       neither: one frame)\n"
           "  --screen WxH         screen size in pixels (default 540x960)\n"
           "  --input FILE         scripted input, see below\n"
           "  --screenshot FILE[@SECONDS]\n"
           "                       a PNG of the last frame, or of the first at SECONDS; its folder must\n"
           "                       exist (headless needs SDL_VIDEODRIVER=offscreen)\n"
           "  --sdk-script FILE    how the local ads, store and analytics services answer (JSON)\n"
           "  --report FILE        JSON summary at exit: frames, time, warnings, errors, bus events,\n"
           "                       the level, the save record and \"world\", one entry per level\n"
           "                       played: {level, map, gameReadyAt, objects: [{name, type,\n"
           "                       setOffAt, by}], piecesBroken, pieces, enemies: [{name, walked}]}\n"
           "                       (seconds of game time since the level's play scene loaded; by is\n"
           "                       boss, bullet, blast, booster or enemy; null when it never happened)\n"
           "  --bot                a scripted player shoots the boss\n"
           "  --dev                developer panels: frame rate, level select, save keys, gun and\n"
           "                       power pickers\n"
           "  --help, -h           this text\n"
           "\n"
           "Input script: a JSON list of entries {\"at\": SECONDS, ACTION: VALUE}, SECONDS counted on\n"
           "the clock from the start. ACTION is tap, press, release or move with a screen point\n"
           "[x, y] in pixels from the bottom-left corner; key, keyDown or keyUp with a key name; or\n"
           "pause with true or false. Example: [{\"at\": 1.5, \"tap\": [270, 480]}]\n"
           "\n"
           "SDK script: a JSON object, every key optional (docs/ENGINE.md tells what each one does):\n"
           "  internetReachable    false: the device is offline: no ad fills, the store is unavailable,\n"
           "                       analytics lines wait until it is back online\n"
           "  timeline             [{\"at\": SECONDS, \"internetReachable\": BOOL, \"advanceUtcSeconds\": "
           "S}]:\n"
           "                       device changes on real time\n"
           "  utcStartMillis       the UTC clock at the start\n"
           "  interactive          placeholders wait for a choice (default: in the window only)\n"
           "  immediate            notifications inside the call (robustness tests only)\n"
           "  adMediation          start, startDelay, consentGeography, consentFlowFails, consentFlowError,\n"
           "                       consentFlowDelay, bannerHeightDp, and per format (banner, appOpen,\n"
           "                       interstitial, rewarded): fill, failuresBeforeFill, loadDelay,\n"
           "                       displayFails, reward, paid, paidInfoEmpty, clicked, closeOrder,\n"
           "                       showSeconds, revenue, paidMicros, currency, network\n"
           "  mobileAds            start, startDelay, offThread, and the same per-format keys\n"
           "  analytics            dependencyStatus (0 available .. 7), checkDelay\n"
           "  remoteConfig         serverFile, fetch (success, error, throttled, cancelled, pending),\n"
           "                       fetchDelay, throttleSeconds, activateDelay, defaultsDelay\n"
           "  store                servicesThrow, servicesDelay, initFailure, initFailureMessage, "
           "initDelay,\n"
           "                       owned, purchase (success, failure, cancel, pending), purchaseByProduct,\n"
           "                       failureReason, sheetSeconds\n"
           "  review               request and launch, each {result, delay, errorCode}\n"
           "Example: {\"internetReachable\": false, \"store\": {\"purchase\": \"pending\"}}\n"
           "\n"
           "Exit codes: 0 done; 1 the run failed (missing scene, bad content, a save or an output\n"
           "that could not be written); 2 a bad option or value, or a data folder or save file that\n"
           "cannot be written at start.\n";
}

// Goes through the arguments once, left to right, and returns at the first bad one with error set.
// The list must not hold the program's name, since index 0 is already read as an option. A
// repeated option overwrites its earlier value, and checks that involve two options wait until
// after the loop, so their order on the command line does not matter.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of result, so "return fail(...)" leaves the parser with the message and
    // whatever options were read before it.
    auto fail = [&](const std::string& message) {
        result.error = message;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "--scene --seconds 1" is a forgotten scene name, not a scene called "--seconds".
        auto value = [&](std::string& out) {
            // Only a double dash marks the next option, so "-5" is taken as a value and left to
            // the range checks: "--seconds -5" fails on s < 0. When there is no value, out stays
            // untouched.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
            // Moving i on here keeps the loop from reading the value again as an option.
            out = args[++i];
            return true;
        };
        // Fresh for each argument, so a message about a missing value shows '' and not the value
        // of an earlier option.
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after the help flag, so a bad option later in the list still sets
            // error beside help.
            result.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--bot") {
            o.bot = true;
        } else if (arg == "--dev") {
            o.dev = true;
        } else if (arg == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
            if (!HasOwnName(v))
                return fail("--data-dir needs a folder with a name of its own, got '" + v + "'");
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
            // Tells a seed that was asked for from the default, even when both are the same
            // number.
            o.seedGiven = true;
        } else if (arg == "--dt") {
            // from_chars also reads "nan" and "inf". A NaN is neither <= 0 nor > 1, so without
            // isfinite it would slip through the range check. A fraction such as "1/60" is
            // refused, because parsing stops at the slash.
            if (!value(v) || !ParseNumber(v, o.dt) || !std::isfinite(o.dt) || o.dt <= 0 || o.dt > 1)
                return fail("--dt needs seconds in (0, 1], got '" + v + "'");
        } else if (arg == "--seconds") {
            double s = 0;
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0 || s > kMaxRunSeconds)
                return fail("--seconds needs a number from 0 to a year (31536000), got '" + v + "'");
            o.seconds = s;
        } else if (arg == "--frames") {
            long long n = 0;
            // No upper limit is checked here: it depends on the frame step, and --dt may still
            // follow.
            if (!value(v) || !ParseNumber(v, n) || n < 0)
                return fail("--frames needs a whole number, got '" + v + "'");
            o.frames = n;
        } else if (arg == "--screen") {
            // npos stands for both a missing value and a value without an 'x'.
            const auto x = (value(v) ? v.find('x') : std::string::npos);
            int w = 0, h = 0;
            // The npos test has to come first, as npos + 1 wraps to 0 and substr would then read
            // the whole text. "540x960" splits at 3 into 540 and 960; "540x960x2" fails because
            // "960x2" is not a whole number.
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
                // Cut before the folder check, so that the check and the stored path see the file
                // name alone. "@2" leaves nothing and is refused.
                v = v.substr(0, at);
                if (v.empty()) return fail("--screenshot needs a file");
            }
            if (const std::string folder = MissingFolderOf(v); !folder.empty())
                return fail("--screenshot: no folder '" + folder + "' to write '" + v + "' into");
            o.screenshot = v;
        } else if (arg == "--sdk-script") {
            if (!value(v) || !std::filesystem::is_regular_file(v))
                return fail("--sdk-script needs an existing file");
            o.sdkScript = v;
        } else if (arg == "--report") {
            // Unlike --screenshot, an '@' has no meaning here and stays part of the file name.
            if (!value(v) || v.empty()) return fail("--report needs a file");
            if (const std::string folder = MissingFolderOf(v); !folder.empty())
                return fail("--report: no folder '" + folder + "' to write '" + v + "' into");
            o.reportFile = v;
        } else {
            // Also reached by a stray word and by the "--seconds=5" form, since a value has to be
            // an argument of its own.
            return fail("unknown option '" + arg + "'");
        }
    }
    if (o.seconds && o.frames) return fail("give --seconds or --frames, not both");
    // Checked after the loop, when the final frame step is known, whether given or default. With
    // --dt 1, 31536000 frames pass and 31536001 do not. The count becomes a double before the
    // multiplication, so a huge one cannot overflow an integer.
    if (o.frames && static_cast<double>(*o.frames) * o.dt > kMaxRunSeconds)
        return fail("--frames " + std::to_string(*o.frames) + " at --dt " + std::to_string(o.dt) +
                    " is more than a year of game time");
    return result;
}

}  // namespace app
