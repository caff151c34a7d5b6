// The save file: first-run values and format, the path rule, the second save object, round trips
// and damaged files.
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/SaveAndLoad.h"
#include "platform/storage/File.h"
#include "platform/time/Time.h"
#include "support/GameHarness.h"

using game::GunSaveClass;
using game::SaveAndLoad;
using testing::HasSubstr;

namespace {

// Puts a chosen save file on disk, or none, launches the game as far as its menu scene and
// compares the live record and the file afterwards. Each Launch drops the process-wide save state
// and builds a new engine, so the disk is read afresh. The damaged files share one test body,
// which checks the record, the copy set aside and the rewritten file. Whole records are compared
// as text, so key order and number format count too: this constant is the exact output of a first
// run.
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

class SaveFile : public testing::Test {
protected:
    // The marker text keeps an absent file apart from an empty one and shows up plainly in a
    // failed comparison.
    std::string ReadSave() { return engine::ReadFile(process.SavePath()).value_or("<missing>"); }
    // Binary mode writes the bytes unchanged, which the invalid UTF-8 case needs. The stream is a
    // temporary, so the file is flushed and closed before the next statement can launch the game.
    void WriteSave(const std::string& text) { std::ofstream(process.SavePath(), std::ios::binary) << text; }
    /// A fresh launch: a new engine whose menu scene makes the first save object.
    GunSaveClass& Launch() {
        game::SaveAndLoad::ResetProcessState();
        // The assignment builds the new harness before it destroys one already held. A test that
        // launches twice should therefore reset the old one first, so that its quit save is on
        // disk before the new launch reads it.
        harness = std::make_unique<test::Harness>(test::GameOptions());
        harness->LoadScene("Menu Scene");
        // The reference points into this engine's save object and must not be used once the
        // harness is reset.
        return SaveAndLoad::instance()->gunSaveClass;
    }
    test::GameProcess process;
    // Held by pointer so that a test can quit and launch again. As the last member it is destroyed
    // first, while the process still provides the save path.
    std::unique_ptr<test::Harness> harness;
};

TEST_F(SaveFile, FirstRunWritesExactlyTheFirstRunRecordBesideTheDataFolder) {
    Launch();
    // No separator: the file is the data folder's name followed by the file name, in its parent.
    EXPECT_EQ(process.SavePath(), (process.root() / "dataQVR214KelvarinSaveAndLoad.Json").string());
    EXPECT_FALSE(std::filesystem::exists(process.root() / "data" / "QVR214KelvarinSaveAndLoad.Json"));
    EXPECT_EQ(ReadSave(), kFirstRunFile);
}

TEST_F(SaveFile, UninitializedFileIsResetToFirstRunValues) {
    // Without a true mark the 900 and the level 4 are not kept; the record starts over and the
    // file is rewritten to match.
    WriteSave(R"({"isInitialized":false,"currentMoney":900,"currentLevelIndex":4})");
    GunSaveClass& record = Launch();
    EXPECT_EQ(record.currentMoney, 0);
    EXPECT_EQ(ReadSave(), kFirstRunFile);
}

TEST_F(SaveFile, EverySaveObjectRestoresNormalSpeedAndALaterCopyDestroysItself) {
    GunSaveClass& record = Launch();
    // A Ref turns false when its object is destroyed, so it shows later that the first save object
    // is the one that survived the load.
    engine::Ref<engine::SceneObject> first(&SaveAndLoad::instance()->object());
    // 1234 in memory against 5 on disk tells a kept record from a file that was read again.
    record.currentMoney = 1234;
    // Speed, physics step, pause and frame rate are all moved off their normal values, so that the
    // restoring can be seen.
    engine::Time::SetTimeScale(0.2f);
    engine::Time::SetFixedDeltaTime(0.004f);
    engine::Time::SetPaused(true);
    engine::Time::SetTargetFrameRate(30);
    WriteSave(R"({"isInitialized":true,"currentMoney":5})");  // the file is not read again

    harness->engine().LoadSceneNow("Menu Scene");
    harness->Frame();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Time::paused());
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    ASSERT_TRUE(first);
    // The reloaded menu scene brings its own save object, which has ended itself by now and leaves
    // one.
    EXPECT_EQ(harness->engine().FindAll<SaveAndLoad>().size(), 1u);
    EXPECT_EQ(SaveAndLoad::instance()->gunSaveClass.currentMoney, 1234);
}

