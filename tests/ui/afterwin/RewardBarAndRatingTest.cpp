// The after-win reward bar and the rating prompt on the real play scene: the base credit, the slice
// the arrow stops on, the multiplied money for a rewarded ad, and the review flow or the way home.
#include "platform/ui/RectTransform.h"
#include "services/AdsPosition.h"
#include "services/MediationAdsManager.h"
#include "ui/LevelUiFixture.h"
#include "ui/afterwin/RewardCurrencyHorizontalWheel.h"
#include "ui/hud/KillCounterController.h"

namespace test {
namespace {

// Tests two after-win panels, each opened by activating its object in an entered level. The reward
// bar is checked by placing its arrow at a chosen x, stopping it, and comparing the multiplier,
// the labels and the record before and after the rewarded ad. The rating prompt is driven by
// clicks on stars, submit and close, and judged by the review calls the scripted SDK counted, the
// rated flag and the scene it ends in.
class RewardBar : public LevelUi {
protected:
    /// Opens the bar as the chain does, after a level that earned `bossKills` × 100.
    game::RewardCurrencyHorizontalWheel* OpenBar(int bossKills, int money, bool ads) {
        Enter(0, 0, ads);
        record->currentMoney = money;
        // Has to be set before the panel is activated, because the base credit follows at once:
        // one boss kill makes it 100.
        harness.engine().Find<game::KillCounterController>()->bossKillCount = bossKills;
        Object("RewardBarPanel")->SetActive(true);
        return Object("RewardBarPanel")->GetComponent<game::RewardCurrencyHorizontalWheel>();
    }
    // Changes only x and keeps the height. The arrow goes on sweeping from there with the next
    // frame unless it is stopped first.
    void PlaceArrow(game::RewardCurrencyHorizontalWheel* bar, float x) {
        auto* rect = bar->arrowImage->object().GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition({x, rect->anchoredPosition.y});
    }
};

TEST_F(RewardBar, AMiddleStopPaysFiveTimesTheLevelMoneyOnceTheAdHasPaid) {
    auto* bar = OpenBar(1, 0, true);
    EXPECT_EQ(record->currentMoney, 100);  // the base, at once
    EXPECT_EQ(SavedFile()["currentMoney"], 100);
    // 3.5 slice widths is the middle of the slice that pays 5, which leaves half a slice of room
    // for the sweep during the next frame.
    PlaceArrow(bar, bar->sliceWidth * 3.5f);
    harness.Frame();
    EXPECT_EQ(TextOf("RewardPreview"), "+500");
    Click("RewardClaimButton");
    EXPECT_FALSE(ButtonNamed("RewardClaimButton")->interactable);
    EXPECT_FLOAT_EQ(bar->reward, 5);
    harness.Seconds(0.9);
    EXPECT_FALSE(sdk.modal());  // the ad is asked for 1 s of real time after the stop
    ASSERT_TRUE(AdOpens(20));
    EXPECT_EQ(game::AdsPosition::positionRewarded, "GetX3MoneyAfterWin");
    FinishAd();
    harness.Seconds(0.3);
    // The total is 5 × 100 and not 600: the base of 100 was paid on opening, so the ad adds only
    // the other 400.
    EXPECT_EQ(record->currentMoney, 500);
    EXPECT_EQ(SavedFile()["currentMoney"], 500);
    harness.Seconds(1.1);
    EXPECT_EQ(TextOf("RewardMoney"), "500");
}

TEST_F(RewardBar, TheStopPicksTheSliceUnderTheArrowWithEachSliceHoldingItsLeftEdge) {
    struct Row {
        float slices;  // arrow position in slice widths
        float multiplier;
    };
    // At exactly 3.0 the arrow is in the slice that starts there and pays 5, while 2.999 is still
    // in the one before and pays 4. Positions off the bar, -0.2 and 7.1, pay 2 just like 0.0 and
    // 6.5 near its ends.
    for (Row row : {Row{3.0f, 5}, Row{2.999f, 4}, Row{0.0f, 2}, Row{-0.2f, 2}, Row{7.1f, 2}, Row{6.5f, 2}}) {
        auto* bar = OpenBar(1, 0, false);
        PlaceArrow(bar, bar->sliceWidth * row.slices);
        // Stopped directly with no frame in between, since even one frame of sweep could carry
        // 2.999 over the edge at 3.
        bar->ToggleSpin();
        EXPECT_FLOAT_EQ(bar->reward, row.multiplier) << row.slices;
    }
}

TEST_F(RewardBar, TheArrowSweepsOnRealTimeAndTurnsAtTheEnds) {
    auto* bar = OpenBar(1, 0, false);
    // With game time frozen, movement seen below can come only from real time.
    engine::Time::SetTimeScale(0);
    // One unit short of the end, so that two frames are enough to reach it and turn round.
    PlaceArrow(bar, bar->barWidth - 1);
    harness.Frames(2);
    EXPECT_FALSE(bar->isMovingForward);
    const float x = bar->arrowImage->object().GetComponent<engine::RectTransform>()->anchoredPosition.x;
    harness.Seconds(0.5);
    // Half a second of travel back from x, with a tolerance of 1/32 s of travel for frame steps.
    EXPECT_NEAR(bar->arrowImage->object().GetComponent<engine::RectTransform>()->anchoredPosition.x,
                x - 0.5f * bar->arrowSpeed, bar->arrowSpeed / 32);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1);
}

TEST_F(RewardBar, NoLevelMoneyCreditsFiftyAndTheAdAddsNothing) {
    // With no boss kill the base falls back to 50, giving 10 + 50 = 60. The multiplier works on
    // the level money, which is 0, so the preview reads +0 and even a stop on 5 adds nothing.
    auto* bar = OpenBar(0, 10, true);
    EXPECT_EQ(record->currentMoney, 60);
    harness.Frame();
    EXPECT_EQ(TextOf("RewardPreview"), "+0");
    PlaceArrow(bar, bar->sliceWidth * 3.5f);
    Click("RewardClaimButton");
    harness.Seconds(1.1);
    ASSERT_TRUE(AdOpens(20));
    FinishAd();
    harness.Seconds(0.5);
    EXPECT_EQ(record->currentMoney, 60);
}

TEST_F(RewardBar, WithNoAdReadyTheBaseStaysAndNothingIsAskedAgain) {
    OpenBar(1, 0, false);
    Click("RewardClaimButton");
    // Well past the 1 s delay before the ad, so a request would have been counted by now.
    harness.Seconds(3);
    EXPECT_EQ(record->currentMoney, 100);
    EXPECT_EQ(sdk.calls().Count("adMediation", "ShowAd.rewarded"), 0u);
    Click("RewardClaimButton");  // a disabled button's click restarts the arrow, never a second credit
    harness.Seconds(2);
    EXPECT_EQ(record->currentMoney, 100);
}

class RatingPrompt : public LevelUi {
protected:
    void Open() {
        Enter(2);
        Object("RatePanel")->SetActive(true);
        harness.Frame();
    }
    // Counts how many stars are lit, not which ones.
    int LitStars() {
        int lit = 0;
        for (int i = 1; i <= 5; ++i) lit += Object("Star" + std::to_string(i) + "Lit")->activeSelf();
        return lit;
    }
    std::size_t ReviewRequests() const { return sdk.calls().Count("review", "RequestReviewFlow"); }
};

// Taps are made in order and the last one decides. An empty list submits the prompt as it opens,
// which is expected to lead to the review like four or five stars.
struct RateCase {
    std::vector<int> taps;  // star numbers, 1 to 5
    bool review;
};

class RatingChoice : public RatingPrompt, public testing::WithParamInterface<RateCase> {};

TEST_P(RatingChoice, FourOrFiveStarsOpenTheReviewAndEveryWayEndsAtTheMenu) {
    Open();
    for (int star : GetParam().taps) Click("Star" + std::to_string(star));
    if (!GetParam().taps.empty()) {
        EXPECT_EQ(LitStars(), GetParam().taps.back());
    }
    Click("RateSubmitButton");
    harness.Seconds(2);
    EXPECT_EQ(ReviewRequests(), GetParam().review ? 1u : 0u);
    EXPECT_EQ(sdk.calls().Count("review", "LaunchReviewFlow"), GetParam().review ? 1u : 0u);
    EXPECT_EQ(record->ratedGame, GetParam().review);
    EXPECT_EQ(SceneName(), "Menu Scene");
}

// 4 and 3 sit on either side of the threshold; {5, 2} and {1, 5} show that an earlier tap leaves
// no trace.
INSTANTIATE_TEST_SUITE_P(Stars, RatingChoice,
                         testing::Values(RateCase{{4}, true}, RateCase{{3}, false}, RateCase{{}, true},
                                         RateCase{{5, 2}, false}, RateCase{{1, 5}, true}));

TEST_F(RatingPrompt, AFailedReviewStillGoesHomeUnratedAndReleasesTheAppOpenLock) {
    // Each round breaks one step of the review flow, first the request and then the launch.
    for (const char* failing : {"request", "launch"}) {
        Open();
        (std::string(failing) == "request" ? sdk.script().review.request : sdk.script().review.launch)
            .result = "error";
        Click("RateSubmitButton");
        auto* ads = game::MediationAdsManager::Instance();
        harness.Frame();
        EXPECT_EQ(ads->blockAppOpenAd, 1) << failing;
        harness.Seconds(2);
        EXPECT_EQ(SceneName(), "Menu Scene") << failing;
        EXPECT_FALSE(record->ratedGame) << failing;
        // By now the menu has been reached, and the lock has had about 8 s since the submit to
        // return to 0.
        harness.Seconds(6);
        EXPECT_EQ(ads->blockAppOpenAd, 0) << failing;
        // Clears the scripted error, so that the second round gets past the request and fails at
        // the launch alone.
        sdk.script().review = {};
    }
}

TEST_F(RatingPrompt, TheCloseButtonGoesHomeAtOnceWhateverIsLit) {
    Open();
    // Five lit stars would open the review on submit, so this shows that closing bypasses the
    // rating.
    Click("Star5");
    Click("RateCloseButton");
    harness.Frame();
    EXPECT_EQ(SceneName(), "Menu Scene");
    EXPECT_EQ(ReviewRequests(), 0u);
}

}  // namespace
}  // namespace test
