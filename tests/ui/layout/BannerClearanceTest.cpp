// Every panel of both scenes, opened as a player opens it, on a small and on a tall phone screen: no
// control a player can press and no price label lies in the bottom banner's band, off the screen, or
// over another control.
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/scene/Scene.h"
#include "platform/storage/File.h"
#include "platform/storage/Json.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/BannerBand.h"
#include "support/GameHarness.h"
#include "ui/hud/KillCounterController.h"
#include "ui/menu/TutorialManager.h"

namespace test {
namespace {

using engine::SceneObject;
using Event = game::EventManager::EventName;

// Runs each panel row on each screen size: the row's wins may go into a save file first, then its
// function drives the fixture's public helpers with taps, waits and raised events until the panel
// stands open. VisibleControls turns the live scene into a list of objects with their rectangles,
// and the test body compares those with the band, the screen's edges and one another. The save has
// to be written before the row opens, because the helpers load the scenes that start from it.
struct Screen {
    int width;
    int height;
};

// Declared ahead because PanelRow's function takes a Layout, while Layout's base class needs
// PanelRow as a test parameter.
class Layout;

struct PanelRow {
    const char* name;
    int wins;  // levels won before, which picks the offers and the after-win panels
    std::function<void(Layout&)> open;
};

struct Placed {
    const SceneObject* object;
    engine::Rect rect;
};

// GoogleTest finds PrintTo by argument type, so it must stay in PanelRow's namespace; without it a
// failure would print the row's raw bytes.
void PrintTo(const PanelRow& row, std::ostream* os) {
    *os << row.name;
}
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.width << "x" << s.height;
}

// Casting to int cuts the fraction off, so an edge at 540.6 reads as 540 in a message although it
// failed against a width of 540.
std::string Describe(const Placed& p) {
    const auto n = [](float v) { return std::to_string(static_cast<int>(v)); };
    return p.object->name() + " [" + n(p.rect.xMin()) + ".." + n(p.rect.xMax()) + " x " + n(p.rect.yMin()) +
           ".." + n(p.rect.yMax()) + "]";
}

class Layout : public testing::TestWithParam<std::tuple<PanelRow, Screen>> {
public:
    void Menu() {
        harness.LoadScene("Menu Scene");
        harness.Frame();
        // From the first won levels on, a highlight lets nothing else be pressed until the player has
        // opened the highlighted shop and closed it again.
        auto* tutorial = harness.engine().Find<game::TutorialManager>();
        if (!tutorial || !tutorial->focusObject->activeInHierarchy()) return;
        const std::string shop = tutorial->unMaskTarget->target->object().name();
        Tap(shop);
        Tap("Close" + shop.substr(4));  // "OpenGunShopButton" is closed by "CloseGunShopButton"
    }
    void Level() {
        Menu();
        // Loads the play scene directly, since the menu's play button stops at an offer once
        // levels have been won.
        harness.engine().LoadSceneNow("Main Play Scene");
        // Gives up after 64 * 20 = 1280 frames, so a level that never gets ready fails the
        // assertion below instead of hanging the run.
        for (int i = 0; i < 64 * 20 && game::EventManager::RaisedCount(Event::onGameReady) == 0; ++i)
            harness.Frame();
        ASSERT_GT(game::EventManager::RaisedCount(Event::onGameReady), 0);
        harness.Seconds(4);  // the cinematic bars are away and the heads-up display's groups popped in
    }
    void Tap(const std::string& name) {
        // A failed assertion leaves only this helper; the caller carries on, and the test body
        // checks for the failure later.
        ASSERT_NE(ui().TapObject(name), nullptr) << name;
        harness.Seconds(1);  // panels that grow or slide in have settled
    }
    void Lose() {
        Level();
        game::EventManager::TriggerEvent(Event::onPlayerLose);
        harness.Seconds(4.1);
    }
    void Win() {
        Level();
        // Set before the event is raised, so whatever reads the count on winning already finds one
        // boss kill.
        harness.engine().Find<game::KillCounterController>()->bossKillCount = 1;
        game::EventManager::TriggerEvent(Event::onPlayerWin);
        harness.Seconds(6.05);
    }
    void Wait(double seconds) { harness.Seconds(seconds); }
    void SkipSkinStep() {
        Tap("SkinNoThanksButton");
        harness.Seconds(1);  // the return button joins the panel
    }

protected:
    // The members are built before this body runs, so the size is set with the harness in place
    // but before the row opens a scene. Screen and time scale are set through static calls, and
    // setting both here keeps a case from depending on the one before it.
    Layout() {
        const Screen screen = std::get<1>(GetParam());
        engine::App::SetScreen(screen.width, screen.height, 160.0f);
        engine::Time::ResetTimeScale();
    }
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }

    // Holds for the object itself and for anything below it, so the order of the arguments
    // matters: a label is within its button, not the button within its label.
    static bool Within(const SceneObject& inner, const SceneObject& outer) {
        return &inner == &outer || inner.transform().IsChildOf(outer.transform());
    }
    /// The top-most raycast target at the point, if any.
    const SceneObject* TopAt(engine::Vec2 point) {
        const auto hit = ui().HitTest(point);
        return hit ? &hit->graphic->object() : nullptr;
    }
    static bool OnDrawnScreenCanvas(const SceneObject& o) {
        const engine::Canvas* canvas = engine::Canvas::Of(o);
        return canvas && canvas->isActiveAndEnabled() && canvas->targetDisplay == 0 &&
               canvas->renderMode == engine::CanvasMode::ScreenSpace;
    }

    /// Buttons a press reaches at their centre, and price labels nothing else covers.
    std::vector<Placed> VisibleControls() {
        // Both the rectangles and the hit tests below depend on the layout, so it is brought up to
        // date before either is read.
        ui().LayoutAll();
        std::vector<Placed> out;
        for (SceneObject* o : harness.engine().activeScene().objects()) {
            if (!o->activeInHierarchy() || !OnDrawnScreenCanvas(*o)) continue;
            auto* rt = o->GetComponent<engine::RectTransform>();
            const bool button = o->GetComponent<engine::Button>() != nullptr;
            // A price is recognised by its Text component and by "Price" in its name, with that
            // capital; a label named otherwise is not checked.
            const bool price =
                o->GetComponent<engine::Text>() && o->name().find("Price") != std::string::npos;
            if (!rt || !(button || price)) continue;
            const engine::Rect rect = rt->WorldRect();
            const SceneObject* top = TopAt(rect.center());
            // The top-most target may be the button or a child such as its label. A button under
            // another panel, or with no target at its centre, is left out because a press there
            // would not reach it.
            if (button && !(top && Within(*top, *o))) continue;
            // A price label need not catch presses itself, so no hit at all keeps it, and so does
            // a hit on its own parent button or panel. Only an unrelated object on top drops it.
            if (price && top && !Within(*o, *top) && !Within(*top, *o)) continue;
            out.push_back({o, rect});
        }
        return out;
    }

    // Declared before the harness so that it is built first and destroyed last.
    GameProcess process;
    Harness harness{GameOptions()};
};