TEST_F(SaveFile, EveryFieldSurvivesARoundTripAndQuitSaves) {
    GunSaveClass& record = Launch();
    // Each value set here differs from its first-run value, so a field dropped in saving or
    // loading would come back changed.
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
    record.guns[3] = {9, 77, true};
    record.currentSkinEquipped = 2;
    record.currentSkinUnlocked = 3;
    record.skins[5].unlocked = true;
    record.currentPowerSystemEquipped = 2;
    record.boosterInventory_Amount[11] = 6;
    record.selectedBoosterList = {1, 3, 11};
    // Taken before the quit, because the record is destroyed with the harness.
    const std::string saved = record.ToJson().dump();
    harness.reset();  // quit saves

    EXPECT_EQ(ReadSave(), saved);
    // The menu gives a one-level gun trial back as it opens; everything else comes back as saved.
    engine::Json expected = engine::Json::parse(saved);
    expected["hasTryGunBefore"] = false;
    // The trial had gun 4 in hand with gun 3 noted as the original, so the menu puts 3 back and
    // clears the trial mark.
    expected["currentGunEquipped"] = 3;
    EXPECT_EQ(engine::Json::parse(Launch().ToJson().dump()), expected);
}

TEST_F(SaveFile, AFailedWriteIsLoggedAndTheLiveRecordStays) {
    GunSaveClass& record = Launch();
    std::filesystem::remove(process.SavePath());
    std::filesystem::create_directories(process.SavePath());  // a folder where the file should be
    record.currentMoney = 77;
    SaveAndLoad::instance()->Save();
    // The log is read only after this wait, when the outcome of the write is known.
    SaveAndLoad::instance()->WaitForDisk();
    EXPECT_FALSE(harness->LogLines(engine::LogLevel::Error).empty());
    EXPECT_EQ(record.currentMoney, 77);
    // Destroying the harness saves once more, so the folder is cleared out of the file's way
    // first.
    std::filesystem::remove_all(process.SavePath());
}

// One stored file and what must become of it. The check receives the record that the launch made
// from the text.
struct Damaged {
    const char* name;
    std::string file;
    const char* asideSuffix;  // where the stored file was kept, "" when it stays in use
    std::function<void(const GunSaveClass&)> check;
};

class DamagedSaveFile : public SaveFile, public testing::WithParamInterface<Damaged> {};

TEST_P(DamagedSaveFile, IsReadAsWellAsItCanBeAndNothingIsLost) {
    const Damaged& d = GetParam();
    WriteSave(d.file);
    const GunSaveClass& record = Launch();
    d.check(record);
    // Both suffixes are tried for each case: the expected copy must exist and the other must not.
    // An empty asideSuffix matches neither, so then no copy may exist at all.
    for (const char* suffix : {SaveAndLoad::kCorruptSuffix, SaveAndLoad::kResetSuffix}) {
        const std::string aside = process.SavePath() + suffix;
        const bool kept = std::string_view(d.asideSuffix) == suffix;
        EXPECT_EQ(std::filesystem::exists(aside), kept) << aside;
        if (!kept) continue;
        // The copy must hold the stored text byte for byte, and a warning must name its path.
        EXPECT_EQ(engine::ReadFile(aside).value_or(""), d.file);
        EXPECT_THAT(harness->LogLines(engine::LogLevel::Warning), testing::Contains(HasSubstr(aside)));
    }
    // Whatever was read, the file holds what the game now plays with, and JSON can hold all of it.
    EXPECT_EQ(ReadSave(), record.ToJson().dump());
    // JSON has no infinity or NaN, and a writer may put null in their place. A percentage of 1e300
    // would overflow a float to infinity if it were stored unclamped.
    EXPECT_THAT(ReadSave(), testing::Not(HasSubstr("null")));
}

// For files from which nothing is taken over: comparing the whole text shows that no stored value
// slipped through.
const auto kFirstRun = [](const GunSaveClass& r) { EXPECT_EQ(r.ToJson().dump(), kFirstRunFile); };

