// The opening and ending camera sequences on the real camera templates: their timelines on game
// time, the blends they set, where they put the helicopter, and which ending each outcome shows.
#include <gtest/gtest.h>

#include <map>

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/ContentError.h"
#include "platform/time/Time.h"
#include "player/HelicopterController.h"
#include "support/GameHarness.h"
#include "world/CameraEndingController.h"
#include "world/CameraOpenningRescueMode.h"
#include "world/CameraOpenningSceneHandler.h"
#include "world/GameCameraController.h"
#include "world/HostageCameraTarget.h"

using engine::SceneObject;
using engine::Vec3;
using game::EventManager;
using Event = game::EventManager::EventName;

namespace {

// The smallest hostage the cameras accept: a component that hands out its own object's transform,
// so tests can compare camera targets with that object.
struct FixtureHostage : engine::Component, game::IHostageCameraTarget {
    engine::Transform& HostageTransform() override { return transform(); }
};

// Builds by hand the parts of a level that the camera sequences work with: a tagged main camera
// with its blender, the level's follow camera, a boss with a centre, the helicopter and the
// manager that counts finished modules. Each test then spawns one real camera template and
// switches it on when its clock should start.
class CameraSequences : public testing::Test {
protected:
    CameraSequences() {
        // The time scale is global, so the half speed set by one test would otherwise carry over
        // into the next.
        engine::Time::ResetTimeScale();
        engine::Engine& e = harness.engine();
        SceneObject* mainObject = e.CreateObject("Main Camera");
        mainObject->SetTag("MainCamera");
        mainObject->AddComponent<engine::Camera>();
        blender = mainObject->AddComponent<engine::CameraBlender>();
        follow = e.CreateObject("FollowCamera");
        follow->transform().SetPosition(Vec3(0, 20, -40));
        // This is the camera the view must return to once an opening lets go.
        follow->AddComponent<engine::VirtualCamera>();
        SceneObject* bossObject = e.CreateObject("Boss");
        bossObject->transform().SetPosition(Vec3(0, 0, 20));
        centre = e.CreateObject("BossCentre");
        centre->transform().SetParent(&bossObject->transform(), false);
        // The local offset is added to the boss at (0, 0, 20), so the centre stands at (0, 6, 20)
        // in the world.
        centre->transform().SetLocalPosition(Vec3(0, 6, 0));
        bossObject->AddComponent<game::BossBehavior>()->centerPos = centre;
        helicopter = e.CreateObject("Helicopter");
        // Tests compare with this exact position to tell whether an opening has moved the
        // helicopter.
        helicopter->transform().SetPosition(Vec3(5, 5, 5));
        helicopter->AddComponent<game::HelicopterController>();
        manager = e.CreateObject("GameManager")->AddComponent<game::GameManager>();
        // One frame lets the components start before a test switches a camera on.
        harness.Frame();
    }

    SceneObject* Spawn(const std::string& path) { return harness.Spawn("cameras/" + path); }
    // Returns null while the blender has no live camera, so a comparison fails instead of
    // crashing.
    SceneObject* Live() const {
        engine::VirtualCamera* live = blender->liveCamera();
        return live ? &live->object() : nullptr;
    }
    /// Runs frames until the opening reports (at most `limit` seconds); the game time it reported at.
    double RunUntilReported(double limit) {
        // Taken on entry, so repeated calls each wait for the next report. The limit counts game
        // time, and running into it returns the time just the same; callers notice by comparing
        // the result or the counter.
        const int before = manager->moduleCompleted_Counter;
        const double end = engine::Time::time() + limit;
        while (manager->moduleCompleted_Counter == before && engine::Time::time() < end) harness.Frame();
        return engine::Time::time();
    }
    SceneObject* AddHostage(Vec3 position) {
        SceneObject* hostage = harness.engine().CreateObject("Hostage");
        hostage->transform().SetPosition(position);
        hostage->AddComponent<FixtureHostage>();
        return hostage;
    }

