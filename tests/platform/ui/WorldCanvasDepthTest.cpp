// World-space canvases drawn in an offscreen window: the scene's depth hides them behind solid objects.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "UiTestSupport.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Builds a small scene, draws one frame and judges it by single pixels: a green sign, a red cube
// at the origin and a black background, so a pixel's colour tells which surface won. The sign's
// distance is the only thing that varies between the parameterised cases; a second test lays a
// highlight over the sign. Probe points are given in world units and projected through the camera
// that Build stores, so Build has to run before PixelAt. The capture is requested before the frame
// is run and read after it.
constexpr Color kSign{0.0f, 1.0f, 0.0f, 1.0f};

struct SignCase {
    const char* name;
    float signZ;           // the cube spans z -1..1; the camera looks along +z from z = -20
    bool centreShowsSign;  // whether the sign shows where the cube is
};

class WorldCanvasDepth : public uitest::UiScene, public ::testing::WithParamInterface<SignCase> {
protected:
    // With sizeDelta at zero the child's rectangle is exactly the part of the parent between its
    // anchors. On the 6 x 2 sign, anchors 0.75 to 1 across give a strip 1.5 units wide, from x =
    // 1.5 to x = 3.
    engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name, Vec2 anchorMin,
                               Vec2 anchorMax) {
        engine::SceneObject* o = harness.engine().CreateObject(name);
        o->transform().SetParent(&parent->transform(), false);
        auto* rt = o->AddComponent<engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->sizeDelta = {0.0f, 0.0f};
        return o;
    }

    void Build(float signZ) {
        engine::SceneObject* eye = harness.engine().CreateObject("Eye");
        eye->SetTag("MainCamera");
        eye->transform().SetPosition({0.0f, 0.0f, -20.0f});
        camera = eye->AddComponent<engine::Camera>();
        camera->clear = engine::CameraClear::SolidColor;
        camera->backgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        harness.engine().CreateObject("Sun")->AddComponent<engine::Light>();

        engine::SceneObject* cube = harness.engine().CreateObject("Cube");
        cube->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
        cube->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Builtin("cube"));
        cube->AddComponent<engine::MeshRenderer>()->color = {1.0f, 0.0f, 0.0f, 1.0f};

        // A 6 x 2 sign across the cube's line of sight, with a label on its right end.
        engine::SceneObject* root = harness.engine().CreateObject("Sign");
        root->AddComponent<engine::RectTransform>()->sizeDelta = {6.0f, 2.0f};
        root->AddComponent<engine::Canvas>()->renderMode = engine::CanvasMode::WorldSpace;
        root->transform().SetPosition({0.0f, 0.0f, signZ});
        // At scale 1 a canvas unit is a world unit, so the sign reaches from x = -3 to 3 and y =
        // -1 to 1. The probe points in the tests depend on these edges.
        root->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        Child(root, "Board", {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<engine::UiImage>()->colour = kSign;
        auto* label = Child(root, "Label", {0.75f, 0.0f}, {1.0f, 1.0f})->AddComponent<engine::Text>();
        label->text = "OK";
        label->fontSize = 1.2f;
        label->colour = Color::kWhite;
    }

    // Works only after Build has set the camera. The result is truncated to whole pixels: in a
    // frame 960 high, screen y 480 reads row 479.
    Color PixelAt(const engine::Image& frame, Vec3 world) const {
        const Vec3 p = camera->WorldToScreenPoint(world);
        // Rows of Image::At count from the top; screen y counts from the bottom.
        return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    }

    engine::Camera* camera = nullptr;
};

// Each limit rules out another surface: the red cube and the black background fail on green, the
// white glyphs fail on red and blue.
bool IsSign(Color c) {
    return c.g > 0.9f && c.r < 0.1f && c.b < 0.1f;
}

