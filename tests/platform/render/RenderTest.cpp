// Renderer tests: camera hooks and sizes on the null renderer, camera conversions, content errors,
// and an offscreen GL frame checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <glm/trigonometric.hpp>

#include "platform/app/App.h"
#include "platform/particles/ParticlesTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/SceneObject.h"
#include "support/Harness.h"

namespace {

using engine::Camera;
using engine::RenderSystem;
using engine::Vec2;
using engine::Vec3;

// Tests the renderer in two settings. On the null renderer the tests read back hook order,
// recorded camera sizes, overlay calls and coordinate conversions; with a hidden GL window they
// read colours from a captured frame. RenderTest owns the engine harness and registers the
// component types before a scene is loaded, and GlRenderTest adds the window or skips the test. A
// pixel test requests a capture, runs a frame and then reads the image, in that order. The camera
// hooks write to one global list that the fixture clears before a test starts.
std::vector<std::string> gHooks;

// Writes both hooks into one shared list, so the order between cameras can be compared as well as
// the order within one.
class CameraProbe : public engine::Component {
public:
    void OnPreCull() override { gHooks.push_back("pre " + object().name()); }
    void OnPostRender() override { gHooks.push_back("post " + object().name()); }
};

// The hook test adds no probe in code, so CameraProbe has to be registered here for the loaded
// scene to bring its own.
void RegisterTestTypes(engine::Registry& registry) {
    engine::RegisterRenderTypes(registry);
    engine::RegisterParticlesTypes(registry);
    registry.AddComponentType<CameraProbe>("CameraProbe");
}

class RenderTest : public ::testing::Test {
protected:
    // gHooks is global and would carry entries over from an earlier test. The 540 x 960 size is
    // what the pixel numbers below rest on, such as the centre at (270, 480).
    void SetUp() override {
        gHooks.clear();
        engine::App::SetScreen(540, 960, 160);
    }
    test::Harness harness{{.registerTypes = RegisterTestTypes}};
};

TEST_F(RenderTest, NullRendererRunsCameraHooksInDepthOrderAndRecordsTargetSizes) {
    // Differs from the fixture's 540 x 960, so the 300 x 200 recorded for the main camera must
    // come from the current screen.
    engine::App::SetScreen(300, 200, 160);
    harness.LoadScene("render_Cameras");
    harness.Frame();
    // A camera's post hook comes before the next camera's pre hook, so the passes do not
    // interleave.
    EXPECT_EQ(gHooks, (std::vector<std::string>{"pre Depth", "post Depth", "pre Main Camera",
                                                "post Main Camera", "pre Late", "post Late"}));
    const auto& records = harness.engine().System<RenderSystem>().lastCameras();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].object, "Depth");
    EXPECT_TRUE(records[0].toTexture);
    // This camera draws to a texture, so its recorded size is that of its target, 128 x 64, and
    // not the screen's.
    EXPECT_EQ(records[0].width, 128);
    EXPECT_EQ(records[0].height, 64);
    EXPECT_EQ(records[1].width, 300);
    EXPECT_EQ(records[1].height, 200);

    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::Main()->object().name(), "Main Camera");
    harness.Find("Main Camera")->SetActive(false);
    // Two other cameras are still active here, yet neither takes the place of the deactivated main
    // one.
    EXPECT_EQ(Camera::Main(), nullptr);
    gHooks.clear();
    harness.Frame();
    // Two cameras remain and both report two hooks: 2 * 2 = 4.
    EXPECT_EQ(gHooks.size(), 4u);
}

