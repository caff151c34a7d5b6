// The save file: first-run values and format, the path rule, the second save object, round trips,
// damaged files and their kept copies, failed saves.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/storage/File.h"
#include "platform/time/Time.h"
#include "platform/ui/UiSystem.h"
#include "support/GameHarness.h"

using game::GunSaveClass;
using game::SaveAndLoad;
using testing::HasSubstr;

namespace {

// Tests compare this text byte for byte with the file on disk and with ToJson().dump(), so key
// order and number form (0.0, not 0) count. The adjacent raw strings join into one line with no
// break or space between them. sessionCount is already 1 because the first launch counts itself. A
// new saved field needs its key here at the place where ToJson writes it.
constexpr const char* kFirstRunFile =
    R"({"uiOff":false,"currentSkinUnlockPercentage":0.0,"ratedGame":false,"original_GunEquipped_Index":0,)"
    R"("tryGun_Index":0,"hasTryGunBefore":false,"level_Tracking_AfterPassedAllLevels":0,"sessionCount":1,)"
    R"("removeAds":false,"isInitialized":true,"isMusicOn":true,"isSfxOn":true,"isHapticOn":true,)"
    R"("currentLevelIndex":0,"currentMoney":0,"totalGun":8,"currentGunEquipped":0,"currentGunUnlocked":0,)"
    R"("guns":[{"levelRequire":0,"moneyRequireToUnlock":0,"unlocked":true},)"
    R"({"levelRequire":2,"moneyRequireToUnlock":500,"unlocked":false},)"
    R"({"levelRequire":3,"moneyRequireToUnlock":1000,"unlocked":false},)"
    R"({"levelRequire":4,"moneyRequireToUnlock":1500,"unlocked":false},)"
    R"({"levelRequire":5,"moneyRequireToUnlock":2000,"unlocked":false},)"
    R"({"levelRequire":6,"moneyRequireToUnlock":2500,"unlocked":false},)"
    R"({"levelRequire":7,"moneyRequireToUnlock":3000,"unlocked":false},)"
    R"({"levelRequire":8,"moneyRequireToUnlock":3500,"unlocked":false}],)"
    R"("totalSkins":12,"currentSkinEquipped":0,"currentSkinUnlocked":0,)"
    R"("skins":[{"unlocked":true},{"unlocked":false},{"unlocked":false},{"unlocked":false},{"unlocked":false},)"
    R"({"unlocked":false},{"unlocked":false},{"unlocked":false},{"unlocked":false},{"unlocked":false},)"
    R"({"unlocked":false},{"unlocked":false}],"currentPowerSystemEquipped":0,)"
    R"("boosterInventory_Amount":[0,0,1,0,0,1,0,1,0,0,0,0],"selectedBoosterList":[7,2,5]})";

/// The first-run file with some keys changed (a null value removes the key).
std::string FirstRunWith(const engine::OrderedJson& changes) {
    // The ordered JSON type keeps keys in their stored order, so a replaced value stays in its
    // place and a new key, such as "coins" in the cases below, goes to the end. Only top-level
    // keys can be changed: to damage one gun, a caller passes the whole "guns" array.
    engine::OrderedJson j = engine::OrderedJson::parse(kFirstRunFile);
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        // Null is taken as the order to remove, so this helper cannot produce a file that holds a
        // null value.
        if (it->is_null())
            j.erase(it.key());
        else
            j[it.key()] = *it;
    }
    return j.dump();
}

