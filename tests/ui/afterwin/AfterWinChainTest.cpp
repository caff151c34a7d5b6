// The after-win chain on the real play scene: which panels follow a win by the count of levels won
// before it, the skin progress step, and the prize chests with the return button around them.
#include "core/EventManager.h"
#include "platform/render/Camera.h"
#include "platform/text/Format.h"
#include "platform/ui/RawImage.h"
#include "player/PlayerController.h"
#include "services/AdsPosition.h"
#include "ui/LevelUiFixture.h"
#include "ui/Portrait.h"
#include "ui/afterwin/PostGameUIHandler.h"
#include "ui/afterwin/SkinProgressHandler.h"
#include "ui/hud/KillCounterController.h"

namespace test {
namespace {

using Event = game::EventManager::EventName;

class AfterWin : public LevelUi {
protected:
    /// Wins the level with one boss kill and runs to the chain's start (2 s + 4 s of real time).
    void Win() {
        harness.engine().Find<game::KillCounterController>()->bossKillCount = 1;
        game::EventManager::TriggerEvent(Event::onPlayerWin);
        harness.Seconds(6.05);
    }
    bool On(const std::string& panel) const { return Object(panel)->activeSelf(); }
    double ReturnScale() const { return Object("ReturnMenuPanel")->transform().localScale().x; }
};

struct ChainCase {
    int wins;
    const char* second;  // the panel after the skin step; empty for the rating win
};

class ChainOrder : public AfterWin, public testing::WithParamInterface<ChainCase> {};

TEST_P(ChainOrder, FollowsTheCountOfLevelsWonBeforeThisOne) {
    const ChainCase c = GetParam();
    Enter(c.wins);
    Win();
    if (std::string(c.second).empty()) {
        EXPECT_TRUE(On("RatePanel"));
        EXPECT_FALSE(On("SkinProgressPanel"));
        harness.Seconds(0.6);
        EXPECT_TRUE(On("ReturnMenuPanel"));
        EXPECT_FLOAT_EQ(ReturnScale(), 1.0f);
        return;
    }
    EXPECT_TRUE(On("SkinProgressPanel"));
    EXPECT_FALSE(On("RatePanel"));
    harness.Seconds(2);
    EXPECT_FALSE(On(c.second));  // the chain waits for the skin step
    Click("SkinNoThanksButton");
    harness.Frame();
    EXPECT_FALSE(On("SkinProgressPanel"));
    EXPECT_TRUE(On(c.second));
    EXPECT_FALSE(On(std::string(c.second) == "GachaPanel" ? "RewardBarPanel" : "GachaPanel"));
    harness.Seconds(1.4);
    EXPECT_FALSE(On("ReturnMenuPanel"));
    harness.Seconds(0.2);
    EXPECT_TRUE(On("ReturnMenuPanel"));
}

INSTANTIATE_TEST_SUITE_P(Wins, ChainOrder,
                         testing::Values(ChainCase{0, "RewardBarPanel"}, ChainCase{1, "GachaPanel"},
                                         ChainCase{2, ""}, ChainCase{3, "GachaPanel"},
                                         ChainCase{4, "RewardBarPanel"}));

TEST_F(AfterWin, TheReturnButtonLeadsToTheMenu) {
    Enter(2);
    Win();
    harness.Seconds(0.6);
    Click("ReturnMenuButton");
    harness.Frame();
    EXPECT_EQ(SceneName(), "Menu Scene");
}

class SkinProgress : public AfterWin {
protected:
    game::SkinProgressHandler* Open(float percent) {
        Enter(0);
        record->currentSkinUnlockPercentage = percent;
        Object("SkinProgressPanel")->SetActive(true);
        return Object("SkinProgressPanel")->GetComponent<game::SkinProgressHandler>();
    }
    bool Done() { return harness.engine().Find<game::PostGameUIHandler>()->skinProcessIsDone; }
};

TEST_F(SkinProgress, EachShownWinAddsTwentyPointsUpToAFullBar) {
    for (auto [before, after] : {std::pair{0.0f, 20.0f}, {80.0f, 100.0f}, {100.0f, 100.0f}}) {
        auto* step = Open(before);
        EXPECT_EQ(step->skin_NotUnlock_Index, 1);
        EXPECT_TRUE(Object("SkinPicture1")->activeSelf());
        EXPECT_EQ(record->currentSkinUnlockPercentage, after);
        EXPECT_EQ(SavedFile()["currentSkinUnlockPercentage"], after);
        EXPECT_EQ(TextOf("SkinPercent"), engine::F0(before) + "%");
        harness.Seconds(1.1);
        EXPECT_EQ(TextOf("SkinPercent"), engine::F0(after) + "%");
        EXPECT_FLOAT_EQ(step->skin_Images[1]->fillAmount, after / 100);
        EXPECT_FALSE(Done());
    }
}

// The card shows the skin on offer, filmed from the game's figure in that skin, not a grey square;
// the rider keeps the equipped skin meanwhile.
TEST_F(SkinProgress, TheCardShowsTheFigureInTheSkinOnOffer) {
    for (int locked : {1, 5}) {
        Enter(0);
        for (int skin = 1; skin < locked; ++skin) record->skins[skin].unlocked = true;
        Object("SkinProgressPanel")->SetActive(true);
        harness.Frame();
        const std::string picture = "SkinPicture" + std::to_string(locked);
        ASSERT_TRUE(Shown(picture));
        auto* portrait = Object(picture + "Portrait")->GetComponent<engine::RawImage>();
        auto* studio = harness.engine().Find<game::PortraitStudio>();
        ASSERT_NE(studio, nullptr);
        ASSERT_TRUE(portrait->texture);
        EXPECT_EQ(portrait->texture.get(), studio->camera->targetTexture.get());
        EXPECT_TRUE(studio->camera->enabled());
        EXPECT_EQ(studio->figure->skinEquippedIndex, locked);
        EXPECT_TRUE(studio->figure->player_Accessory[locked]->activeSelf());
        EXPECT_EQ(harness.engine()
                      .Find<game::PlayerController>()
                      ->object()
                      .GetComponentInChildren<game::PlayerSkinLoader>()
                      ->skinEquippedIndex,
                  0);
        Object("SkinProgressPanel")->SetActive(false);
        EXPECT_FALSE(portrait->texture);
        EXPECT_FALSE(studio->camera->enabled());  // it would film onto the screen
    }
}

TEST_F(SkinProgress, AnUnlockEquipsTheFirstLockedSkinResetsTheBarAndReportsLater) {
    Enter(0, 0, true);
    record->currentSkinUnlockPercentage = 20;
    record->skins[1].unlocked = true;  // bought in the shop: the target moves on, the progress stays
    Object("SkinProgressPanel")->SetActive(true);
    EXPECT_EQ(record->currentSkinUnlockPercentage, 40);
    Click("SkinUnlockButton");
    ASSERT_TRUE(AdOpens());
    EXPECT_EQ(game::AdsPosition::positionRewarded, "UnlockSkin_100% Progress_WinMisison");
    FinishAd();
    harness.Seconds(0.3);
    EXPECT_TRUE(record->skins[2].unlocked);
    EXPECT_EQ(record->currentSkinEquipped, 2);
    EXPECT_EQ(record->currentSkinUnlockPercentage, 0);
    EXPECT_EQ(SavedFile()["currentSkinEquipped"], 2);
    harness.Seconds(1.3);
    EXPECT_FALSE(Done());
    harness.Seconds(0.3);
    EXPECT_TRUE(Done());
}

TEST_F(SkinProgress, DecliningKeepsTheProgressAndEveryUnlockedSkinSkipsTheStep) {
    Open(40);
    Click("SkinNoThanksButton");
    EXPECT_TRUE(Done());
    EXPECT_EQ(record->currentSkinUnlockPercentage, 60);

    Enter(0);
    for (auto& skin : record->skins) skin.unlocked = true;
    Object("SkinProgressPanel")->SetActive(true);
    EXPECT_TRUE(Done());
    EXPECT_FALSE(Object("SkinUnlockButton")->activeSelf());
    EXPECT_EQ(record->currentSkinUnlockPercentage, 60);
}

TEST_F(AfterWin, TheReturnButtonHidesWhileAChestOpensAndComesBackAfterTheTap) {
    Enter(1);
    Win();
    Click("SkinNoThanksButton");
    harness.Frame();
    ASSERT_TRUE(On("GachaPanel"));
    harness.Frame();  // the chests are wired on the panel's first frame
    Click("Chest1");  // within the 1.5 s before the chain shows the return button
    harness.Frame();
    EXPECT_FALSE(On("ReturnMenuPanel"));
    harness.Seconds(1.6);
    EXPECT_TRUE(On("ReturnMenuPanel"));  // the chain's own pop-in still comes
    // The show case counts game time, which may run slow after the win.
    for (int i = 0; i < 64 * 10 && !Object("TapToContinue")->activeSelf(); ++i) harness.Frame();
    ASSERT_TRUE(Object("TapToContinue")->activeSelf());
    EXPECT_TRUE(On("ReturnMenuPanel"));
    Click("TapToContinue");
    harness.Seconds(0.6);
    EXPECT_TRUE(On("ReturnMenuPanel"));
    EXPECT_FLOAT_EQ(ReturnScale(), 1.0f);
}

}  // namespace
}  // namespace test
