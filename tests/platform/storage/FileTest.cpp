// Atomic file replacement: contents, failure paths that must leave old data alone, and no stray temps.
#include "platform/storage/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "FileSizeLimit.h"
#include "TempFolder.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Checks replacing, reading, moving aside and copying whole files, clearing stale temp files, and
// probing whether a file can be replaced, all on real files in a temporary folder. Files are
// planted with this plain stream write, so the set-up does not lean on the atomic write being
// tested. A test then makes its calls and compares the contents, the folder's list of names and
// the log. The list of names is what reveals a temp file left behind. The two parameterised groups
// get their failures from paths, file types and a size limit, which hold for any user.
void WritePlain(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With an empty path, folder.path / "save.json" would be a relative name in the working
        // directory. A fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(folder.path.empty());
        // The log is shared by the whole process, and some tests require it to be empty at the
        // end.
        Log::Clear();
    }

    test::TempFolder folder;
};

TEST_F(FileTest, WriteFileAtomicReplacesContentsAndLeavesOnlyTheTarget) {
    fs::path target = folder.path / "save.json";
    // The length is given because a plain C string would end at the zero byte after "a". The five
    // bytes are a, zero, b, 0xff and a newline.
    const std::string binary("a\0b\xff\n", 5);
    // A shorter text follows a longer one, so an old tail left in place would show. The empty text
    // must read back as an empty string, not as a missing file.
    for (const std::string& contents :
         {std::string("a longer first version"), std::string("short"), std::string(), binary}) {
        ASSERT_TRUE(WriteFileAtomic(target, contents));
        EXPECT_EQ(ReadFile(target), contents);
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(FileTest, WriteFileAtomicKeepsThePermissionsOfTheReplacedFile) {
    fs::path target = folder.path / "private.json";
    WritePlain(target, "old");
    // A replacement is a new file and would get default permissions, often 0644, unless the old
    // mode is carried over. 0600 makes that loss visible.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomic(target, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// Tests run as root, which ignores permission bits, so these failures come from the file system's
// shape instead: they fail for every user.
struct WriteFailure {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores and
    // must differ between rows.
    const char* name;
    std::function<fs::path(const fs::path& folder)> arrange;  // returns the target to write
    // Matched through its strerror text, which the log entry has to contain.
    int expectedErrno;
};

class WriteFileAtomicFailureTest : public FileTest, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(WriteFileAtomicFailureTest, FailsWithTheReasonLoggedAndNothingLeftBehind) {
    fs::path target = GetParam().arrange(folder.path);
    // Listed after arrange has run, so what it planted counts as already there and only the write
    // itself can change the list.
    std::vector<std::string> before = folder.Names();

    EXPECT_FALSE(WriteFileAtomic(target, "contents"));

    EXPECT_TRUE(Log::Contains(LogLevel::Error, target.string()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, std::strerror(GetParam().expectedErrno)));
    EXPECT_EQ(folder.Names(), before);
}

// Each row stops the write at another point: the folder does not exist, a part of the path is a
// file and not a folder, or the final rename cannot take place.
INSTANTIATE_TEST_SUITE_P(
    Storage, WriteFileAtomicFailureTest,
    ::testing::Values(WriteFailure{"FolderMissing",
                                   [](const fs::path& f) { return f / "absent" / "save.json"; }, ENOENT},
                      WriteFailure{"ParentIsARegularFile",
                                   [](const fs::path& f) {
                                       WritePlain(f / "plain", "not a folder");
                                       return f / "plain" / "save.json";
                                   },
                                   ENOTDIR},
                      // The temp file is written, then the rename fails: the temp must be removed.
                      WriteFailure{"RenameOntoAFolder",
                                   [](const fs::path& f) {
                                       fs::create_directory(f / "save.json");
                                       // The file inside is part of the list of names, so the
                                       // comparison also shows that the folder in the way was not
                                       // emptied.
                                       WritePlain(f / "save.json" / "inside", "kept");
                                       return f / "save.json";
                                   },
                                   EISDIR}),
    [](const ::testing::TestParamInfo<WriteFailure>& info) { return std::string(info.param.name); });

TEST_F(FileTest, ShortWriteFailsAndKeepsTheOldFile) {
    fs::path target = folder.path / "save.json";
    WritePlain(target, "old contents");
    Log::SetEcho(false);  // stderr may itself be a file over the limit
    // Starts as true, so the false expected below has to come from the call.
    bool written = true;
    {
        // 64 KiB is 65536 bytes, so the write can get 4096 bytes in and then fails with EFBIG. The
        // scope lifts the limit again before echo is turned back on and the checks write their own
        // output.
        test::FileSizeLimit limit(4096);
        written = WriteFileAtomic(target, std::string(64 * 1024, 'x'));
    }
    Log::SetEcho(true);

    EXPECT_FALSE(written);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, std::strerror(EFBIG)));
    // The partial data must have gone to another file: had the target been opened for writing, its
    // old contents would be lost.
    EXPECT_EQ(ReadFile(target), "old contents");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"save.json"});
}