    // Members are built in this order and destroyed in reverse, so the process exists before the
    // harness and outlives it. Both are ready when the constructor's body uses the engine.
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::CameraBlender* blender = nullptr;
    SceneObject* follow = nullptr;
    SceneObject* centre = nullptr;
    SceneObject* helicopter = nullptr;
    game::GameManager* manager = nullptr;
};

// A sixty-fourth of a second is exact in binary, so adding up frames brings no rounding drift. The
// tolerance of four frames used below is 0.0625 s.
constexpr double kFrame = 1.0 / 64.0;

// Pairs a template with the type it must declare, so a template carrying the wrong type fails
// before its timeline is judged.
struct OpeningCase {
    const char* path;
    game::CameraType type;
};

class NormalOpening : public CameraSequences, public testing::WithParamInterface<OpeningCase> {};

TEST_P(NormalOpening, PlacesTheHelicopterReportsOnceAndShrinksAwayOnGameTime) {
    SceneObject* opening = Spawn(GetParam().path);
    auto* handler = opening->GetComponent<game::CameraOpenningSceneHandler>();
    ASSERT_EQ(handler->cameraType, GetParam().type);
    // The third type runs two shots, cam1 and cam2; the others hold a single camera. The expected
    // times below split on this.
    const bool twoShots = handler->cameraType == game::CameraType::Type3;
    engine::Time::SetTimeScale(0.5f);  // every wait counts game time
    const double start = engine::Time::time();
    opening->SetActive(true);
    harness.Frame();
    EXPECT_EQ(helicopter->transform().position(), Vec3(5, 5, 5));  // not before 0.1 s
    SceneObject* firstShot = twoShots ? handler->cam1.get() : &handler->cameraVirual->object();
    EXPECT_EQ(Live(), firstShot);
    // At half speed this is 0.125 s of game time, which takes the opening past the 0.1 s mark
    // where it places the helicopter.
    harness.Seconds(0.25);
    EXPECT_LT(glm::length(helicopter->transform().position() - handler->helicopterPosition), 1e-4f);
    EXPECT_LT(engine::Angle(helicopter->transform().rotation(), engine::Euler(handler->helicopterRotation)),
              1e-2f);
    auto* firstCamera = firstShot->GetComponent<engine::VirtualCamera>();
    // The boss centre is an object of this scene, so the opening must have found it at run time.
    EXPECT_EQ(firstCamera->lookAt.get(), centre);

    // Both kinds start with the 0.1 s wait. Two shots add their own durations; a single shot adds
    // its duration and a hand-over of 0.5 s.
    const double expected =
        twoShots ? 0.1 + handler->cam1_Duration + handler->cam2_Duration : 0.1 + handler->sceneDuration + 0.5;
    const double reported = RunUntilReported(30) - start;
    EXPECT_NEAR(reported, expected, 4 * kFrame);
    EXPECT_EQ(manager->moduleCompleted_Counter, 1);
    EXPECT_EQ(Live(), follow);  // the view is back on the level's camera
    // The single-shot openings use a custom curve for their hand-over and must put the ordinary
    // style back afterwards.
    if (!twoShots) {
        EXPECT_EQ(blender->defaultBlend.style, engine::BlendStyle::EaseInOut);
    }
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, twoShots ? 3.0f : 0.5f);

    // Measured from the start like the reported time: the shrinking begins 5 s after the report
    // with two shots, 2 s after it with one.
    const double shrinkStart = reported + (twoShots ? 5.0 : 2.0);
    // Dividing by 0.5 turns game time into harness seconds. For a single shot that is 5 / 0.5 +
    // 0.1 = 10.1 s, which lands about 3 s into the shrinking: already smaller, but still switched
    // on.
    harness.Seconds((shrinkStart + 3.0 - reported) / 0.5 + 0.1);
    EXPECT_TRUE(opening->activeSelf());
    EXPECT_LT(opening->transform().localScale().x, 1.0f);
    // Another 3.2 s of game time makes more than 6 s of shrinking, after which the opening has to
    // be off.
    harness.Seconds(3.2 / 0.5);
    EXPECT_FALSE(opening->activeSelf());
    // Checked again at the very end, because a second report during the shrinking would count the
    // opening twice.
    EXPECT_EQ(manager->moduleCompleted_Counter, 1);
}

