// Material shaders read their values by name: material colours and textures first, then the
// engine's globals; and a camera draws only what it can see. Offscreen GL frames read back pixel by
// pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/app/App.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/SceneObject.h"
#include "support/Harness.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Shader;
using engine::ShaderKind;
using engine::Vec3;

// Builds small scenes in code and reads the resulting pixels to check building, water and fog
// colours, then which meshes are skipped or drawn with fewer triangles. The ShaderValues fixture
// opens a hidden window and supplies helpers for cameras, meshes and materials. A test sets its
// globals and materials first, then calls Render, which returns the captured frame. World points
// are turned into pixels through the same camera that drew them, and colours are compared with a
// tolerance.
constexpr int kDepthLayer = 15;

class ShaderValues : public ::testing::Test {
protected:
    void SetUp() override {
        engine::App::SetScreen(540, 960, 160);
        engine::WindowConfig config;
        config.visible = false;
        // Skipping returns from SetUp and keeps the test body from running, so no pixel is read
        // without a window.
        if (!harness.engine().System<engine::RenderSystem>().OpenWindow(config)) GTEST_SKIP() << "no GL";
        // No light and white ambient: a lit surface shows its albedo.
        engine::RenderSettings::SetAmbientLight(Color::kWhite);
    }

    // Angles are in degrees: {90, 0, 0} looks straight down. The black background keeps a spot
    // that no mesh covers from passing for a white or tinted surface.
    engine::Camera* AddCamera(const char* name, Vec3 position, Vec3 euler) {
        engine::SceneObject* eye = harness.engine().CreateObject(name);
        eye->transform().SetPosition(position);
        eye->transform().SetRotation(engine::Euler(euler.x, euler.y, euler.z));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->clear = engine::CameraClear::SolidColor;
        camera->backgroundColor = Color::kBlack;
        return camera;
    }

    // The mesh name is also the object's name, so several objects may share one. The material is
    // shared and not copied, so two meshes can use the same one, as the wall and the box do in the
    // fog test.
    engine::SceneObject* AddMesh(const char* mesh, Vec3 position, Vec3 scale, std::shared_ptr<Material> m,
                                 int layer = 0) {
        engine::SceneObject* obj = harness.engine().CreateObject(mesh);
        obj->transform().SetPosition(position);
        obj->transform().SetLocalScale(scale);
        obj->SetLayer(layer);
        obj->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::Builtin(mesh));
        obj->AddComponent<engine::MeshRenderer>()->SetMaterial(std::move(m));
        return obj;
    }

    static std::shared_ptr<Material> Make(ShaderKind shader, Color color = Color::kWhite) {
        auto m = std::make_shared<Material>();
        m->shader = shader;
        m->color = color;
        return m;
    }

    // Draws one frame before the one it captures. The result refers to the renderer's own image
    // and not to a copy, so read what you need from it before calling Render again.
    const engine::Image& Render() {
        auto& rs = harness.engine().System<engine::RenderSystem>();
        harness.Frame();
        rs.RequestFrameCapture();
        harness.Frame();
        return rs.capturedFrame();
    }

    test::Harness harness{{.registerTypes = engine::RegisterRenderTypes}};
};

