// The App facade's single process-wide state and its platform pieces (XDG folders, xdg-open).
#include "platform/app/App.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>

#include "platform/log/Log.h"

#ifndef GAME_VERSION
#error "GAME_VERSION must be defined by the build"
#endif

// Keeps the process-wide settings behind the App facade in one lazily built State object that the
// static methods read or write. The data folder feeds the preferences file, which in turn holds
// the device identifier, so asking for the identifier can create the folder, open the preferences
// and store a new value. Opening an address runs through a filter, then a record, then either an
// installed opener or a spawned xdg-open. Empty members mean "use the system default", which is
// how the folder, opener and clock overrides are switched off.
extern char** environ;

namespace engine {
namespace {

constexpr const char* kGameFolderName = "kelvarin";
constexpr const char* kPrefsFileName = "/preferences.json";
constexpr const char* kDeviceIdKey = "deviceUniqueIdentifier";
// Must stay a multiple of 4, because FillFromRandomDevice copies whole 4-byte words into the
// array. 16 bytes become 32 hex digits.
constexpr std::size_t kDeviceIdBytes = 16;
constexpr int kDefaultScreenWidth = 540;
constexpr int kDefaultScreenHeight = 960;
constexpr float kDefaultScreenDpi = 160;

// The member initializers are the defaults that ResetForTests goes back to, so a new setting needs
// its default here.
struct State {
    std::string dataDir;         // empty: the XDG data folder
    std::string preparedFolder;  // the folder create_directories last ran for
    std::unique_ptr<Preferences> prefs;
    std::function<bool(const std::string&)> opener;  // empty: xdg-open
    std::vector<std::string> openedUrls;
    bool internetReachable = true;
    bool developerMode = false;
    int screenWidth = kDefaultScreenWidth;
    int screenHeight = kDefaultScreenHeight;
    float screenDpi = kDefaultScreenDpi;
    std::function<std::int64_t()> utcSource;  // empty: the system clock
};

State& TheState() {
    // Built on the first call, so use during another file's static initialization still finds a
    // constructed object.
    static State state;
    return state;
}

// Removes every slash at the end: "saves//" gives "saves", and "/" gives an empty string, which
// callers have to allow for.
std::string WithoutTrailingSeparators(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset and falls through to the user database.
    if (home != nullptr && home[0] != '\0') return home;
    std::array<char, 4096> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    // A missing user entry also returns 0, so the null check on found is needed. The entry's
    // strings live in the local buffer; returning a std::string copies the path out before the
    // buffer goes.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
        return found->pw_dir;
    return "";
}

std::string XdgDataFolder() {
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // With "/data/" this gives "/data/kelvarin"; a bare "/" strips to nothing and still gives
    // "/kelvarin".
    if (xdg != nullptr && xdg[0] == '/') return WithoutTrailingSeparators(xdg) + "/" + kGameFolderName;
    std::string home = HomeFolder();
    if (home.empty()) {
        Log::Warning("no home folder; keeping data in the working folder");
        return kGameFolderName;
    }
    return WithoutTrailingSeparators(home) + "/.local/share/" + kGameFolderName;
}

bool FillFromRandomDevice(std::array<unsigned char, kDeviceIdBytes>& bytes) {
    // std::random_device reports failure by throwing; turning that into false lets NewDeviceId try
    // the next source.
    try {
        std::random_device device;
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            std::uint32_t word = device();
            std::memcpy(bytes.data() + i, &word, 4);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool FillFromUrandom(std::array<unsigned char, kDeviceIdBytes>& bytes) {
    int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::size_t done = 0;
    // A read may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // continues from done until the array is full. End of file or another error leaves it short,
    // and the final comparison reports that.
    while (done < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return done == bytes.size();
}

std::string NewDeviceId() {
    std::array<unsigned char, kDeviceIdBytes> bytes{};
    if (!FillFromRandomDevice(bytes) && !FillFromUrandom(bytes)) {
        // Still unique enough per install; the id is an analytics key, not a secret.
        Log::Warning("no system randomness; deriving the device identifier from the clock");
        std::mt19937_64 mix(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) ^
                            std::uint64_t(::getpid()));
        // Each byte takes the low 8 bits of a fresh 64-bit draw.
        for (unsigned char& b : bytes) b = static_cast<unsigned char>(mix());
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first, so the byte 0xa7 is written as "a7".
        id += kHex[b >> 4];
        id += kHex[b & 0xf];
    }
    return id;
}

// Accepts exactly the form NewDeviceId writes; uppercase digits are refused.
bool IsDeviceId(const std::string& id) {
    if (id.size() != kDeviceIdBytes * 2) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool IsControlOrSpace(char c) {
    // Plain char may be signed, and a byte such as 0xc3 would then be negative and pass the <=
    // 0x20 test. The cast keeps UTF-8 bytes from counting as control characters.
    auto code = static_cast<unsigned char>(c);
    return code <= 0x20 || code == 0x7f;
}

bool IsOpenableUrl(std::string_view url) {
    for (char c : url)
        if (IsControlOrSpace(c)) return false;
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    std::string scheme;
    // Only this copy is lowercased for the comparison, so "HTTPS" is accepted while the address
    // itself is passed on unchanged.
    for (char c : url.substr(0, schemeEnd)) scheme += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    if (scheme != "http" && scheme != "https") return false;
    // An address needs a host; "http:///path" or a bare "https://" has none.
    std::string_view rest = url.substr(schemeEnd + 3);
    return !rest.empty() && rest[0] != '/' && rest[0] != '?' && rest[0] != '#';
}

// Keeps a refused address on one log line.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (IsControlOrSpace(c) && c != ' ') c = '?';
    return out;
}

// Starts xdg-open with the address as its only argument; no shell ever sees it. The browser may
// outlive the game, so nothing waits: finished openers are reaped on the next call.
bool OpenWithXdgOpen(const std::string& url) {
    // Kept outside State, so ResetForTests does not forget openers that still have to be reaped.
    static std::vector<pid_t> children;
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running, so that pid stays listed. A reaped child returns
        // its pid and a failed call returns -1; both are dropped.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
    std::string program = "xdg-open";
    std::string argument = url;
    // The spawn call takes pointers to mutable characters and a null-terminated list, hence the
    // local string copies.
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    int err = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns the error number itself rather than setting errno. Success means the
    // process was started, not that a page was shown.
    if (err != 0) {
        Log::Warning("cannot start xdg-open for '" + url + "': " + std::strerror(err));
        return false;
    }
    children.push_back(pid);
    return true;
}

}  // namespace

void App::SetDataDir(std::filesystem::path dir) {
    std::string given = dir.string();
    std::string stripped = WithoutTrailingSeparators(given);
    // "/" is a folder too; stripping it whole would mean "unset".
    TheState().dataDir = (stripped.empty() && !given.empty()) ? "/" : stripped;
}

std::string App::PersistentDataPath() {
    State& state = TheState();
    std::string folder = state.dataDir.empty() ? XdgDataFolder() : state.dataDir;
    if (folder != state.preparedFolder) {
        // Once per folder, so a folder that cannot be made warns once rather than on every call.
        state.preparedFolder = folder;
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Log::Warning("cannot create data folder '" + folder + "': " + ec.message());
    }
    return folder;
}

std::string App::Version() {
    return GAME_VERSION;
}

Preferences& App::Prefs() {
    State& state = TheState();
    std::filesystem::path file = PersistentDataPath() + kPrefsFileName;
    // The path is compared on each call, so a SetDataDir takes effect at the next Prefs().
    if (!state.prefs || state.prefs->File() != file) state.prefs = std::make_unique<Preferences>(file);
    return *state.prefs;
}

std::string App::DeviceUniqueIdentifier() {
    Preferences& prefs = Prefs();
    std::string id = prefs.GetString(kDeviceIdKey);
    if (IsDeviceId(id)) return id;
    // A missing key is the normal first run and stays quiet; only a present but invalid value is
    // warned about.
    if (prefs.HasKey(kDeviceIdKey)) Log::Warning("replacing a malformed device identifier in preferences");
    id = NewDeviceId();
    prefs.SetString(kDeviceIdKey, id);
    return id;
}

bool App::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("not opening '" + Printable(url) +
                     "': not an http:// or https:// address with a host and no spaces");
        return false;
    }
    State& state = TheState();
    std::string address(url);
    // Recorded before the opener runs, so an address is listed even when opening it returns false.
    state.openedUrls.push_back(address);
    return state.opener ? state.opener(address) : OpenWithXdgOpen(address);
}

void App::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    TheState().opener = std::move(opener);
}

