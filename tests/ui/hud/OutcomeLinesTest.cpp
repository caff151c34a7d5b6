// The line under the end-of-level titles on the real play scene: the boss's and the helicopter's fate
// in a fight, the hostage's in an escape level.
#include <string>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "player/HelicopterController.h"
#include "ui/LevelUiFixture.h"

namespace test {
namespace {

using Event = game::EventManager::EventName;

struct OutcomeRow {
    int levelIndex;
    bool escape;
    bool win;
    std::string panel;
    std::string line;
};

class OutcomeLine : public LevelUi, public testing::WithParamInterface<OutcomeRow> {};

TEST_P(OutcomeLine, TellsWhatDecidedTheLevel) {
    const OutcomeRow& row = GetParam();
    Enter(0, row.levelIndex);
    harness.Seconds(0.5);
    const auto* helicopter = game::HelicopterController::instance();
    ASSERT_NE(helicopter, nullptr);
    ASSERT_EQ(helicopter->isEscapeMode, row.escape) << "level " << row.levelIndex;
    game::EventManager::TriggerEvent(row.win ? Event::onPlayerWin : Event::onPlayerLose);
    harness.Seconds(2.5);
    ASSERT_TRUE(Shown(row.panel));
    EXPECT_EQ(TextOf(row.win ? "PassedSub" : "FailedSub"), row.line);
}

// Level 9 (index 8) is the escape level, with the hostage; the others are fights.
INSTANTIATE_TEST_SUITE_P(
    Levels, OutcomeLine,
    testing::Values(OutcomeRow{0, false, true, "MissionPassedPanel", "Boss down!"},
                    OutcomeRow{0, false, false, "MissionFailedPanel", "Your helicopter went down"},
                    OutcomeRow{8, true, true, "MissionPassedPanel", "Hostage rescued!"},
                    OutcomeRow{8, true, false, "MissionFailedPanel", "The hostage was lost"}));

}  // namespace
}  // namespace test
