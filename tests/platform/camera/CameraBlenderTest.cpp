// Virtual cameras and the blender: which camera is live, blend timing on either clock, cuts, changes
// during a blend, follow and look-at placement.
#include <gtest/gtest.h>

#include "platform/camera/CameraBlender.h"
#include "platform/camera/CameraLens.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Math.h"
#include "platform/time/Time.h"
#include "support/Harness.h"

using engine::CameraBlender;
using engine::Vec3;
using engine::VirtualCamera;

namespace {

// A minimal lens that lets the tests read the field of view the blender writes. It is reached
// through the ICameraLens interface, so no rendering camera is needed.
struct Lens : engine::Component, engine::ICameraLens {
    float fov = 60;
    float LensFieldOfView() const override { return fov; }
    void SetLensFieldOfView(float degrees) override { fov = degrees; }
};

class CameraBlenderTest : public testing::Test {
protected:
    // The time scale is global and some tests change it, so it is reset before the scene loads.
    // The final frame makes Wide the live camera, which means a later switch has a pose to blend
    // from.
    CameraBlenderTest() : harness(test::HarnessOptions{.registerTypes = engine::RegisterCameraTypes}) {
        engine::Time::ResetTimeScale();
        harness.LoadScene("motion_cameras");
        main = harness.Find("Main");
        blender = main->GetComponent<CameraBlender>();
        lens = main->AddComponent<Lens>();
        wide = harness.Find("Wide");
        close = harness.Find("Close");
        chase = harness.Find("Chase");
        harness.Frame();
    }
    // Needs a live camera, since the result is dereferenced without a check; the constructor's
    // frame provides the first one.
    const std::string& Live() const { return blender->liveCamera()->object().name(); }
    float X() const { return main->transform().position().x; }

    test::Harness harness;
    engine::SceneObject* main = nullptr;
    CameraBlender* blender = nullptr;
    Lens* lens = nullptr;
    engine::SceneObject* wide = nullptr;
    engine::SceneObject* close = nullptr;
    engine::SceneObject* chase = nullptr;
};

TEST_F(CameraBlenderTest, HighestPriorityWinsAndTiesGoToTheMostRecentlyActivated) {
    EXPECT_EQ(Live(), "Wide");  // the first live camera is a cut
    EXPECT_FALSE(blender->IsBlending());
    close->SetActive(true);
    harness.Frame();
    EXPECT_EQ(Live(), "Close");
    // Switching off and on again within one frame still counts as a new activation, which is what
    // puts Wide ahead of Close at equal priority.
    wide->SetActive(false);
    wide->SetActive(true);
    harness.Frame();
    EXPECT_EQ(Live(), "Wide");
    // A higher priority beats the more recent activation, so Close takes over without being
    // activated again.
    close->GetComponent<VirtualCamera>()->SetPriority(11);
    harness.Frame();
    EXPECT_EQ(Live(), "Close");
    close->SetActive(false);  // hands the view back to the next live one
    harness.Frame();
    EXPECT_EQ(Live(), "Wide");
}

// One choice of clock with the number of frames a 0.5 s blend needs on it. At 64 frames a second
// that is 32 in real time, or 64 in game time at half speed.
struct BlendCase {
    bool realTime;
    float timeScale;
    int framesToEnd;
};

class CameraBlendClockTest : public CameraBlenderTest, public testing::WithParamInterface<BlendCase> {};

// The switch frame shows the old pose with no time elapsed, and counting starts after it. Halfway,
// x is 5 between 0 and 10 and the field of view is 45 between 60 and 30. One frame before the end
// the blend is still running; the last frame must land on the target exactly.
TEST_P(CameraBlendClockTest, BlendEndsExactlyAtTheTargetAfterItsTimeOnTheChosenClock) {
    const BlendCase c = GetParam();
    blender->SetRealTime(c.realTime);
    engine::Time::SetTimeScale(c.timeScale);
    blender->SetDefaultBlend(engine::BlendStyle::EaseInOut, 0.5f);
    close->SetActive(true);
    harness.Frame();  // the switch: the blend starts at the old pose
    EXPECT_FLOAT_EQ(X(), 0.0f);
    harness.Frames(c.framesToEnd / 2);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);  // ease-in-out is halfway at half time
    EXPECT_NEAR(lens->fov, 45.0f, 1e-3f);
    harness.Frames(c.framesToEnd / 2 - 1);
    EXPECT_TRUE(blender->IsBlending());
    EXPECT_LT(X(), 10.0f);
    harness.Frame();
    EXPECT_FALSE(blender->IsBlending());
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FLOAT_EQ(lens->fov, 30.0f);
}

// The last row stops game time altogether: a real-time blend must still finish, for example while
// the game is paused.
INSTANTIATE_TEST_SUITE_P(Clocks, CameraBlendClockTest,
                         testing::Values(BlendCase{false, 1.0f, 32}, BlendCase{false, 0.5f, 64},
                                         BlendCase{true, 0.5f, 32}, BlendCase{true, 0.0f, 32}));

TEST_F(CameraBlenderTest, ZeroBlendTimeIsACut) {
    blender->SetDefaultBlendTime(0);
    close->SetActive(true);
    harness.Frame();
    EXPECT_FLOAT_EQ(X(), 10.0f);
    EXPECT_FALSE(blender->IsBlending());
}

