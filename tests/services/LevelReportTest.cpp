// The play scene's level reports to analytics and the collapsible banner at the level start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/sdk/LocalMobileAds.h"
#include "services/MobileAdsManager.h"
#include "services/ServicesFixture.h"

namespace test {
namespace {

using game::EventManager;
using Event = game::EventManager::EventName;

// Holds the parameters of one level_completed event. The level is kept as text because that is how
// the event carries it.
struct LevelReport {
    std::string level;
    std::string action;
    double duration = 0;
};

// Reports are read from the analytics lines and banners from the local ads service, so the tests
// see what left the game. Play has to run first: it starts the services, sets the won count and
// loads the play scene.
class LevelReports : public ServicesTest {
protected:
    // A real run: the menu brings the services up, then the play scene at the given won count.
    void Play(int wins) {
        harness.LoadScene("Menu Scene");
        harness.Seconds(7);  // services started, first collapsible banner loaded
        // The count is changed in the live record after the menu load and before the play scene,
        // which takes its level number from it at the start.
        game::SaveAndLoad::instance()->gunSaveClass.level_Tracking_AfterPassedAllLevels = wins;
        // Starting the services already created adaptive banners. Taking their number before the
        // play scene loads lets a test count only those added by the level start.
        adaptiveBefore = AdaptiveBanners();
        harness.LoadScene("Main Play Scene");
        harness.Frame();
    }
    std::vector<LevelReport> Reports() {
        std::vector<LevelReport> out;
        for (const auto& line : sdk.localAnalytics().lines()) {
            // Some lines carry no event, so its presence is checked before it is compared. Both
            // the start and the outcome of a level use the same event name and differ in their
            // action.
            if (!line.contains("event") || line["event"] != "level_completed") continue;
            const auto& p = line["params"];
            out.push_back(
                {p["level"].get<std::string>(), p["action"].get<std::string>(), p["duration"].get<double>()});
        }
        return out;
    }
    std::size_t AdaptiveBanners() {
        std::size_t n = 0;
        for (const auto& b : sdk.localMobileAds().banners())
            if (b.unit == sdk.settings().mobileAdsAdaptiveBannerUnit) ++n;
        return n;
    }
    bool CollapsibleShown() {
        for (const auto& b : sdk.localMobileAds().banners())
            if (b.unit == sdk.settings().mobileAdsCollapsibleBannerUnit && b.visible) return true;
        return false;
    }
    std::size_t adaptiveBefore = 0;
};

TEST_F(LevelReports, TheLevelStartIsReportedWithTheWonCountPlusOne) {
    Play(4);
    const auto reports = Reports();
    // Exactly one report may exist after the first frame. Four won levels make this the fifth, and
    // its duration is 0 because nothing has been played yet.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, "5");
    EXPECT_EQ(reports[0].duration, 0.0);
}

TEST_F(LevelReports, TheOutcomeCountsRealTimeAndOnlyTheFirstOutcomeIsReported) {
    Play(1);
    const double start = Now();
    // The three seconds pass while the game is paused. A duration based on scaled time would be
    // about 3 s short of the elapsed time compared below.
    engine::Time::SetPaused(true);  // the in-level settings: real time goes on
    harness.Seconds(3);
    engine::Time::SetPaused(false);
    EventManager::TriggerEvent(Event::onPlayerLose);
    // The time is taken right after the first outcome, with no frame in between, so it matches the
    // moment of the report.
    const double elapsed = Now() - start;
    // This second outcome must be ignored: the list stays at two entries, the start and the loss.
    EventManager::TriggerEvent(Event::onPlayerWin);
    const auto reports = Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].level, "2");
    EXPECT_NE(reports[1].action, reports[0].action);
    EXPECT_NEAR(reports[1].duration, elapsed, 0.05);
}

class LevelStartBanner : public LevelReports, public testing::WithParamInterface<int> {};

TEST_P(LevelStartBanner, RunsFromTheThirdLevelOn) {
    const int wins = GetParam();
    Play(wins);
    // With one won level the second level starts and no collapsible banner is shown; with two won
    // levels the third starts and it is.
    EXPECT_EQ(CollapsibleShown(), wins >= 2);
    // Showing the collapsible banner replaces the adaptive one, so exactly one more is created
    // when the routine runs and none when it does not.
    EXPECT_EQ(AdaptiveBanners(), adaptiveBefore + (wins >= 2 ? 1u : 0u));
}

// The two values are the last count without the banner and the first with it, so a limit shifted
// by one level fails in either direction.
INSTANTIATE_TEST_SUITE_P(WonLevels, LevelStartBanner, testing::Values(1, 2));

}  // namespace
}  // namespace test
