// Every panel of the menu owns the screen while it is open: none of the hub's controls can be seen
// over it or pressed through it, and closing it gives every control back. The hub's own controls
// do not cover one another.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFixture.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/ui/RectTransform.h"

namespace test {
namespace {

// What the player can press on the hub when no panel is open.
const std::vector<std::string> kHubButtons = {
    "MoneyBadge",         "BankOpenButton",        "SettingsOpenButton",  "OpenGunShopButton",
    "OpenSkinShopButton", "OpenBoosterShopButton", "OpenChestShopButton", "TapToPlayButton"};

// Decides whether a press would reach a control by running the UI's own hit test at the control's
// centre, then applies that to every hub button before, during and after each panel. A control
// counts as out of reach whether it is hidden or covered, so a panel may use either way to own the
// screen. Opening and closing go through real taps, and the live camera is compared as well,
// because some panels bring their own view.
class PanelOwnership : public MenuTest {
protected:
    engine::UiSystem& ui() { return harness.engine().System<engine::UiSystem>(); }
    /// Whether a press at the control's centre would reach it.
    bool Pressable(const std::string& name) {
        engine::SceneObject* control = Object(name);
        if (!control->activeInHierarchy()) return false;
        const auto centre = ui().ScreenCentreOf(*control);
        // A control without a screen centre and a point where nothing is hit both count as not
        // pressable.
        const auto hit = centre ? ui().HitTest(*centre) : std::nullopt;
        if (!hit) return false;
        // The hit may land on a label or picture inside the button, so the walk goes up through
        // the parents until it meets the control. A hit on a covering panel climbs another branch
        // and ends at the root.
        for (const engine::Transform* t = &hit->graphic->object().transform(); t; t = t->parent())
            if (&t->object() == control) return true;
        return false;
    }
    std::string LiveCamera() {
        engine::VirtualCamera* live = harness.engine().System<engine::CameraSystem>().LiveCamera();
        return live ? live->object().name() : "";
    }
};

// One way to open and close a panel. The tap fields hold the names of the objects to press, and
// name also becomes the test case's name, so it has to be a valid identifier part.
struct PanelRow {
    const char* name;
    const char* openTap;
    const char* panel;
    const char* closeTap;
    const char* camera;  // the view while open
};

class EachPanel : public PanelOwnership, public testing::WithParamInterface<PanelRow> {};

TEST_P(EachPanel, HidesOrCoversEveryHubControlAndGivesThemBackOnClosing) {
    const PanelRow row = GetParam();
    OpenMenu();
    // Without this check a button that could never be pressed would pass the covered test below.
    for (const std::string& button : kHubButtons) ASSERT_TRUE(Pressable(button)) << button;

    Tap(row.openTap);
    harness.Frames(2);
    ASSERT_TRUE(Shown(row.panel));
    EXPECT_EQ(LiveCamera(), row.camera);
    for (const std::string& button : kHubButtons) EXPECT_FALSE(Pressable(button)) << button;
    // The card may stay visible only under the settings window. For the gun shop, a visible card
    // with SettingPanel closed makes the expression true and fails; with the settings open the
    // second half is false.
    EXPECT_FALSE(Shown("NewGunsCard") && !Shown("SettingPanel")) << "the badge slides over the panel";

    Tap(row.closeTap);
    harness.Seconds(0.5);  // the settings window shrinks away first
    EXPECT_EQ(LiveCamera(), "FrontViewCamera");
    // Each button is checked again, since a panel could close and still leave part of the hub
    // hidden or covered.
    for (const std::string& button : kHubButtons) EXPECT_TRUE(Pressable(button)) << button;
    EXPECT_TRUE(Shown("NewGunsCard"));
}

// The bank has two rows because two hub controls open it, and both ways must hide and restore the
// hub alike.
INSTANTIATE_TEST_SUITE_P(
    Menu, EachPanel,
    testing::Values(
        PanelRow{"GunShop", "OpenGunShopButton", "GunShopPanel", "CloseGunShopButton", "GunShopViewCamera"},
        PanelRow{"SkinShop", "OpenSkinShopButton", "SkinShopPanel", "CloseSkinShopButton",
                 "SkinShopViewCamera"},
        PanelRow{"BoosterShop", "OpenBoosterShopButton", "BoosterShopPanel", "CloseBoosterShopButton",
                 "FrontViewCamera"},
        PanelRow{"BankFromItsButton", "BankOpenButton", "Bank", "BankCloseButton", "FrontViewCamera"},
        PanelRow{"BankFromTheMoneyDisplay", "MoneyBadge", "Bank", "BankCloseButton", "FrontViewCamera"},
        PanelRow{"ChestShop", "OpenChestShopButton", "ChestShopPanel", "CloseChestShopButton",
                 "GunShopViewCamera"},
        PanelRow{"Settings", "SettingsOpenButton", "SettingPanel", "CloseButton", "FrontViewCamera"}),
    [](const testing::TestParamInfo<PanelRow>& info) { return std::string(info.param.name); });

TEST_F(PanelOwnership, NoHubControlCoversAnother) {
    OpenMenu();
    std::vector<std::string> controls = kHubButtons;
    // The level badge is not among the pressable buttons, but it takes up room and must stay clear
    // of them.
    controls.push_back("LevelBadge");
    const auto rectOf = [&](const std::string& name) {
        return Object(name)->GetComponent<engine::RectTransform>()->WorldRect();
    };
    // The inner loop starts one past the outer, so no control is compared with itself and each
    // pair is tested once: nine controls make 36 pairs.
    for (std::size_t a = 0; a < controls.size(); ++a)
        for (std::size_t b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(rectOf(controls[a]).Overlaps(rectOf(controls[b])))
                << controls[a] << " and " << controls[b];
}

TEST_F(PanelOwnership, ThePreLevelOfferLiesOverTheSettingsButton) {
    OpenMenu();
    Tap("TapToPlayButton");
    ASSERT_TRUE(Shown("TryBoosterPanel"));
    EXPECT_FALSE(Pressable("SettingsOpenButton"));
    EXPECT_FALSE(Pressable("BankOpenButton"));
}

}  // namespace
}  // namespace test
