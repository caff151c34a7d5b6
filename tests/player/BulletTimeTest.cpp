// The bullet-time sequence: its time scales and physics steps on real seconds, the hand-over from the
// player-focus camera to the bullet camera, the reset, and normal speed after a cut-short run.
#include <gtest/gtest.h>

#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "player/BulletTimeController.h"
#include "player/PlayerController.h"
#include "support/GameHarness.h"

namespace {

using engine::Time;

// Checks a timed sequence that slows the game while the view passes from one virtual camera to
// another. SetUp builds the main camera with its blender, the player, the bullet and the
// controller; each test then starts a sequence or a single step and looks at the state after given
// spans of real time. The tests share two checks, one for the time scale with its physics step and
// one for the fully restored state. Later checks depend on the seconds already run in the same
// test.
class BulletTime : public testing::Test {
protected:
    void SetUp() override {
        engine::Engine& e = harness.engine();
        engine::SceneObject* cam = e.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        blender = cam->AddComponent<engine::CameraBlender>();
        player = e.CreateObject("Player")->AddComponent<game::PlayerController>();
        bullet = e.CreateObject("Bullet");
        focus = Camera("PlayerFocusCamera");
        bulletCam = Camera("BulletTimeCamera");
        controller = e.CreateObject("BulletTime")->AddComponent<game::BulletTimeController>();
        controller->playerFocusCamera = focus;
        controller->bulletTimeCamera = bulletCam;
        harness.Frame();
        // Shooting starts switched off, so finding it on in ExpectRestored proves that the
        // controller turned it on.
        player->canShoot = false;
    }
    engine::VirtualCamera* Camera(const char* name) {
        engine::SceneObject* o = harness.engine().CreateObject(name);
        auto* camera = o->AddComponent<engine::VirtualCamera>();
        // Both cameras start inactive; one that is found active was switched on by the controller.
        o->SetActive(false);
        return camera;
    }
    // The physics step shrinks with the time scale: at 0.002 it is 0.00004 s. That keeps the
    // number of steps in a real second at 50, so motion stays smooth while slowed.
    void ExpectScale(float scale) {
        EXPECT_FLOAT_EQ(Time::gameplayTimeScale(), scale);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), scale * 0.02f);
    }
    void ExpectRestored() {
        ExpectScale(1);
        EXPECT_TRUE(player->canShoot);
        EXPECT_FLOAT_EQ(blender->defaultBlend.time, 0);
        EXPECT_FALSE(bulletCam->object().activeSelf());
        EXPECT_FLOAT_EQ(bulletCam->fieldOfView, 20);
        for (engine::VirtualCamera* camera : {focus, bulletCam}) {
            EXPECT_EQ(camera->follow.get(), nullptr);
            EXPECT_EQ(camera->lookAt.get(), nullptr);
        }
    }

    // Declared before the harness so that it is built first and destroyed last.
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::CameraBlender* blender = nullptr;
    game::PlayerController* player = nullptr;
    engine::SceneObject* bullet = nullptr;
    engine::VirtualCamera* focus = nullptr;
    engine::VirtualCamera* bulletCam = nullptr;
    game::BulletTimeController* controller = nullptr;
};

TEST_F(BulletTime, TheFallWatchesThePlayerThenFollowsTheBulletWhileTimeCreepsBack) {
    EXPECT_TRUE(controller->canActiveBulletTime);
    controller->SetActiveFall(bullet);
    ExpectScale(0.002f);
    EXPECT_TRUE(focus->object().activeSelf());
    EXPECT_EQ(focus->follow.get(), bullet);
    EXPECT_EQ(focus->lookAt.get(), &player->object());

    // Real time since the start at the checks below: the bullet camera is live at 0.4 s, the scale
    // is 0.005 at 0.9 s and 0.1 at 1.9 s, the camera has stopped following at 3.4 s, and all is
    // restored by 3.9 s.
    harness.Seconds(0.4);  // real seconds, although game time barely moves
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 2);
    EXPECT_FALSE(focus->object().activeSelf());
    EXPECT_TRUE(bulletCam->object().activeSelf());
    EXPECT_EQ(blender->liveCamera(), bulletCam);
    EXPECT_EQ(bulletCam->follow.get(), bullet);
    EXPECT_EQ(bulletCam->lookAt.get(), bullet);
    ExpectScale(0.002f);

    harness.Seconds(0.5);
    ExpectScale(0.005f);
    harness.Seconds(1);
    ExpectScale(0.1f);
    EXPECT_FLOAT_EQ(bulletCam->fieldOfView, 30);
    harness.Seconds(1.5);
    // The camera now stays where it is but keeps turning towards the bullet.
    EXPECT_EQ(bulletCam->follow.get(), nullptr);
    EXPECT_EQ(bulletCam->lookAt.get(), bullet);
    EXPECT_FALSE(player->canShoot);
    harness.Seconds(0.5);
    ExpectRestored();
    EXPECT_FALSE(controller->IsRunning());
}

TEST_F(BulletTime, TheResetCutsTheFallShortAndRestoresPlayAfterOneRealSecond) {
    controller->SetActiveFall(bullet);
    harness.Seconds(0.9);
    // Cleared by hand so that the later check shows the reset itself allows bullet time again.
    controller->canActiveBulletTime = false;
    controller->ResetRoutine();
    EXPECT_EQ(bulletCam->follow.get(), nullptr);
    EXPECT_EQ(bulletCam->lookAt.get(), nullptr);
    ExpectScale(0.005f);  // the reset waits at the speed it found
    harness.Seconds(1.1);
    ExpectRestored();
    EXPECT_TRUE(controller->canActiveBulletTime);
    // This makes 3 s since the fall began, past the point where an uncancelled fall would have set
    // the scale to 0.1.
    harness.Seconds(1);  // the fall's later steps never come
    ExpectScale(1);
}

TEST_F(BulletTime, TheFocusAndFollowStepsSwitchTheCamerasForContent) {
    controller->ActivePlayerFocusCamera(bullet);
    EXPECT_TRUE(focus->object().activeSelf());
    EXPECT_FALSE(bulletCam->object().activeSelf());
    EXPECT_EQ(focus->lookAt.get(), &player->object());
    controller->ActiveFollowBulletCamera(bullet);
    // Called on its own, this step sets a blend of 0.05 s, while the full fall uses 2 s.
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 0.05f);
    EXPECT_FALSE(focus->object().activeSelf());
    EXPECT_TRUE(bulletCam->object().activeSelf());
    EXPECT_EQ(bulletCam->follow.get(), bullet);
}

TEST_F(BulletTime, SwitchingOffMidSequenceGivesNormalSpeedBackAndTheSceneMayEndMidSequence) {
    controller->SetActiveFall(bullet);
    harness.Seconds(1);
    controller->object().SetActive(false);
    // No frame is run in between, so normal speed has to come back within the SetActive call
    // itself.
    ExpectScale(1);
    // Runs to 5 s after the start, beyond the sequence's usual end, to show that no leftover step
    // changes the speed again.
    harness.Seconds(4);
    ExpectScale(1);
    controller->object().SetActive(true);
    controller->SetActiveFall(bullet);  // and the scene ends mid-sequence: teardown copes
    harness.Seconds(1);
}

}  // namespace
