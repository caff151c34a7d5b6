// Layout against the screen, the transform sync, fills and drawing of world-space canvases.
#include <gtest/gtest.h>
#include <imgui.h>

#include <glm/gtc/matrix_transform.hpp>

#include "UiTestSupport.h"
#include "platform/math/Math.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiDraw.h"

namespace {

using engine::Rect;
using engine::Vec2;
using uitest::UiScene;

// Checks where widgets end up on screen, that their transforms and anchored positions agree, and
// which pixels are drawn for fills and world-space canvases. Most tests load the shared scene,
// whose canvas is laid out in reference units; on the 540 x 960 screen one unit is half a pixel.
// The drawing tests give an image a colour of its own and let DrawnBounds find its vertices in the
// ImGui output. Layout and pointer positions count y from the bottom, ImGui from the top. The rich
// text test at the end needs no scene.
struct ScreenCase {
    int width, height;
    Rect corner;  // the top-right button, inset by 20 reference units
    Vec2 playCentre;
};

class LayoutAtScreenSize : public UiScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutAtScreenSize, PlacesAnchoredWidgetsInScreenPixels) {
    const ScreenCase& c = GetParam();
    Load();
    engine::App::SetScreen(c.width, c.height, 160.0f);
    harness.Frame();
    const Rect corner = harness.Find("Corner")->GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_NEAR(corner.xMin(), c.corner.xMin(), 0.01f);
    EXPECT_NEAR(corner.yMin(), c.corner.yMin(), 0.01f);
    EXPECT_NEAR(corner.width, c.corner.width, 0.01f);
    EXPECT_NEAR(corner.height, c.corner.height, 0.01f);
    EXPECT_NEAR(centre("Play").x, c.playCentre.x, 0.01f);
    EXPECT_NEAR(centre("Play").y, c.playCentre.y, 0.01f);
    // Gameplay code reads widget positions through the transform.
    EXPECT_NEAR(harness.Find("Play")->transform().position().y, c.playCentre.y, 0.01f);
}

// The reference is 1080 units wide. At 720 pixels the scale is 2/3, so the 200 unit button is
// 133.333 wide and starts at 720 - 13.333 - 133.333 = 573.333. Play is anchored 600 units above
// the middle: 480 + 600 * 2/3 = 880.
INSTANTIATE_TEST_SUITE_P(Ui, LayoutAtScreenSize,
                         ::testing::Values(ScreenCase{540, 960, {430, 900, 100, 50}, {270, 780}},
                                           ScreenCase{1080, 1920, {860, 1800, 200, 100}, {540, 1560}},
                                           // Wider than the reference: width decides the scale.
                                           ScreenCase{
                                               720, 960, {573.333f, 880.0f, 133.333f, 66.667f}, {360, 880}}));

TEST_F(UiScene, LayoutIsReadyWhenAPanelIsSwitchedOn) {
    Load();
    engine::SceneObject* panelButton = harness.Find("PanelButton");
    // Code that opens a panel may read positions at once, so switching it on has to bring the
    // layout up to date by itself.
    harness.Find("Panel")->SetActive(true);  // no frame in between
    EXPECT_NEAR(panelButton->transform().position().x, 270.0f, 0.01f);
    EXPECT_NEAR(panelButton->transform().position().y, 480.0f - 300.0f, 0.01f);
}

TEST_F(UiScene, MovingTheTransformMovesTheAnchoredPosition) {
    Load();
    engine::SceneObject* play = harness.Find("Play");
    play->transform().SetPosition({100.0f, 200.0f, 0.0f});
    // A position written to the transform is carried into the anchored position during a frame.
    harness.Frame();
    auto* rt = play->GetComponent<engine::RectTransform>();
    // The anchored position is counted from the screen centre in reference units, and two of them
    // make a pixel: (100 - 270) * 2 = -340.
    EXPECT_NEAR(rt->anchoredPosition.x, (100.0f - 270.0f) * 2.0f, 0.01f);
    EXPECT_NEAR(rt->anchoredPosition.y, (200.0f - 480.0f) * 2.0f, 0.01f);
    EXPECT_NEAR(centre("Play").x, 100.0f, 0.01f);

    // The other direction takes effect within the call; the transform is right without a frame.
    rt->SetAnchoredPosition({0.0f, 0.0f});
    EXPECT_NEAR(play->transform().position().x, 270.0f, 0.01f);
}

