// Process-wide application services: data folder, version, preferences, device id, URLs, screen, clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Preferences.h"

namespace engine {

/// Static facade over one documented process-wide state. Main thread only.
class App {
public:
    /// Uses this folder for persistent data (the executable's --data-dir); an empty path goes back to
    /// the XDG data folder. Trailing separators are dropped.
    static void SetDataDir(std::filesystem::path dir);
    /// The data folder with no trailing separator, created on first use. Code that appends a file
    /// name without a separator writes beside the folder, in its parent, on purpose.
    static std::string PersistentDataPath();

    /// The build's version string.
    static std::string Version();

    /// Preferences in PersistentDataPath() + "/preferences.json", opened on first use and reopened
    /// when the data folder changes (which invalidates earlier references).
    static Preferences& Prefs();

    /// 32 lowercase hex digits generated once and kept in preferences as "deviceUniqueIdentifier".
    static std::string DeviceUniqueIdentifier();

    /// Opens an http:// or https:// address through the opener; anything else is refused with a
    /// warning. Accepted addresses are recorded. Returns the opener's result.
    static bool OpenURL(std::string_view url);
    /// Replaces the opener (nullptr restores the default, which starts xdg-open without waiting).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    /// Every address OpenURL accepted since the last reset, oldest first.
    static const std::vector<std::string>& OpenedUrls();

    /// Whether the game believes it is online (true unless set otherwise).
    static bool InternetReachable();
    /// Sets what InternetReachable reports.
    static void SetInternetReachable(bool reachable);

    /// Sets the screen size in pixels and density in dots per inch; non-positive values are refused.
    static void SetScreen(int width, int height, float dpi);
    /// Screen width in pixels.
    static int ScreenWidth();
    /// Screen height in pixels.
    static int ScreenHeight();
    /// Screen density in dots per inch.
    static float ScreenDpi();

    /// Whether developer tools may run (the executable's --dev); false unless set.
    static bool DeveloperMode();
    /// Sets what DeveloperMode reports.
    static void SetDeveloperMode(bool on);

    /// Milliseconds since the Unix epoch, from the UTC source.
    static std::int64_t UtcNowMillis();
    /// Replaces the UTC source (nullptr restores the system clock).
    static void SetUtcSource(std::function<std::int64_t()> source);

    /// Restores every default: data folder unset, preferences closed, default opener, no recorded
    /// addresses, online, system clock, default screen, no developer mode.
    static void ResetForTests();
};

}  // namespace engine