const std::vector<std::string>& App::OpenedUrls() {
    return TheState().openedUrls;
}

bool App::InternetReachable() {
    return TheState().internetReachable;
}

void App::SetInternetReachable(bool reachable) {
    TheState().internetReachable = reachable;
}

void App::SetScreen(int width, int height, float dpi) {
    // Writing !(dpi > 0) also refuses NaN, which dpi <= 0 would let through. One bad value rejects
    // the whole call and leaves all three settings as they were.
    if (width <= 0 || height <= 0 || !(dpi > 0)) {
        Log::Warning("ignoring screen " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                     std::to_string(dpi) + " dpi: every value must be positive");
        return;
    }
    State& state = TheState();
    state.screenWidth = width;
    state.screenHeight = height;
    state.screenDpi = dpi;
}

int App::ScreenWidth() {
    return TheState().screenWidth;
}

int App::ScreenHeight() {
    return TheState().screenHeight;
}

float App::ScreenDpi() {
    return TheState().screenDpi;
}

std::int64_t App::UtcNowMillis() {
    State& state = TheState();
    if (state.utcSource) return state.utcSource();
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void App::SetUtcSource(std::function<std::int64_t()> source) {
    TheState().utcSource = std::move(source);
}

bool App::DeveloperMode() {
    return TheState().developerMode;
}

void App::SetDeveloperMode(bool on) {
    TheState().developerMode = on;
}

void App::ResetForTests() {
    // Assigning a fresh State also destroys the Preferences object, so references obtained from
    // Prefs() must not be used afterwards.
    TheState() = State{};
}

}  // namespace engine