TEST_P(Layout, NoControlOrPriceLiesUnderTheBannerOffTheScreenOrOverAnother) {
    const PanelRow& row = std::get<0>(GetParam());
    // A row with no wins writes no save and starts from whatever the fresh process provides.
    if (row.wins > 0) {
        game::GunSaveClass record = game::GunSaveClass::FirstRun();
        record.level_Tracking_AfterPassedAllLevels = row.wins;
        engine::WriteJsonAtomic(process.SavePath(), record.ToJson());
    }
    row.open(*this);
    // Assertions inside the helpers cannot end this test by themselves; without this check the
    // wrong panel would be measured.
    if (HasFatalFailure()) return;

    const Screen screen = std::get<1>(GetParam());
    const float band = BannerBandPixels(harness.engine().System<engine::SdkSystem>());
    // With a band of zero the clearance check below would pass without any banner to clear.
    ASSERT_GT(band, 0.0f);
    const std::vector<Placed> controls = VisibleControls();
    // An empty list would let both loops pass with nothing checked.
    ASSERT_FALSE(controls.empty());
    for (const Placed& c : controls) {
        // Heights count upwards from the bottom edge, so a control may start exactly at the band.
        // As the band is above zero, this also covers the screen's lower edge.
        EXPECT_GE(c.rect.yMin(), band) << Describe(c) << " lies in the banner's band of " << band;
        EXPECT_TRUE(c.rect.xMin() >= 0 && c.rect.xMax() <= static_cast<float>(screen.width) &&
                    c.rect.yMax() <= static_cast<float>(screen.height))
            << Describe(c) << " runs off the screen";
    }
    // Starting b after a compares each pair once and no control with itself: three controls give
    // 0-1, 0-2 and 1-2.
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b) {
            const Placed& x = controls[a];
            const Placed& y = controls[b];
            // A price inside its own buy button overlaps it by design, so nested pairs are
            // skipped.
            if (Within(*x.object, *y.object) || Within(*y.object, *x.object)) continue;
            EXPECT_FALSE(x.rect.Overlaps(y.rect)) << Describe(x) << " overlaps " << Describe(y);
        }
}

// The wins matter as much as the steps: TryBoosterOffer and TryGunOffer tap the same button after
// 1 and 2 wins, and RewardBar and PrizeChests share their steps with 0 and 1.
const std::vector<PanelRow> kPanels = {
    {"MenuHub", 0, [](Layout& l) { l.Menu(); }},
    {"GunShop", 0,
     [](Layout& l) {
         l.Menu();
         l.Tap("OpenGunShopButton");
     }},
    {"SkinShop", 0,
     [](Layout& l) {
         l.Menu();
         l.Tap("OpenSkinShopButton");
     }},
    {"BoosterShop", 0,
     [](Layout& l) {
         l.Menu();
         l.Tap("OpenBoosterShopButton");
     }},
    {"Bank", 0,
     [](Layout& l) {
         l.Menu();
         l.Tap("BankOpenButton");
     }},
    {"ChestShop", 0,
     [](Layout& l) {
         l.Menu();
         l.Tap("OpenChestShopButton");
     }},
    {"MenuSettings", 0,
     [](Layout& l) {
         l.Menu();
         l.Tap("SettingsOpenButton");
     }},
    {"TryBoosterOffer", 1,
     [](Layout& l) {
         l.Menu();
         l.Tap("TapToPlayButton");
     }},
    {"TryGunOffer", 2,
     [](Layout& l) {
         l.Menu();
         l.Tap("TapToPlayButton");
     }},
    {"LevelHud", 0, [](Layout& l) { l.Level(); }},
    {"LevelSettings", 0,
     [](Layout& l) {
         l.Level();
         l.Tap("SettingsButton");
     }},
    {"LoseCard", 0, [](Layout& l) { l.Lose(); }},
    {"GunOffer", 0,
     [](Layout& l) {
         l.Lose();
         l.Tap("GunOfferButton");
     }},
    {"SkinProgress", 0, [](Layout& l) { l.Win(); }},
    {"RewardBar", 0,
     [](Layout& l) {
         l.Win();
         l.SkipSkinStep();
     }},
    {"PrizeChests", 1,
     [](Layout& l) {
         l.Win();
         l.SkipSkinStep();
     }},
    {"RatingPrompt", 2,
     [](Layout& l) {
         // Waits on instead of declining the skin, so the panel is measured 6.05 + 0.6 = 6.65
         // seconds after the win.
         l.Win();
         l.Wait(0.6);
     }},
};

INSTANTIATE_TEST_SUITE_P(BothScenes, Layout,
                         testing::Combine(testing::ValuesIn(kPanels),
                                          testing::Values(Screen{540, 960}, Screen{1080, 2340})),
                         [](const auto& info) {
                             // GoogleTest needs unique names made of letters, digits and
                             // underscores, so a row's name must have no spaces and must not
                             // repeat. The first case becomes MenuHubAt540x960.
                             const Screen s = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "At" +
                                    std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

}  // namespace
}  // namespace test
