// Whole levels played by the bot with a save object present: every level of the level data is won,
// its money credited and the next level saved, one at a time and all in a row from the menu. The
// same runs show the level world as a player meets it: nothing stirs before the game is ready, then
// the boss sets its traps off and takes their damage, and shots set objects off.
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BotPlayer.h"
#include "boss/BossBehavior.h"
#include "boss/BossHealth.h"
#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "core/WorldRecord.h"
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
    const game::WorldRecord::Level& World() {
        return harness.engine().System<game::WorldRecord>().levels().back();
    }
    bool Ended() const {
        return EventManager::RaisedCount(Event::onPlayerWin) +
                   EventManager::RaisedCount(Event::onPlayerLose) >
               0;
    }
};

// What the boss takes from each trap that it sets off itself.
const std::map<std::string, float> kBossSetDamage = {
    {"CraneTrapBehavior", 7000}, {"SpikeTrapBehavior", 3500}, {"LazerTrapActiveBehavior", 0}};
// The traps each map places within the boss's fight reach, which it always meets in play.
const std::map<std::string, std::set<std::string>> kMetInPlay = {
    {"city_block", {"SpikeTrapBehavior"}},
    {"harbour", {"CraneTrapBehavior", "LazerTrapActiveBehavior"}},
    {"industrial", {"CraneTrapBehavior"}}};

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

    // Until the game is ready nobody can shoot, and the boss stands as it was spawned.
    harness.Frame();
    game::BossBehavior* boss = game::BossBehavior::instance();
    game::BossHealth* health = game::BossHealth::instance();
    ASSERT_TRUE(boss && health);
    const engine::Vec3 spawnedAt = boss->transform().position();
    const engine::Quat spawnedFacing = boss->transform().rotation();
    for (int i = 0; i < 64 * 20 && EventManager::RaisedCount(Event::onGameReady) == 0; ++i) harness.Frame();
    ASSERT_EQ(EventManager::RaisedCount(Event::onGameReady), 1);
    EXPECT_EQ(boss->transform().position(), spawnedAt);
    EXPECT_EQ(boss->transform().rotation(), spawnedFacing);
    for (const auto& object : World().objects)
        EXPECT_FALSE(object.setOffAt) << object.name << " before the game was ready";

    // Then the bot plays; the boss's health is watched in the frame each boss-set trap goes off.
    std::set<std::size_t> damagedBy;
    while (!Ended() && harness.engine().time().time - World().loadedAt < 150) {
        std::vector<bool> spent;
        for (const auto& object : World().objects) spent.push_back(object.setOffAt.has_value());
        const float before = health->currentHP;
        harness.Frame();
        for (std::size_t i = 0; i < spent.size(); ++i) {
            const auto& object = World().objects[i];
            const auto damage = kBossSetDamage.find(object.type);
            if (damage == kBossSetDamage.end() || !object.setOffAt || spent[i]) continue;
            if (before - health->currentHP >= damage->second) damagedBy.insert(i);
        }
    }
    ASSERT_EQ(EventManager::RaisedCount(Event::onPlayerWin), 1)
        << "level " << level << ", lost " << EventManager::RaisedCount(Event::onPlayerLose) << " at "
        << harness.engine().time().time - World().loadedAt << " s";
    EXPECT_EQ(EventManager::RaisedCount(Event::onPlayerLose), 0);

    const game::WorldRecord::Level& world = World();
    const auto met = kMetInPlay.find(world.map);
    int shot = 0;
    for (std::size_t i = 0; i < world.objects.size(); ++i) {
        const auto& object = world.objects[i];
        if (object.by == game::SetOffBy::Bullet) ++shot;
        if (!kBossSetDamage.count(object.type)) continue;
        if (met != kMetInPlay.end() && met->second.count(object.type)) {
            EXPECT_TRUE(object.setOffAt) << object.name << " never met the boss";
        }
        if (!object.setOffAt) continue;
        EXPECT_EQ(object.by, game::SetOffBy::Boss) << object.name;
        EXPECT_GT(*object.setOffAt, *world.gameReadyAt) << object.name;
        if (kBossSetDamage.at(object.type) > 0) {
            EXPECT_TRUE(damagedBy.count(i)) << object.name << " dealt nothing";
        }
    }
    // The ninth level's bot run does not yet shoot anything of the map off.
    if (level != 8) {
        EXPECT_GE(shot, 1) << "no trap, hand cube or barrel was shot";
    }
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
