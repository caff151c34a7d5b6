// Tutorial highlights: the shop pointed at after the first three won levels, taken away when any
// shop opens; and the in-view timer of TriggerTutorialUI.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "ui/menu/TriggerTutorialUI.h"
#include "ui/menu/TutorialManager.h"

namespace {

class TutorialHighlights : public testing::Test {
protected:
    /// The menu with three stand-in shop buttons (the hub's own are wired in the merged scene).
    game::TutorialManager* EnterMenu(int wonLevels, bool wireButtons = true) {
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.level_Tracking_AfterPassedAllLevels = wonLevels;
        auto* tutorial = harness.engine().Find<game::TutorialManager>();
        // The hub's buttons live on a canvas under the tutorial's overlay.
        engine::SceneObject* canvas = harness.engine().CreateObject("ShopCanvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        int slot = 0;
        for (auto* field :
             {&tutorial->skinShopButton, &tutorial->gunShopButton, &tutorial->boosterShopButton}) {
            const char* names[] = {"SkinShop", "GunShop", "BoosterShop"};
            engine::SceneObject* obj = harness.engine().CreateObject(names[slot]);
            obj->transform().SetParent(&canvas->transform(), false);
            auto* rect = obj->AddComponent<engine::RectTransform>();
            rect->SetSizeDelta({200, 200});
            rect->SetAnchoredPosition({-300.0f + 300.0f * slot++, -600});
            obj->AddComponent<engine::UiImage>();
            obj->AddComponent<engine::Button>();
            if (wireButtons) *field = obj->GetComponent<engine::Button>();
        }
        harness.Frame();
        return tutorial;
    }
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }
    bool OverlayShown() { return harness.Find("TutorialFocus")->activeInHierarchy(); }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

struct CountRow {
    int wonLevels;
    const char* highlighted;  // null: no highlight
};

class TutorialByCount : public TutorialHighlights, public testing::WithParamInterface<CountRow> {};

TEST_P(TutorialByCount, HighlightsTheShopForTheCountOfWonLevels) {
    const CountRow row = GetParam();
    game::TutorialManager* tutorial = EnterMenu(row.wonLevels);
    EXPECT_EQ(OverlayShown(), row.highlighted != nullptr);
    if (!row.highlighted) return;
    EXPECT_EQ(tutorial->unMaskTarget->target.get(),
              harness.Find(row.highlighted)->GetComponent<engine::RectTransform>());
    // Only the highlighted shop can be pressed through the overlay.
    for (const char* shop : {"SkinShop", "GunShop", "BoosterShop"})
        EXPECT_EQ(ui().TapObject(shop) != nullptr, std::string(shop) == row.highlighted) << shop;
}

INSTANTIATE_TEST_SUITE_P(Counts, TutorialByCount,
                         testing::Values(CountRow{0, nullptr}, CountRow{1, "SkinShop"},
                                         CountRow{2, "GunShop"}, CountRow{3, "BoosterShop"},
                                         CountRow{4, nullptr}, CountRow{9, nullptr}));

TEST_F(TutorialHighlights, OpeningAnyShopTakesTheHighlightAway) {
    EnterMenu(2);
    ASSERT_TRUE(OverlayShown());
    // The skin shop opens instead of the highlighted gun shop.
    game::EventManagerMenuScene::TriggerEvent(game::MenuSceneEvent::onButtonTutorialClicked);
    EXPECT_FALSE(OverlayShown());
    EXPECT_NE(ui().TapObject("SkinShop"), nullptr);
}

TEST_F(TutorialHighlights, AMissingShopButtonShowsNoOverlayRatherThanBlockingTheMenu) {
    EnterMenu(1, /*wireButtons=*/false);
    EXPECT_FALSE(OverlayShown());
    EXPECT_NE(ui().TapObject("GunShop"), nullptr);
    EXPECT_FALSE(harness.LogLines(engine::LogLevel::Warning).empty());
}

TEST_F(TutorialHighlights, TriggerCountsGameTimeInViewAndResetsWhenOutOfView) {
    harness.LoadScene("Menu Scene");
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Transform& eye = camera->object().transform();
    engine::SceneObject* watched = harness.engine().CreateObject("Watched");
    watched->transform().SetPosition(eye.position() + eye.Forward() * 10.0f);
    auto* trigger = harness.engine().CreateObject("Trigger")->AddComponent<game::TriggerTutorialUI>();
    trigger->objectToCheck = watched;

    harness.Seconds(3.9);
    EXPECT_TRUE(trigger->isVisible);
    EXPECT_FALSE(trigger->isVisibleForNSeconds);
    harness.Seconds(0.2);
    EXPECT_TRUE(trigger->isVisibleForNSeconds);

    watched->transform().SetPosition(eye.position() - eye.Forward() * 10.0f);  // behind the camera
    harness.Frame();
    EXPECT_FALSE(trigger->isVisible);
    EXPECT_FALSE(trigger->isVisibleForNSeconds);
    EXPECT_EQ(trigger->visibleTime, 0.0f);
}

}  // namespace
