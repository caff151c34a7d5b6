// The game executable: headless runs, the exit report and command-line errors.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../platform/storage/FileSizeLimit.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "support/Process.h"

using testing::HasSubstr;

namespace {

// Runs the game executable as a separate process and judges it from outside: by its exit code, its
// output, the report it writes and the save file it leaves. Each test works in a temporary folder
// of its own, and the parameterised suites derive from this fixture to share that folder and the
// way of running. Tests hand the game a data folder inside it, because the save lands beside the
// data folder and so stays within reach and is cleared away. The rows expect 0 for a good run, 2
// for a refused option or an unwritable save at the start, and 1 for a later failure.
class GameExecutable : public testing::Test {
protected:
    // The folder is named after the running test alone, without its suite, so test names must
    // differ across the suites that use this fixture. For a parameterised test the name holds a
    // slash, as in "ExitWithAOneLineReason/badDt", which gives two nested folders;
    // create_directories makes both. Removing first clears what an aborted run may have left,
    // since a stale report or save would be read as the result of this one.
    GameExecutable() {
        dir = std::filesystem::temp_directory_path() /
              ("game-exe-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // Also runs when an ASSERT_ has ended the test body early.
    ~GameExecutable() override { std::filesystem::remove_all(dir); }
    // Checks nothing itself, so that tests which expect a failure can use it too; the caller has
    // to look at the exit code.
    test::ProcessResult Run(std::vector<std::string> args) { return test::RunProcess(GAME_EXECUTABLE, args); }
    // Reads the file anew at each call and knows only the name r.json, so the run must have been
    // given that path with --report. With no such file the parse throws, which is why tests assert
    // the exit code first.
    engine::Json Report() {
        std::ifstream in(dir / "r.json");
        return engine::Json::parse(in);
    }
    std::filesystem::path dir;
};

TEST_F(GameExecutable, HeadlessRunWritesTheReport) {
    auto r = Run({"--headless", "--content", TEST_CONTENT_DIR, "--scene", "Sandbox", "--data-dir",
                  (dir / "data").string(), "--frames", "10", "--report", (dir / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Json report = Report();
    EXPECT_EQ(report["frames"], 10);
    EXPECT_EQ(report["scene"], "Sandbox");
    // No --dt is given, so this fixes the default step at 1/60 s: ten frames make about 0.1667 s.
    // The tolerance allows for rounding in the sum.
    EXPECT_NEAR(report["gameSeconds"].get<double>(), 10.0 / 60.0, 1e-9);
    EXPECT_TRUE(report.contains("realSeconds"));
    EXPECT_EQ(report["errors"], 0);
    EXPECT_EQ(report["warnings"], 0);
}

TEST_F(GameExecutable, SecondsAndStepDecideTheFrameCount) {
    auto r = Run({"--headless", "--content", TEST_CONTENT_DIR, "--scene", "Sandbox", "--data-dir",
                  (dir / "data").string(), "--dt", "0.015625", "--seconds", "2", "--report",
                  (dir / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // 2 / 0.015625 = 128. The step is 1/64, which binary floating point holds exactly, so no
    // rounding can add or drop a frame.
    EXPECT_EQ(Report()["frames"], 128);
}

TEST_F(GameExecutable, MenuSceneWritesTheFirstRunSaveBesideTheDataFolder) {
    auto r = Run({"--headless", "--scene", "Menu Scene", "--data-dir", (dir / "D").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The data folder is D inside the test folder, and the save is expected next to D, not in it.
    const auto save = dir / "DQVR214KelvarinSaveAndLoad.Json";
    ASSERT_TRUE(std::filesystem::exists(save));
    std::ifstream in(save);
    engine::Json record = engine::Json::parse(in);
    EXPECT_EQ(record["isInitialized"], true);
    // Arrays compare element by element, so the order of the boosters counts as well.
    EXPECT_EQ(record["selectedBoosterList"], engine::Json::array({7, 2, 5}));
}

TEST_F(GameExecutable, PlaySceneReportShowsTheLevelGettingReady) {
    auto r = Run({"--headless", "--scene", "Main Play Scene", "--data-dir", (dir / "D").string(), "--seconds",
                  "12", "--report", (dir / "r.json").string()});  // the longest opening takes 10.6 s
    ASSERT_EQ(r.exitCode, 0) << r.output;
    engine::Json report = Report();
    EXPECT_EQ(report["events"]["play"]["onGameReady"], 1);
    EXPECT_EQ(report["level"]["boss"], "Boss");
    EXPECT_FALSE(report["level"]["map"].get<std::string>().empty());
    EXPECT_EQ(report["errors"], 0);
    // The world list: this level, its map, when it became ready and its level objects.
    ASSERT_EQ(report["world"].size(), 1u);
    // Refers into the report, which therefore has to stay alive below. The size was asserted first
    // because element 0 of an empty list cannot be read.
    const engine::Json& world = report["world"][0];
    EXPECT_EQ(world["level"], report["level"]["index"]);
    EXPECT_EQ(world["map"], report["level"]["map"]);
    // Asserted, not just expected: if the level never became ready there would be no number here,
    // and the conversions below would throw.
    ASSERT_TRUE(world["gameReadyAt"].is_number());
    EXPECT_GT(world["gameReadyAt"].get<double>(), 1.0);
    EXPECT_LT(world["gameReadyAt"].get<double>(), 12.0);
    EXPECT_FALSE(world["objects"].empty());
    for (const char* key : {"name", "type", "setOffAt", "by"})
        EXPECT_TRUE(world["objects"][0].contains(key)) << key;
    EXPECT_TRUE(world["piecesBroken"].is_number_integer());
    EXPECT_TRUE(world["enemies"].is_array());
}

// The play scene on its own (no save object, built-in values): the bot wins it, and a run without
// input is lost to the boss.
struct BotRun {
    const char* name;
    // Passed on with --seed, so that a failing row can be run again with the same number.
    std::uint64_t seed;
    bool bot;
    // The event that must have been raised. The test derives the opposite one from the bot flag,
    // so the two fields have to agree: onPlayerWin with the bot, onPlayerLose without.
    const char* outcome;
};

// The base is already a test fixture, so the parameter is added through WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class GameExecutableRuns : public GameExecutable, public testing::WithParamInterface<BotRun> {};

TEST_P(GameExecutableRuns, APlaySceneRunEndsInItsOutcomeOnce) {
    const BotRun& row = GetParam();
    std::vector<std::string> args = {"--headless",
                                     "--scene",
                                     "Main Play Scene",
                                     "--data-dir",
                                     (dir / "D").string(),
                                     "--seed",
                                     std::to_string(row.seed),
                                     "--seconds",
                                     "120",
                                     "--report",
                                     (dir / "r.json").string()};
    if (row.bot) args.push_back("--bot");
    auto r = Run(args);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Event counts by name. A name that is absent reads as null, which fails the comparisons
    // below.
    engine::Json play = Report()["events"]["play"];
    // Every unshielded hit raises a loss again (the level counts the first); a win is raised once. The
    // bot presses on after a win, through the menu into the next level, so it wins each level it readies
    // but perhaps the last, still under way when the run ends; the menu's service start-up logs its own
    // warnings on the way.
    if (row.bot) {
        EXPECT_GE(play[row.outcome], 1) << play.dump();
        // Three levels readied and two won passes, as the third may be cut off by the end of the
        // run; three readied and one won does not, because a level was left behind without a win.
        EXPECT_LE(play["onGameReady"].get<int>() - play[row.outcome].get<int>(), 1) << play.dump();
    } else {
        EXPECT_EQ(play["onGameReady"], 1);
        EXPECT_GE(play[row.outcome], 1) << play.dump();
        EXPECT_EQ(Report()["warnings"], 0);
    }
    // The opposite outcome must be missing altogether: an entry with a count of 0 would fail too.
    EXPECT_FALSE(play.contains(row.bot ? "onPlayerLose" : "onPlayerWin")) << play.dump();
    EXPECT_EQ(Report()["errors"], 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameExecutableRuns,
                         testing::Values(BotRun{"BotSeed1", 1, true, "onPlayerWin"},
                                         BotRun{"BotSeed7", 7, true, "onPlayerWin"},
                                         BotRun{"BotSeed42", 42, true, "onPlayerWin"},
                                         BotRun{"NoInputSeed1", 1, false, "onPlayerLose"},
                                         BotRun{"NoInputSeed9", 9, false, "onPlayerLose"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameExecutable, HelpExplainsEveryOptionTheInputScriptAndWhereTheSaveLands) {
    auto r = Run({"--help"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The two spaces in front ask for the option as an indented entry of the list, not for a
    // mention within a sentence.
    for (const char* option :
         {"--headless", "--data-dir", "--content", "--scene", "--seed", "--dt", "--seconds", "--frames",
          "--screen", "--input", "--screenshot", "--sdk-script", "--report", "--bot", "--dev", "--help"})
        EXPECT_THAT(r.output, HasSubstr("  " + std::string(option))) << option;
    EXPECT_THAT(r.output, HasSubstr("the save file lands beside it"));
    EXPECT_THAT(r.output, HasSubstr("\"tap\": [270, 480]"));
}

// One command line that must fail. The arguments come on top of a common set that is good by
// itself, so the row holds only what is wrong and what is needed to reach it.
struct BadArgs {
    const char* name;
    std::vector<std::string> args;
    // 2 where the command line or a file it names is refused, 1 where the run itself fails, as
    // with an unknown scene. A screenshot shows both: a missing folder gives 2, while a target
    // that is itself a folder gives 1.
    int exitCode;
    const char* message;
    // Rows that leave it out get null, and no script file is written for them.
    const char* script = nullptr;  // written to the file "@script" stands for
};

class GameExecutableErrors : public GameExecutable, public testing::WithParamInterface<BadArgs> {};

TEST_P(GameExecutableErrors, ExitWithAOneLineReason) {
    const BadArgs& bad = GetParam();
    // The row's own arguments follow these. A row about the data folder thus passes --data-dir a
    // second time, and its message must be about that later value.
    std::vector<std::string> args = {"--headless", "--content", TEST_CONTENT_DIR, "--data-dir",
                                     (dir / "data").string()};
    // Only an argument that is exactly "@script" is replaced, by a path inside the test folder
    // that a static table cannot know.
    for (std::string arg : bad.args) args.push_back(arg == "@script" ? (dir / "script.json").string() : arg);
    // The temporary stream closes at the end of the statement, so the script is complete before
    // the game starts.
    if (bad.script) std::ofstream(dir / "script.json") << bad.script;
    auto r = Run(args);
    EXPECT_EQ(r.exitCode, bad.exitCode) << r.output;
    EXPECT_THAT(r.output, HasSubstr(bad.message));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameExecutableErrors,
    testing::Values(
        BadArgs{"unknownOption", {"--fly"}, 2, "unknown option '--fly'"},
        BadArgs{"badFrames", {"--frames", "ten"}, 2, "--frames needs a whole number"},
        BadArgs{"badDt", {"--dt", "0"}, 2, "--dt needs seconds"},
        BadArgs{"badScreen", {"--screen", "540by960"}, 2, "--screen needs WIDTHxHEIGHT"},
        BadArgs{"missingValue", {"--scene"}, 2, "--scene needs a scene name"},
        BadArgs{"optionInPlaceOfAValue", {"--scene", "--seconds", "1"}, 2, "--scene needs a scene name"},
        BadArgs{"secondsBeyondAYear", {"--seconds", "1e300"}, 2, "--seconds needs a number from 0 to a year"},
        BadArgs{"framesBeyondAYear",
                {"--frames", "9000000000000"},
                2,
                "--frames 9000000000000 at --dt 0.016667 is more than a year of game time"},
        BadArgs{"dataFolderWithoutAName",
                {"--data-dir", "/"},
                2,
                "--data-dir needs a folder with a name of its own"},
        BadArgs{"dataFolderThatClimbsUp", {"--data-dir", "/tmp/.."}, 2, "a name of its own, got '/tmp/..'"},
        BadArgs{"reportIntoAMissingFolder",
                {"--scene", "Sandbox", "--frames", "1", "--report", "/no-such-folder/r.json"},
                2,
                "--report: no folder '/no-such-folder'"},
        BadArgs{"inputEntryBeforeTheStart",
                {"--scene", "Sandbox", "--frames", "1", "--input", "@script"},
                2,
                "entry 1: \"at\" needs seconds from 0 on",
                R"([{"at": 0, "tap": [1, 2]}, {"at": -0.5, "tap": [1, 2]}])"},
        BadArgs{"inputPointFarOffTheScreen",
                {"--scene", "Sandbox", "--frames", "1", "--input", "@script"},
                2,
                "is far outside the 540x960 screen",
                R"([{"at": 0, "press": [270, 5000]}])"},
        BadArgs{"inputButtonTheMouseLacks",
                {"--scene", "Sandbox", "--frames", "1", "--input", "@script"},
                2,
                "\"button\" needs 0 to 2, got 9",
                R"([{"at": 0, "tap": [1, 2], "button": 9}])"},
        BadArgs{"sdkNumberTooBigForItsField",
                {"--scene", "Sandbox", "--frames", "1", "--sdk-script", "@script"},
                2,
                "analytics.dependencyStatus: 1e+300 is too big for this field",
                R"({"analytics": {"dependencyStatus": 1e300}})"},
        BadArgs{"sdkCountBelowZero",
                {"--scene", "Sandbox", "--frames", "1", "--sdk-script", "@script"},
                2,
                "failuresBeforeFill: must not be negative",
                R"({"adMediation": {"interstitial": {"failuresBeforeFill": -1}}})"},
        BadArgs{"unknownScene", {"--scene", "Atlantis", "--frames", "1"}, 1, "no scene named 'Atlantis'"},
        BadArgs{"badContent",
                {"--scene", "Broken", "--frames", "1"},
                1,
                "unknown component type 'NoSuchComponent'"},
        BadArgs{"screenshotIntoAMissingFolder",
                {"--scene", "Sandbox", "--frames", "1", "--screenshot", "/no-such-folder/shot.png"},
                2,
                "--screenshot: no folder '/no-such-folder'"},
        BadArgs{"screenshotThatCannotBeWritten",
                {"--scene", "Sandbox", "--frames", "1", "--screenshot", "/tmp"},
                1,
                "cannot write screenshot '/tmp'"},
        BadArgs{"dataFolderThatCannotBeWritten",
                {"--scene", "Sandbox", "--frames", "1", "--data-dir", "/proc/game-data"},
                2,
                "the save file cannot be written"}),
    [](const testing::TestParamInfo<BadArgs>& info) { return std::string(info.param.name); });

// The start check writes the real save path: what would make every save fail stops the game first.
struct UnwritableSave {
    const char* name;
    // Sets up what stands at the save path, before the size limit applies; it may do nothing, for
    // a first run.
    std::function<void(const std::filesystem::path& save)> place;
    rlim_t fileSizeLimit;  // 0: none; else a disk that is full beyond this size
    // Part of the expected output, made when it is compared. The full-disk rows take it from
    // strerror, so it follows the wording of the system the test runs on.
    std::function<std::string()> reason;
};

// Adds the row to the shared fixture, whose folder holds the obstacle that the row puts in place.
class GameExecutableUnwritableSave : public GameExecutable,
                                     public testing::WithParamInterface<UnwritableSave> {};

TEST_P(GameExecutableUnwritableSave, StopsTheGameAtStartWithExitCode2AndLeavesTheSaveAlone) {
    const UnwritableSave& row = GetParam();
    const auto save = dir / "DQVR214KelvarinSaveAndLoad.Json";
    row.place(save);
    // Stays empty when there is no save or when a folder stands in its place.
    const std::string before =
        std::filesystem::is_regular_file(save) ? engine::ReadFile(save).value_or("") : "";
    test::ProcessResult r;
    {
        // The limit has to be in force while the game runs and no longer: the block ends its life
        // before the test goes on with its own work. The optional leaves it out for rows with 0,
        // which would otherwise ask for files of no size at all.
        std::optional<engine::test::FileSizeLimit> full;
        if (row.fileSizeLimit) full.emplace(row.fileSizeLimit);
        r = Run({"--headless", "--scene", "Menu Scene", "--data-dir", (dir / "D").string(), "--frames", "5"});
    }
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_THAT(r.output, HasSubstr("the save file cannot be written"));
    EXPECT_THAT(r.output, HasSubstr(row.reason()));
    // The folder row is passed over here. On a fresh run the file may be absent, but if there is
    // one it must be empty, as nothing may be left half written.
    if (std::filesystem::is_regular_file(save)) {
        EXPECT_EQ(engine::ReadFile(save).value_or(""), before);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameExecutableUnwritableSave,
    testing::Values(UnwritableSave{"folderInTheSavesPlace",
                                   [](const auto& save) { std::filesystem::create_directories(save); }, 0,
                                   [] { return std::string("is a folder"); }},
                    UnwritableSave{
                        "fullDiskUnderAnExistingSave",
                        [](const auto& save) {
                            // These 59 bytes are written while there is no limit yet. The row then
                            // allows 32, so the same content could not be written again, and the
                            // test can tell whether the start check damaged what was there.
                            std::ofstream(save)
                                << R"({"isInitialized":true,"currentMoney":1234,"sessionCount":3})";
                        },
                        32, [] { return std::string(std::strerror(EFBIG)); }},
                    UnwritableSave{"fullDiskOnAFreshRun", [](const auto&) {}, 64,
                                   [] { return std::string(std::strerror(EFBIG)); }}),
    [](const testing::TestParamInfo<UnwritableSave>& info) { return std::string(info.param.name); });

TEST_F(GameExecutable, TheStartCheckKeepsAnExistingSaveAsItIs) {
    // The save of a real run is changed and written back, so the record is complete and only the
    // two progress values differ from what the game stored.
    const auto save = dir / "DQVR214KelvarinSaveAndLoad.Json";
    // A save as the game writes it, with progress in it.
    auto first = Run({"--headless", "--scene", "Menu Scene", "--data-dir", (dir / "D").string()});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    engine::Json record = engine::Json::parse(engine::ReadFile(save).value_or(""));
    record["currentMoney"] = 1234;
    record["level_Tracking_AfterPassedAllLevels"] = 7;
    // Closed at the end of the statement, before the second run reads it.
    std::ofstream(save, std::ios::trunc) << record.dump();

    auto r = Run({"--headless", "--scene", "Menu Scene", "--data-dir", (dir / "D").string(), "--report",
                  (dir / "r.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Checked in the report and then in the file: the first shows that the game loaded the
    // progress, the second that the start check and the run left it on disk.
    EXPECT_EQ(Report()["save"]["currentMoney"], 1234);
    EXPECT_EQ(Report()["save"]["level_Tracking_AfterPassedAllLevels"], 7);
    EXPECT_EQ(engine::Json::parse(engine::ReadFile(save).value_or(""))["currentMoney"], 1234);
}

TEST_F(GameExecutable, ASaveThatFailsDuringTheRunEndsItWithExitCode1AndOneClearMessage) {
    // Room for the small stored file (so the start check passes) but not for the full record the
    // game writes back once it has repaired it.
    const auto save = dir / "DQVR214KelvarinSaveAndLoad.Json";
    // 40 bytes, well under the limit of 400 set below.
    std::ofstream(save) << R"({"isInitialized":true,"currentMoney":40})";
    test::ProcessResult r;
    {
        engine::test::FileSizeLimit full(400);
        r = Run(
            {"--headless", "--scene", "Menu Scene", "--data-dir", (dir / "D").string(), "--frames", "30"});
    }
    // A save that fails at the start gives 2; here the start check has passed, so the failure
    // counts as one of the run and gives 1.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_THAT(r.output, HasSubstr("saves failed"));
    EXPECT_THAT(r.output, HasSubstr("the last progress is not on the disk"));
    // Said when the first save fails and once more at the end, not at every save.
    const std::string failure = "cannot write '" + save.string() + "'";
    std::size_t said = 0;
    // Counts each place where the message occurs; starting again one character further on keeps
    // the same place from being found twice.
    for (std::size_t at = r.output.find(failure); at != std::string::npos;
         at = r.output.find(failure, at + 1))
        ++said;
    EXPECT_EQ(said, 2u) << r.output;
    // The failed writes must leave the earlier file whole: it still parses and holds the 40 it
    // began with.
    EXPECT_EQ(engine::Json::parse(engine::ReadFile(save).value_or(""))["currentMoney"], 40);
}

}  // namespace
