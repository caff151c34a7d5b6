// The App facade: data folder rules, preferences and device id, URL opening, screen and clock.
#include "platform/app/App.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <tuple>

#include "platform/log/Log.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The old value is copied into a string before the variable changes, since the pointer from
    // getenv may not survive setenv. A null value removes the variable, while an empty one leaves
    // it set to nothing; the data folder tests need both.
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) saved = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        // A variable that did not exist before is removed again rather than left behind empty.
        if (saved)
            ::setenv(name, saved->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // A copy would restore the same variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the text must outlive this object; the tests pass string
    // literals.
    const char* name;
    // No value means the variable was unset, which is different from being set to an empty string.
    std::optional<std::string> saved;
};

// App and Log keep their state in statics, so each test starts from a reset App, an empty log and
// a new temporary folder. Resetting again afterwards drops callbacks that captured a test's local
// variables.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "app-test-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so root can be taken from the
        // pattern only after this call. A failure here stops the test body from running.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        App::ResetForTests();
        // Some tests count log entries exactly, so leftovers from earlier tests have to go.
        Log::Clear();
    }
    void TearDown() override {
        App::ResetForTests();
        std::error_code ec;
        // The error_code form reports failure without throwing, so a cleanup problem can't end the
        // test run.
        fs::remove_all(root, ec);
    }

    std::string root;  // as a string: the data path rules are about exact text
};

class DataDirTest : public AppTest, public ::testing::WithParamInterface<const char*> {};

// The compared text is exact: zero, one or three trailing slashes must give the same path without
// any. The folder already exists once the path has been asked for.
TEST_P(DataDirTest, PathIsTheGivenFolderWithoutTrailingSeparatorsAndExists) {
    App::SetDataDir(root + GetParam());

    EXPECT_EQ(App::PersistentDataPath(), root + "/game data");
    EXPECT_TRUE(fs::is_directory(root + "/game data"));
    // Appending without a separator lands beside the folder, where device saves already live.
    ASSERT_TRUE(WriteFileAtomic(App::PersistentDataPath() + "save.json", "{}"));
    EXPECT_TRUE(FileExists(root + "/game datasave.json"));
}

INSTANTIATE_TEST_SUITE_P(App, DataDirTest, ::testing::Values("/game data", "/game data/", "/game data///"));

// One environment and the folder it should lead to. The name becomes part of the test's name, so
// it may hold only letters, digits and underscores.
struct XdgCase {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset; "{root}" is replaced by the test folder
    const char* home;
    const char* expected;
};

class XdgDataFolderTest : public AppTest, public ::testing::WithParamInterface<XdgCase> {
protected:
    // Keeps null apart from empty text, because unset and empty variables are separate cases. Only
    // the first placeholder is replaced, and the 6 is the length of "{root}".
    std::optional<std::string> Expand(const char* text) const {
        if (text == nullptr) return std::nullopt;
        std::string out = text;
        if (std::size_t at = out.find("{root}"); at != std::string::npos) out.replace(at, 6, root);
        return out;
    }
};

