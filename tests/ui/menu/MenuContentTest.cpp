// Menu content that cannot work is refused when it loads, naming the field and what it lacks.
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/ContentError.h"
#include "support/GameHarness.h"

namespace test {
namespace {

// Spawns templates whose content is incomplete and expects loading to throw a ContentError that
// tells the content author what to repair. Each row pairs a template with two fragments that must
// both appear in the message: the field at fault and the reason.
struct BadContentRow {
    const char* templatePath;
    const char* field;
    const char* reason;
};

class MenuContent : public testing::TestWithParam<BadContentRow> {
protected:
    // Members are built in declaration order and destroyed in reverse, so the process exists
    // before the harness and outlives it.
    GameProcess process;
    Harness harness{GameOptions(TEST_CONTENT_DIR)};
};

TEST_P(MenuContent, IsRefusedWithTheFieldAndTheReason) {
    const BadContentRow row = GetParam();
    try {
        harness.Spawn(row.templatePath);
        // Reached when Spawn returns normally. An exception of another type is not caught here,
        // and the framework reports it as a failure too.
        FAIL() << "loaded " << row.templatePath;
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(row.field), std::string::npos) << message;
        EXPECT_NE(message.find(row.reason), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Shops, MenuContent,
                         testing::Values(BadContentRow{"menu_short_shops", "gun_Models",
                                                       "each of the 8 guns, has 0"},
                                         BadContentRow{"menu_short_info_name", "allInfoPannelBoosterImages",
                                                       "'Shield' is shorter than the 11-character prefix"}));

}  // namespace
}  // namespace test