TEST_F(UiScene, ProgressBarDrivesItsFillImageWithinRange) {
    Load();
    auto* bar = harness.Find("Bar")->GetComponent<engine::ProgressBar>();
    auto* fill = harness.Find("BarFill")->GetComponent<engine::UiImage>();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);  // the content value, applied at creation
    // Besides a normal value, one above and one below the range must stop at a full and an empty
    // bar.
    for (auto [value, expected] : {std::pair{60.0f, 0.6f}, {150.0f, 1.0f}, {-5.0f, 0.0f}}) {
        bar->SetValue(value);
        EXPECT_FLOAT_EQ(fill->fillAmount, expected) << value;
    }
}

// Bounds of the drawn vertices of one colour, in ImGui pixels (top-left origin).
Rect DrawnBounds(const ImDrawData* data, engine::Color colour) {
    const ImU32 packed = engine::UiDrawContext::Pack(colour);
    // Starts inside out so that the first matching vertex sets both corners. With no match the
    // bounds stay far outside the screen and the comparisons fail.
    Vec2 lo(1e9f), hi(-1e9f);
    // The colour is compared without its alpha, and vertices at half alpha or less are left out.
    // ImGui's anti-aliased edges add transparent vertices of the same colour, which would widen
    // the bounds.
    for (int l = 0; l < data->CmdListsCount; ++l)
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer)
            if ((v.col | IM_COL32_A_MASK) == (packed | IM_COL32_A_MASK) &&
                (v.col >> IM_COL32_A_SHIFT) > 0x80) {
                lo = glm::min(lo, Vec2(v.pos.x, v.pos.y));
                hi = glm::max(hi, Vec2(v.pos.x, v.pos.y));
            }
    return Rect::MinMax(lo, hi);
}

struct FillCase {
    engine::FillMethod method;
    int origin;
    float amount;
    Rect expected;  // ImGui pixels of a 200 x 100 image whose top-left is at (100, 100)
};

class ImageFill : public UiScene, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, DrawsTheFilledPartOnly) {
    const FillCase& c = GetParam();
    Load();
    auto* image = harness.Find("Corner")->GetComponent<engine::UiImage>();
    auto* rt = harness.Find("Corner")->GetComponent<engine::RectTransform>();
    // Pivot and anchors all go to the top-left corner, so the offset below is that corner's
    // distance from the screen's. At half a pixel per unit, 400 x 200 units become 200 x 100
    // pixels, and (200, -200) is 100 to the right and 100 down.
    rt->pivot = {0.0f, 1.0f};
    rt->anchorMin = rt->anchorMax = {0.0f, 1.0f};
    rt->sizeDelta = {400.0f, 200.0f};
    rt->SetAnchoredPosition({200.0f, -200.0f});
    // Serves as the mark by which DrawnBounds tells this image from the rest, so no other widget
    // may be drawn in it.
    image->colour = {0.0f, 1.0f, 1.0f, 1.0f};
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);

    const Rect drawn = DrawnBounds(ui().Draw(540, 960, nullptr, false), image->colour);
    EXPECT_NEAR(drawn.xMin(), c.expected.xMin(), 1.0f);
    EXPECT_NEAR(drawn.yMin(), c.expected.yMin(), 1.0f);
    EXPECT_NEAR(drawn.xMax(), c.expected.xMax(), 1.0f);
    EXPECT_NEAR(drawn.yMax(), c.expected.yMax(), 1.0f);
}

// With no fill method the amount is ignored. Horizontal origin 0 fills from the left and 1 from
// the right: a quarter of 200 is 50, so it starts at 300 - 50 = 250. Vertical origin 0 fills from
// the bottom, so its half starts at 150, counted from the top. Radial origin 0 begins at the
// bottom and goes clockwise, so its half is the left side.
INSTANTIATE_TEST_SUITE_P(
    Ui, ImageFill,
    ::testing::Values(FillCase{engine::FillMethod::None, 0, 0.3f, {100, 100, 200, 100}},
                      FillCase{engine::FillMethod::Horizontal, 0, 0.25f, {100, 100, 50, 100}},
                      FillCase{engine::FillMethod::Horizontal, 1, 0.25f, {250, 100, 50, 100}},
                      FillCase{engine::FillMethod::Vertical, 0, 0.5f, {100, 150, 200, 50}},
                      // From the top, clockwise: a quarter is the top-right quadrant.
                      FillCase{engine::FillMethod::Radial360, 2, 0.25f, {200, 100, 100, 50}},
                      FillCase{engine::FillMethod::Radial360, 0, 0.5f, {100, 100, 100, 100}}));