TEST_P(WorldCanvasDepth, SignIsHiddenWhereTheCubeIsInFrontAndShowsElsewhere) {
    const SignCase& c = GetParam();
    engine::RenderSystem& render = harness.engine().System<engine::RenderSystem>();
    if (!render.OpenWindow({.width = 540, .height = 960, .visible = false}))
        GTEST_SKIP() << "no OpenGL context here";
    Build(c.signZ);
    const std::string path =
        (std::filesystem::current_path() / ("ui_world_sign_" + std::string(c.name) + ".png")).string();
    render.RequestScreenshot(path);
    render.RequestFrameCapture();
    harness.Frame();
    const engine::Image& frame = render.capturedFrame();
    ASSERT_EQ(frame.width, 540);

    // The sign's middle lies on the camera's axis, as does the cube's. At z = 3 the sign is behind
    // the cube's near face at z = -1 and must lose the pixel; at z = -3 it is nearer and must win
    // it.
    const Color centre = PixelAt(frame, {0.0f, 0.0f, c.signZ});
    EXPECT_EQ(IsSign(centre), c.centreShowsSign) << centre.r << " " << centre.g << " " << centre.b;
    if (!c.centreShowsSign) {
        EXPECT_GT(centre.r, 0.2f);  // the cube itself, not a hole
    }
    // Seen from z = -20, the cube's near edge at x = 1 covers the plane z = 3 only out to about 23
    // / 19 = 1.21, so x = -2.5 is clear of it in both cases.
    EXPECT_TRUE(IsSign(PixelAt(frame, {-2.5f, 0.0f, c.signZ})));  // beside the cube
    EXPECT_FALSE(IsSign(PixelAt(frame, {0.0f, 1.5f, c.signZ})));  // above the sign: background

    // The label's glyphs come from the font atlas: white on the green board, centred in the label
    // (small world units must not snap it off by a unit).
    int white = 0;
    Vec2 sum(0.0f);
    // The label's rectangle in world units. Its left edge at 1.5 is also outside the cube's 1.21
    // outline, so the whole label can be seen even when the sign is behind.
    const Vec3 lo = camera->WorldToScreenPoint({1.5f, -1.0f, c.signZ});
    const Vec3 hi = camera->WorldToScreenPoint({3.0f, 1.0f, c.signZ});
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
        for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x) {
            const Color p = frame.At(x, frame.height - 1 - y);
            if (p.r > 0.8f && p.g > 0.8f && p.b > 0.8f) {
                ++white;
                sum += Vec2(static_cast<float>(x), static_cast<float>(y));
            }
        }
    // Stops the test before the divisions below when hardly any glyph pixels were found; a mean of
    // a few stray pixels would say nothing about centring.
    ASSERT_GT(white, 20);
    const Vec3 labelCentre = camera->WorldToScreenPoint({2.25f, 0.0f, c.signZ});
    EXPECT_NEAR(sum.x / white, labelCentre.x, 4.0f);
    EXPECT_NEAR(sum.y / white, labelCentre.y, 4.0f);
    render.CloseWindow();
}

TEST_F(WorldCanvasDepth, HighlightOnASignDimsAllButItsCutOut) {
    engine::RenderSystem& render = harness.engine().System<engine::RenderSystem>();
    if (!render.OpenWindow({.width = 540, .height = 960, .visible = false}))
        GTEST_SKIP() << "no OpenGL context here";
    Build(-3.0f);
    auto* dim =
        Child(harness.Find("Sign"), "Dim", {0.0f, 0.0f}, {1.0f, 1.0f})->AddComponent<engine::Highlight>();
    // The cut-out is the label's rectangle, so the board stays bright there and is dimmed on the
    // rest of the sign.
    dim->SetTarget(harness.Find("Label")->GetComponent<engine::RectTransform>());
    render.RequestFrameCapture();
    harness.Frame();
    const engine::Image& frame = render.capturedFrame();
    const Color dimmed = PixelAt(frame, {-2.5f, 0.0f, -3.0f});
    // The board's green of 1.0 comes out near 0.3 under the overlay.
    EXPECT_NEAR(dimmed.g, 0.3f, 0.05f);
    EXPECT_TRUE(IsSign(PixelAt(frame, {1.6f, 0.9f, -3.0f})));  // inside the cut-out, off the glyphs
    render.CloseWindow();
}

// The case name also goes into the PNG's file name, so the two cases don't overwrite each other's
// picture. GoogleTest takes only letters, digits and underscores in such names.
INSTANTIATE_TEST_SUITE_P(Ui, WorldCanvasDepth,
                         ::testing::Values(SignCase{"Behind", 3.0f, false}, SignCase{"InFront", -3.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