TEST_F(FileTest, WriteIntoReadOnlyFolderFailsAndKeepsTheOldFile) {
    fs::path locked = folder.path / "locked";
    fs::create_directory(locked);
    WritePlain(locked / "save.json", "old");
    // 0555 still allows the folder to be listed and entered, but not a new entry in it, which the
    // temp file needs.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    // Root (as in CI containers) is not stopped by permission bits; the failures above cover it.
    if (std::ofstream(locked / "probe").is_open()) {
        // Opening the probe created it, so it is removed before the test is skipped.
        fs::remove(locked / "probe");
        GTEST_SKIP() << "permission bits are not enforced for this user";
    }

    EXPECT_FALSE(WriteFileAtomic(locked / "save.json", "new"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, std::strerror(EACCES)));
    EXPECT_EQ(ReadFile(locked / "save.json"), "old");
    ::chmod(locked.c_str(), 0755);
    // Names also lists what is inside subfolders, so a temp file left in "locked" would show here.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"locked", "locked/save.json"}));
}

// Each writer has its own letter and length: writer 2 writes 1002 times 'c'. A file mixed from two
// writers would therefore have a wrong letter or a wrong length.
TEST_F(FileTest, ConcurrentWritersEachReplaceTheWholeFile) {
    fs::path target = folder.path / "shared.json";
    constexpr int kWriters = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&target, w] {
            for (int round = 0; round < kRounds; ++round)
                WriteFileAtomic(target, std::string(1000 + w, char('a' + w)));
        });
    for (std::thread& writer : writers) writer.join();

    std::optional<std::string> contents = ReadFile(target);
    ASSERT_TRUE(contents.has_value());
    // Which writer comes last is not fixed, so it is worked out from the first letter: 'c' - 'a'
    // is 2, and the whole file must then be 1002 times 'c'.
    int w = contents->front() - 'a';
    EXPECT_EQ(*contents, std::string(1000 + w, char('a' + w)));
    // The threads share one process id, so 200 writes have to keep their temp files apart by more
    // than that id and remove every one.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"shared.json"});
}

TEST_F(FileTest, ReadFileAndFileExistsAcceptOnlyRegularFiles) {
    WritePlain(folder.path / "plain", "text");
    fs::create_directory(folder.path / "sub");

    EXPECT_EQ(ReadFile(folder.path / "plain"), "text");
    EXPECT_TRUE(FileExists(folder.path / "plain"));
    for (const fs::path& other : {folder.path / "sub", folder.path / "missing"}) {
        // A folder and a missing path both give no value, which keeps them distinct from an empty
        // file.
        EXPECT_EQ(ReadFile(other), std::nullopt) << other;
        EXPECT_FALSE(FileExists(other)) << other;
    }
}

TEST_F(FileTest, MoveAsideReplacesAnOlderCopy) {
    fs::path file = folder.path / "prefs.json";
    WritePlain(file, "newer");
    // An older copy already holds the name, so the move has to replace it; KeepCopy below picks a
    // new name instead.
    WritePlain(folder.path / "prefs.json.corrupt", "older");

    EXPECT_TRUE(MoveAside(file, ".corrupt"));

    EXPECT_FALSE(FileExists(file));
    EXPECT_EQ(ReadFile(folder.path / "prefs.json.corrupt"), "newer");
}

