// Shakes and zooms on top of the blended view: offsets during the shake, an exact landing on the
// blended pose, zoom timing on game time and what resets a zoom.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/camera/CameraBlender.h"
#include "platform/camera/CameraLens.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::CameraBlender;
using engine::Vec3;

namespace {

// Drives the CameraBlender on Main one frame at a time and reads the outcome in two places: the
// position of Main for shakes, and the fov of a Lens component for zooms. The fixture loads the
// scene, adds that lens and runs one frame, so a test body starts from a view that has already
// been applied. A shake, zoom or camera change is requested between frames and starts on the frame
// that follows. The tests therefore run one starting frame and then count the duration in frames
// of 1/64 s. The time scale is global and is reset before and after a test.
struct Lens : engine::Component, engine::ICameraLens {
    float fov = 60;
    float LensFieldOfView() const override { return fov; }
    void SetLensFieldOfView(float degrees) override { fov = degrees; }
};

class CameraShakeZoomTest : public testing::Test {
protected:
    // The lens has to be on Main before the first frame, so that the opening view of 60 degrees is
    // in place when a test asks for its first zoom.
    CameraShakeZoomTest() : harness(test::HarnessOptions{.registerTypes = engine::RegisterCameraTypes}) {
        engine::Time::ResetTimeScale();
        harness.LoadScene("motion_cameras");
        main = harness.Find("Main");
        blender = main->GetComponent<CameraBlender>();
        lens = main->AddComponent<Lens>();
        close = harness.Find("Close");
        harness.Frame();
    }
    // The time scale outlives the fixture, so a test that halves it would otherwise slow whichever
    // test runs next in the same process.
    ~CameraShakeZoomTest() override { engine::Time::ResetTimeScale(); }
    Vec3 Position() const { return main->transform().position(); }

