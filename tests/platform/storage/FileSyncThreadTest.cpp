// Whole-file writes made on a background thread: the newest contents win, quit waits for the last,
// and a failed write keeps the old file and reaches the log on the main thread.
#include "platform/storage/FileSyncThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "FileSizeLimit.h"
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

TEST_F(FileSyncThreadTest, TheNewestContentsOfEachFileLandAndDestructionWaitsForTheLast) {
    const auto save = folder.path / "save.json";
    const auto prefs = folder.path / "prefs.json";
    {
        FileSyncThread writer;
        // Quick saves in a row: each may supersede one still queued, never one after it.
        for (int i = 0; i < 200; ++i) {
            writer.Write(save, "save " + std::to_string(i));
            if (i % 3 == 0) writer.Write(prefs, "prefs " + std::to_string(i));
        }
        writer.Flush();
        EXPECT_EQ(ReadFile(save).value_or(""), "save 199");
        EXPECT_EQ(ReadFile(prefs).value_or(""), "prefs 198");
        writer.Write(save, "at quit");
    }
    EXPECT_EQ(ReadFile(save).value_or(""), "at quit");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.json", "save.json"}));  // no temp files
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
}

TEST_F(FileSyncThreadTest, AFailedWriteKeepsTheOldFileIsLoggedOnceWithItsReasonAndLaterWritesGoOn) {
    const auto save = folder.path / "save.json";
    FileSyncThread writer;
    writer.Write(save, "old contents");
    writer.Flush();
    Log::SetEcho(false);  // stderr may itself be a file over the limit
    {
        test::FileSizeLimit limit(4096);
        // A disk that stays full fails every save: the log says so once per file, not at each.
        for (int i = 0; i < 3; ++i) {
            writer.Write(save, std::string(64 * 1024, 'x'));
            writer.Flush();
        }
        writer.Write(folder.path / "missing" / "other.json", "x");
        writer.Flush();
    }
    Log::SetEcho(true);
    const auto errors = std::count_if(Log::Entries().begin(), Log::Entries().end(),
                                      [](const LogEntry& e) { return e.level == LogLevel::Error; });
    EXPECT_EQ(errors, 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, std::strerror(EFBIG)));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "missing/other.json"));
    EXPECT_EQ(ReadFile(save).value_or(""), "old contents");
    WriteFailures failures = writer.Failures();
    EXPECT_EQ(failures.failed, 4);
    EXPECT_NE(failures.firstError.find(std::strerror(EFBIG)), std::string::npos) << failures.firstError;
    EXPECT_TRUE(failures.lastFailed);

    writer.Write(save, "new contents");
    writer.Flush();
    EXPECT_EQ(ReadFile(save).value_or(""), "new contents");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "wrote '" + save.string() + "' again"));
    failures = writer.Failures();
    EXPECT_EQ(failures.failed, 4);
    EXPECT_FALSE(failures.lastFailed);
}

}  // namespace
}  // namespace engine
