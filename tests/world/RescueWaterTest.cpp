// Rescue-mode water: the water module announces rescue mode on real time, the depth camera comes on
// and renders only the registered objects, and the water and the hostage pillars show.
#include <gtest/gtest.h>

#include "core/EventManager.h"
#include "core/LevelSpawnController.h"
#include "core/SaveAndLoad.h"
#include "platform/app/App.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/time/Time.h"
#include "support/GameHarness.h"
#include "world/CameraDepthCapture.h"
#include "world/DepthWaterControllerInLevel.h"

namespace {

using Event = game::PlaySceneEvent;
// Registered objects are moved to this layer for the depth render, and the depth camera's culling
// mask is the single bit 1 << 15.
constexpr int kDepthLayer = 15;

// This is a running total and not a flag, so a repeated announcement shows as 2.
int RescueEvents() {
    return game::EventManager::RaisedCount(Event::onRescueModeActive);
}

/// Remembers the layers of the registered objects while the depth camera culls.
class LayerProbe : public engine::Component {
public:
    std::vector<int> seen;
    // The callback arrives only if the probe sits on the camera's own object. The list is cleared
    // for each render, so it describes the latest one, and a gone object is recorded as -1 to keep
    // the positions in step with the registered list.
    void OnPreCull() override {
        seen.clear();
        for (const auto& obj : game::CameraDepthCapture::instance()->registeredObjects)
            seen.push_back(obj ? obj->layer() : -1);
    }
};

class RescueWater : public testing::Test {
protected:
    // Leaves the saved level index alone, so the level that loads brings no water and each test
    // adds the module itself.
    void EnterPlayScene() {
        harness.LoadScene("Menu Scene");
        harness.engine().LoadSceneNow("Main Play Scene");
        harness.Seconds(0.5);
    }
    engine::SceneObject* DepthCamera() { return harness.Find("Depth Camera"); }
    /// Spawns the water module and waits past its announcement.
    game::DepthWaterControllerInLevel* StartRescueMode() {
        engine::SceneObject* module = harness.Spawn("water/rescue_water");
        // The announcement comes half a second after the module is switched on, and the extra
        // tenth leaves room for frame steps.
        harness.Seconds(0.6);
        return module->GetComponent<game::DepthWaterControllerInLevel>();
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
};

TEST_F(RescueWater, ALevelWithoutWaterNeverEntersRescueMode) {
    EnterPlayScene();
    // Three seconds is six times the announcement delay, so a module present in the level would
    // have shown itself by now.
    harness.Seconds(3);
    EXPECT_EQ(RescueEvents(), 0);
    ASSERT_NE(DepthCamera(), nullptr);
    EXPECT_FALSE(DepthCamera()->activeSelf());
    // The capture has no instance while the depth camera has never been switched on, so code that
    // runs before rescue mode has to expect null here.
    EXPECT_EQ(game::CameraDepthCapture::instance(), nullptr);
}

TEST_F(RescueWater, TheRescueLevelSpawnsItsWaterModuleAndTheDepthCameraIsOnBeforeTheWaterAsks) {
    harness.LoadScene("Menu Scene");
    game::SaveAndLoad::instance()->gunSaveClass.currentLevelIndex = 0;
    harness.engine().LoadSceneNow("Main Play Scene");
    // Put the rescue level in the first slot before the game manager spawns it on its first frame.
    auto* spawner = harness.engine().Find<game::LevelSpawnController>();
    auto& content = harness.engine().content();
    // The cast gives null if the asset is of another type, and the slot would then be empty.
    spawner->allLevelInfo[0] = engine::AssetRef<game::LevelInfoSO>(
        std::dynamic_pointer_cast<game::LevelInfoSO>(content.LoadAsset("levels/level_rescue_water")));
    // Level and decorations are both replaced at index 0, the level index chosen above, so that
    // the rescue level is spawned with its own decorations.
    spawner->decorativeObjectData[0] = engine::AssetRef<game::DecorativeObjectDataSO>(
        std::dynamic_pointer_cast<game::DecorativeObjectDataSO>(
            content.LoadAsset("levels/decorations_rescue_water")));
    // One second covers both the spawn on the first frame and the half-second wait before the
    // announcement.
    harness.Seconds(1);

    EXPECT_EQ(RescueEvents(), 1);
    EXPECT_TRUE(DepthCamera()->activeSelf());
    auto* water = harness.engine().Find<game::DepthWaterControllerInLevel>();
    ASSERT_NE(water, nullptr);
    EXPECT_TRUE(water->waterAndWaterEffects->activeSelf());
    ASSERT_NE(water->depthCamera.get(), nullptr);
    // The sizes match only if each object the water wants drawn was registered exactly once.
    EXPECT_EQ(water->depthCamera->registeredObjects.size(), water->objects_ToBeRendered_In_Water.size());
    EXPECT_TRUE(harness.LogLines(engine::LogLevel::Warning).empty());
}

enum class Clock { Normal, Paused, SlowMotion };

class RescueWaterClock : public RescueWater, public testing::WithParamInterface<Clock> {};

TEST_P(RescueWaterClock, AnnouncesHalfARealSecondAfterTheModuleIsSwitchedOn) {
    EnterPlayScene();
    // The clock is changed before the module is spawned, so its whole wait runs under that clock.
    // At a scale of 0.1, 0.6 real seconds are only 0.06 game seconds, and a wait on game time
    // would not be over.
    if (GetParam() == Clock::Paused) engine::Time::SetPaused(true);
    if (GetParam() == Clock::SlowMotion) engine::Time::SetTimeScale(0.1f);
    engine::SceneObject* module = harness.Spawn("water/rescue_water");
    // The two waits bracket the moment: nothing after 0.4 seconds, one announcement after 0.6.
    harness.Seconds(0.4);
    EXPECT_EQ(RescueEvents(), 0);
    harness.Seconds(0.2);
    EXPECT_EQ(RescueEvents(), 1);

    auto* water = module->GetComponent<game::DepthWaterControllerInLevel>();
    EXPECT_TRUE(DepthCamera()->activeSelf());
    EXPECT_TRUE(water->waterAndWaterEffects->activeSelf());
    EXPECT_TRUE(water->Pillar_Hostages->activeSelf());
    auto* capture = game::CameraDepthCapture::instance();
    ASSERT_NE(capture, nullptr);
    // The sizes must agree before the loop, which uses one index for both lists. It also fixes the
    // order of registration.
    ASSERT_EQ(capture->registeredObjects.size(), water->objects_ToBeRendered_In_Water.size());
    for (std::size_t i = 0; i < capture->registeredObjects.size(); ++i)
        EXPECT_EQ(capture->registeredObjects[i].get(), water->objects_ToBeRendered_In_Water[i].get());
    EXPECT_TRUE(harness.LogLines(engine::LogLevel::Warning).empty());

    // Every enabling announces again; the registrations stay on the bus.
    module->SetActive(false);
    module->SetActive(true);
    // Switching the module on starts a new half-second wait. The total must rise by exactly one,
    // so a handler that raised it twice would show as 3.
    harness.Seconds(0.6);
    EXPECT_EQ(RescueEvents(), 2);
}

INSTANTIATE_TEST_SUITE_P(Clocks, RescueWaterClock,
                         testing::Values(Clock::Normal, Clock::Paused, Clock::SlowMotion));

TEST_F(RescueWater, DepthTextureIsTheScreenDividedByTheDownSampleAndFeedsTheWaterMaterial) {
    // The screen size is set before the scene loads because the texture size is derived from it:
    // 1080 / 4 = 270 and 2340 / 4 = 585.
    engine::App::SetScreen(1080, 2340, 420);
    EnterPlayScene();
    StartRescueMode();
    auto* capture = game::CameraDepthCapture::instance();
    ASSERT_NE(capture, nullptr);
    ASSERT_EQ(capture->resolutionDownSample, 4);
    ASSERT_TRUE(capture->depthTexture);
    EXPECT_EQ(capture->depthTexture->width(), 270);
    EXPECT_EQ(capture->depthTexture->height(), 585);
    EXPECT_EQ(game::CameraDepthCapture::Current(), capture);

    auto* camera = DepthCamera()->GetComponent<engine::Camera>();
    EXPECT_EQ(camera->cullingMask, 1 << kDepthLayer);
    EXPECT_EQ(camera->replacementShader, "depth");
    EXPECT_EQ(camera->targetTexture.get(), capture->depthTexture.get());
    ASSERT_FALSE(capture->registerMaterials.empty());
    for (const auto& material : capture->registerMaterials)
        EXPECT_EQ(material->GetTexture("_CameraDepthTexture"), capture->depthTexture);

    // The shared water material lets go of the texture when the play scene ends.
    const std::shared_ptr<engine::Material> material = capture->registerMaterials[0].shared();
    harness.engine().LoadSceneNow("Menu Scene");
    EXPECT_EQ(material->GetTexture("_CameraDepthTexture"), nullptr);
}

TEST_F(RescueWater, RegisteredObjectsSitOnTheDepthLayerOnlyWhileTheDepthCameraDraws) {
    EnterPlayScene();
    game::DepthWaterControllerInLevel* water = StartRescueMode();
    auto* capture = game::CameraDepthCapture::instance();
    ASSERT_NE(capture, nullptr);
    const std::size_t n = capture->registeredObjects.size();
    // Two entries are taken out below and one must remain to be checked, so three is the least
    // that works.
    ASSERT_GE(n, 3u);
    // One object gets a layer unlike the others, which shows that each gets its own layer back and
    // not a common default.
    water->objects_ToBeRendered_In_Water[1]->SetLayer(13);
    auto* probe = DepthCamera()->AddComponent<LayerProbe>();

    harness.Frame();
    // The probe saw the depth layer on every object during the render, while the loop below, run
    // after the frame, finds the original layers again.
    EXPECT_EQ(probe->seen, std::vector<int>(n, kDepthLayer));
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(capture->registeredObjects[i]->layer(), i == 1 ? 13 : 0) << i;

    // A pillar destroyed while registered leaves the list at the next render; the rest go on.
    engine::Destroy(capture->registeredObjects[0].get());
    harness.Frames(2);
    ASSERT_EQ(capture->registeredObjects.size(), n - 1);
    // layers runs parallel to registeredObjects, with the same index for the same object. If only
    // one list shrank, the remaining objects would be given their neighbours' layers.
    EXPECT_EQ(capture->layers.size(), n - 1);
    EXPECT_EQ(probe->seen, std::vector<int>(n - 1, kDepthLayer));
    // The object with layer 13 has moved from index 1 to index 0 and still gets 13 back, so the
    // saved layer moved along with it.
    EXPECT_EQ(capture->registeredObjects[0]->layer(), 13);
    EXPECT_EQ(capture->registeredObjects[1]->layer(), 0);

    // Remove drops an object with its slot; an object that is not registered changes nothing.
    engine::SceneObject* stranger = harness.engine().CreateObject("Stranger");
    capture->Remove(stranger);
    EXPECT_EQ(capture->registeredObjects.size(), n - 1);
    // The pointer is taken before the removal because the list no longer leads to the object
    // afterwards. The object itself lives on.
    engine::SceneObject* removed = capture->registeredObjects[0].get();
    capture->Remove(removed);
    ASSERT_EQ(capture->registeredObjects.size(), n - 2);
    EXPECT_EQ(capture->layers.size(), n - 2);
    harness.Frame();
    // A removed object keeps its own layer through the next render and is not left on the depth
    // layer.
    EXPECT_EQ(removed->layer(), 13);
    EXPECT_EQ(capture->registeredObjects[0]->layer(), 0);
}

TEST_F(RescueWater, WithoutTheNullCheckAGoneObjectIsSkippedRatherThanTouched) {
    EnterPlayScene();
    game::DepthWaterControllerInLevel* water = StartRescueMode();
    auto* capture = game::CameraDepthCapture::instance();
    // With the check off, the slot of the destroyed object stays in the list, so the size does not
    // change and the render has to step over it.
    capture->checkNull = false;
    engine::Destroy(capture->registeredObjects[2].get());
    harness.Frames(2);
    EXPECT_EQ(capture->registeredObjects.size(), water->objects_ToBeRendered_In_Water.size());
    EXPECT_EQ(capture->registeredObjects[0]->layer(), 0);
    EXPECT_EQ(capture->registeredObjects[1]->layer(), 0);
}

TEST_F(RescueWater, RaisingTheWaterLiftsItByTheIncrementUnlessTheLevelIsOver) {
    EnterPlayScene();
    game::DepthWaterControllerInLevel* water = StartRescueMode();
    engine::SceneObject* surface = water->waterAndWaterEffects.get();
    const float start = surface->transform().localPosition().y;
    water->RasingWaterLevel();
    // The lift is animated over animateTime, and the extra half second makes sure that it has
    // ended.
    harness.Seconds(water->animateTime + 0.5);
    EXPECT_NEAR(surface->transform().localPosition().y, start + water->heightIncrementValue, 1e-3);

    water->StopRaisingWater();
    // After the stop this call must do nothing: the expected height is still one increment above
    // the start, where a second lift would give two.
    water->RasingWaterLevel();
    harness.Seconds(water->animateTime + 0.5);
    EXPECT_NEAR(surface->transform().localPosition().y, start + water->heightIncrementValue, 1e-3);
}

}  // namespace