::testing::AssertionResult Near(Color c, Color want, float tolerance = 0.05f) {
    // Channels are compared one by one and alpha is left out, so the alpha in an expected colour
    // has no effect.
    if (std::abs(c.r - want.r) < tolerance && std::abs(c.g - want.g) < tolerance &&
        std::abs(c.b - want.b) < tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << c.r << ", " << c.g << ", " << c.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

/// The frame's pixel where the camera sees a world point.
Color At(const engine::Image& frame, const engine::Camera& camera, Vec3 world) {
    const Vec3 p = camera.WorldToScreenPoint(world);
    // Flips y, since image rows count from the top: in a 960 high frame, screen y 0 is row 959 and
    // y 959 is row 0. The point must be in the camera's view, because nothing here clamps it to
    // the frame.
    return frame.At(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
}

// A facade, wall on the left and glass on the right, filling the screen.
struct FacadeCase {
    const char* name;
    // A colour equal to kUnset leaves its global unwritten, so the row also covers what the shader
    // does without it.
    Color globalBuilding, globalGlassRef, globalGlass;
    bool materialBuilding;  // the material's own _BuildingColor (green) over the global
    Color wall, glass;
};

class BuildingColours : public ShaderValues, public ::testing::WithParamInterface<FacadeCase> {};

// The colour of the facade's two glass texels: 69, 84 and 105 out of 255 are about 0.27, 0.33 and
// 0.41.
constexpr Color kPane{0.27f, 0.33f, 0.41f, 1.0f};
// The test writes a global when its red is 0 or more, so -1 means not set while black stays a
// usable colour.
constexpr Color kUnset{-1, -1, -1, -1};

TEST_P(BuildingColours, WallTakesTheBuildingColourAndGlassNearTheReferenceTakesTheGlassColour) {
    const FacadeCase& row = GetParam();
    // Two texels of wall, then two of glass, so each half of the screen samples one kind only.
    auto facade = engine::Texture::FromPixels(
        4, 1, {255, 255, 255, 255, 255, 255, 255, 255, 69, 84, 105, 255, 69, 84, 105, 255});
    auto material = Make(ShaderKind::Building);
    material->texture = engine::AssetRef<engine::Texture>(facade);
    // Set on the material in addition to the global, so the row shows which of the two the shader
    // takes.
    if (row.materialBuilding) material->colors["_BuildingColor"] = Color::kGreen;
    if (row.globalBuilding.r >= 0) Shader::SetGlobalColor("_BuildingColor", row.globalBuilding);
    if (row.globalGlassRef.r >= 0) Shader::SetGlobalColor("_GlassRefColor", row.globalGlassRef);
    if (row.globalGlass.r >= 0) Shader::SetGlobalColor("_GlassColor", row.globalGlass);
    AddCamera("Main Camera", {0, 0, -1}, {0, 0, 0});
    AddMesh("quad", {0, 0, 0}, {0.6f, 1.2f, 1}, material);

    const engine::Image& frame = Render();
    // Columns 135 and 405 are a quarter and three quarters of the 540 wide screen, so both lie
    // well away from the seam between wall and glass.
    EXPECT_TRUE(Near(frame.At(135, 480), row.wall)) << "wall";
    EXPECT_TRUE(Near(frame.At(405, 480), row.glass)) << "glass";
}

// Glass that is not recoloured is still multiplied by the building colour. For BuildingTint that
// is 0.27 * 1, 0.33 * 0.5 and 0.41 * 0.25, or about (0.27, 0.165, 0.1). With the material's green
// in place of the global red, the pane keeps its green channel alone: (0, 0.33, 0).
INSTANTIATE_TEST_SUITE_P(
    Rows, BuildingColours,
    ::testing::Values(
        FacadeCase{"NoGlobals", kUnset, kUnset, kUnset, false, Color::kWhite, kPane},
        FacadeCase{"BuildingTint",
                   {1, 0.5f, 0.25f, 1},
                   kUnset,
                   kUnset,
                   false,
                   {1, 0.5f, 0.25f, 1},
                   {0.27f, 0.165f, 0.1f, 1}},
        FacadeCase{"GlassRecoloured",
                   kUnset,
                   kPane,
                   {0.8f, 0.4f, 0.1f, 1},
                   false,
                   Color::kWhite,
                   {0.8f, 0.4f, 0.1f, 1}},
        FacadeCase{"MaterialValueWins", Color::kRed, kUnset, kUnset, true, Color::kGreen, {0, 0.33f, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShaderValues, WaterIsLighterOverWhatLiesJustUnderItThanOverDeepWater) {
    const Color deep{0.05f, 0.2f, 0.4f, 1};
    auto water = Make(ShaderKind::Water, deep);
    water->colors["_ShallowColor"] = {0.7f, 0.9f, 0.9f, 1};
    water->floats["_FoamDepth"] = 1.0f;
    // Looks straight down from 10 above the surface, so world x runs across the screen and the
    // points at x = -2 and x = 2 fall on either side of the centre.
    engine::Camera* main = AddCamera("Main Camera", {0, 10, 0}, {90, 0, 0});
    main->object().SetTag("MainCamera");
    AddMesh("plane", {0, 0, 0}, {2, 1, 2}, water);
    // A slab whose top lies 0.3 under the surface, on the left of the view.
    AddMesh("cube", {-2, -0.8f, 0}, {2, 1, 4}, Make(ShaderKind::Lit, Color::kRed), kDepthLayer);

    // Without its depth texture the water is deep everywhere.
    const engine::Image& plain = Render();
    // The slab lies under this point and not under the next one, so equal colours show that the
    // slab has no influence yet.
    EXPECT_TRUE(Near(At(plain, *main, {-2, 0, 0}), deep, 0.08f));
    EXPECT_TRUE(Near(At(plain, *main, {2, 0, 0}), deep, 0.08f));

    engine::Camera* depth = AddCamera("Depth Camera", {0, 20, 0}, {90, 0, 0});
    // Cameras draw in order of depth. This one has to come before the main camera, so that the
    // texture is filled when the water reads it in the same frame.
    depth->depth = -1;
    // The camera is 20 up and the slab's top is at -0.3, so it is 20.3 away, well within this
    // range.
    depth->farClip = 100;
    // Leaves the water out, since its plane is on layer 0. Drawn into the depth texture, the
    // surface would cover the slab beneath it.
    depth->cullingMask = 1 << kDepthLayer;
    depth->replacementShader = "depth";
    auto texture = std::make_shared<engine::RenderTexture>(64, 64, engine::RenderTextureFormat::Depth);
    depth->SetTargetTexture(texture);
    // The camera's target and the water's input are the same texture object, which is what links
    // the two passes.
    water->SetTexture("_CameraDepthTexture", texture);

    const engine::Image& frame = Render();
    const Color shallow = At(frame, *main, {-2, 0, 0}), open = At(frame, *main, {2, 0, 0});
    EXPECT_GT(shallow.g, open.g + 0.3f) << "over the slab " << shallow.g << ", open water " << open.g;
    EXPECT_GT(shallow.r, open.r + 0.3f);
    EXPECT_TRUE(Near(open, deep, 0.08f));
}

struct FogCase {
    const char* name;
    Color fogColor;
    // Plain distances. The test squares them for the shader's globals, so 20 and 60 become 400 and
    // 3600.
    float nearDistance, farDistance;
    Color farLow;  // the far wall where it meets the fog
};

class HeightFog : public ShaderValues, public ::testing::WithParamInterface<FogCase> {};

TEST_P(HeightFog, FarAndLowIsFoggedWhileNearAndHighStayClear) {
    const FogCase& row = GetParam();
    Shader::SetGlobalColor("_FogColor", row.fogColor);
    Shader::SetGlobalFloat("_HeightOffset", 0);
    Shader::SetGlobalFloat("_HeightRange", 20);
    Shader::SetGlobalFloat("_NearDistanceSqr", row.nearDistance * row.nearDistance);
    Shader::SetGlobalFloat("_FarDistanceSqr", row.farDistance * row.farDistance);
    engine::Camera* main = AddCamera("Main Camera", {0, 2, 0}, {0, 0, 0});
    main->object().SetTag("MainCamera");
    const auto white = Make(ShaderKind::Unlit);
    AddMesh("cube", {0, 20, 80}, {200, 40, 1}, white);  // a far wall from the ground to 40 up
    AddMesh("cube", {-1.5f, 2, 8}, {1, 1, 1}, white);   // a near box, left of centre

    const engine::Image& frame = Render();
    // The wall's front is at z = 79.5, past the far distance of 60. This point and the next are on
    // the same wall and differ in height: 3 is inside the fog's 0 to 20 and 36 is above it.
    EXPECT_TRUE(Near(At(frame, *main, {10, 3, 79}), row.farLow, 0.12f)) << "far and low";
    EXPECT_TRUE(Near(At(frame, *main, {10, 36, 79}), Color::kWhite, 0.12f)) << "far and high";
    // The box is as low as the fogged part of the wall, but at 7.5 away it is closer than the near
    // distance of 20.
    EXPECT_TRUE(Near(At(frame, *main, {-1.5f, 2, 7.5f}), Color::kWhite, 0.12f)) << "near";
}

// The last row sets a red fog colour with both distances at 0 and expects a white wall, so a far
// distance of 0 turns the fog off.
INSTANTIATE_TEST_SUITE_P(Rows, HeightFog,
                         ::testing::Values(FogCase{"Red", Color::kRed, 20, 60, {1, 0.1f, 0.1f, 1}},
                                           FogCase{"Blue", Color::kBlue, 20, 60, {0.1f, 0.1f, 1, 1}},
                                           FogCase{"OffWithoutAFarDistance", Color::kRed, 0, 0,
                                                   Color::kWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

// A sphere near the middle, one far off and small, one across the screen's right edge, and a box
// behind the camera.
TEST_F(ShaderValues, UnseenMeshesAreSkippedAndSmallRoundOnesDrawCoarse) {
    engine::Camera* main = AddCamera("Main Camera", {0, 0, 0}, {0, 0, 0});
    main->object().SetTag("MainCamera");
    AddMesh("sphere", {0, 0, 5}, {1, 1, 1}, Make(ShaderKind::Unlit, Color::kRed));
    AddMesh("sphere", {0, 20, 80}, {1, 1, 1}, Make(ShaderKind::Unlit, Color::kGreen));
    // Half the view's height at that distance, times the screen's width over its height: 10 * tan
    // 30° * 540 / 960 is about 3.25.
    const float edge = 10 * std::tan(engine::kDegToRad * 30) * 540 / 960;  // the right edge at z = 10
    // The centre sits right on the edge of the view, so whether to skip the mesh has to be decided
    // by its extent and not by its centre alone.
    AddMesh("sphere", {edge, 0, 10}, {2, 2, 2}, Make(ShaderKind::Unlit, Color::kBlue));
    AddMesh("cube", {0, 0, -10}, {1, 1, 1}, Make(ShaderKind::Unlit));

    const engine::Image& frame = Render();
    EXPECT_TRUE(Near(At(frame, *main, {0, 0, 4.5f}), Color::kRed));
    EXPECT_TRUE(Near(At(frame, *main, {0, 20, 79.5f}), Color::kGreen)) << "the far sphere still shows";
    EXPECT_TRUE(Near(At(frame, *main, {edge - 0.6f, 0, 9.5f}), Color::kBlue)) << "half in view is drawn";

    const engine::RenderStats& stats = harness.engine().System<engine::RenderSystem>().lastStats();
    const auto& sphere = *engine::Mesh::Builtin("sphere");
    // The coarse mesh is dereferenced below, so the test must stop here if there is none.
    ASSERT_NE(sphere.Coarse(), nullptr);
    // Three indices make one triangle.
    const std::int64_t fine = static_cast<std::int64_t>(sphere.indices.size() / 3);
    const std::int64_t coarse = static_cast<std::int64_t>(sphere.Coarse()->indices.size() / 3);
    EXPECT_LT(coarse * 3, fine);
    // The box behind the camera is the one mesh skipped, which leaves the three spheres as three
    // draw calls.
    EXPECT_EQ(stats.culled, 1);
    EXPECT_EQ(stats.drawCalls, 3);
    EXPECT_EQ(stats.triangles, 2 * fine + coarse) << "only the far sphere draws coarse";

    // An edited copy of the shape has no stand-in: it would show the old shape.
    engine::Mesh edited = sphere;
    edited.vertices[0].position.y += 1;
    // The vertex was written directly, so the version is raised by hand to mark the mesh as
    // changed.
    ++edited.version;
    EXPECT_EQ(edited.Coarse(), nullptr);
}

}  // namespace
