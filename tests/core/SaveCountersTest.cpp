// Saved counters at their limit: every credit the player can earn leaves a full counter full instead
// of wrapping it negative, in the live record and in the file, and the level number shown stays sane.
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "platform/sdk/LocalAnalytics.h"
#include "services/SdkHandler.h"
#include "services/StoreCatalogueSO.h"
#include "ui/LevelUiFixture.h"
#include "ui/afterwin/GachaSystemController.h"
#include "ui/hud/KillCounterController.h"
#include "ui/hud/UIManager.h"
#include "ui/menu/MenuSceneManager.h"

namespace test {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// Declared ahead because the row below holds a pointer to one of its methods, while the class
// itself takes that row as its parameter.
class FullCounters;

struct FullCounter {
    const char* name;
    const char* key;  // the saved counter that must stay full
    // Run on the fixture itself; it must bring the counter to its limit and get the record saved,
    // since the test reads only the file.
    void (FullCounters::*earn)();
};

class FullCounters : public LevelUi, public testing::WithParamInterface<FullCounter> {
public:
    void WinWithOneBossKill() {
        EnterNearlyFull();
        // Set by hand, so the win has a kill to pay money for without a fight being played.
        harness.engine().Find<game::KillCounterController>()->bossKillCount = 1;
        harness.Frames(2);
        game::EventManager::TriggerEvent(game::EventManager::EventName::onPlayerWin);
        harness.Frame();
    }
    void OpenRewardBar() {
        EnterNearlyFull();
        harness.engine().Find<game::KillCounterController>()->bossKillCount = 1;
        // No win is raised here: opening the panel is itself what pays.
        Object("RewardBarPanel")->SetActive(true);
        harness.Frame();
    }
    void OpenFreeMoneyChest() { OpenFreeChest(game::RewardType::money, 1000); }
    void OpenFreeBoosterChest() { OpenFreeChest(game::RewardType::booster, 3); }
    void BuyTheBiggestMoneyPack() {
        EnterNearlyFull();
        engine::Product pack;
        // The id must match the entry in the list passed below, or the purchase finds no amount to
        // credit.
        pack.definition.id = "pack_3";
        game::SdkHandler::OnIAPProductPurchased({{"pack_3", true, 150000}}, pack);
    }
    void LaunchWithAFullLaunchCount() {
        game::GunSaveClass stored = game::GunSaveClass::FirstRun();
        // Stored already full rather than one short, because a launch adds a single step and that
        // step has to pass the limit.
        stored.sessionCount = kMax;
        ASSERT_TRUE(engine::WriteFileAtomic(process.SavePath(), stored.ToJson().dump()));
        // A static flag that outlives a test. Left set by an earlier launch, it would keep this
        // one from being counted.
        game::SdkHandler::hasIncreaseSessionCount = false;
        harness.LoadScene("Menu Scene");  // its bootstrap counts the launch
    }

private:
    /// The play scene with every counter one short of full, so that any credit passes the limit.
    void EnterNearlyFull() {
        Enter();
        record->currentMoney = kMax - 1;
        record->level_Tracking_AfterPassedAllLevels = kMax - 1;
        // Keeps the number of slots and fills each one, so it does not matter which booster a
        // reward goes to.
        record->boosterInventory_Amount.assign(record->boosterInventory_Amount.size(), kMax - 1);
    }
    void OpenFreeChest(game::RewardType type, int amount) {
        EnterNearlyFull();
        engine::SceneObject* panel = Object("GachaPanel");
        panel->SetActive(true);
        harness.Frame();
        auto* gacha = panel->GetComponent<game::GachaSystemController>();
        // Slot 2 belongs to the chest clicked below. It is overwritten once the panel is open and
        // has run a frame, and before the click that pays it out. With money at 2147483646, a
        // reward of 1000 must stop at 2147483647.
        gacha->rewardTypes[2] = type;
        gacha->rewardAmounts[2] = amount;
        Click("Chest2");
        harness.Seconds(1.05);
    }
};

TEST_P(FullCounters, ACreditLeavesAFullCounterFull) {
    (this->*GetParam().earn)();
    // Read back from disk, so a credit that was held in memory but never saved fails as well.
    const engine::Json saved = SavedFile();
    ASSERT_TRUE(saved.contains(GetParam().key)) << saved.dump();
    const engine::Json& value = saved[GetParam().key];
    // Boosters are saved as a list, of which slot 2 is compared; the other counters are plain
    // numbers.
    EXPECT_EQ(value.is_array() ? value[2] : value, kMax) << saved.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Credits, FullCounters,
    testing::Values(FullCounter{"wonLevelMoney", "currentMoney", &FullCounters::WinWithOneBossKill},
                    FullCounter{"wonLevelCount", "level_Tracking_AfterPassedAllLevels",
                                &FullCounters::WinWithOneBossKill},
                    FullCounter{"rewardBarBase", "currentMoney", &FullCounters::OpenRewardBar},
                    FullCounter{"prizeChestMoney", "currentMoney", &FullCounters::OpenFreeMoneyChest},
                    FullCounter{"prizeChestBoosters", "boosterInventory_Amount",
                                &FullCounters::OpenFreeBoosterChest},
                    FullCounter{"moneyPack", "currentMoney", &FullCounters::BuyTheBiggestMoneyPack},
                    FullCounter{"launchCount", "sessionCount", &FullCounters::LaunchWithAFullLaunchCount}),
    [](const testing::TestParamInfo<FullCounter>& info) { return std::string(info.param.name); });

struct LevelNumber {
    const char* name;
    int storedWins;
    // Kept as text because the labels and the reported parameter are both strings.
    const char* shown;  // the level number the player sees and analytics hears
};

class ShownLevel : public LevelUi, public testing::WithParamInterface<LevelNumber> {};

TEST_P(ShownLevel, TheMenuTheHudAndTheLevelReportShowASaneLevelNumber) {
    game::GunSaveClass stored = game::GunSaveClass::FirstRun();
    stored.level_Tracking_AfterPassedAllLevels = GetParam().storedWins;
    // Written before the menu loads, as that is when the record is read from disk.
    ASSERT_TRUE(engine::WriteFileAtomic(process.SavePath(), stored.ToJson().dump()));
    harness.LoadScene("Menu Scene");
    harness.Frame();
    // The number shown is the wins plus one: 0 gives "1", and -5 is first repaired to 0 and gives
    // "1" too. At the limit there is no room to add one, so it stays 2147483647.
    const std::string label = std::string("Level: ") + GetParam().shown;
    EXPECT_EQ(game::MenuSceneManager::instance()->currentLevel_Txt->text, label);

    // Called for its effect alone: analytics must be up before the play scene starts, or the
    // report would have no one to send it.
    game::AnalyticsController::Instance();
    harness.Seconds(1);  // analytics ready
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Frames(2);
    EXPECT_EQ(game::UIManager::instance()->level_Txt->text, label);
    std::vector<std::string> reported;
    for (const auto& line : sdk.localAnalytics().lines())
        if (line.value("event", "") == "level_completed")
            reported.push_back(line["params"]["level"].get<std::string>());
    // Comparing the whole list also demands exactly one report, made on entering the play scene,
    // as no win is raised here.
    EXPECT_EQ(reported, std::vector<std::string>{GetParam().shown});
}

INSTANTIATE_TEST_SUITE_P(Counts, ShownLevel,
                         testing::Values(LevelNumber{"firstRun", 0, "1"},
                                         LevelNumber{"negativeRepaired", -5, "1"},
                                         LevelNumber{"atTheIntLimit", kMax, "2147483647"}),
                         [](const testing::TestParamInfo<LevelNumber>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace test
