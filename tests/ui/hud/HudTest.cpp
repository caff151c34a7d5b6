// The heads-up display on the real HUD template: labels, the reveal at onGameReady, the level money
// credited and counted up on the first outcome, and the end-of-level panels on real time.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/GameHarness.h"
#include "ui/afterwin/PostGameUIHandler.h"
#include "ui/hud/KillCounterController.h"
#include "ui/hud/RewardController.h"
#include "ui/hud/UIManager.h"

using engine::SceneObject;
using game::EventManager;
using Event = game::EventManager::EventName;

namespace {

// Runs the HUD through a level by raising game events and stepping time, then reads its labels,
// panels and the save record. An outcome event credits the level money at once, while the earned
// label counts up on game time and the end panels follow on real time. ChainProbe takes the place
// of the after-win handler and notes how often and when it was called. Kill counts have to be set
// before the outcome event, because the credit is worked out from them then.
struct ChainProbe : game::PostGameUIHandler {
    int handled = 0;
    double at = -1;
    void Handle_PostGameUI_PlayerWin() override {
        ++handled;
        at = engine::Time::realtimeSinceStartup();
    }
};

class Hud : public testing::Test {
protected:
    /// The HUD with a save object (the menu scene's) unless `withSave` is false.
    void Open(bool withSave = true, int money = 0, int wins = 0) {
        // Several tests freeze time or open the HUD twice, so each opening starts from the normal
        // scale.
        engine::Time::ResetTimeScale();
        if (withSave) {
            harness.LoadScene("Menu Scene");
            record = &game::SaveAndLoad::instance()->gunSaveClass;
            record->currentMoney = money;
            record->level_Tracking_AfterPassedAllLevels = wins;
            // Keeps the save object alive if another scene is loaded, since record points into it.
            engine::KeepAcrossLoads(&game::SaveAndLoad::instance()->object());
        }
        // Comes after the record is filled, so that the labels start from the values the test
        // chose.
        hud = harness.Spawn("ui/hud");
        ui = hud->GetComponent<game::UIManager>();
        reward = hud->GetComponent<game::RewardController>();
        // Held separately, so it stays usable after a test clears the HUD's own reference.
        kills = ui->killCounterController.get();
        harness.Frame();
    }
    std::string Text(const engine::Ref<engine::Text>& label) const { return label->text; }
    std::string Earned() const { return reward->money_Txt->text; }
    bool Shown(const engine::Ref<SceneObject>& panel) const { return panel->activeSelf(); }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    game::GunSaveClass* record = nullptr;
    SceneObject* hud = nullptr;
    game::UIManager* ui = nullptr;
    game::RewardController* reward = nullptr;
    game::KillCounterController* kills = nullptr;
};

TEST_F(Hud, LabelsShowTheSavedMoneyAndTheLevelNumberWithoutWrapping) {
    for (int wins : {0, 12}) {
        Open(true, 2345, wins);
        EXPECT_EQ(Text(ui->money_Txt), "2345");
        // The label is the number of wins plus 1, so 12 wins read "Level: 13".
        EXPECT_EQ(Text(ui->level_Txt), "Level: " + std::to_string(wins + 1));
    }
}

TEST_F(Hud, WithoutASaveObjectTheLabelsKeepTheirSceneTextAndTheCountStillRuns) {
    Open(false);
    EXPECT_EQ(Text(ui->money_Txt), "0");
    EXPECT_EQ(Text(ui->level_Txt), "Level: 1");
    // The count-up needs only the kill counter: one boss still shows +100 though there is no
    // record to credit.
    kills->bossKillCount = 1;
    EventManager::TriggerEvent(Event::onPlayerWin);
    harness.Seconds(1.1);
    EXPECT_EQ(Earned(), "+100");
}

TEST_F(Hud, TheGroupsStayHiddenBehindTheBarsUntilTheLevelIsReady) {
    Open();
    // These groups are hidden by a scale of 0 and not by deactivation, so the checks read the
    // scale.
    SceneObject* groups[] = {ui->moneyObject.get(), &ui->level_Txt->object(), ui->SettingObject.get(),
                             ui->boosterUI.get()};
    const float topY = ui->topPanel_Cinematic->transform().localPosition().y;
    // Time alone must not reveal anything; only the event below may start it.
    harness.Seconds(1);
    for (SceneObject* g : groups) EXPECT_EQ(g->transform().localScale().x, 0.0f) << g->name();
    EventManager::TriggerEvent(Event::onGameReady);
    // Together with the 0.2 s below this brackets the moment the bars have gone, between 1.4 and
    // 1.6 s after the event.
    harness.Seconds(1.4);
    for (SceneObject* g : groups) EXPECT_EQ(g->transform().localScale().x, 0.0f) << g->name();
    harness.Seconds(0.2);  // the bars are away: the groups pop in
    // Measured from the height noted before the event: the top bar ends up higher by
    // cinematicSlide.
    EXPECT_FLOAT_EQ(ui->topPanel_Cinematic->transform().localPosition().y, topY + ui->cinematicSlide);
    harness.Seconds(1);
    for (SceneObject* g : groups) EXPECT_FLOAT_EQ(g->transform().localScale().x, 1.0f) << g->name();
}

// The credit is 100 per boss kill plus 3 per small kill, with either outcome. One boss and 7 small
// kills give 100 + 21 = 121; two bosses and 1000 small kills give 200 + 3000 = 3200.
struct MoneyCase {
    const char* name;
    bool won;
    int bossKills;
    int smallKills;
    int credited;
};

class LevelMoney : public Hud, public testing::WithParamInterface<MoneyCase> {};

TEST_P(LevelMoney, IsCreditedSavedAndCountedUpOnEitherOutcome) {
    const MoneyCase c = GetParam();
    Open(true, 500);
    kills->bossKillCount = c.bossKills;
    kills->killCountTotal = c.smallKills;
    EventManager::TriggerEvent(c.won ? Event::onPlayerWin : Event::onPlayerLose);
    // No frame has run since the event, so the credit and the save have to happen inside it and
    // can't wait for the count-up.
    EXPECT_EQ(record->currentMoney, 500 + c.credited);
    engine::Json saved =
        engine::ParseJson(engine::ReadFile(process.SavePath()).value_or("")).value_or(engine::Json());
    EXPECT_EQ(saved["currentMoney"], 500 + c.credited);
    EXPECT_EQ(Earned(), "+0");
    harness.Seconds(0.5);
    // A credit of 0 has no value between start and end, so the halfway check is left out for it.
    if (c.credited > 1) {
        // Drops the leading "+" before converting.
        const int shown = std::stoi(Earned().substr(1));
        EXPECT_GT(shown, 0);
        EXPECT_LT(shown, c.credited);
    }
    // 1.1 s after the event the count-up is over and the label shows the exact credit.
    harness.Seconds(0.6);
    EXPECT_EQ(Earned(), std::string("+").append(std::to_string(c.credited)));
    EXPECT_EQ(Text(ui->money_Txt), "500");  // refreshed only by the next onMoneyChange
    EventManager::TriggerEvent(Event::onMoneyChange);
    EXPECT_EQ(Text(ui->money_Txt), std::to_string(500 + c.credited));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelMoney,
                         testing::Values(MoneyCase{"WinBossOnly", true, 1, 0, 100},
                                         MoneyCase{"WinWithSmallKills", true, 1, 7, 121},
                                         MoneyCase{"LossNoKills", false, 0, 0, 0},
                                         MoneyCase{"LossWithSmallKills", false, 0, 5, 15},
                                         MoneyCase{"TwoBosses", true, 2, 1000, 3200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hud, WithoutAKillCounterTheLevelMoneyIsZero) {
    Open(true, 40);
    // Cleared after opening, so the HUD meets the missing counter only when the outcome arrives.
    ui->killCounterController = nullptr;
    EventManager::TriggerEvent(Event::onPlayerWin);
    EXPECT_EQ(record->currentMoney, 40);
    harness.Seconds(1.1);
    EXPECT_EQ(Earned(), "+0");
}

TEST_F(Hud, WithoutARewardControllerNothingIsCreditedAndThePanelsStillShow) {
    Open(true, 40);
    kills->bossKillCount = 1;
    ui->rewardController = nullptr;
    EventManager::TriggerEvent(Event::onPlayerLose);
    EXPECT_EQ(record->currentMoney, 40);
    // The panel must not depend on the credit, and for a loss it shows in the event itself without
    // any wait.
    EXPECT_TRUE(Shown(ui->missionFailed_Pannel));
}

TEST_F(Hud, TheWinPanelsFollowTheirRealTimeDelaysEvenAtTimeScaleZero) {
    Open();
    auto* chain = hud->AddComponent<ChainProbe>();
    ui->postGameUIHandler = chain;
    // Stops game time before the event, so a delay counted in game time would never end.
    engine::Time::SetTimeScale(0);
    const double start = engine::Time::realtimeSinceStartup();
    EventManager::TriggerEvent(Event::onPlayerWin);
    // The four waits add up to 1.9, 2.1, 5.9 and 6.1 s. They bracket the passed panel at 2 s and
    // the after-win handler 4 s later.
    harness.Seconds(1.9);
    EXPECT_FALSE(Shown(ui->missionPassed_Pannel));
    harness.Seconds(0.2);
    EXPECT_TRUE(Shown(ui->missionPassed_Pannel));
    harness.Seconds(3.8);
    EXPECT_EQ(chain->handled, 0);
    harness.Seconds(0.2);
    EXPECT_EQ(chain->handled, 1);
    // Tighter than the bracket above: the probe's own time stamp has to be within 0.05 s of 6 s.
    EXPECT_NEAR(chain->at - start, 6.0, 0.05);
    EXPECT_FALSE(Shown(ui->missionFailed_Pannel));
    EXPECT_EQ(Earned(), "+0");  // the count-up runs on game time
}

TEST_F(Hud, TheLosePanelsFollowTheirRealTimeDelayEvenWhilePaused) {
    Open();
    engine::Time::SetPaused(true);
    EventManager::TriggerEvent(Event::onPlayerLose);
    EXPECT_TRUE(Shown(ui->missionFailed_Pannel));
    // This and the next wait bracket the 4 s delay of the lose panel at 3.9 and 4.1 s.
    harness.Seconds(3.9);
    EXPECT_FALSE(Shown(ui->youLose_Pannel));
    harness.Seconds(0.2);
    EXPECT_TRUE(Shown(ui->youLose_Pannel));
    EXPECT_FALSE(Shown(ui->missionPassed_Pannel));
    // The pause is global state and has to be lifted for the tests that follow.
    engine::Time::SetPaused(false);
}

TEST_F(Hud, OnlyTheFirstOutcomeCreditsAndShowsItsPanels) {
    for (bool winFirst : {true, false}) {
        Open(true, 0);
        kills->bossKillCount = 1;
        kills->killCountTotal = 2;
        EventManager::TriggerEvent(winFirst ? Event::onPlayerWin : Event::onPlayerLose);
        EventManager::TriggerEvent(winFirst ? Event::onPlayerLose : Event::onPlayerWin);
        EventManager::TriggerEvent(Event::onPlayerWin);  // the boss dies and the hostage is rescued
        // One boss and two small kills make 100 + 6, credited once; all three events together
        // would have made 318.
        EXPECT_EQ(record->currentMoney, 106);
        // Outlasts the delays of both outcomes, so panels wrongly scheduled by the second event
        // would be visible by now.
        harness.Seconds(6.1);
        EXPECT_EQ(Shown(ui->missionPassed_Pannel), winFirst);
        EXPECT_EQ(Shown(ui->missionFailed_Pannel), !winFirst);
        EXPECT_EQ(Shown(ui->youLose_Pannel), !winFirst);
        EXPECT_EQ(Earned(), "+106");
        // Removes this round's HUD before the next one, which would otherwise have two of them
        // answering the same events. The frame lets the removal take effect.
        harness.engine().Destroy(hud);
        harness.Frame();
    }
}

TEST_F(Hud, TheRetryButtonPulsesWhileShownAndStopsWhenHidden) {
    Open();
    SceneObject* retry = harness.Find("RetryButton");
    ASSERT_NE(retry, nullptr);
    EventManager::TriggerEvent(Event::onPlayerLose);
    // 4.1 s brings up the lose panel that holds the button, and the further second lets the pulse
    // get under way.
    harness.Seconds(4.1 + 1.0);
    const float pulsing = retry->transform().localScale().x;
    EXPECT_GT(pulsing, 1.0f);
    EXPECT_LT(pulsing, 1.1f);
    ui->youLose_Pannel->SetActive(false);
    harness.Seconds(0.5);
    // Hiding freezes the scale where it was; it isn't set back to 1.
    EXPECT_FLOAT_EQ(retry->transform().localScale().x, pulsing);
}

TEST_F(Hud, KillStreaksLightTheirBannerAndTheLabelCountsEveryKill) {
    Open();
    ASSERT_FALSE(kills->killEffects.empty());
    ASSERT_TRUE(kills->killCount_Txt);
    const int effects = static_cast<int>(kills->killEffects.size());
    // Lists the banners that are really visible, so one that is active under an inactive parent
    // doesn't count.
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < effects; ++i)
            if (kills->killEffects[i]->activeInHierarchy()) on.push_back(i);
        return on;
    };
    harness.Seconds(1);
    for (int kill = 1; kill <= effects + 3; ++kill) {
        kills->IncreaseKillCount();
        // Short enough to keep the streak going, yet long enough for the banner of the previous
        // kill to go out.
        harness.Seconds(1);
        std::vector<int> expected;
        // The first kill lights nothing; kill 2 lights banner 0, and so on up to the last banner
        // at kill effects + 1.
        if (kill >= 2 && kill <= effects + 1) expected.push_back(kill - 2);
        // From the eighth kill on the last banner is lit as well. The check on back() keeps it
        // from being listed twice: with 7 banners, kill 8 already expects index 6 from the line
        // above.
        if (kill >= 8 && (expected.empty() || expected.back() != effects - 1))
            expected.push_back(effects - 1);
        EXPECT_EQ(lit(), expected) << "kill " << kill;
        EXPECT_EQ(Text(kills->killCount_Txt), std::to_string(kill));
    }
    harness.Seconds(3.1);  // the streak ends: every banner goes out, the total stays
    EXPECT_TRUE(lit().empty());
    // Counts as the first kill of a new streak, so no banner lights, while the total goes on from
    // effects + 3 to effects + 4.
    kills->IncreaseKillCount();
    EXPECT_TRUE(lit().empty());
    EXPECT_EQ(Text(kills->killCount_Txt), std::to_string(effects + 4));
}

TEST_F(Hud, TheLosePanelsReadApartAndTheEarnedMoneySitsInTheLoseCard) {
    Open();
    EventManager::TriggerEvent(Event::onPlayerLose);
    // The rectangles are compared only once the delayed lose panel is up beside the failed banner.
    harness.Seconds(4.1);
    ASSERT_TRUE(Shown(ui->youLose_Pannel));
    auto rect = [&](const char* name) {
        return harness.Find(name)->GetComponent<engine::RectTransform>()->WorldRect();
    };
    // The comparisons are strict, so rectangles that merely share an edge don't count as
    // overlapping.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
    };
    const engine::Rect card = rect("LoseCard");
    EXPECT_FALSE(overlap(rect("MissionFailedPanelBanner"), rect("YouLoseTitle")));
    EXPECT_FALSE(overlap(rect("FailedSub"), card));
    const engine::Rect earned = rect("EarnedMoney");
    // Containment is tested edge by edge, and touching the card's border is allowed.
    EXPECT_GE(earned.xMin(), card.xMin());
    EXPECT_GE(earned.yMin(), card.yMin());
    EXPECT_LE(earned.xMax(), card.xMax());
    EXPECT_LE(earned.yMax(), card.yMax());
    EXPECT_FALSE(overlap(earned, rect("YouLoseTitle")));
    EXPECT_FALSE(overlap(earned, rect("LoseHint")));
    EXPECT_EQ(Earned(), "+0");
}

}  // namespace