// There are three outcomes. Text that is not valid JSON, not an object or not UTF-8 goes to
// .corrupt, and an object without a true isInitialized goes to .reset, even one with 3500 money;
// both start from the first run. Anything else stays in use and is mended key by key: a skin
// percentage of 1e300 becomes 100 and one of -5 becomes 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFile,
    testing::Values(
        Damaged{"notJson", "{\"currentMoney\": 5", ".corrupt", kFirstRun},
        Damaged{"notAnObject", "[1, 2, 3]", ".corrupt", kFirstRun},
        Damaged{"notUtf8", "{\"uiOff\": \"\xff\xfe\"}", ".corrupt", kFirstRun},
        Damaged{
            "missingAndIllTypedKeys",
            R"({"isInitialized":true,"currentMoney":"lots","level_Tracking_AfterPassedAllLevels":3,"isMusicOn":1})",
            "",
            [](const GunSaveClass& r) {
                // Text where a number belongs falls back to the first-run 0, while the valid 3
                // beside it is kept: one bad key does not cost the others.
                EXPECT_EQ(r.currentMoney, 0);
                EXPECT_EQ(r.level_Tracking_AfterPassedAllLevels, 3);
                EXPECT_TRUE(r.isMusicOn);
                // A list missing from the file is filled in whole from the first run.
                EXPECT_EQ(r.guns.size(), 8u);
                EXPECT_EQ(r.selectedBoosterList, (std::vector<int>{7, 2, 5}));
            }},
        Damaged{"isInitializedNotABoolean", R"({"isInitialized":"yes","currentMoney":50})", ".reset",
                kFirstRun},
        Damaged{
            "listsPaddedAndCut",
            R"({"isInitialized":true,"guns":[{"levelRequire":0,"moneyRequireToUnlock":0,"unlocked":true},{"unlocked":true}],)"
            R"("skins":[{"unlocked":true},{"unlocked":true},{},{},{},{},{},{},{},{},{},{},{"unlocked":true},{"unlocked":true}],)"
            R"("boosterInventory_Amount":[4,"x"]})",
            "",
            [](const GunSaveClass& r) {
                // Two guns are stored, and the rest are padded from the first run. The size is
                // asserted because the next lines index up to 7.
                ASSERT_EQ(r.guns.size(), 8u);
                EXPECT_TRUE(r.guns[1].unlocked);
                EXPECT_EQ(r.guns[1].moneyRequireToUnlock, 500);  // the missing key from the first run
                EXPECT_EQ(r.guns[7].moneyRequireToUnlock, 3500);
                // The stored list is longer than 12 and is cut. An entry without its key, like the
                // one at index 2, takes the first-run value.
                ASSERT_EQ(r.skins.size(), 12u);
                EXPECT_TRUE(r.skins[1].unlocked);
                EXPECT_FALSE(r.skins[2].unlocked);
                // The 4 is kept, the text at index 1 becomes the first-run 0, and the entries from
                // index 2 on are the first run's own.
                EXPECT_EQ(r.boosterInventory_Amount, (std::vector<int>{4, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 0}));
            }},
        Damaged{"selectedBoostersCutAndClamped",
                R"({"isInitialized":true,"selectedBoosterList":[3,44,-1,9]})", "",
                [](const GunSaveClass& r) {
                    // The list is first cut to three, which drops the 9. Then 44 and -1, both
                    // outside 0 to 11, become 0, and the repeated 0 is accepted. A shorter list is
                    // left short, unlike guns, skins and amounts.
                    EXPECT_EQ(r.selectedBoosterList, (std::vector<int>{3, 0, 0}));
                }},
        Damaged{"shortSelectedBoostersKept", R"({"isInitialized":true,"selectedBoosterList":[6]})", "",
                [](const GunSaveClass& r) { EXPECT_EQ(r.selectedBoosterList, (std::vector<int>{6})); }},
        Damaged{
            "indicesOutOfRange",
            R"({"isInitialized":true,"currentGunEquipped":8,"original_GunEquipped_Index":-2,"currentSkinEquipped":12,"currentPowerSystemEquipped":9})",
            "",
            [](const GunSaveClass& r) {
                // With 8 guns and 12 skins the last valid indices are 7 and 11, so 8 and 12 are
                // just past the end. An index out of range goes to 0, not to the nearest valid
                // one.
                EXPECT_EQ(r.currentGunEquipped, 0);
                EXPECT_EQ(r.original_GunEquipped_Index, 0);
                EXPECT_EQ(r.currentSkinEquipped, 0);
                EXPECT_EQ(r.currentPowerSystemEquipped, 0);
            }},
        Damaged{"progressWithoutTheInitializedMark",
                R"({"level_Tracking_AfterPassedAllLevels":35,"currentLevelIndex":5,"currentMoney":3500})",
                ".reset", kFirstRun},
        Damaged{
            "negativeLevelIndexAndMoney",
            R"({"isInitialized":true,"currentLevelIndex":-4,"currentMoney":-300,"level_Tracking_AfterPassedAllLevels":6})",
            "",
            [](const GunSaveClass& r) {
                // Negative values rise to 0 and the 6 beside them stays; no copy is set aside for
                // such a repair.
                EXPECT_EQ(r.currentLevelIndex, 0);
                EXPECT_EQ(r.currentMoney, 0);
                EXPECT_EQ(r.level_Tracking_AfterPassedAllLevels, 6);
            }},
        Damaged{"skinProgressBeyondAFloat", R"({"isInitialized":true,"currentSkinUnlockPercentage":1e300})",
                "", [](const GunSaveClass& r) { EXPECT_EQ(r.currentSkinUnlockPercentage, 100.0f); }},
        Damaged{"negativeSkinProgress", R"({"isInitialized":true,"currentSkinUnlockPercentage":-5})", "",
                [](const GunSaveClass& r) { EXPECT_EQ(r.currentSkinUnlockPercentage, 0.0f); }}),
    [](const testing::TestParamInfo<Damaged>& info) { return std::string(info.param.name); });

}  // namespace