TEST_P(XdgDataFolderTest, WithoutADataDirTheXdgDataFolderIsUsed) {
    std::optional<std::string> xdg = Expand(GetParam().xdgDataHome);
    std::optional<std::string> home = Expand(GetParam().home);
    // setenv copies the text, so these strings matter only while the guard is being built. Both
    // guards put the old environment back when the test ends, even if an expectation fails.
    ScopedEnv xdgEnv("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    ScopedEnv homeEnv("HOME", home ? home->c_str() : nullptr);

    EXPECT_EQ(App::PersistentDataPath(), *Expand(GetParam().expected));
    EXPECT_TRUE(fs::is_directory(*Expand(GetParam().expected)));
}

// The XDG variable counts only if it holds an absolute path. Unset, empty and relative values all
// fall back to .local/share under HOME, and a trailing slash on either variable does not produce a
// double one.
INSTANTIATE_TEST_SUITE_P(
    App, XdgDataFolderTest,
    ::testing::Values(XdgCase{"XdgDataHome", "{root}/xdg", "{root}/home", "{root}/xdg/kelvarin"},
                      XdgCase{"XdgDataHomeWithSlash", "{root}/xdg/", "{root}/home", "{root}/xdg/kelvarin"},
                      XdgCase{"HomeWhenUnset", nullptr, "{root}/home", "{root}/home/.local/share/kelvarin"},
                      XdgCase{"HomeWhenEmpty", "", "{root}/home/", "{root}/home/.local/share/kelvarin"},
                      XdgCase{"HomeWhenRelative", "relative/xdg", "{root}/home",
                              "{root}/home/.local/share/kelvarin"}),
    [](const ::testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

// A folder can't be created beneath a regular file, so creation fails whatever the user's rights.
// The path is still returned, and asking a second time must not log a second warning.
TEST_F(AppTest, DataFolderThatCannotBeCreatedIsReportedOnce) {
    std::ofstream(root + "/plain") << "a file, not a folder";
    App::SetDataDir(root + "/plain/data");

    EXPECT_EQ(App::PersistentDataPath(), root + "/plain/data");
    App::PersistentDataPath();

    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, root + "/plain/data"));
}

// Prefs is fetched again after each change of folder because the store belongs to the folder.
// Writing 9 under b leaves the 3 under a untouched, and the first SetInt has already created the
// file by the time it returns.
TEST_F(AppTest, PrefsLiveInTheDataFolderAndFollowItWhenItChanges) {
    App::SetDataDir(root + "/a");
    App::Prefs().SetInt("level", 3);
    EXPECT_TRUE(FileExists(root + "/a/preferences.json"));

    App::SetDataDir(root + "/b/");
    EXPECT_FALSE(App::Prefs().HasKey("level"));
    App::Prefs().SetInt("level", 9);

    App::SetDataDir(root + "/a");
    EXPECT_EQ(App::Prefs().GetInt("level"), 3);
}

TEST_F(AppTest, DeviceIdentifierIsGeneratedOnceAndKeptInPreferences) {
    App::SetDataDir(root + "/data");
    std::string id = App::DeviceUniqueIdentifier();
    // The identifier is 32 lowercase hexadecimal digits; isxdigit alone would also let A to F
    // through.
    EXPECT_TRUE(
        std::all_of(id.begin(), id.end(), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(App::DeviceUniqueIdentifier(), id);

    // A new process sees the same identifier on disk.
    App::ResetForTests();
    // The reset also forgot the data folder, so it must be set again before the identifier is
    // read.
    App::SetDataDir(root + "/data");
    EXPECT_EQ(App::DeviceUniqueIdentifier(), id);
    std::optional<Json> saved = ParseJson(ReadFile(root + "/data/preferences.json").value_or(""));
    // Must be a fatal check, since the next line dereferences the parsed value.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)["deviceUniqueIdentifier"], id);

    // Another install (data folder) gets its own.
    App::SetDataDir(root + "/other");
    EXPECT_NE(App::DeviceUniqueIdentifier(), id);
}

// "ABC" is both too short and upper case, so it can't be a generated identifier. The replacement
// is written back to preferences, which keeps later reads the same.
TEST_F(AppTest, MalformedStoredDeviceIdentifierIsReplaced) {
    App::SetDataDir(root);
    App::Prefs().SetString("deviceUniqueIdentifier", "ABC");
    std::string id = App::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(App::Prefs().GetString("deviceUniqueIdentifier"), id);
}

// The address is a std::string because one row holds a NUL character, where a plain C string would
// end.
struct UrlCase {
    const char* name;
    std::string url;
    bool accepted;
};

class OpenUrlTest : public AppTest, public ::testing::WithParamInterface<UrlCase> {};

// An accepted address must reach the opener unchanged and be recorded once. A refused one must do
// neither, and only then is the warning logged. The opener holds a reference to a local variable,
// which is fine because TearDown resets App before anything could call it again.
TEST_P(OpenUrlTest, OnlyWebAddressesReachTheOpener) {
    std::vector<std::string> received;
    App::SetUrlOpener([&received](const std::string& url) {
        received.push_back(url);
        return true;
    });
    const UrlCase& row = GetParam();

    EXPECT_EQ(App::OpenURL(row.url), row.accepted);

    std::vector<std::string> expected;
    if (row.accepted) expected.push_back(row.url);
    EXPECT_EQ(received, expected);
    EXPECT_EQ(App::OpenedUrls(), expected);
    EXPECT_EQ(Log::Contains(LogLevel::Warning, "not opening"), !row.accepted);
}

// The scheme is compared without regard to case and must be http or https at the very start,
// followed by a host. Spaces and control characters are refused anywhere, including DEL (0x7f). In
// the last row the length of 21 covers the 20 characters of the address and the NUL after them;
// without it the string would stop before the NUL and be accepted.
INSTANTIATE_TEST_SUITE_P(
    App, OpenUrlTest,
    ::testing::Values(UrlCase{"Http", "http://example.com", true},
                      UrlCase{"HttpsWithQuery", "https://example.com/store?id=1&ref=menu#top", true},
                      UrlCase{"UpperCaseScheme", "HTTPS://EXAMPLE.COM/", true},
                      UrlCase{"MixedCaseScheme", "hTtP://example.com", true},
                      UrlCase{"Ftp", "ftp://example.com/file", false},
                      UrlCase{"File", "file:///etc/passwd", false},
                      UrlCase{"Javascript", "javascript:alert(1)", false},
                      UrlCase{"Mailto", "mailto:team@example.com", false}, UrlCase{"Empty", "", false},
                      UrlCase{"SchemeOnly", "https://", false}, UrlCase{"NoHost", "https:///path", false},
                      UrlCase{"SchemeLookalike", "httpx://example.com", false},
                      UrlCase{"SchemeNotAtStart", "see https://example.com", false},
                      UrlCase{"Space", "https://example.com/a b", false},
                      UrlCase{"LeadingSpace", " https://example.com", false},
                      UrlCase{"Tab", "https://example.com/\tx", false},
                      UrlCase{"Newline", "https://example.com/\n--help", false},
                      UrlCase{"Delete", "https://example.com/\x7f", false},
                      UrlCase{"EmbeddedNul", std::string("https://example.com/\0x", 21), false}),
    [](const ::testing::TestParamInfo<UrlCase>& info) { return std::string(info.param.name); });

// The record lists addresses that passed the check and were handed on, not those that opened
// successfully.
TEST_F(AppTest, OpenUrlReportsTheOpenersFailureButStillRecordsTheAddress) {
    App::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(App::OpenURL("https://example.com"));
    EXPECT_EQ(App::OpenedUrls(), std::vector<std::string>{"https://example.com"});
}

// The default opener is checked against a stand-in xdg-open that writes down the arguments it got.
class DefaultOpenerTest : public AppTest {
protected:
    // Writes a small shell script that saves its argument count and then each argument on its own
    // line. It must be executable and closed before use; the temporary stream closes at the end of
    // its statement, ahead of the chmod.
    void InstallFakeOpener() {
        fs::create_directory(root + "/bin");
        std::string script = root + "/bin/xdg-open";
        // The script sets its own PATH because the test's one holds only the fake opener and mv
        // would not be found. Output goes to args.part and is then renamed, so a reader polling
        // for args can't see a half-written file.
        std::ofstream(script) << "#!/bin/sh\nPATH=/usr/bin:/bin\n"
                                 "{ printf '%s\\n' \"$#\"; printf '%s\\n' \"$@\"; } > '"
                              << root << "/args.part'\nmv '" << root << "/args.part' '" << root << "/args'\n";
        ::chmod(script.c_str(), 0755);
    }

    // The opener runs as a separate process, so its output may appear after OpenURL returns. This
    // polls 500 times at 20 ms, about 10 s in all, and then gives up with no value, which fails
    // the comparison.
    std::optional<std::string> WaitForArgs() const {
        for (int i = 0; i < 500; ++i) {
            if (std::optional<std::string> args = ReadFile(root + "/args")) return args;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }
};

// The address uses ${IFS} where a shell would need a space, because a literal space would be
// refused before the opener ran.
TEST_F(DefaultOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    InstallFakeOpener();
    // With only this folder on PATH the fake is found and no real browser is started.
    ScopedEnv path("PATH", (root + "/bin").c_str());
    // Quotes, separators and substitutions would each break out of a shell command line.
    std::string url = "https://example.com/it's?a=1&b=$(touch${IFS}" + root + "/pwned);c|d`id`";

    ASSERT_TRUE(App::OpenURL(url));

    // The leading 1 is the argument count: the whole address arrived as a single argument,
    // unchanged.
    EXPECT_EQ(WaitForArgs(), "1\n" + url + "\n");
    // The file would exist if a shell had run the touch command inside the address.
    EXPECT_FALSE(fs::exists(root + "/pwned"));
}

// PATH points at an empty folder, so the program can't be found. The failure has to come back from
// OpenURL itself as false, not only show up later in a child process.
TEST_F(DefaultOpenerTest, MissingXdgOpenIsAWarningNotACrash) {
    fs::create_directory(root + "/empty");
    ScopedEnv path("PATH", (root + "/empty").c_str());

    EXPECT_FALSE(App::OpenURL("https://example.com"));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "xdg-open"));
}

// The counter moves on by one per call, so the two values also show that each reading asks the
// source exactly once. Passing null brings back the system clock, checked within 5 s to allow for
// a slow machine.
TEST_F(AppTest, UtcSourceCanBeInjectedAndRestored) {
    std::int64_t fake = 1'700'000'000'000;
    App::SetUtcSource([&fake] { return fake++; });
    EXPECT_EQ(App::UtcNowMillis(), 1'700'000'000'000);
    EXPECT_EQ(App::UtcNowMillis(), 1'700'000'000'001);

    App::SetUtcSource(nullptr);
    auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    EXPECT_NEAR(double(App::UtcNowMillis()), double(system), 5000.0);
}

// Each row breaks one argument: width 0, height -1, then density 0. The other values are valid but
// different from the stored ones, so a partly applied call would show. Each refusal adds one log
// entry.
TEST_F(AppTest, ScreenRefusesNonPositiveValues) {
    App::SetScreen(1080, 1920, 420);
    for (auto [w, h, dpi] : {std::tuple{0, 1, 1.0f}, std::tuple{1, -1, 1.0f}, std::tuple{1, 1, 0.0f}}) {
        App::SetScreen(w, h, dpi);
    }
    EXPECT_EQ(App::ScreenWidth(), 1080);
    EXPECT_EQ(App::ScreenHeight(), 1920);
    EXPECT_EQ(App::ScreenDpi(), 420.0f);
    EXPECT_EQ(Log::Entries().size(), 3u);
}

TEST_F(AppTest, ResetForTestsRestoresEveryDefault) {
    // Set first so that the default folder used after the reset lies inside the test folder and
    // not in the user's real data.
    ScopedEnv xdg("XDG_DATA_HOME", (root + "/xdg").c_str());
    App::SetDataDir(root + "/custom");
    App::SetScreen(1080, 1920, 420);
    App::SetInternetReachable(false);
    App::SetUtcSource([] { return std::int64_t{5}; });
    // Keeps the call below from starting a real browser while still adding an entry for the reset
    // to clear.
    App::SetUrlOpener([](const std::string&) { return true; });
    App::OpenURL("https://example.com");

    App::ResetForTests();

    EXPECT_EQ(App::PersistentDataPath(), root + "/xdg/kelvarin");
    EXPECT_EQ(App::ScreenWidth(), 540);
    EXPECT_EQ(App::ScreenHeight(), 960);
    EXPECT_EQ(App::ScreenDpi(), 160.0f);
    EXPECT_TRUE(App::InternetReachable());
    EXPECT_GT(App::UtcNowMillis(), 5);
    EXPECT_TRUE(App::OpenedUrls().empty());
}

}  // namespace
}  // namespace engine