    test::Harness harness;
    engine::SceneObject* main = nullptr;
    CameraBlender* blender = nullptr;
    Lens* lens = nullptr;
    engine::SceneObject* close = nullptr;
};

struct ShakeCase {
    float timeScale;
    // The shake lasts 0.25 s of game time. At scale 1 that is 0.25 * 64 = 16 frames, and at scale
    // 0.5 a frame adds half as much, so it takes 32.
    int framesToEnd;  // frames after the one that starts the shake
};

class CameraShakeClockTest : public CameraShakeZoomTest, public testing::WithParamInterface<ShakeCase> {};

TEST_P(CameraShakeClockTest, ShakeMovesOffTheViewAndEndsExactlyOnItAfterItsGameTime) {
    const ShakeCase c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    const Vec3 rest = Position();
    blender->Shake(0.25f, 2.0f);
    harness.Frame();
    float largest = glm::length(Position() - rest);
    // Stops one frame short of the end, after 15 of 16 frames at scale 1, so that IsShaking can be
    // seen true just before the frame that ends it.
    for (int i = 0; i < c.framesToEnd - 1; ++i) {
        harness.Frame();
        const float off = glm::length(Position() - rest);
        EXPECT_LE(off, 2.0f + 1e-4f);
        largest = std::max(largest, off);
    }
    // Guards against a shake that never moves the camera, which would satisfy the upper bound and
    // the landing check alike.
    EXPECT_GT(largest, 0.2f);
    EXPECT_TRUE(blender->IsShaking());
    harness.Frame();
    EXPECT_FALSE(blender->IsShaking());
    EXPECT_EQ(Position(), rest);
    // One more frame shows that no leftover offset was folded into the pose the shake is added to.
    harness.Frame();
    EXPECT_EQ(Position(), rest);
}

INSTANTIATE_TEST_SUITE_P(Clocks, CameraShakeClockTest,
                         testing::Values(ShakeCase{1.0f, 16}, ShakeCase{0.5f, 32}));

TEST_F(CameraShakeZoomTest, ShakeFadesOut) {
    const Vec3 rest = Position();
    blender->Shake(1.0f, 1.0f);
    float early = 0, late = 0;
    for (int i = 0; i < 64; ++i) {
        harness.Frame();
        const float off = glm::length(Position() - rest);
        // With 64 frames to the second, i < 16 covers the first quarter. At i = 48 the shake has
        // run 48/64 = 0.75 s, which leaves a quarter of its time.
        if (i < 16) early = std::max(early, off);
        if (i >= 48) late = std::max(late, off);
    }
    EXPECT_LE(late, 0.25f + 1e-4f);  // the last quarter is at most a quarter of the strength
    EXPECT_GT(early, late);
}

TEST_F(CameraShakeZoomTest, ShakeDuringABlendLandsExactlyOnTheNewCamera) {
    blender->SetDefaultBlendTime(0.5f);
    close->SetActive(true);
    blender->Shake(1.0f, 1.0f);
    harness.Frame();
    // The blend takes 0.5 s, or 32 frames, and the shake 64. Here the blend is done and the shake
    // is half over; the next 32 frames finish it.
    harness.Frames(32);
    EXPECT_FALSE(blender->IsBlending());
    EXPECT_NE(Position(), close->transform().position());  // still shaking
    harness.Frames(32);
    EXPECT_EQ(Position(), close->transform().position());
}

TEST_F(CameraShakeZoomTest, ZoomReachesItsFieldOfViewAfterItsTimeAndHoldsIt) {
    blender->Zoom(40.0f, 0.5f);
    harness.Frame();
    EXPECT_FLOAT_EQ(lens->fov, 60.0f);  // starts from what is shown
    harness.Frames(16);
    EXPECT_NEAR(lens->fov, 50.0f, 1e-3f);
    // Frame 31 of 32 must still be short of the target, which catches a zoom that ends a frame
    // early.
    harness.Frames(15);
    EXPECT_GT(lens->fov, 40.0f);
    harness.Frame();
    EXPECT_FLOAT_EQ(lens->fov, 40.0f);
    harness.Frames(100);
    EXPECT_FLOAT_EQ(lens->fov, 40.0f);
    EXPECT_FLOAT_EQ(blender->fieldOfView(), 40.0f);
}

TEST_F(CameraShakeZoomTest, ZoomCountsGameTime) {
    engine::Time::SetTimeScale(0.5f);
    blender->Zoom(40.0f, 0.25f);
    // At half speed 0.25 s of game time needs 32 frames after the starting one, so 31 are not
    // enough.
    harness.Frame();
    harness.Frames(31);
    EXPECT_GT(lens->fov, 40.0f);
    harness.Frame();
    EXPECT_FLOAT_EQ(lens->fov, 40.0f);
}

TEST_F(CameraShakeZoomTest, NextZoomStartsFromTheShownFieldOfView) {
    blender->Zoom(40.0f, 0.5f);
    harness.Frame();
    harness.Frames(16);  // halfway: 50
    // A zoom time of 0 jumps to the target on the next frame and replaces the zoom still under
    // way.
    blender->Zoom(80.0f, 0);
    harness.Frame();
    EXPECT_FLOAT_EQ(lens->fov, 80.0f);
    blender->Zoom(60.0f, 0.5f);
    harness.Frame();
    EXPECT_FLOAT_EQ(lens->fov, 80.0f);
    harness.Frames(16);
    // Halfway from the shown 80 to 60 is 70. Starting from the 40 of the first zoom would give 50
    // instead.
    EXPECT_NEAR(lens->fov, 70.0f, 1e-3f);
}

TEST_F(CameraShakeZoomTest, CameraChangeBlendsFromTheZoomToTheNewLens) {
    blender->Zoom(40.0f, 0);
    harness.Frame();
    ASSERT_FLOAT_EQ(lens->fov, 40.0f);
    blender->SetDefaultBlendTime(0.5f);
    close->SetActive(true);  // its lens is 30
    harness.Frame();
    // The zoom is dropped on the frame the camera changes, yet the lens still shows 40 because the
    // blend takes the zoomed value as its start. Halfway to 30 is then 35; a blend from the
    // unzoomed 60 would show 45.
    EXPECT_FALSE(blender->IsZoomed());
    EXPECT_FLOAT_EQ(lens->fov, 40.0f);
    harness.Frames(16);
    EXPECT_NEAR(lens->fov, 35.0f, 1e-3f);
    harness.Frames(16);
    EXPECT_FLOAT_EQ(lens->fov, 30.0f);
}

}  // namespace