INSTANTIATE_TEST_SUITE_P(Openings, NormalOpening,
                         testing::Values(OpeningCase{"opening_1", game::CameraType::Type1},
                                         OpeningCase{"opening_2", game::CameraType::Type2},
                                         OpeningCase{"opening_3", game::CameraType::Type3}));

TEST_F(CameraSequences, TheSingleShotHandOverUsesItsCurveForItsChangeTime) {
    SceneObject* opening = Spawn("opening_1");
    auto* handler = opening->GetComponent<game::CameraOpenningSceneHandler>();
    opening->SetActive(true);
    // Lands 0.1 s into the 0.5 s hand-over. The curve can be seen only in that window; after it
    // the ordinary blend is back.
    harness.Seconds(0.1 + handler->sceneDuration + 0.1);
    EXPECT_EQ(blender->defaultBlend.style, engine::BlendStyle::Custom);
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, handler->cameraChangeSpeed);
    EXPECT_TRUE(blender->IsBlending());
    EXPECT_EQ(Live(), follow);
}

TEST_F(CameraSequences, InAnEscapeLevelTheNormalOpeningsLeaveTheHelicopterAlone) {
    for (const char* path : {"opening_1", "opening_2", "opening_3"}) {
        SceneObject* opening = Spawn(path);
        opening->SetActive(true);
        EventManager::TriggerEvent(Event::onEscapeModeActivated);  // the hostage's first frame
        RunUntilReported(20);
        EXPECT_EQ(helicopter->transform().position(), Vec3(5, 5, 5)) << path;
        // Each opening goes off before the next one starts, so its remaining timeline cannot
        // disturb the next one's view.
        opening->SetActive(false);
    }
    // One report for each opening: leaving the helicopter alone must not keep the level from
    // starting.
    EXPECT_EQ(manager->moduleCompleted_Counter, 3);
}

TEST_F(CameraSequences, TheRescueOpeningWithoutAHostageShowsOnlyTheBossShot) {
    SceneObject* opening = Spawn("opening_rescue");
    auto* rescue = opening->GetComponent<game::CameraOpenningRescueMode>();
    const double start = engine::Time::time();
    opening->SetActive(true);
    harness.Frame();
    EXPECT_EQ(Live(), &rescue->camera_2->object());
    EXPECT_EQ(rescue->camera_2->lookAt.get(), centre);
    // Four seconds of boss shot and one second of return; the hostage part takes no time at all
    // here.
    EXPECT_NEAR(RunUntilReported(20) - start, 4.0 + 1.0, 4 * kFrame);
    // Unlike the normal openings, this one is off as soon as it reports, with no shrinking
    // afterwards.
    EXPECT_FALSE(opening->activeSelf());
    EXPECT_EQ(Live(), follow);
}

