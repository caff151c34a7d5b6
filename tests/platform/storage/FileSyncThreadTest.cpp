// Writes whose wait for the disk runs on a background thread: the file is current the moment Write
// returns, the newest contents win, and failures reach the log on the main thread.
#include "platform/storage/FileSyncThread.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/storage/File.h"

namespace engine {
namespace {

class FileSyncThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        Log::Clear();
    }
    test::TempFolder folder;
};

TEST_F(FileSyncThreadTest, EveryWriteIsInPlaceAtOnceAndTheNewestWinsAfterTheFlush) {
    const auto save = folder.path / "save.json";
    const auto prefs = folder.path / "prefs.json";
    {
        FileSyncThread sync;
        for (int i = 0; i < 200; ++i) {
            ASSERT_TRUE(sync.Write(save, "save " + std::to_string(i)));
            // Read back before the thread has had a chance: a crash from here on keeps it.
            ASSERT_EQ(ReadFile(save).value_or(""), "save " + std::to_string(i));
            if (i % 3 == 0) {
                ASSERT_TRUE(sync.Write(prefs, "prefs " + std::to_string(i)));
            }
        }
        sync.Flush();
        EXPECT_EQ(ReadFile(prefs).value_or(""), "prefs 198");
        ASSERT_TRUE(sync.Write(save, "at quit"));
    }  // destruction waits for the last sync
    EXPECT_EQ(ReadFile(save).value_or(""), "at quit");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.json", "save.json"}));
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(FileSyncThreadTest, AWriteThatCannotReplaceTheFileFailsAtOnceWithTheReasonLogged) {
    FileSyncThread sync;
    EXPECT_FALSE(sync.Write(folder.path / "missing" / "save.json", "x"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "missing/save.json"));
}

TEST_F(FileSyncThreadTest, SyncingAFileThatIsGoneSaysWhichAndWhy) {
    std::string error;
    EXPECT_FALSE(SyncFileToDisk(folder.path / "gone.json", error));
    EXPECT_NE(error.find("gone.json"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));  // any thread may call it: it never logs
}

}  // namespace
}  // namespace engine
