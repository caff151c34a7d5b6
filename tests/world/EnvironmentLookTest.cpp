// Environment look and small props: the per-level sky, light and fog colour tables, the global fog
// and building shader values, skeleton rebinding, wheels and the texture-coordinate jitter tool.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/SaveAndLoad.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RawImage.h"
#include "support/GameHarness.h"
#include "world/EnvironmentManager.h"
#include "world/FogGlobalModifier.h"
#include "world/RenderTextureCapture.h"
#include "world/SkinMeshChange.h"
#include "world/UVAdjuster.h"
#include "world/WheelRotation.h"

namespace {

// Each test builds the objects it needs in its own harness, runs a frame or switches an object on,
// and compares what the component left behind with values worked out in the test. The environment,
// fog and capture tests read results from engine state: render settings, shader globals, camera
// and image targets. The skin, windmill and jitter tests read the component's objects instead.
// Fields are mostly filled in after the component is added, so the frame or switch-on that follows
// is what puts them to use.
constexpr int kEntries = 10;
// No fog entry can equal this: entries have red 0.3 and blue 0.5, this has 0.1 and 0.3. Finding it
// later therefore proves that nothing wrote the fog.
const engine::Color kUntouchedFog{0.1f, 0.2f, 0.3f, 1.0f};

// Green tells the entries apart and red tells the tables apart: Entry(3, 0.9f) is {0.9, 0.15, 0.5,
// 1}. A mix-up of index or table shows up as an unequal colour.
engine::Color Entry(int i, float base) {
    return {base, i / 20.0f, 0.5f, 1.0f};
}

// The process member is declared first, so it is built before the harness and destroyed after it.
class LookFixture : public testing::Test {
protected:
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

struct LevelRow {
    std::optional<int> savedLevel;  // none: the scene runs without a save object
    int expectedEntry;
    bool fogChanged;
};

class EnvironmentByLevel : public LookFixture, public testing::WithParamInterface<LevelRow> {};

TEST_P(EnvironmentByLevel, PicksTheSavedLevelsEntryOrFallsBackToEntryZero) {
    const LevelRow row = GetParam();
    if (row.savedLevel) {
        // The menu scene brings the save object, so it must be loaded before instance() is used.
        harness.LoadScene("Menu Scene");
        game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = *row.savedLevel;
    }
    // Written after the scene load, so that a fog colour set while loading cannot be mistaken for
    // the component's work.
    engine::Shader::SetGlobalColor("_FogColor", kUntouchedFog);
    // Level 17 (no save object) needs eighteen entries; other rows use ten.
    const int entries = row.savedLevel ? kEntries : 18;
    auto* env = harness.engine().CreateObject("Environment")->AddComponent<game::EnvironmentManager>();
    // Keeps the materials alive and lets the sky be compared by identity, since all of them are
    // default-built alike.
    std::vector<std::shared_ptr<engine::Material>> skies;
    for (int i = 0; i < entries; ++i) {
        skies.push_back(std::make_shared<engine::Material>());
        env->skyboxMaterials.emplace_back(skies.back());
        env->lightColors.push_back(Entry(i, 0.9f));
        env->fogColors.push_back(Entry(i, 0.3f));
    }
    harness.Frame();

    // The level is kept as saved even when its entry is missing: a saved 10 stays 10 while the
    // look comes from entry 0.
    EXPECT_EQ(env->currentLevel, row.savedLevel.value_or(17));
    EXPECT_EQ(engine::RenderSettings::Look().sky, skies[row.expectedEntry]);
    EXPECT_EQ(engine::RenderSettings::Look().ambient, Entry(row.expectedEntry, 0.9f));
    // The fallback covers sky and ambient light only; for level 10 the fog global keeps its
    // earlier value.
    EXPECT_EQ(engine::Shader::GetGlobalColor("_FogColor"),
              row.fogChanged ? Entry(row.expectedEntry, 0.3f) : kUntouchedFog);
}

// An ordinary level, the last of ten entries, the first index past the end, and no save object,
// where 17 is the last of eighteen entries.
INSTANTIATE_TEST_SUITE_P(Rows, EnvironmentByLevel,
                         testing::Values(LevelRow{3, 3, true}, LevelRow{9, 9, true}, LevelRow{10, 0, false},
                                         LevelRow{std::nullopt, 17, true}));

TEST_F(LookFixture, EnvironmentTablesOfDifferentLengthsAreAContentError) {
    test::Harness testContent{test::GameOptions(TEST_CONTENT_DIR)};
    try {
        testContent.engine().LoadSceneNow("look_uneven_environment");
        // Reached only if the load did not throw; without it a load that accepts uneven tables
        // would pass unnoticed.
        ADD_FAILURE() << "uneven tables loaded";
    } catch (const engine::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("lightColors"), std::string::npos) << error.what();
    }
}

TEST_F(LookFixture, FogModifierSetsEveryGlobalValueEachTimeItIsEnabled) {
    engine::SceneObject* obj = harness.engine().CreateObject("Fog");
    auto* fog = obj->AddComponent<game::FogGlobalModifier>();
    // Adding the component to an active object already pushes its default values, before any field
    // is set here.
    EXPECT_EQ(engine::Shader::GetGlobalFloat("_FarDistanceSqr"), 1.0f);
    EXPECT_EQ(engine::Shader::GetGlobalColor("_BuildingColor"), engine::Color::kWhite);

    fog->fogColor = {0.2f, 0.3f, 0.4f, 1.0f};
    fog->fogHeightOffset = -5;
    fog->fogHeightRange = 40;
    fog->fogNearDistance = 12;
    fog->fogFarDistance = 300;
    fog->buildingColor = {0.9f, 0.8f, 0.7f, 1.0f};
    fog->buildingGlassReferenceColor = {0.1f, 0.1f, 0.2f, 1.0f};
    fog->buildingGlassColor = {0.3f, 0.5f, 0.7f, 1.0f};
    // The new field values reach the shader only on enabling, so the object has to go off and on
    // again.
    obj->SetActive(false);
    obj->SetActive(true);

    using engine::Shader;
    EXPECT_EQ(Shader::GetGlobalColor("_FogColor"), fog->fogColor);
    EXPECT_EQ(Shader::GetGlobalFloat("_HeightOffset"), -5.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_HeightRange"), 40.0f);
    // Near and far distances are stored squared: 12 gives 144 and 300 gives 90000. Height offset
    // and range go through unchanged.
    EXPECT_EQ(Shader::GetGlobalFloat("_NearDistanceSqr"), 144.0f);
    EXPECT_EQ(Shader::GetGlobalFloat("_FarDistanceSqr"), 90000.0f);
    EXPECT_EQ(Shader::GetGlobalColor("_BuildingColor"), fog->buildingColor);
    EXPECT_EQ(Shader::GetGlobalColor("_GlassRefColor"), fog->buildingGlassReferenceColor);
    EXPECT_EQ(Shader::GetGlobalColor("_GlassColor"), fog->buildingGlassColor);
}

TEST_F(LookFixture, SkinRebindsByBoneNameLeavingGapsForMissingBones) {
    auto bone = [&](const char* name) { return harness.engine().CreateObject(name); };
    auto* a = harness.engine().CreateObject("Old")->AddComponent<engine::SkinnedMeshRenderer>();
    auto* b = harness.engine().CreateObject("New")->AddComponent<engine::SkinnedMeshRenderer>();
    a->bones = {bone("Hip"), bone("Tail"), bone("Spine")};
    engine::SceneObject* newHip = bone("Hip");
    engine::SceneObject* newSpine = bone("Spine");
    // The order is reversed against the old list and the new bones are separate objects with the
    // same names, so only a match by name gives the results below.
    b->bones = {newSpine, newHip};
    auto* change = harness.engine().CreateObject("Change")->AddComponent<game::SkinMeshChange>();
    change->a = a;
    change->b = b;
    harness.Frame();

    ASSERT_EQ(a->bones.size(), 3u);
    EXPECT_EQ(a->bones[0].get(), newHip);
    // A bone with no namesake leaves a null in its slot instead of shortening the list, so Spine
    // keeps index 2.
    EXPECT_EQ(a->bones[1].get(), nullptr);
    EXPECT_EQ(a->bones[2].get(), newSpine);
    // The new Hip is first in the old renderer's order but second in the new one's.
    EXPECT_EQ(a->rootBone.get(), newHip);
}

TEST_F(LookFixture, TheOldTownWindmillTurnsAboutItsLocalXAxisOnGameTime) {
    harness.LoadScene("Menu Scene");
    game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = 4;  // the old town's first level
    harness.engine().LoadSceneNow("Main Play Scene");
    harness.Frame();
    game::WheelRotation* wheel = harness.engine().Find<game::WheelRotation>();
    ASSERT_NE(wheel, nullptr) << "the old town carries its windmill";
    EXPECT_EQ(wheel->object().name(), "Sails");
    const engine::Quat start = wheel->object().transform().localRotation();
    const double before = engine::Time::time();
    harness.Frames(40);
    const float degrees = wheel->speed * static_cast<float>(engine::Time::time() - before);
    // Guards the comparison below: with hardly any turn, a wheel standing still could pass it.
    ASSERT_GT(degrees, 10.0f);
    const engine::Quat turned = wheel->object().transform().localRotation();
    const engine::Vec3 up = turned * engine::Vec3(0, 1, 0);
    // Multiplying the turn on the right of the start rotation makes it a turn about the local
    // axis. The Y vector is perpendicular to X, so it swings through the full angle.
    const engine::Vec3 expected = start * engine::AngleAxis(degrees, {1, 0, 0}) * engine::Vec3(0, 1, 0);
    EXPECT_LT(engine::Angle(up, expected), 0.05f);

    engine::Time::SetPaused(true);
    harness.Frames(10);
    // Frames still run while paused but game time stands still, so the rotation must be exactly
    // equal.
    EXPECT_EQ(wheel->object().transform().localRotation(), turned);
    engine::Time::SetPaused(false);
}

TEST_F(LookFixture, UvJitterAddsUpOnItsOwnMeshCopyOnEverySpacePress) {
    engine::SceneObject* obj = harness.engine().CreateObject("Quad");
    auto* filter = obj->AddComponent<engine::MeshFilter>();
    const std::shared_ptr<engine::Mesh> shared = engine::Mesh::Builtin("quad");
    filter->SetMesh(shared);
    // A copy of the vertices taken before the tool runs, so later changes to the shared mesh would
    // show.
    const std::vector<engine::Vertex> original = shared->vertices;
    auto* tool = obj->AddComponent<game::UVAdjuster>();
    harness.Frame();
    ASSERT_NE(tool->mesh, shared);

    auto& input = harness.engine().System<engine::InputSystem>();
    for (int press = 1; press <= 3; ++press) {
        input.KeyDown("space");
        harness.Frame();
        harness.Frame();
        for (std::size_t i = 0; i < original.size(); ++i) {
            const engine::Vec2 offset = tool->mesh->vertices[i].uv - original[i].uv;
            // The limit counts presses, not frames: offsets add up to at most 0.1 per press on
            // each axis, so 0.3 after the third. The small extra term absorbs float rounding.
            EXPECT_LE(std::abs(offset.x), 0.1f * press + 1e-5f);
            EXPECT_LE(std::abs(offset.y), 0.1f * press + 1e-5f);
            // The tool's own uv list must stay in step with the mesh it writes to.
            EXPECT_EQ(tool->mesh->vertices[i].uv, tool->uv[i]);
        }
    }
    // Without this check a tool that never moved anything would satisfy the limits above.
    EXPECT_NE(tool->mesh->vertices[0].uv, original[0].uv);
    for (std::size_t i = 0; i < original.size(); ++i) EXPECT_EQ(shared->vertices[i].uv, original[i].uv);
}

TEST_F(LookFixture, RenderTextureCaptureShowsItsCameraWhileEnabledAndLetsGoWhenDisabled) {
    engine::SceneObject* obj = harness.engine().CreateObject("Capture");
    // Kept off until camera and image are assigned, because the texture is created and handed out
    // on enabling.
    obj->SetActive(false);
    auto* camera = harness.engine().CreateObject("Cam")->AddComponent<engine::Camera>();
    auto* image = harness.engine().CreateObject("Image")->AddComponent<engine::RawImage>();
    auto* capture = obj->AddComponent<game::RenderTextureCapture>();
    capture->render_Cam = camera;
    capture->rawImage = image;
    obj->SetActive(true);
    ASSERT_TRUE(capture->renderTexture);
    EXPECT_EQ(capture->renderTexture->width(), 256);
    EXPECT_EQ(capture->renderTexture->height(), 256);
    EXPECT_EQ(camera->targetTexture.get(), capture->renderTexture.get());
    EXPECT_EQ(image->texture.get(), capture->renderTexture.get());

    obj->SetActive(false);
    // Disabling has to clear all three references, or the camera or image would still point at the
    // capture's texture.
    EXPECT_FALSE(capture->renderTexture);
    EXPECT_FALSE(camera->targetTexture);
    EXPECT_FALSE(image->texture);
}

}  // namespace