TEST_F(FileTest, MoveAsideOfAMissingFileLogsAndFails) {
    fs::path file = folder.path / "missing.json";
    EXPECT_FALSE(MoveAside(file, ".corrupt"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, file.string()));
    // The log must give the reason as well as the path, so a missing file can be told from other
    // failures.
    EXPECT_TRUE(Log::Contains(LogLevel::Error, std::strerror(ENOENT)));
}

TEST_F(FileTest, KeepCopyNeverReplacesAnOlderCopyAndKeepsOnlyTheNewest) {
    fs::path file = folder.path / "save.json";
    // Neither this name nor the next carries a time stamp, so both must survive the pruning and
    // not count towards the three copies kept.
    WritePlain(folder.path / "save.json.corrupt", "an old-style copy");
    WritePlain(folder.path / "save.json.corrupt-by-hand", "not a stamped copy");
    constexpr std::int64_t kNov14 = 1'700'000'000'000;  // 2023-11-14 22:13:20 UTC
    // i / 2 gives seconds 0, 0, 1, 1, 2, 2 and 3, so the stamps run from 221320 to 221323. With
    // three kept, versions 4, 5 and 6 remain, as 221322, 221322-2 and 221323.
    for (int i = 0; i < 7; ++i) {
        WritePlain(file, "version " + std::to_string(i));
        // Two copies a second: the second of them takes "-2".
        std::optional<fs::path> copy = KeepCopy(file, ".corrupt", kNov14 + (i / 2) * 1000, 3);
        ASSERT_TRUE(copy) << i;
        EXPECT_EQ(ReadFile(*copy), "version " + std::to_string(i));
        EXPECT_EQ(ReadFile(file), "version " + std::to_string(i));  // the file itself stays
    }
    // Replacing the file afterwards leaves its copy as it was.
    ASSERT_TRUE(WriteFileAtomic(file, "replaced"));
    EXPECT_EQ(ReadFile(folder.path / "save.json.corrupt-20231114-221323"), "version 6");
    // Within one second the "-2" copy counts as the newer one, so pruning must not order copies by
    // the stamp alone.
    EXPECT_EQ(ReadFile(folder.path / "save.json.corrupt-20231114-221322-2"), "version 5");
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{"save.json", "save.json.corrupt", "save.json.corrupt-20231114-221322",
                                        "save.json.corrupt-20231114-221322-2",
                                        "save.json.corrupt-20231114-221323", "save.json.corrupt-by-hand"}));
    EXPECT_TRUE(Log::Entries().empty());

    // Comes last because it logs an error, and the check above needs an empty log.
    EXPECT_FALSE(KeepCopy(folder.path / "missing.json", ".corrupt", kNov14, 3));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "missing.json"));
}

TEST_F(FileTest, RemoveStaleTempsRemovesOnlyWhatAGoneWriterLeftForThatFile) {
    const pid_t gone = ::fork();
    // _exit ends the child without flushing output buffers copied from the parent or running its
    // exit handlers, which could print test output twice.
    if (gone == 0) ::_exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // The id is used after waitpid has reaped the child. Until then the ended child would still be
    // in the process table and could pass for a running writer.
    const std::string dead = std::to_string(gone);
    const std::string self = std::to_string(::getpid());
    // Two of these names belong to this file and a gone process. The others differ in one respect
    // each: a live process, another file, "x" in place of a process id, or no temp name at all.
    for (const std::string& name : std::vector<std::string>{
             ".save.json.tmp-" + dead + "-0", ".save.json.tmp-" + dead + "-17",
             ".save.json.tmp-" + self + "-3",    // this process's, maybe being written
             std::string(".save.json.tmp-1-0"),  // a running process's
             ".other.json.tmp-" + dead + "-0", ".save.json.tmp-x-0", std::string("save.json")})
        WritePlain(folder.path / name, "x");

    // The two removed are "-0" and "-17" of the gone process; the number after the process id does
    // not matter.
    EXPECT_EQ(RemoveStaleTemps(folder.path / "save.json"), 2);
    EXPECT_EQ(folder.Names(),
              (std::vector<std::string>{".other.json.tmp-" + dead + "-0", ".save.json.tmp-1-0",
                                        ".save.json.tmp-" + self + "-3", ".save.json.tmp-x-0", "save.json"}));
}

