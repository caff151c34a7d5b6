// Whole levels played by the bot with a save object present: every level of the level data is won,
// its money credited and the next level saved, one at a time and all in a row from the menu.
#include <fstream>

#include <gtest/gtest.h>

#include "app/BotPlayer.h"
#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "platform/storage/Json.h"
#include "support/GameHarness.h"

using game::EventManager;
using Event = game::EventManager::EventName;

namespace {

constexpr int kLevels = 10;

class BotLevels : public testing::TestWithParam<int> {
protected:
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};

    engine::Json SavedRecord() {
        std::ifstream in(process.SavePath());
        return engine::Json::parse(in);
    }
};

TEST_P(BotLevels, TheBotWinsTheLevelAndItsMoneyAndTheNextLevelAreSaved) {
    const int level = GetParam();
    harness.LoadScene("Menu Scene");
    game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
    record.currentLevelIndex = level;
    record.level_Tracking_AfterPassedAllLevels = level;
    record.currentMoney = 50;
    harness.engine().LoadSceneNow("Main Play Scene");
    ASSERT_EQ(harness.engine().Find<game::LevelSpawnController>()->LevelCount(), kLevels);
    harness.engine().System<app::BotPlayer>().Enable();

    for (int i = 0; i < 64 * 120 && EventManager::RaisedCount(Event::onPlayerWin) == 0 &&
                    EventManager::RaisedCount(Event::onPlayerLose) == 0;
         ++i)
        harness.Frame();
    ASSERT_EQ(EventManager::RaisedCount(Event::onPlayerWin), 1) << "level " << level;
    EXPECT_EQ(EventManager::RaisedCount(Event::onPlayerLose), 0);
    harness.Seconds(2);  // the count-up runs on; the credit and the advance are saved at once

    const engine::Json saved = SavedRecord();
    EXPECT_EQ(saved["currentMoney"], 150);  // one boss kill
    EXPECT_EQ(saved["currentLevelIndex"], (level + 1) % kLevels);
    EXPECT_EQ(saved["level_Tracking_AfterPassedAllLevels"], level + 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// From the menu, as a player starts: the bot presses on through the menu, the offers and the after-win
// panels, and every level of the rotation is won in turn and saved.
TEST(BotFromTheMenu, PlaysEveryLevelInTurnAndSavesEachWin) {
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    harness.LoadScene("Menu Scene");
    harness.engine().System<app::BotPlayer>().Enable();
    const game::GunSaveClass& record = game::SaveAndLoad::instance()->gunSaveClass;
    for (int i = 0; i < 64 * 150 * kLevels && record.level_Tracking_AfterPassedAllLevels < kLevels; ++i)
        harness.Frame();
    EXPECT_EQ(record.level_Tracking_AfterPassedAllLevels, kLevels);
    EXPECT_EQ(record.currentLevelIndex, 0);  // round the rotation once
    // A throw the bot does not shoot down in time can still lose a level now and then; it is retried.
    EXPECT_LE(EventManager::RaisedCount(Event::onPlayerLose), 3);
    std::ifstream in(process.SavePath());
    EXPECT_EQ(engine::Json::parse(in)["level_Tracking_AfterPassedAllLevels"], kLevels);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, BotLevels, testing::Range(0, kLevels),
                         [](const auto& info) { return "Level" + std::to_string(info.param + 1); });

}  // namespace