TEST_F(UiScene, WorldSpaceCanvasIsDrawnAndHitAtItsTransform) {
    Load();
    harness.Find("Canvas")->SetActive(false);  // only the world canvas under the pointer
    engine::SceneObject* root = harness.engine().CreateObject("WorldCanvas");
    auto* rt = root->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {2.0f, 1.0f};
    root->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
    // Made in code it started as a screen canvas; placed in the world from here on.
    root->transform().SetPosition({1.0f, 2.0f, 5.0f});
    // Brings the scale back to 1, so that the size of 2 x 1 above means world units.
    root->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::SceneObject* sign = harness.engine().CreateObject("Sign");
    sign->transform().SetParent(&root->transform(), false);
    auto* signRect = sign->AddComponent<engine::RectTransform>();
    // Anchors on opposite corners with no extra size make the sign cover the whole canvas, so its
    // pixels show where the canvas lies.
    signRect->anchorMin = {0.0f, 0.0f};
    signRect->anchorMax = {1.0f, 1.0f};
    signRect->sizeDelta = {0.0f, 0.0f};
    auto* image = sign->AddComponent<engine::UiImage>();
    image->colour = {1.0f, 0.0f, 1.0f, 1.0f};

    // An orthographic camera: x in [-5, 5] and y in [-10, 10] fill the 540 x 960 screen.
    const engine::Mat4 viewProjection = glm::scale(engine::Mat4(1.0f), {0.2f, 0.1f, 0.01f});
    // x = 2 becomes 0.4 under the camera, and (0.4 + 1) / 2 * 540 = 378. The top edge y = 2.5
    // becomes 0.25, which is (1 - 0.25) / 2 * 960 = 360 from the top.
    Rect drawn = DrawnBounds(ui().Draw(540, 960, &viewProjection, false), image->colour);
    EXPECT_NEAR(drawn.xMin(), 270.0f, 0.5f);  // x 0..2
    EXPECT_NEAR(drawn.xMax(), 378.0f, 0.5f);
    EXPECT_NEAR(drawn.yMin(), 360.0f, 0.5f);  // y 1.5..2.5, counted from the top
    EXPECT_NEAR(drawn.yMax(), 408.0f, 0.5f);
    // The centre of the canvas, (1, 2) in the world, with y now counted from the bottom: (0.2 + 1)
    // / 2 * 960 = 576.
    EXPECT_TRUE(ui().IsPointerOverUI({324.0f, 576.0f}));

    // Turned a quarter about its forward axis it stands upright.
    root->transform().SetRotation(engine::Euler(0.0f, 0.0f, 90.0f));
    drawn = DrawnBounds(ui().Draw(540, 960, &viewProjection, false), image->colour);
    // One world unit is 54 pixels across and 48 up, so the turned canvas, one wide and two high,
    // covers 54 x 96.
    EXPECT_NEAR(drawn.width, 54.0f, 0.5f);
    EXPECT_NEAR(drawn.height, 96.0f, 0.5f);
    // About y = 2.9 in the world, above the canvas as it lay before but inside it now. The next
    // point, near x = 1.67, was inside before and is now beside it.
    EXPECT_TRUE(ui().IsPointerOverUI({324.0f, 620.0f}));
    EXPECT_FALSE(ui().IsPointerOverUI({360.0f, 576.0f}));
}

TEST(RichText, SplitsMarkupIntoStyledRuns) {
    const engine::TextRun base{"", engine::Color::kWhite, 30.0f, false};
    // Closing a tag returns to the style outside it, so d is neither bold nor red. The two closers
    // after c leave no empty run between them.
    auto runs = engine::ParseRichText("a<b>b<color=#FF0000>c</color></b><size=12>d</size><i>e", base);
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].colour, engine::Color::kRed);
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].size, 12.0f);
    EXPECT_FALSE(runs[3].bold);
    EXPECT_EQ(runs[4].text, "<i>e");  // unknown tags stay as text
    // Unbalanced closers and bad values are text too.
    runs = engine::ParseRichText("</b><size=x>ok", base);
    // Text that is not valid markup must also stay in one piece, not split at each rejected tag.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "</b><size=x>ok");
}

}  // namespace