// One state of the target path and the answer expected from the probe.
struct Probe {
    const char* name;
    std::function<void(const fs::path&)> place;  // what is at the path beforehand
    rlim_t sizeLimit;                            // 0: none
    bool writable;
    // Null in the writable rows, where it must not be called, since an empty std::function throws.
    // The test calls it just for rows that are not writable.
    std::function<std::string()> reason;  // part of the error
};

class ProbeReplaceTest : public FileTest, public ::testing::WithParamInterface<Probe> {};

TEST_P(ProbeReplaceTest, ProvesTheFileCanBeReplacedAndLeavesWhatItHolds) {
    const Probe& p = GetParam();
    const fs::path target = folder.path / "save.json";
    p.place(target);
    const std::vector<std::string> before = folder.Names();
    // No value here means that there is no regular file to read, and the later permission check is
    // skipped for such rows.
    const std::optional<std::string> contents = ReadFile(target);
    struct stat old {};
    ::stat(target.c_str(), &old);

    std::string error;
    bool writable = false;
    {
        // The optional sets the limit just for rows that have one, and the scope ends it before
        // the checks run.
        std::optional<engine::test::FileSizeLimit> limit;
        if (p.sizeLimit) limit.emplace(p.sizeLimit);
        writable = ProbeReplace(target, std::string(512, 's'), error);
    }
    EXPECT_EQ(writable, p.writable) << error;
    if (!p.writable) {
        EXPECT_NE(error.find(p.reason()), std::string::npos) << error;
    }
    // A folder or link in the way must still be there, and a file that was missing must not have
    // been created.
    EXPECT_EQ(folder.Names(), before);  // nothing added, nothing removed, no temp file
    EXPECT_EQ(ReadFile(target), contents);
    struct stat now {};
    if (contents) {
        ASSERT_EQ(::stat(target.c_str(), &now), 0);
        // 07777 takes in the set-id and sticky bits beside the usual nine permission bits.
        EXPECT_EQ(now.st_mode & 07777, old.st_mode & 07777);
    }
    // The probe gives its reason through the error string alone, unlike WriteFileAtomic, which
    // logs its failures.
    EXPECT_TRUE(Log::Entries().empty());
}

// In the row with an existing file on a full disk, the 512 new bytes alone would fit under 1024.
// It must fail because of the 2048 bytes already held, so the old size counts too. For a new file,
// 512 is over the limit of 256 by itself. The device row expects a refusal by file type and not a
// write error.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeReplaceTest,
    ::testing::Values(Probe{"existingFile",
                            [](const fs::path& p) {
                                WritePlain(p, "progress");
                                ::chmod(p.c_str(), 0640);
                            },
                            0, true, nullptr},
                      Probe{"missingFile", [](const fs::path&) {}, 0, true, nullptr},
                      Probe{"folderInItsPlace", [](const fs::path& p) { fs::create_directory(p); }, 0, false,
                            [] { return std::string("is a folder"); }},
                      Probe{"deviceInItsPlace", [](const fs::path& p) { fs::create_symlink("/dev/full", p); },
                            0, false, [] { return std::string("is not a regular file"); }},
                      Probe{"fullDiskUnderAnExistingFile",
                            [](const fs::path& p) { WritePlain(p, std::string(2048, 'p')); }, 1024, false,
                            [] { return std::string(std::strerror(EFBIG)); }},
                      Probe{"fullDiskForANewFile", [](const fs::path&) {}, 256, false,
                            [] { return std::string(std::strerror(EFBIG)); }}),
    [](const ::testing::TestParamInfo<Probe>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