// Fixture for tests that start the game, damage or inspect its save file and start it again. A
// test usually prepares the file with WriteSave, calls Launch to have it read, and looks at the
// live record, the log or the files left on disk. Destroying the harness stands for quitting the
// game, which saves once more.
class SaveFile : public testing::Test {
protected:
    // The placeholder makes an absent file fail a comparison with readable text instead of looking
    // like an empty file.
    std::string ReadSave() { return engine::ReadFile(process.SavePath()).value_or("<missing>"); }
    /// The kept copies of one kind beside the save file, oldest first.
    std::vector<std::filesystem::path> Copies(const std::string& suffix) {
        // For the suffix ".corrupt" the names looked for start with
        // "dataQVR214KelvarinSaveAndLoad.Json.corrupt-". The save file itself has no such suffix
        // and is never counted as a copy.
        const std::string prefix =
            std::filesystem::path(process.SavePath()).filename().string() + suffix + "-";
        std::vector<std::filesystem::path> copies;
        // rfind with position 0 can match only at the start of the name, so this is a "starts
        // with" test.
        for (const auto& entry : std::filesystem::directory_iterator(process.root()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(entry.path());
        // Directory iteration has no fixed order. Sorting by path gives oldest first only as long
        // as the names of the copies sort by age, also for copies made within the same second.
        std::sort(copies.begin(), copies.end());
        return copies;
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before a following Launch reads it. Opening it this way drops the old content, and binary
    // mode keeps the bytes as given, which the check of the kept copies needs.
    void WriteSave(const std::string& text) { std::ofstream(process.SavePath(), std::ios::binary) << text; }
    /// A fresh launch: a new engine whose menu scene makes the first save object.
    GunSaveClass& Launch() {
        // Static state outlives an engine inside one test program. It is cleared first so that the
        // new save object starts as in a new process and reads the file.
        game::SaveAndLoad::ResetProcessState();
        // The new harness is built before the assignment destroys the old one. A test that
        // launches twice therefore calls harness.reset() first, so that the quit save of the old
        // game is done before the new game reads the file.
        harness = std::make_unique<test::Harness>(test::GameOptions());
        harness->LoadScene("Menu Scene");
        // The reference points into the live save object. It ends with the harness, so whatever is
        // needed after harness.reset() must be copied before it.
        return SaveAndLoad::instance()->gunSaveClass;
    }
    // Declared before the harness so that it is destroyed after it: members go in reverse order,
    // and the harness still saves into this process's folder while it shuts down.
    test::GameProcess process;
    std::unique_ptr<test::Harness> harness;
};

// Starts with no save file at all and checks both where the record lands and its full text.
TEST_F(SaveFile, FirstRunWritesExactlyTheFirstRunRecordBesideTheDataFolder) {
    Launch();
    // No separator: the file is the data folder's name followed by the file name, in its parent.
    EXPECT_EQ(process.SavePath(), (process.root() / "dataQVR214KelvarinSaveAndLoad.Json").string());
    // Guards the path rule from the other side: joining folder and name with a separator would put
    // the file inside the data folder.
    EXPECT_FALSE(std::filesystem::exists(process.root() / "data" / "QVR214KelvarinSaveAndLoad.Json"));
    EXPECT_EQ(ReadSave(), kFirstRunFile);
}

// Loads the menu a second time within one process, so a second save object meets the one that is
// already there.
TEST_F(SaveFile, EverySaveObjectRestoresNormalSpeedAndALaterCopyDestroysItself) {
    GunSaveClass& record = Launch();
    // The handle follows the first object through the reload. It must still be set afterwards,
    // which shows that the later copy was the one to go.
    engine::Ref<engine::SceneObject> first(&SaveAndLoad::instance()->object());
    // Changed in memory only. The file gets 5 further down, so finding 1234 at the end proves that
    // the live record was neither replaced nor loaded again.
    record.currentMoney = 1234;
    // The four time settings are moved away from their normal values, so the checks after the
    // reload cannot pass by chance.
    engine::Time::SetTimeScale(0.2f);
    engine::Time::SetFixedDeltaTime(0.004f);
    engine::Time::SetPaused(true);
    engine::Time::SetTargetFrameRate(30);
    WriteSave(R"({"isInitialized":true,"currentMoney":5})");  // the file is not read again

    // Launch is not used here because it resets the process state, and then the new object would
    // count as the first one.
    harness->engine().LoadSceneNow("Menu Scene");
    harness->Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Time::paused());
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    // An assertion rather than an expectation: if the first object is gone, the checks after it
    // say nothing.
    ASSERT_TRUE(first);
    EXPECT_EQ(harness->engine().FindAll<SaveAndLoad>().size(), 1u);
    EXPECT_EQ(SaveAndLoad::instance()->gunSaveClass.currentMoney, 1234);
}

// Each value assigned here differs from the first-run value. A field forgotten in writing or in
// reading would come back as its default and fail the final comparison.
TEST_F(SaveFile, EveryFieldSurvivesARoundTripAndQuitSaves) {
    GunSaveClass& record = Launch();
    record.uiOff = true;
    record.currentSkinUnlockPercentage = 40;
    record.ratedGame = true;
    record.original_GunEquipped_Index = 3;
    record.tryGun_Index = 2;
    record.hasTryGunBefore = true;
    record.level_Tracking_AfterPassedAllLevels = 17;
    record.sessionCount = 9;
    record.removeAds = true;
    record.isMusicOn = false;
    record.isSfxOn = false;
    record.isHapticOn = false;
    record.currentLevelIndex = 5;
    record.currentMoney = 4321;
    record.currentGunEquipped = 4;
    record.currentGunUnlocked = 1;
    // Entries of the lists are changed in the middle and at the end (guns[3], skins[5], the last
    // booster at index 11), so a list that is cut short or shifted shows up.
    record.guns[3] = {9, 77, true};
    record.currentSkinEquipped = 2;
    record.currentSkinUnlocked = 3;
    record.skins[5].unlocked = true;
    record.currentPowerSystemEquipped = 2;
    record.boosterInventory_Amount[11] = 6;
    record.selectedBoosterList = {1, 3, 11};
    // Taken now because the record is destroyed together with the harness on the next line.
    const std::string saved = record.ToJson().dump();
    // No Save call comes before this, so the file can hold the new values only if quitting writes
    // them.
    harness.reset();  // quit saves

    EXPECT_EQ(ReadSave(), saved);
    // The menu gives a one-level gun trial back as it opens; everything else comes back as saved.
    engine::Json expected = engine::Json::parse(saved);
    // The record was saved in the middle of a trial: gun 4 equipped, gun 3 remembered in
    // original_GunEquipped_Index. Opening the menu clears the trial flag and equips gun 3 again.
    expected["hasTryGunBefore"] = false;
    expected["currentGunEquipped"] = 3;
    // Both sides pass through dump and parse, so numbers are compared in the form the file gives
    // them and not as floats in memory.
    EXPECT_EQ(engine::Json::parse(Launch().ToJson().dump()), expected);
}

// Four saves fail in this test, three in the loop and one at quit. The count must see all four
// while the log reports the trouble once.
TEST_F(SaveFile, AFailedSaveIsLoggedOnceCountedForTheExitAndTheLiveRecordStays) {
    GunSaveClass& record = Launch();
    // The first launch already wrote a regular file, and a folder of the same name can be made
    // only after it is removed.
    std::filesystem::remove(process.SavePath());
    std::filesystem::create_directories(process.SavePath());  // a folder where the file should be
    for (int money : {77, 78, 79}) {
        record.currentMoney = money;
        SaveAndLoad::instance()->Save();
        // Waiting after each Save makes every attempt end before the next one starts, so three
        // attempts give three counted failures.
        SaveAndLoad::instance()->WaitForDisk();
    }
    EXPECT_EQ(harness->LogLines(engine::LogLevel::Error).size(), 1u);
    // A failed write must not roll the record back: the last value set, 79, stays in play.
    EXPECT_EQ(record.currentMoney, 79);
    harness.reset();  // quit saves once more
    // The count is read through the class because the save object is already gone here. 3 failures
    // in the loop + 1 at quit = 4.
    EXPECT_EQ(SaveAndLoad::SaveFailures().failed, 4);
    EXPECT_TRUE(SaveAndLoad::SaveFailures().lastFailed);
    std::filesystem::remove_all(process.SavePath());
}

// The system may end a paused app without any further call, so the pause itself has to finish the
// pending write before it returns.
TEST_F(SaveFile, PausingPutsTheSavesMadeSoFarOnTheDisk) {
    GunSaveClass& record = Launch();
    record.currentMoney = 4242;
    SaveAndLoad::instance()->Save();
    // Adding a WaitForDisk or a frame after this line would make the test pass even if the pause
    // did not wait.
    harness->engine().SetApplicationPaused(true);
    // Read without waiting for the writer: a kill right after the pause would find this file.
    const std::string onDisk = engine::ReadFile(SaveAndLoad::FilePath()).value_or("");
    EXPECT_EQ(engine::Json::parse(onDisk)["currentMoney"], 4242);
}

// A temp file carries the id of the process that wrote it. This test leaves one behind from a
// process that has ended, next to a good save.
TEST_F(SaveFile, TempFilesOfAKilledSaveAreRemovedAtStart) {
    // The child exists only to supply a process id that was real and belongs to nobody any more
    // once waitpid has collected it.
    const pid_t gone = ::fork();
    // _exit ends the child at once, without running the exit handlers or flushing the buffers it
    // inherited from the test program.
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::filesystem::path save = SaveAndLoad::FilePath();
    // With process id 4321 the name becomes a dot, the save file's name and ".tmp-4321-0". It has
    // to follow the pattern of the real temp files, or the cleanup would not recognise it.
    std::string staleName(1, '.');
    staleName += save.filename().string() + ".tmp-" + std::to_string(gone) + "-0";
    const std::filesystem::path stale = save.parent_path() / staleName;
    // An output stream does not create folders, so the parent must exist before the first launch
    // has made anything.
    std::filesystem::create_directories(save.parent_path());
    WriteSave(FirstRunWith({{"currentMoney", 640}}));
    std::ofstream(stale) << R"({"currentMoney":)";
    // 640 comes from the real save file. The half-written temp file beside it is removed without
    // being taken for a save.
    EXPECT_EQ(Launch().currentMoney, 640);
    EXPECT_FALSE(std::filesystem::exists(stale));
    // Such a leftover is ordinary after a kill, so removing it gives no warning.
    EXPECT_THAT(harness->LogLines(engine::LogLevel::Warning), testing::IsEmpty());
}

// Follows the damaged price through the real shop screen, because a repair that came after the
// purchase would be too late.
TEST_F(SaveFile, ANegativeGunPriceIsRepairedBeforeTheShopCanSellTheGun) {
    engine::OrderedJson guns = engine::OrderedJson::parse(kFirstRunFile)["guns"];
    guns[1]["moneyRequireToUnlock"] = -1000;  // bought as stored, it would pay the player 1000
    WriteSave(
        FirstRunWith({{"level_Tracking_AfterPassedAllLevels", 2}, {"currentMoney", 100}, {"guns", guns}}));
    GunSaveClass& record = Launch();
    harness->Frame();
    auto& ui = harness->engine().System<engine::UiSystem>();
    // The order matters: the shop must be open before the tile can be tapped, and the tile chooses
    // gun 1 before the buy button is used.
    for (const char* button : {"OpenGunShopButton", "GunTile1", "BuyGunButton"}) {
        // Each tap must hit something. If a button were missing, no purchase would be tried and
        // the money check would pass for the wrong reason.
        EXPECT_NE(ui.TapObject(button), nullptr) << button;
        harness->Seconds(0.6);
    }
    // At the repaired price of 500 a player with 100 cannot buy. At the stored price the result
    // would be 100 - (-1000) = 1100 and an unlocked gun.
    EXPECT_EQ(record.currentMoney, 100);
    EXPECT_FALSE(record.guns[1].unlocked);
    // The repair reaches the file as well, so the bad price is not met again at the next launch.
    EXPECT_EQ(engine::Json::parse(ReadSave())["guns"][1]["moneyRequireToUnlock"], 500);
}

// Runs more damaged launches than copies may be kept, then checks that none overwrote another and
// that the oldest ones made room.
TEST_F(SaveFile, EachDamagedSaveKeepsItsOwnCopyAndOnlyTheNewestFewStay) {
    // With a fixed clock the time alone cannot tell the copies apart, so their names need
    // something more to stay distinct and in order.
    engine::App::SetUtcSource([] { return std::int64_t{1'700'000'000'000}; });  // every launch in one second
    std::vector<std::string> damaged;
    // Two launches above the limit mean that the copies of launches 0 and 1 must be gone at the
    // end.
    for (int launch = 0; launch < SaveAndLoad::kKeptCopies + 2; ++launch) {
        // The closing brace is left out, so the text is not valid JSON, and the launch number
        // makes each copy recognisable.
        damaged.push_back("{\"currentMoney\": " + std::to_string(launch));
        WriteSave(damaged.back());
        Launch();
        // The game quits before the next damaged text is written. Otherwise its quit save would
        // replace that text.
        harness.reset();
        // An early look at the moment when two copies exist, before the limit has removed any.
        if (launch == 1) {
            const auto copies = Copies(SaveAndLoad::kCorruptSuffix);
            ASSERT_EQ(copies.size(), 2u);
            EXPECT_EQ(engine::ReadFile(copies[0]), damaged[0]);
            EXPECT_EQ(engine::ReadFile(copies[1]), damaged[1]);
        }
    }
    std::vector<std::string> kept;
    for (const auto& copy : Copies(SaveAndLoad::kCorruptSuffix))
        kept.push_back(engine::ReadFile(copy).value_or(""));
    // Compares content and order: if the limit were 3, launches 0 to 4 would run and the copies of
    // 2, 3 and 4 would remain.
    EXPECT_EQ(kept, std::vector<std::string>(damaged.end() - SaveAndLoad::kKeptCopies, damaged.end()));
}

// One stored file and what must come of it. The shared test launches the game on it and compares
// the copies, the log and the record with these fields.
struct Damaged {
    // Becomes part of the test's name, so it must be unique and use only characters that
    // GoogleTest accepts there.
    const char* name;
    std::string file;
    const char* asideSuffix;          // the kind of copy kept of the stored file, "" for none
    // Names in the form the log uses, with index and member for list entries, such as
    // guns[1].moneyRequireToUnlock. A warning that is not listed here goes unnoticed, except when
    // asideSuffix is empty.
    std::vector<std::string> fields;  // each repaired field the log names
    std::function<void(const GunSaveClass&)> check;
};

class DamagedSaveFile : public SaveFile, public testing::WithParamInterface<Damaged> {};

// Every case takes the same path: write, launch, check the record, check the kept copies, check
// the warnings, and compare the file with the record.
TEST_P(DamagedSaveFile, IsReadAsWellAsItCanBeAndNothingIsLostUnseen) {
    const Damaged& d = GetParam();
    WriteSave(d.file);
    const GunSaveClass& record = Launch();
    // Runs before the general checks, so a wrong value is reported under the expectation of its
    // own case.
    d.check(record);
    const auto warnings = harness->LogLines(engine::LogLevel::Warning);
    for (const char* suffix :
         {SaveAndLoad::kCorruptSuffix, SaveAndLoad::kResetSuffix, SaveAndLoad::kRepairedSuffix}) {
        const auto copies = Copies(suffix);
        // The string_view makes this a comparison of text, not of pointers. An empty suffix equals
        // none of the three kinds, so such a case requires that no copy of any kind exists.
        if (std::string_view(d.asideSuffix) != suffix) {
            EXPECT_TRUE(copies.empty()) << suffix;
            continue;
        }
        ASSERT_EQ(copies.size(), 1u) << suffix;
        // The copy must hold the stored bytes unchanged, including invalid UTF-8, so that what a
        // repair replaced can still be recovered.
        EXPECT_EQ(engine::ReadFile(copies[0]).value_or(""), d.file);
        EXPECT_THAT(warnings, testing::Contains(HasSubstr(copies[0].string())));
    }
    // The space after the field ends its name. Without it, a warning about selectedBoosterList[1]
    // would also satisfy the search for selectedBoosterList.
    for (const std::string& field : d.fields)
        EXPECT_THAT(warnings, testing::Contains(HasSubstr("save file: " + field + " "))) << field;
    // A file that needed no copy must load without a single warning.
    if (!*d.asideSuffix) EXPECT_THAT(warnings, testing::IsEmpty());
    // Whatever was read, the file holds what the game now plays with, and JSON can hold all of it.
    EXPECT_EQ(ReadSave(), record.ToJson().dump());
    // JSON has no infinity or NaN, and the writer puts null in their place. The stored 1e300 of
    // one case below is too large for a float and would end up that way if it were not limited.
    EXPECT_THAT(ReadSave(), testing::Not(HasSubstr("null")));
}

// Used where nothing of the stored file may survive. Even sessionCount is back at 1, as on a true
// first run.
const auto kFirstRun = [](const GunSaveClass& r) { EXPECT_EQ(r.ToJson().dump(), kFirstRunFile); };

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFile,
    testing::Values(
        Damaged{"untouched",
                kFirstRunFile,
                "",
                {},
                [](const GunSaveClass& r) { EXPECT_EQ(r.sessionCount, 2); }},  // this launch counted
        Damaged{"notJson", "{\"currentMoney\": 5", ".corrupt", {}, kFirstRun},
        Damaged{"notAnObject", "[1, 2, 3]", ".corrupt", {}, kFirstRun},
        Damaged{"notUtf8", "{\"uiOff\": \"\xff\xfe\"}", ".corrupt", {}, kFirstRun},
        Damaged{"markedNotInitialized",
                R"({"isInitialized":false,"currentMoney":900,"currentLevelIndex":4})",
                ".reset",
                {},
                kFirstRun},
        Damaged{"missingInitializedMarkKeepsProgress",
                FirstRunWith({{"isInitialized", nullptr},
                              {"level_Tracking_AfterPassedAllLevels", 35},
                              {"currentLevelIndex", 5},
                              {"currentMoney", 3500}}),
                ".repaired",
                {"isInitialized"},
                [](const GunSaveClass& r) {
                    // A missing mark is repaired, while a mark that is stored as false resets the
                    // whole file. Treating both alike would cost this player 35 levels and 3500
                    // money.
                    EXPECT_TRUE(r.isInitialized);
                    EXPECT_EQ(r.level_Tracking_AfterPassedAllLevels, 35);
                    EXPECT_EQ(r.currentLevelIndex, 5);
                    EXPECT_EQ(r.currentMoney, 3500);
                }},
        Damaged{"initializedMarkNotABoolean",
                FirstRunWith({{"isInitialized", "yes"}, {"currentMoney", 50}}),
                ".repaired",
                {"isInitialized"},
                [](const GunSaveClass& r) { EXPECT_EQ(r.currentMoney, 50); }},
        Damaged{"moneyAsText",
                FirstRunWith({{"currentMoney", "1100"}, {"level_Tracking_AfterPassedAllLevels", 3}}),
                ".repaired",
                {"currentMoney"},
                [](const GunSaveClass& r) {
                    // The text "1100" is not converted to a number. The field takes its first-run
                    // value while the fields around it keep theirs.
                    EXPECT_EQ(r.currentMoney, 0);
                    EXPECT_EQ(r.level_Tracking_AfterPassedAllLevels, 3);
                }},
        Damaged{"levelIndexNotWhole",
                FirstRunWith({{"currentLevelIndex", 2.5}, {"currentMoney", 800}}),
                ".repaired",
                {"currentLevelIndex"},
                [](const GunSaveClass& r) {
                    // 2.5 is neither rounded nor cut to 2: a value that is not whole counts as
                    // unusable and gives the first-run 0.
                    EXPECT_EQ(r.currentLevelIndex, 0);
                    EXPECT_EQ(r.currentMoney, 800);
                }},
        Damaged{"missingLevelCountAndMoney",
                FirstRunWith({{"level_Tracking_AfterPassedAllLevels", nullptr},
                              {"currentMoney", nullptr},
                              {"currentLevelIndex", 4}}),
                ".repaired",
                {"level_Tracking_AfterPassedAllLevels", "currentMoney"},
                [](const GunSaveClass& r) {
                    EXPECT_EQ(r.level_Tracking_AfterPassedAllLevels, 0);
                    EXPECT_EQ(r.currentMoney, 0);
                    EXPECT_EQ(r.currentLevelIndex, 4);
                }},
        Damaged{"illTypedSettings",
                FirstRunWith({{"isMusicOn", 1}, {"currentMoney", 20}}),
                ".repaired",
                {"isMusicOn"},
                [](const GunSaveClass& r) {
                    // True is also what converting the 1 would give. The kept copy and the named
                    // warning are what show that the field was treated as damaged.
                    EXPECT_TRUE(r.isMusicOn);
                    EXPECT_EQ(r.currentMoney, 20);
                }},
        Damaged{
            "negativeCounters",
            FirstRunWith({{"level_Tracking_AfterPassedAllLevels", -5},
                          {"sessionCount", -3},
                          {"currentLevelIndex", -4},
                          {"currentMoney", -300},
                          {"boosterInventory_Amount",
                           engine::OrderedJson::array({0, 0, -1, 0, -2, 1, 0, 1, 0, 0, 9, 0})}}),
            ".repaired",
            {"level_Tracking_AfterPassedAllLevels", "sessionCount", "currentLevelIndex", "currentMoney",
             "boosterInventory_Amount[2]", "boosterInventory_Amount[4]"},
            [](const GunSaveClass& r) {
                EXPECT_EQ(r.level_Tracking_AfterPassedAllLevels, 0);
                EXPECT_EQ(r.sessionCount, 1);  // repaired to 0, then this launch counted
                EXPECT_EQ(r.currentLevelIndex, 0);
                EXPECT_EQ(r.currentMoney, 0);
                // Entries are repaired one by one: index 2 gets its first-run 1 back, index 4 its
                // first-run 0, and the valid 9 at index 10 stays.
                EXPECT_EQ(r.boosterInventory_Amount, (std::vector<int>{0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 9, 0}));
            }},
        Damaged{"negativeGunPricesAndLevels",
                [] {
                    // Starts from the complete first-run list so that only the three damaged
                    // members differ.
                    engine::OrderedJson guns = engine::OrderedJson::parse(kFirstRunFile)["guns"];
                    guns[1]["moneyRequireToUnlock"] = -1000;
                    guns[3]["levelRequire"] = -2;
                    guns[6]["moneyRequireToUnlock"] = "free";
                    return FirstRunWith({{"guns", guns}});
                }(),
                ".repaired",
                {"guns[1].moneyRequireToUnlock", "guns[3].levelRequire", "guns[6].moneyRequireToUnlock"},
                [](const GunSaveClass& r) {
                    // Each repaired member takes the first-run value of its own gun: 500 for gun
                    // 1, level 4 for gun 3 and 3000 for gun 6.
                    EXPECT_EQ(r.guns[1].moneyRequireToUnlock, 500);
                    EXPECT_EQ(r.guns[3].levelRequire, 4);
                    EXPECT_EQ(r.guns[6].moneyRequireToUnlock, 3000);
                }},
        Damaged{"gunAndSkinCountsAndTrialGunOutOfRange",
                FirstRunWith({{"tryGun_Index", 9}, {"totalGun", -3}, {"totalSkins", 40}}),
                ".repaired",
                {"tryGun_Index", "totalGun", "totalSkins"},
                [](const GunSaveClass& r) {
                    EXPECT_EQ(r.tryGun_Index, 0);
                    // The totals go back to the real lengths of the lists, 8 guns and 12 skins,
                    // whether the stored number was too small or too large.
                    EXPECT_EQ(r.totalGun, 8);
                    EXPECT_EQ(r.totalSkins, 12);
                }},
        Damaged{"indicesOutOfRange",
                FirstRunWith({{"currentGunEquipped", 8},
                              {"original_GunEquipped_Index", -2},
                              {"currentSkinEquipped", 12},
                              {"currentPowerSystemEquipped", 9}}),
                ".repaired",
                {"currentGunEquipped", "original_GunEquipped_Index", "currentSkinEquipped",
                 "currentPowerSystemEquipped"},
                [](const GunSaveClass& r) {
                    // 8 and 12 are the first indices past the ends, since guns run from 0 to 7 and
                    // skins from 0 to 11. An off-by-one in the range check would let them through.
                    EXPECT_EQ(r.currentGunEquipped, 0);
                    EXPECT_EQ(r.original_GunEquipped_Index, 0);
                    EXPECT_EQ(r.currentSkinEquipped, 0);
                    EXPECT_EQ(r.currentPowerSystemEquipped, 0);
                }},
        Damaged{
            "listsPaddedAndCut",
            R"({"isInitialized":true,"guns":[{"levelRequire":0,"moneyRequireToUnlock":0,"unlocked":true},{"unlocked":true}],)"
            R"("skins":[{"unlocked":true},{"unlocked":true},{},{},{},{},{},{},{},{},{},{},{"unlocked":true},{"unlocked":true}],)"
            R"("boosterInventory_Amount":[4,"x"]})",
            ".repaired",
            {"guns", "guns[1].moneyRequireToUnlock", "skins", "boosterInventory_Amount[1]", "currentMoney"},
            [](const GunSaveClass& r) {
                // Only two guns are stored and the rest are filled in from the first run. The size
                // is asserted first because guns[7] is read below.
                ASSERT_EQ(r.guns.size(), 8u);
                EXPECT_TRUE(r.guns[1].unlocked);
                EXPECT_EQ(r.guns[1].moneyRequireToUnlock, 500);  // the missing key from the first run
                EXPECT_EQ(r.guns[7].moneyRequireToUnlock, 3500);
                ASSERT_EQ(r.skins.size(), 12u);
                EXPECT_TRUE(r.skins[1].unlocked);
                // An entry without its key counts as locked, the first-run state of every skin but
                // the first.
                EXPECT_FALSE(r.skins[2].unlocked);
                // The stored 4 stays, the text at index 1 becomes the first-run 0, and the ten
                // absent entries come from the first run.
                EXPECT_EQ(r.boosterInventory_Amount, (std::vector<int>{4, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0}));
            }},
        Damaged{"selectedBoostersCutAndClamped",
                FirstRunWith({{"selectedBoosterList", engine::OrderedJson::array({3, 44, -1, 9})}}),
                ".repaired",
                {"selectedBoosterList", "selectedBoosterList[1]", "selectedBoosterList[2]"},
                [](const GunSaveClass& r) {
                    // The list is first cut to three entries, 3, 44 and -1. The two that are no
                    // booster index then become 0, not the first-run 2 and 5.
                    EXPECT_EQ(r.selectedBoosterList, (std::vector<int>{3, 0, 0}));
                }},
        Damaged{"shortSelectedBoostersKept",
                FirstRunWith({{"selectedBoosterList", engine::OrderedJson::array({6})}}),
                "",
                {},
                [](const GunSaveClass& r) { EXPECT_EQ(r.selectedBoosterList, (std::vector<int>{6})); }},
        Damaged{"unknownKey",
                FirstRunWith({{"coins", 5}}),
                ".repaired",
                {"unknown key coins"},
                [](const GunSaveClass&) {}},
        Damaged{"skinProgressBeyondAFloat",
                FirstRunWith({{"currentSkinUnlockPercentage", 1e300}}),
                ".repaired",
                {"currentSkinUnlockPercentage"},
                [](const GunSaveClass& r) { EXPECT_EQ(r.currentSkinUnlockPercentage, 100.0f); }},
        Damaged{"negativeSkinProgress",
                FirstRunWith({{"currentSkinUnlockPercentage", -5}}),
                ".repaired",
                {"currentSkinUnlockPercentage"},
                [](const GunSaveClass& r) { EXPECT_EQ(r.currentSkinUnlockPercentage, 0.0f); }}),
    [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

}  // namespace
