// Leaving a level for the menu through the real scenes: the level's music and the banners it asked
// for stay behind, and the banners share one bottom slot.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/sdk/LocalAdMediation.h"
#include "platform/sdk/LocalMobileAds.h"
#include "platform/ui/Button.h"
#include "services/MobileAdsManager.h"
#include "services/ServicesFixture.h"
#include "ui/hud/KillCounterController.h"

namespace test {
namespace {

using game::EventManager;
using game::MobileAdsManager;
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

const char* const kLevelMusic[] = {"music/fight_calm", "music/fight_climax", "music/escape_calm",
                                   "music/escape_climax"};

class LeavingTheLevel : public ServicesTest {
protected:
    /// A player's launch: the menu brings the services up, then the level at the given won count.
    void EnterLevel(int wins) {
        harness.LoadScene("Menu Scene");
        harness.Seconds(7);  // cover over, the first collapsible banner loaded
        game::SaveAndLoad::instance()->gunSaveClass.level_Tracking_AfterPassedAllLevels = wins;
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Frame();
    }
    std::vector<std::string> LevelMusicPlaying() {
        std::vector<std::string> out;
        for (const std::string& clip : harness.engine().System<engine::AudioSystem>().mixer().PlayingClips())
            for (const char* music : kLevelMusic)
                if (clip == music) out.push_back(clip);
        return out;
    }
    bool CollapsibleShown() {
        for (const auto& b : sdk.localMobileAds().banners())
            if (b.unit == sdk.settings().mobileAdsCollapsibleBannerUnit && b.visible && !b.destroyed)
                return true;
        return false;
    }
    // Banners drawn at the bottom: the mediation one and the second service's shown views.
    int BannersDrawn() {
        const auto* m = sdk.localAdMediation().banner(sdk.settings().mediationBannerUnit);
        int n = m && m->created && m->loaded && m->visible ? 1 : 0;
        for (const auto& b : sdk.localMobileAds().banners())
            if (b.loaded && b.visible && !b.destroyed) ++n;
        return n;
    }
    void Click(const std::string& name) { harness.Find(name)->GetComponent<engine::Button>()->Click(); }
    game::GameManager* Manager() { return harness.engine().Find<game::GameManager>(); }
};

TEST_F(LeavingTheLevel, AWonLevelLeavesNoLevelMusicAndNoBannerTheMenuDidNotAskFor) {
    EnterLevel(2);  // the rating win: its return button follows quickly
    ASSERT_THAT(LevelMusicPlaying(), Contains("music/fight_calm"));
    ASSERT_TRUE(CollapsibleShown()) << "the level start asks for the collapsible banner";
    Manager()->ActiveClimaxMusic_BOSSFIGHT();  // what the calm music's own sequence does after 40 s
    ASSERT_THAT(LevelMusicPlaying(), Contains("music/fight_climax"));

    harness.engine().Find<game::KillCounterController>()->bossKillCount = 1;
    EventManager::TriggerEvent(EventManager::EventName::onPlayerWin);
    harness.Seconds(6.65);
    Click("ReturnMenuButton");
    // An interstitial may come first; its placeholder answers by itself.
    for (int i = 0; i < 64 * 10 && harness.engine().activeScene().name() != "Menu Scene"; ++i)
        harness.Frame();
    ASSERT_EQ(harness.engine().activeScene().name(), "Menu Scene");

    EXPECT_THAT(LevelMusicPlaying(), IsEmpty());
    harness.Seconds(6);
    EXPECT_THAT(LevelMusicPlaying(), IsEmpty());
    EXPECT_FALSE(CollapsibleShown());
    EXPECT_LE(BannersDrawn(), 1);
}

TEST_F(LeavingTheLevel, TheClimaxDoesNotStartOnceTheLevelIsDecided) {
    EnterLevel(1);
    EventManager::TriggerEvent(EventManager::EventName::onPlayerLose);
    Manager()->ActiveClimaxMusic_BOSSFIGHT();
    EXPECT_THAT(LevelMusicPlaying(), Not(Contains("music/fight_climax")));
    EXPECT_THAT(LevelMusicPlaying(), Contains("music/fight_calm"));
}

TEST_F(LeavingTheLevel, ABannerShownWhenThePlayerGoesHomeGoesWithTheLevel) {
    EnterLevel(1);  // no interstitial on the way home yet
    Click("SettingsButton");
    ASSERT_TRUE(CollapsibleShown());
    Click("PauseHomeButton");
    harness.Frame();
    ASSERT_EQ(harness.engine().activeScene().name(), "Menu Scene");
    EXPECT_FALSE(CollapsibleShown());
    harness.Seconds(6);
    EXPECT_FALSE(CollapsibleShown());
    // The next request shows the one loaded hidden in its place.
    MobileAdsManager::RequestCollapsibleBanner(*harness.engine().activeScene().rootObjects().front());
    EXPECT_TRUE(CollapsibleShown());
}

TEST_F(LeavingTheLevel, TheCollapsibleBannerTakesTheBottomSlotAndTheBandFollowsIt) {
    EnterLevel(2);
    ASSERT_TRUE(CollapsibleShown());
    EXPECT_EQ(BannersDrawn(), 1) << "never two banners stacked";
    for (const auto& b : sdk.localMobileAds().banners())
        if (b.visible) EXPECT_EQ(game::AdsUtility::GetBannerBandHeightInPixels(), b.heightPixels);
    harness.Seconds(5.1);  // the next one loads hidden: the standard banner is back
    EXPECT_FALSE(CollapsibleShown());
    EXPECT_TRUE(sdk.localAdMediation().banner(sdk.settings().mediationBannerUnit)->visible);
    EXPECT_EQ(BannersDrawn(), 1);
    EXPECT_EQ(game::AdsUtility::GetBannerBandHeightInPixels(), sdk.localAdMediation().BannerHeightPixels());
}

}  // namespace
}  // namespace test
