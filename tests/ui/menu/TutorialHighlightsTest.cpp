// Tutorial highlights on the real menu: the shop pointed at after the first three won levels, taken
// away when a shop opens; and the in-view timer of TriggerTutorialUI.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "ui/menu/TriggerTutorialUI.h"
#include "ui/menu/TutorialManager.h"

namespace test {
namespace {

// Tests go through all three, so they show both that the right button is reachable and that the
// other two are blocked.
const char* const kShops[] = {"OpenSkinShopButton", "OpenGunShopButton", "OpenBoosterShopButton"};

// Combines the saved count of won levels, which selects the highlight, with real hit tests on the
// menu, which show what a finger could press.
class TutorialHighlights : public MenuTest {
protected:
    void EnterMenuAfter(int wonLevels) {
        OpenMenuWith(
            [wonLevels](game::GunSaveClass& r) { r.level_Tracking_AfterPassedAllLevels = wonLevels; });
    }
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }
    bool OverlayShown() { return Shown("TutorialFocus"); }
    /// Whether a press at the button's centre reaches it rather than the overlay.
    bool PressReaches(const char* name) {
        // An object without a screen centre gives no point to test and counts as not reachable.
        // Otherwise the topmost hit must carry this very button; a hit on the overlay does not.
        const auto centre = ui().ScreenCentreOf(*Object(name));
        const auto hit = centre ? ui().HitTest(*centre) : std::nullopt;
        return hit && hit->button == ButtonOf(name);
    }
};

struct CountRow {
    int wonLevels;
    // Compared as text through std::string, because equal literals need not share an address.
    const char* highlighted;  // null: no highlight
};

class TutorialByCount : public TutorialHighlights, public testing::WithParamInterface<CountRow> {};

TEST_P(TutorialByCount, HighlightsTheShopForTheCountOfWonLevels) {
    const CountRow row = GetParam();
    EnterMenuAfter(row.wonLevels);
    EXPECT_EQ(OverlayShown(), row.highlighted != nullptr);
    // A missing shop button also ends with no overlay, but logs a warning. The empty log shows
    // that a row without a highlight comes from the count and not from a broken reference.
    EXPECT_TRUE(harness.LogLines(engine::LogLevel::Warning).empty());
    auto* tutorial = harness.engine().Find<game::TutorialManager>();
    // Without a highlight the whole hub stays usable, and there is no target to compare.
    if (!row.highlighted) {
        for (const char* shop : kShops) EXPECT_TRUE(PressReaches(shop)) << shop;
        return;
    }
    EXPECT_EQ(tutorial->unMaskTarget->target.get(),
              Object(row.highlighted)->GetComponent<engine::RectTransform>());
    // Only the highlighted shop can be pressed through the overlay.
    for (const char* shop : kShops)
        EXPECT_EQ(PressReaches(shop), shop == std::string(row.highlighted)) << shop;
    EXPECT_FALSE(PressReaches("TapToPlayButton"));
}

// The rows cover both edges of the range: 0 lies below it, 1 to 3 each pick a shop, and 4 and 9
// lie above it.
INSTANTIATE_TEST_SUITE_P(Counts, TutorialByCount,
                         testing::Values(CountRow{0, nullptr}, CountRow{1, "OpenSkinShopButton"},
                                         CountRow{2, "OpenGunShopButton"},
                                         CountRow{3, "OpenBoosterShopButton"}, CountRow{4, nullptr},
                                         CountRow{9, nullptr}));

TEST_F(TutorialHighlights, OpeningTheHighlightedShopTakesTheHighlightAwayForTheVisit) {
    // Two won levels point at the gun shop.
    EnterMenuAfter(2);
    ASSERT_TRUE(OverlayShown());
    Tap("OpenGunShopButton");
    EXPECT_TRUE(Shown("GunShopPanel"));
    EXPECT_FALSE(OverlayShown());
    Tap("CloseGunShopButton");
    EXPECT_FALSE(OverlayShown());
    // With the overlay gone the other shops must take presses again too, not just the one that was
    // highlighted.
    for (const char* shop : kShops) EXPECT_TRUE(PressReaches(shop)) << shop;

    // The next visit with the same count shows it again.
    OpenMenu();
    EXPECT_TRUE(OverlayShown());
}

TEST_F(TutorialHighlights, AMissingShopButtonShowsNoOverlayRatherThanBlockingTheMenu) {
    // The record is written by hand, since the button reference has to be emptied after the scene
    // has loaded but before its first frame.
    game::GunSaveClass record = game::GunSaveClass::FirstRun();
    record.level_Tracking_AfterPassedAllLevels = 1;
    engine::WriteJsonAtomic(process.SavePath(), record.ToJson());
    harness.LoadScene("Menu Scene");
    harness.engine().Find<game::TutorialManager>()->skinShopButton = {};
    harness.Frame();
    EXPECT_FALSE(OverlayShown());
    // An overlay without a target would have no opening to press through, so the menu has to stay
    // free; the warning is the trace of the missing button.
    EXPECT_TRUE(PressReaches("OpenGunShopButton"));
    EXPECT_FALSE(harness.LogLines(engine::LogLevel::Warning).empty());
}

TEST_F(TutorialHighlights, TheMenuTriggerCountsGameTimeTheModelStaysInViewAndResetsWhenOutOfView) {
    OpenMenu();
    game::TriggerTutorialUI* trigger = harness.engine().Find<game::TriggerTutorialUI>();
    ASSERT_NE(trigger, nullptr) << "the menu scene carries the trigger";
    engine::SceneObject* watched = trigger->objectToCheck.get();
    ASSERT_NE(watched, nullptr);
    EXPECT_EQ(watched->name(), "MenuPlayer");

    // The two waits bracket the threshold: not reached after 3.8 s, reached after 4.1 s.
    harness.Seconds(3.8);
    EXPECT_TRUE(trigger->isVisible);
    EXPECT_FALSE(trigger->isVisibleForNSeconds);
    harness.Seconds(0.3);
    EXPECT_TRUE(trigger->isVisibleForNSeconds);

    const engine::Transform& eye = engine::Camera::Main()->object().transform();
    watched->transform().SetPosition(eye.position() - eye.Forward() * 10.0f);  // behind the camera
    harness.Frame();
    EXPECT_FALSE(trigger->isVisible);
    EXPECT_FALSE(trigger->isVisibleForNSeconds);
    // The time returns to exactly zero instead of pausing, so a model coming back into view has to
    // stay there for the full wait again.
    EXPECT_EQ(trigger->visibleTime, 0.0f);
}

}  // namespace
}  // namespace test