TEST_F(CameraSequences, TheRescueOpeningWidensOnTheHostageThenShowsTheBoss) {
    SceneObject* hostage = AddHostage(Vec3(-4, 0, 0));
    SceneObject* opening = Spawn("opening_rescue");
    auto* rescue = opening->GetComponent<game::CameraOpenningRescueMode>();
    const double start = engine::Time::time();
    opening->SetActive(true);
    harness.Frame();
    EXPECT_EQ(Live(), &rescue->camera_1->object());
    EXPECT_EQ(rescue->camera_1->lookAt.get(), hostage);
    // A blend time of zero makes the first shot a cut, not a glide from the level's camera.
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 0.0f);
    harness.Seconds(2);
    // The view widens from 5 by 4 degrees a second, to about 13 after 2 s. One frame adds 0.0625
    // degrees, so the tolerance of 0.1 allows a single frame of difference.
    EXPECT_NEAR(rescue->camera_1->fieldOfView, 5 + 4 * (engine::Time::time() - start), 0.1);
    // Brings the total to a little over 4.1 s, just past the switch to the boss.
    harness.Seconds(2.1);
    EXPECT_EQ(Live(), &rescue->camera_2->object());
    EXPECT_NEAR(rescue->camera_1->fieldOfView, 21.0f, 0.1f);  // 4 s at 4 degrees a second, under 45
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 0.5f);
    // Four seconds on the hostage come before the same 4 + 1 seconds that the opening takes
    // without one.
    EXPECT_NEAR(RunUntilReported(20) - start, 4.0 + 4.0 + 1.0, 4 * kFrame);
    EXPECT_EQ(manager->moduleCompleted_Counter, 1);
}

// An outcome is the level's mode together with its result; the name is a key of the endings map in
// the test.
struct EndingCase {
    bool escape;
    bool won;
    const char* shown;  // "" for none
};

class EndingCamera : public CameraSequences, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingCamera, EachOutcomeSwitchesOnItsEndingOnly) {
    auto* cameras =
        harness.engine().CreateObject("GameCameraController")->AddComponent<game::GameCameraController>();
    // The empty name of a case matches neither key, so that case expects both endings to stay off.
    std::map<std::string, SceneObject*> endings{{"hostage", Spawn("ending_hostage")},
                                                {"boss", Spawn("ending_boss")}};
    // The cameras are assigned before the controller's first frame, which follows below.
    cameras->camera_HostageWin = endings["hostage"];
    cameras->camera_BossView = endings["boss"];
    harness.Frame();
    // The mode has to be announced before the result, since the same win shows a different ending
    // in each mode.
    if (GetParam().escape) EventManager::TriggerEvent(Event::onEscapeModeActivated);
    EventManager::TriggerEvent(GetParam().won ? Event::onPlayerWin : Event::onPlayerLose);
    for (auto& [name, object] : endings) EXPECT_EQ(object->activeSelf(), name == GetParam().shown) << name;
}

// A loss shows the boss in both modes. A win shows the hostage in an escape level and no ending
// camera otherwise.
INSTANTIATE_TEST_SUITE_P(Outcomes, EndingCamera,
                         testing::Values(EndingCase{false, true, ""}, EndingCase{false, false, "boss"},
                                         EndingCase{true, true, "hostage"}, EndingCase{true, false, "boss"}));

TEST_F(CameraSequences, TheBossViewLooksDownAtTheBossCentreFromBehindAndAbove) {
    SceneObject* ending = Spawn("ending_boss");
    ending->SetActive(true);
    // Time and place are checked before any frame has run, so switching the camera on must set
    // them at once.
    EXPECT_FLOAT_EQ(blender->defaultBlend.time, 1.0f);
    // With the centre at (0, 6, 20) the camera stands at (0, 16, 30).
    EXPECT_EQ(ending->transform().position(), centre->transform().position() + Vec3(0, 10, 10));
    // The blender picks up the new camera during a frame, so the live camera is read after this
    // one.
    harness.Frame();
    EXPECT_EQ(Live(), ending);
    EXPECT_EQ(ending->GetComponent<engine::VirtualCamera>()->lookAt.get(), centre);
    EXPECT_TRUE(blender->IsBlending());
}