TEST_F(RenderTest, OverlaysRunHeadlessWithTheMainCameraMatrices) {
    harness.LoadScene("render_Cameras");
    engine::OverlayContext seen;
    int calls = 0;
    auto& rs = harness.engine().System<RenderSystem>();
    // The callback holds references to seen and calls, so it must not run once this body has
    // ended.
    const engine::OverlayId id = rs.AddOverlay([&](const engine::OverlayContext& c) {
        seen = c;
        ++calls;
    });
    harness.Frame();
    // The scene has three cameras, so a count of 1 shows that the overlay runs per frame and not
    // per camera.
    EXPECT_EQ(calls, 1);
    // No window was opened, so there is no GL context; the overlay is called all the same, with
    // the screen size and the camera's matrices.
    EXPECT_FALSE(seen.glCurrent);
    EXPECT_TRUE(seen.hasCamera);
    EXPECT_EQ(seen.width, 540);
    EXPECT_EQ(seen.height, 960);
    const Camera* main = Camera::Main();
    EXPECT_EQ(seen.projection, main->ProjectionMatrix());
    rs.RemoveOverlay(id);
    harness.Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(RenderTest, ScreenAndWorldPointsAgreeWithTheRayThroughThem) {
    engine::SceneObject* object = harness.engine().CreateObject("Eye");
    object->transform().SetPosition({1, 2, -5});
    Camera* camera = object->AddComponent<Camera>();
    // +x is screen right and +y screen up.
    EXPECT_GT(camera->WorldToScreenPoint({3, 2, 5}).x, 270);
    EXPECT_GT(camera->WorldToScreenPoint({1, 4, 5}).y, 480);
    // The point shares the eye's x and y, so it lands in the middle of the screen. The z of a
    // screen point is the distance ahead of the camera: 5 - (-5) = 10.
    const Vec3 centre = camera->WorldToScreenPoint({1, 2, 5});
    EXPECT_NEAR(centre.x, 270, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    EXPECT_NEAR(centre.z, 10, 1e-4);
    for (Vec3 world : {Vec3(0, 0, 0), Vec3(4, -1, 20), Vec3(-3, 5, 2)}) {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        const engine::Ray ray = camera->ScreenPointToRay(Vec2(screen));
        const Vec3 toPoint = glm::normalize(world - ray.origin);
        // Both vectors have length 1, so the dot product is the cosine of the angle between them;
        // 0.99999 allows about a quarter of a degree.
        EXPECT_GT(glm::dot(toPoint, ray.direction), 0.99999f) << world.x << "," << world.y << "," << world.z;
        // The full screen point is passed here, with its depth in z, which is what singles out one
        // world point on the ray.
        const Vec3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(glm::distance(back, world), 0, 1e-3);
    }
    const Vec3 viewport = camera->WorldToViewportPoint({1, 2, 5});
    EXPECT_NEAR(viewport.x, 0.5, 1e-5);
}

// A scene that must fail to load, and a piece of text its error message has to contain. Both
// scenes appear twice below, because two separate details are looked for in their messages.
struct BadContent {
    const char* scene;
    const char* mentions;
};
class RenderContentErrorTest : public RenderTest, public ::testing::WithParamInterface<BadContent> {};

TEST_P(RenderContentErrorTest, BadContentIsAnErrorNamingTheFile) {
    try {
        harness.LoadScene(GetParam().scene);
        // Reached when the scene loads without throwing, which would otherwise pass unnoticed. An
        // exception of another type is not caught below and fails the test too.
        FAIL() << "loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().mentions), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderContentErrorTest,
                         ::testing::Values(BadContent{"render_BadMesh", "teapot"},
                                           BadContent{"render_BadMesh", "render_BadMesh"},
                                           BadContent{"render_BadTexture", "render_missing_texture"},
                                           BadContent{"render_BadTexture", "render_nowhere.png"}));

// Real GL through the offscreen video driver.
class GlRenderTest : public RenderTest {
protected:
    // The base SetUp goes first so that the screen has its size when the window opens. Skipping in
    // SetUp keeps the test body from running.
    void SetUp() override {
        RenderTest::SetUp();
        engine::WindowConfig config;
        config.visible = false;
        if (!harness.engine().System<RenderSystem>().OpenWindow(config)) GTEST_SKIP() << "no GL available";
    }
};

// Compares the three colour channels one by one and ignores alpha.
bool Near(engine::Color c, float r, float g, float b, float tolerance = 0.06f) {
    return std::abs(c.r - r) < tolerance && std::abs(c.g - g) < tolerance && std::abs(c.b - b) < tolerance;
}

TEST_F(GlRenderTest, FrameShowsSkyLitCubeAndFogWhereExpected) {
    harness.LoadScene("render_Look");
    auto& rs = harness.engine().System<RenderSystem>();
    bool overlayHadGl = false;
    rs.AddOverlay([&](const engine::OverlayContext& c) { overlayHadGl = c.glCurrent; });
    const std::string shot = (std::filesystem::temp_directory_path() / "render_look_test.png").string();
    harness.Frame();  // the second frame starts from the state the first one left
    // Both requests come before the frame that serves them, so the file and the captured image are
    // there once Frame returns.
    rs.RequestScreenshot(shot);
    rs.RequestFrameCapture();
    harness.Frame();
    EXPECT_TRUE(overlayHadGl);
    EXPECT_TRUE(std::filesystem::exists(shot));

    const engine::Image& frame = rs.capturedFrame();
    // The pixel positions below are fixed numbers for this size, so the test stops here if the
    // frame has another one.
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    // Sky: blue towards the zenith at the top.
    const engine::Color top = frame.At(270, 5);
    EXPECT_GT(top.b, 0.8f);
    EXPECT_LT(top.r, 0.4f);
    // The cube the camera looks at: red, brighter than ambient alone (0.9 * 0.3).
    const engine::Color centre = frame.At(270, 480);
    // Ambient alone would give 0.9 * 0.3 = 0.27, so a value above 0.35 needs direct light as well.
    EXPECT_GT(centre.r, 0.35f);
    EXPECT_LT(centre.g, 0.15f);
    EXPECT_LT(centre.b, 0.15f);
    // The far wall lies beyond the fog's end: pure fog colour.
    EXPECT_TRUE(Near(frame.At(20, 440), 0.8f, 0.7f, 0.6f))
        << frame.At(20, 440).r << " " << frame.At(20, 440).g;

    // The picture agrees with WorldToScreenPoint: the capsule at +x is on the right and green.
    const Vec3 pill = Camera::Main()->WorldToScreenPoint({1.6f, 4.0f, 3.0f});
    EXPECT_GT(pill.x, 270);
    // Screen y counts up from the bottom while image rows count down from the top, so y is
    // flipped: a screen y of 700 is row 260.
    const engine::Color pillColour = frame.At(static_cast<int>(pill.x), 960 - static_cast<int>(pill.y));
    EXPECT_GT(pillColour.g, pillColour.r);
    // A picture left behind would let the existence check pass in a later run that wrote none.
    std::filesystem::remove(shot);
}

TEST_F(GlRenderTest, SteadyFrameDrawsEachMeshOnceAndUploadsNothing) {
    harness.LoadScene("render_Look");
    auto& rs = harness.engine().System<RenderSystem>();
    harness.Frame();
    EXPECT_GT(rs.lastStats().meshUploads, 0);
    harness.Frame();
    const engine::RenderStats& stats = rs.lastStats();
    EXPECT_EQ(stats.cameraPasses, 1);
    EXPECT_EQ(stats.drawCalls, 7);  // six meshes and the sky
    // The first frame has already put the meshes on the GPU, and an unchanged scene must not send
    // them again.
    EXPECT_EQ(stats.meshUploads, 0);
    EXPECT_EQ(stats.textureUploads, 0);
    EXPECT_EQ(stats.programSwitches, 3);  // lit meshes, the sky, the unlit glass over it
}

// A burst of still yellow particles in front of the camera, a box that can come between them, and a
// solid blue background.
TEST_F(GlRenderTest, ParticlesShowAsSoftSpotsOfTheirColourUnlessHiddenCulledOrSwitchedOff) {
    harness.LoadScene("render_Particles");
    auto& rs = harness.engine().System<RenderSystem>();
    Camera& camera = *Camera::Main();
    engine::SceneObject& sparks = *harness.Find("Sparks");
    engine::SceneObject& box = *harness.Find("Box");
    // The burst stands still, so one pixel worked out here serves for the captures below.
    const Vec3 at = camera.WorldToScreenPoint(sparks.transform().position());
    const int x = static_cast<int>(at.x), y = 960 - static_cast<int>(at.y);
    // The lambda returns the image by value, so a captured frame stays as it was when later frames
    // are drawn. lastStats afterwards describes the same frame as the picture.
    auto capture = [&] {
        rs.RequestFrameCapture();
        harness.Frame();
        return rs.capturedFrame();
    };
    auto expectBackground = [](engine::Color c) {
        EXPECT_TRUE(Near(c, 0.1f, 0.2f, 0.5f)) << c.r << " " << c.g;
    };

    harness.Frame();
    engine::Image frame = capture();
    EXPECT_TRUE(Near(frame.At(x, y), 1.0f, 0.9f, 0.2f)) << frame.At(x, y).r << " " << frame.At(x, y).b;
    EXPECT_EQ(rs.lastStats().particles, 40);
    EXPECT_EQ(rs.lastStats().drawCalls, 1);  // every particle in one batch
    // Round, not square: the quad's corner (1.5 m across at 6 m: ~200 px) shows the background.
    const float halfSize = 0.75f * 960.0f / (2.0f * 6.0f * std::tan(glm::radians(30.0f)));
    expectBackground(
        frame.At(x + static_cast<int>(halfSize * 0.95f), y + static_cast<int>(halfSize * 0.95f)));
    expectBackground(frame.At(20, 20));

    box.SetActive(true);
    frame = capture();
    EXPECT_GT(frame.At(x, y).r, 0.2f);
    // Green separates the three possible results: the particles have 0.9, the background 0.2, and
    // the box less than 0.15.
    EXPECT_LT(frame.At(x, y).g, 0.15f) << "the box in front hides the particles";
    box.SetActive(false);

    // Clears the one bit of the burst's layer and leaves the others set; -1 below sets them all
    // again.
    camera.cullingMask = ~(1 << sparks.layer());
    expectBackground(capture().At(x, y));
    EXPECT_EQ(rs.lastStats().particles, 0);
    camera.cullingMask = -1;

    sparks.SetActive(false);
    expectBackground(capture().At(x, y));
    EXPECT_EQ(rs.lastStats().particles, 0);
}

TEST_F(GlRenderTest, ParticlesTakeTheLevelLooksHeightFogLikeTheMeshes) {
    harness.LoadScene("render_Particles");
    auto& rs = harness.engine().System<RenderSystem>();
    const Vec3 at = Camera::Main()->WorldToScreenPoint(harness.Find("Sparks")->transform().position());
    // Thick from a metre off and up to 100 m high: the burst 6 m away takes the fog's colour.
    engine::Shader::SetGlobalColor("_FogColor", engine::Color::kRed);
    engine::Shader::SetGlobalFloat("_HeightOffset", 100);
    engine::Shader::SetGlobalFloat("_HeightRange", 1);
    // The limits are squared distances. The burst is 6 m away, which makes 36, far past the end at
    // 1.
    engine::Shader::SetGlobalFloat("_NearDistanceSqr", 0);
    engine::Shader::SetGlobalFloat("_FarDistanceSqr", 1);
    harness.Frame();
    rs.RequestFrameCapture();
    harness.Frame();
    const engine::Color c = rs.capturedFrame().At(static_cast<int>(at.x), 960 - static_cast<int>(at.y));
    EXPECT_TRUE(Near(c, 1.0f, 0.0f, 0.0f)) << c.r << " " << c.g << " " << c.b;
    // Fog changes the colour of the particles but not their number: the 40 are still drawn.
    EXPECT_EQ(rs.lastStats().particles, 40);
}

}  // namespace
