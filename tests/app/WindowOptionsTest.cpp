// The executable's rendering options: a headless screenshot through the offscreen driver, and bad values.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

namespace {

TEST(WindowOptionsTest, HeadlessScreenshotWritesAPngOfTheScene) {
    // A leftover file from an earlier run is removed first, so the later existence check proves
    // that this run wrote the picture.
    const auto shot = std::filesystem::temp_directory_path() / "render_cli_shot.png";
    std::filesystem::remove(shot);
    const test::ProcessResult r = test::RunProcess(
        GAME_EXECUTABLE, {"--headless", "--content", TEST_CONTENT_DIR, "--scene", "render_Look", "--frames",
                          "20", "--screenshot", shot.string() + "@0.1"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.output;
    // The picture is never decoded: more than 1000 bytes only rules out an empty or barely started
    // file.
    EXPECT_GT(std::filesystem::file_size(shot), 1000u);
    std::filesystem::remove(shot);
}

TEST(WindowOptionsTest, BadScreenshotValuesExitWithUsageError) {
    // Each value breaks one part of path@number: a word after the @, no path before it, a negative
    // number.
    for (const char* value : {"shot.png@soon", "@2", "shot.png@-1"}) {
        const test::ProcessResult r =
            test::RunProcess(GAME_EXECUTABLE, {"--headless", "--screenshot", value});
        EXPECT_EQ(r.exitCode, 2) << value;
        EXPECT_NE(r.output.find("--screenshot"), std::string::npos) << r.output;
    }
}

}  // namespace
