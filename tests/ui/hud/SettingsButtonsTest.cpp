// The play scene's buttons on the real HUD: the pausing settings panel, the saved music, sound and
// vibration switches, the interstitial in front of closing and of the way home, retry and the skip.
#include "core/LevelSpawnController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/sdk/Haptics.h"
#include "services/AdsPosition.h"
#include "ui/LevelUiFixture.h"
#include "ui/hud/ButtonFunctionController.h"

namespace test {
namespace {

using engine::AudioChannel;

// Clicks named HUD objects in a running play scene and checks the results in scene objects, in
// engine state such as mute flags and time scale, and in the progress record or its save file.
// Each test begins with Enter, whose first two values are the passed-level count and the current
// level index. Where an advertisement is expected, the click leaves it open, the placement is
// checked, and FinishAd must run before the awaited result can appear. Two passed levels, meaning
// the third level, is where interstitials begin.
class SettingsButtons : public LevelUi {};

TEST_F(SettingsButtons, AFreshSaveStartsWithEverythingOnAndAChoiceCarriesToTheNextLevel) {
    Enter();
    // Each switch is a pair of buttons with one active at a time, so both halves are checked: a
    // pair with both on, or both off, fails.
    EXPECT_TRUE(Object("MusicOnButton")->activeSelf() && !Object("MusicOffButton")->activeSelf());
    EXPECT_TRUE(Object("SoundOnButton")->activeSelf() && !Object("SoundOffButton")->activeSelf());
    EXPECT_TRUE(Object("VibrationOnButton")->activeSelf() && !Object("VibrationOffButton")->activeSelf());
    EXPECT_FALSE(engine::Audio::IsMuted(AudioChannel::Music));
    EXPECT_TRUE(sdk.haptics().allowed());

    Click("VibrationOnButton");  // shown while vibration is on: switches it off
    Click("MusicOnButton");
    EXPECT_FALSE(sdk.haptics().allowed());
    EXPECT_TRUE(engine::Audio::IsMuted(AudioChannel::Music));
    EXPECT_EQ(SavedFile()["isHapticOn"], false);
    EXPECT_EQ(SavedFile()["isMusicOn"], false);
    EXPECT_EQ(SavedFile()["isSfxOn"], true);

    engine::Audio::SetMuted(AudioChannel::Music, false);  // the next level must apply it by itself
    sdk.haptics().SetAllowed(true);
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Frame();
    EXPECT_TRUE(Object("VibrationOffButton")->activeSelf());
    EXPECT_FALSE(Object("VibrationOnButton")->activeSelf());
    EXPECT_TRUE(Object("MusicOffButton")->activeSelf());
    EXPECT_FALSE(sdk.haptics().allowed());
    EXPECT_TRUE(engine::Audio::IsMuted(AudioChannel::Music));
    // Sound was not clicked, so effects must stay audible after the reload; this shows that the
    // music choice is not applied to both channels.
    EXPECT_FALSE(engine::Audio::IsMuted(AudioChannel::Effects));
}

TEST_F(SettingsButtons, ThePauseButtonStopsTheGameUntilThePanelClosesAtOnceBeforeTheThirdLevel) {
    Enter(1);
    Click("SettingsButton");
    EXPECT_TRUE(Shown("SettingPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // At time scale 0 the game clock adds nothing, so two seconds of running must leave exactly
    // the same value and no tolerance is needed.
    const double gameTime = engine::Time::time();
    harness.Seconds(2);
    EXPECT_EQ(engine::Time::time(), gameTime);
    Click("ResumeButton");
    EXPECT_FALSE(AdOpens(3));
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(SettingsButtons, FromTheThirdLevelClosingWaitsForTheInterstitialAndStaysPausedMeanwhile) {
    // Two passed levels make this the third level, the first where closing the panel brings an
    // interstitial; the pause test above enters with one.
    Enter(2, 0, true);
    Click("SettingsButton");
    Click("ResumeButton");
    ASSERT_TRUE(AdOpens());
    EXPECT_TRUE(Shown("SettingPanel"));
    // The placement is compared as a plain string, spelling included, so a change on either side
    // has to be made on both.
    EXPECT_EQ(game::AdsPosition::positionInterstitial, "CloseSettingPannel");
    FinishAd();
    EXPECT_FALSE(Shown("SettingPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// One row per button and progress. The placement is read just when interstitial is true, so the
// empty strings in the other rows check nothing.
struct HomeCase {
    const char* button;
    int wins;
    bool interstitial;
    const char* placement;
};

class WayHome : public LevelUi, public testing::WithParamInterface<HomeCase> {};

TEST_P(WayHome, LeadsToTheMenuWithTheLevelIndicesUnchanged) {
    const HomeCase c = GetParam();
    // The index is 3 and no row has 3 wins, so mixing up the two record fields would fail the last
    // two checks.
    Enter(c.wins, 3, true);
    Click(c.button);
    if (c.interstitial) {
        ASSERT_TRUE(AdOpens());
        EXPECT_EQ(game::AdsPosition::positionInterstitial, c.placement);
        // The scene must not change while the advertisement is open; leaving is tied to its end.
        EXPECT_EQ(SceneName(), "Main Play Scene");
        FinishAd();
    }
    harness.Frame();
    EXPECT_EQ(SceneName(), "Menu Scene");
    EXPECT_FALSE(sdk.modal());
    EXPECT_EQ(record->currentLevelIndex, 3);
    EXPECT_EQ(record->level_Tracking_AfterPassedAllLevels, c.wins);
}

// The rows sit on both sides of the limit: with 1 win both buttons go straight to the menu, with 2
// an interstitial comes first. The 5-win row shows that it still appears later, and retry reports
// its own placement.
INSTANTIATE_TEST_SUITE_P(Buttons, WayHome,
                         testing::Values(HomeCase{"HomeButton", 1, false, ""},
                                         HomeCase{"RetryButton", 1, false, ""},
                                         HomeCase{"HomeButton", 2, true, "ReturnHome"},
                                         HomeCase{"PauseHomeButton", 5, true, "ReturnHome"},
                                         HomeCase{"RetryButton", 2, true, "ReturnHome_RetryButton"}));

TEST_F(SettingsButtons, SkippingTheLastLevelStartsTheFirstNextAndStillCountsAWin) {
    Enter(9, 9, true);
    const int last = 9;
    // Stops the test if the number of levels changes, because index 9 would then no longer be the
    // last and the wrap to 0 below would not be tested.
    ASSERT_EQ(harness.engine().Find<game::LevelSpawnController>()->LevelCount(), last + 1);
    Click("SkipLevelButton");
    ASSERT_TRUE(AdOpens());
    EXPECT_EQ(game::AdsPosition::positionRewarded, "SkipLevel");
    FinishAd();
    harness.Seconds(0.3);  // the reward's action runs a quarter second later
    harness.Frame();
    EXPECT_EQ(SceneName(), "Menu Scene");
    // The index wraps from 9 to 0 while the win count keeps rising from 9 to 10, so the two
    // numbers part here.
    EXPECT_EQ(record->currentLevelIndex, 0);
    EXPECT_EQ(record->level_Tracking_AfterPassedAllLevels, 10);
    EXPECT_EQ(SavedFile()["level_Tracking_AfterPassedAllLevels"], 10);
}

TEST_F(SettingsButtons, ASkipWithNoRewardedAdReadyChangesNothing) {
    Enter(4, 2);  // the ad-mediation manager never started: nothing is ready
    Click("SkipLevelButton");
    EXPECT_FALSE(AdOpens());
    // A full second is longer than the reward's quarter-second delay, so a skip granted late would
    // still be caught.
    harness.Seconds(1);
    EXPECT_EQ(SceneName(), "Main Play Scene");
    EXPECT_EQ(record->currentLevelIndex, 2);
    EXPECT_EQ(record->level_Tracking_AfterPassedAllLevels, 4);
}

}  // namespace
}  // namespace test