TEST_F(CameraSequences, TheHostageViewRidesOnTheHostageForSevenSecondsThenBlendsToTheBoss) {
    SceneObject* hostage = AddHostage(Vec3(-4, 0, 0));
    SceneObject* ending = Spawn("ending_hostage");
    auto* shot = ending->GetComponent<engine::VirtualCamera>();
    const double start = engine::Time::time();
    ending->SetActive(true);
    harness.Frame();
    EXPECT_EQ(Live(), ending);
    EXPECT_FALSE(blender->IsBlending());  // a cut to the hostage
    EXPECT_EQ(ending->transform().parent(), &hostage->transform());
    EXPECT_EQ(ending->transform().localPosition(), Vec3(1.8f, 1.7f, 2.2f));
    EXPECT_EQ(shot->lookAt.get(), hostage);
    EXPECT_EQ(shot->follow.get(), hostage);
    // With the first frame this is still short of 7 s, so the camera must not have moved on yet.
    harness.Seconds(6.9);
    EXPECT_EQ(ending->transform().parent(), &hostage->transform());

    // Steps frame by frame to catch the moment of the change; the bound of 8 s stops the loop if
    // it never comes.
    while (ending->transform().parent() == &hostage->transform() && engine::Time::time() - start < 8)
        harness.Frame();
    EXPECT_NEAR(engine::Time::time() - start, 7.0, 4 * kFrame);
    EXPECT_EQ(ending->transform().parent(), &centre->transform());
    EXPECT_LT(glm::length(ending->transform().localPosition() - Vec3(-0.07f, 0.331f, 0.781f)), 1e-5f);
    // The field of view jumps to 40 on the shot itself, while the blender's output is still on its
    // way there.
    EXPECT_FLOAT_EQ(shot->fieldOfView, 40.0f);
    EXPECT_EQ(shot->lookAt.get(), centre);
    harness.Seconds(1);
    EXPECT_TRUE(blender->IsBlending());  // 2 s from the hostage shot to the boss shot
    // Halfway through the blend the output is still wider than the boss shot, so the view narrows
    // gradually instead of snapping.
    EXPECT_GT(blender->fieldOfView(), 40.0f);
    harness.Seconds(1.1);
    EXPECT_FALSE(blender->IsBlending());
    EXPECT_FLOAT_EQ(blender->fieldOfView(), 40.0f);
}

TEST_F(CameraSequences, TheNormalDrawPicksEachOpeningAboutEqually) {
    auto* cameras =
        harness.engine().CreateObject("GameCameraController")->AddComponent<game::GameCameraController>();
    SceneObject* objects[3] = {harness.engine().CreateObject("a"), harness.engine().CreateObject("b"),
                               harness.engine().CreateObject("c")};
    // Objects are created active, so they are switched off first; otherwise the first draw would
    // count all three.
    for (SceneObject* o : objects) o->SetActive(false);
    cameras->camera_Type_1 = objects[0];
    cameras->camera_Type_2 = objects[1];
    cameras->camera_Type_3 = objects[2];
    int counts[3] = {0, 0, 0};
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        cameras->CheckTypeOfCameraToActive_NormalMode();
        // Whatever the draw switched on is counted and switched off again, so each draw starts
        // with all three off.
        for (int k = 0; k < 3; ++k)
            if (objects[k]->activeSelf()) ++counts[k], objects[k]->SetActive(false);
    }
    // Each opening is expected 1000 times, give or take 150. The standard deviation of such a
    // count is about 26, so an even draw practically never fails here.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 3, kDraws / 20);
    // A draw that switched on none, or two at once, would push the total away from 3000.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], kDraws);
}

// Stands outside the fixture because it needs a harness on the test content and none of the
// hand-built scene.
TEST(CameraContent, AMissingOpeningOrEndingCameraIsAContentError) {
    test::GameProcess process;
    test::Harness harness{test::GameOptions(TEST_CONTENT_DIR)};
    try {
        harness.LoadScene("world_missing_camera");
        FAIL() << "the scene loaded";
    } catch (const engine::ContentError& error) {
        // The message has to name the empty field, so whoever edits the scene can find it. This is
        // why the exception is caught here and not merely expected.
        EXPECT_NE(std::string(error.what()).find("camera_BossView"), std::string::npos) << error.what();
    }
}

}  // namespace
