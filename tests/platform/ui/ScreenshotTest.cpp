// The sample panel drawn through OpenGL in an offscreen window, read back and written as a PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include "UiTestSupport.h"
#include "platform/render/RenderSystem.h"

namespace {

using uitest::UiScene;

TEST_F(UiScene, SamplePanelDrawsButtonsLabelsBarAndHighlight) {
    engine::RenderSystem& render = harness.engine().System<engine::RenderSystem>();
    if (!render.OpenWindow({.width = 540, .height = 960, .visible = false}))
        GTEST_SKIP() << "no OpenGL context here";
    Load();
    harness.Find("Tutorial")->SetActive(true);
    harness.Find("Bar")->GetComponent<engine::ProgressBar>()->SetValue(60.0f);
    const std::string path = (std::filesystem::current_path() / "ui_sample_panel.png").string();
    render.RequestScreenshot(path);
    render.RequestFrameCapture();
    harness.Frame();
    const engine::Image& frame = render.capturedFrame();
    ASSERT_EQ(frame.width, 540);
    EXPECT_TRUE(std::filesystem::exists(path));

    // Rows of Image::At count from the top; our screen y counts from the bottom.
    auto at = [&](engine::Vec2 p) { return frame.At(static_cast<int>(p.x), 959 - static_cast<int>(p.y)); };
    const engine::Color shop = at(centre("Shop"));  // inside the cut-out: the button's own colour
    EXPECT_NEAR(shop.r, 0xA0 / 255.0f, 0.03f);
    EXPECT_NEAR(shop.b, 0xE0 / 255.0f, 0.03f);
    // The bar is 300 px wide from x = 120: filled to 60 %, dimmed by the overlay.
    const engine::Color filled = at({120.0f + 170.0f, 380.0f});
    const engine::Color empty = at({120.0f + 190.0f, 380.0f});
    EXPECT_GT(filled.r, empty.r + 0.1f);
    EXPECT_LT(filled.r, 0.5f);  // the overlay darkens everything outside the cut-out
    render.CloseWindow();
}

}  // namespace