// SetActive only marks the change; the blender picks the live camera and reads its settings when
// the frame runs.
TEST_F(CameraBlenderTest, BlendSettingsAreReadWhenTheChangeIsSeenAfterTheUpdates) {
    close->SetActive(true);
    blender->SetDefaultBlendTime(0);  // set after the switch but in the same frame: still used
    harness.Frame();
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

// The linear curve over 1 s makes the numbers easy to follow: 32 of 64 frames give 5. Going back
// starts at that 5 and takes a full second again, so 32 frames later x is 2.5 and after 64 it is
// 0. Starting from Close's own pose would make the view jump to 10.
TEST_F(CameraBlenderTest, AChangeDuringABlendStartsFromTheBlendedPose) {
    blender->SetDefaultBlend(engine::BlendStyle::Custom, 1.0f);
    blender->SetDefaultBlendCurve(engine::AnimationCurve::Linear(0, 0, 1, 1), 1.0f);
    close->SetActive(true);
    harness.Frame();
    harness.Frames(32);
    EXPECT_FLOAT_EQ(X(), 5.0f);
    close->SetActive(false);  // back to Wide from the middle
    harness.Frame();
    EXPECT_FLOAT_EQ(X(), 5.0f);
    harness.Frames(32);
    EXPECT_FLOAT_EQ(X(), 2.5f);
    harness.Frames(32);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

// The helicopter is at height 10 and the offset is 2 up and 5 behind. After the 90 degree turn,
// behind points along -x, giving (-5, 12, 0). Raising it to 20 moves the camera to 22, so the
// follow is worked out again on later frames.
TEST_F(CameraBlenderTest, OffsetFollowPlacesInTheTargetFrameThenLooksAtTheTarget) {
    blender->SetDefaultBlendTime(0);
    engine::SceneObject* heli = harness.Find("Heli");
    heli->transform().SetRotation(engine::Euler(0, 90, 0));  // the offset's -z now points along -x
    chase->SetActive(true);
    harness.Frame();
    EXPECT_EQ(Live(), "Chase");
    const Vec3 p = main->transform().position();
    EXPECT_NEAR(p.x, -5.0f, 1e-4f);
    EXPECT_NEAR(p.y, 12.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    const Vec3 toBoss = engine::Normalized(Vec3(0, 10, 50) - p);
    // A dot product of 1 between unit vectors means the camera faces the target at (0, 10, 50) and
    // not the way the helicopter is turned.
    EXPECT_NEAR(glm::dot(main->transform().Forward(), toBoss), 1.0f, 1e-4f);
    heli->transform().SetPosition(Vec3(0, 20, 0));
    harness.Frame();
    EXPECT_NEAR(main->transform().position().y, 22.0f, 1e-4f);
}

// Passing false keeps the local position, so the parent's height is added to it. The height of 10
// shows that the blender reads the world pose and not the local one.
TEST_F(CameraBlenderTest, ReparentedVirtualCameraCarriesTheView) {
    blender->SetDefaultBlendTime(0);
    engine::SceneObject* heli = harness.Find("Heli");
    close->transform().SetParent(&heli->transform(), false);  // local (10, 0, 0) under the helicopter
    close->SetActive(true);
    harness.Frame();
    EXPECT_FLOAT_EQ(main->transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(X(), 10.0f);
}

}  // namespace

// Here the live camera stays the same, so there is no switch to start a blend; BlendAgain asks for
// one from the pose last shown. The 0.5 s blend takes 32 frames, so an 8 unit move is 4 units
// along after 16.
TEST(CameraBlendAgain, ASameCameraMovedAfterBlendAgainBlendsInsteadOfJumping) {
    test::Harness harness(test::HarnessOptions{.registerTypes = engine::RegisterCameraTypes});
    engine::Time::ResetTimeScale();
    harness.LoadScene("motion_cameras");
    engine::SceneObject* main = harness.Find("Main");
    auto* blender = main->GetComponent<CameraBlender>();
    engine::SceneObject* wide = harness.Find("Wide");
    harness.Frames(2);  // the first shot is shown
    const float start = main->transform().position().x;
    blender->SetDefaultBlend(engine::BlendStyle::EaseInOut, 0.5f);
    wide->transform().SetPosition(wide->transform().position() + Vec3(8, 0, 0));
    // Called after the move but before the next frame, while the main camera still shows the old
    // position, so the first blended frame stays at start.
    blender->BlendAgain();
    harness.Frame();
    EXPECT_FLOAT_EQ(main->transform().position().x, start);
    EXPECT_TRUE(blender->IsBlending());
    harness.Frames(16);
    EXPECT_NEAR(main->transform().position().x, start + 4.0f, 1e-3f);
    harness.Frames(16);
    EXPECT_FLOAT_EQ(main->transform().position().x, start + 8.0f);

    // The request was used up by one blend, so this second move of 8 is shown in full on the next
    // frame: 8 + 8 = 16 from the start.
    wide->transform().SetPosition(wide->transform().position() + Vec3(8, 0, 0));
    harness.Frame();  // without the call a moved shot is followed at once
    EXPECT_FLOAT_EQ(main->transform().position().x, start + 16.0f);
}
