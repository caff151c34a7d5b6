// The shooter: taps to aim points, the fire gate, taps over the UI, the end-of-level latch, the idle
// drift and the figure's named states.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "PlayWorld.h"
#include "core/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "player/PlayerController.h"

using engine::Vec2;
using engine::Vec3;

namespace playertest {
namespace {

// Drives the play scene's PlayerController through scripted input: a tap goes to the input system,
// the next harness frame lets the shooter act on it, and a recorder on onGunFire counts the shots.
// The fixture enters play and switches shooting on by hand, so a test can tap at once. Expected
// sky aims are worked out before that frame, because the camera moves with the flight. Tests that
// compare an aim with empty sky search for a free point first.
constexpr Vec2 kSky{270.0f, 940.0f};  // the top row of the screen, mostly sky

class Shooter : public PlayWorld {
protected:
    // Sets canShoot itself instead of waiting for the opening to end, a wait for which the
    // scripted play test allows 64 * 20 frames.
    game::PlayerController* Ready() {
        EnterPlay(0);
        harness.Frame();
        auto* shooter = game::PlayerController::instance();
        shooter->canShoot = true;
        return shooter;
    }
    void Tap(Vec2 point) { harness.engine().System<engine::InputSystem>().Tap(point); }
    /// A point on the top row whose ray, and those of the 40 points left of it, meet nothing: which
    /// opening shot the level drew decides where the sky is.
    std::optional<Vec2> SkyPoint() {
        const auto missesAll = [](Vec2 p) {
            engine::RaycastHit hit;
            return !engine::Physics::RayCast(engine::Camera::Main()->ScreenPointToRay(p), 1000, hit);
        };
        // Stopping at x = 60 keeps the second probe, 40 further left, at x = 20 or more. FireGate
        // shifts each tap left by its frame number, at most 20 in its rows, so those taps stay
        // between the two probes.
        for (float x = 520; x >= 60; x -= 20)
            if (missesAll(Vec2(x, kSky.y)) && missesAll(Vec2(x - 40, kSky.y))) return Vec2(x, kSky.y);
        return std::nullopt;
    }
    // The aim expected from a tap that meets nothing. Call it before stepping the frame that
    // handles the tap, since it reads the camera where it stands now.
    Vec3 SkyAim(Vec2 point) {
        const engine::Ray ray = engine::Camera::Main()->ScreenPointToRay(point);
        return ray.origin + ray.direction * 1000.0f;
    }
};

struct GateRow {
    const char* name;
    std::vector<int> tapFrames;
    std::vector<int> shotFrames;
};

class FireGate : public Shooter, public testing::WithParamInterface<GateRow> {};

// Taps made while the gate is shut do not queue up: they leave one pending shot, and each newer
// tap replaces its aim. With taps at 0, 5, 10 and 12 the second shot comes in frame 17 and must
// point where tap 12 aimed, 12 points left of the sky point.
TEST_P(FireGate, OneShotPerTapAtMostOnePerFireRateTowardTheLatestAim) {
    const GateRow& row = GetParam();
    auto* shooter = Ready();
    shooter->gunFireRate = 0.25f;  // 16 frames of 1/64 s: the gate reopens in the 17th
    test::SignalRecorder<Vec3> shots(shooter->onGunFire);
    std::vector<int> fired;
    std::vector<Vec3> expectedAim;
    std::vector<Vec3> muzzles;  // the seat moves with the helicopter
    Vec3 latest{0.0f};
    const std::optional<Vec2> sky = SkyPoint();
    ASSERT_TRUE(sky);
    for (int frame = 0; frame <= 40; ++frame) {
        if (std::find(row.tapFrames.begin(), row.tapFrames.end(), frame) != row.tapFrames.end()) {
            const Vec2 point = *sky + Vec2(float(-frame), 0.0f);  // each tap aims a little elsewhere
            latest = SkyAim(point);
            Tap(point);
        }
        const std::size_t before = shots.count();
        harness.Frame();
        if (shots.count() > before) {
            fired.push_back(frame);
            expectedAim.push_back(latest);
            muzzles.push_back(shooter->firePoint->transform().position());
        }
    }
    EXPECT_EQ(fired, row.shotFrames);
    // The signal carries the whole vector from muzzle to aim point, not a unit direction, so
    // lengths near 1000 are compared to within 0.01. The double bound keeps the index inside both
    // lists should their sizes differ.
    for (std::size_t i = 0; i < shots.calls.size() && i < expectedAim.size(); ++i) {
        const Vec3 direction = std::get<0>(shots.calls[i]);
        EXPECT_LT(glm::length(direction - (expectedAim[i] - muzzles[i])), 1e-2f) << "shot " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, FireGate,
                         testing::Values(GateRow{"OneTap", {0}, {0}},
                                         GateRow{
                                             "ThreeTapsInACoolDownGiveOneLateShot", {0, 5, 10, 12}, {0, 17}},
                                         GateRow{"ATapAfterTheCoolDownFiresAtOnce", {0, 20}, {0, 20}},
                                         GateRow{"ATapInTheLastClosedFrameWaitsOneFrame", {0, 16}, {0, 17}},
                                         GateRow{"ATapAsTheGateReopensFiresInItsFrame", {0, 17}, {0, 17}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Shooter, ATapThatHitsNothingAimsAThousandUnitsAlongTheRay) {
    auto* shooter = Ready();
    const std::optional<Vec2> sky = SkyPoint();
    ASSERT_TRUE(sky);
    const Vec3 expected = SkyAim(*sky);  // the ray is cast from the camera as the frame begins
    Tap(*sky);
    harness.Frame();
    // targetDirection holds a world position, the aim point itself, and not a direction from the
    // muzzle.
    EXPECT_LT(glm::length(shooter->targetDirection - expected), 0.01f);
}

TEST_F(Shooter, ATapOnATargetAimsAtTheStruckPoint) {
    auto* shooter = Ready();
    const Vec3 centre{-30.0f, 25.0f, -38.0f};
    MakeTarget("Boss", centre);
    Tap(Vec2(engine::Camera::Main()->WorldToScreenPoint(centre)));
    harness.Frame();
    EXPECT_LT(glm::length(shooter->targetDirection - centre), 4.0f);
    // A tap that struck nothing would aim 1000 units out, so a distance under 900 shows that the
    // ray met something.
    EXPECT_LT(glm::length(shooter->targetDirection - engine::Camera::Main()->transform().position()), 900.0f);
}

TEST_F(Shooter, TapsOverTheInterfaceAndTapsWhileShootingIsOffDoNotShoot) {
    auto* shooter = Ready();
    test::SignalRecorder<Vec3> shots(shooter->onGunFire);
    engine::SceneObject* canvas = harness.engine().CreateObject("Panel");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* cover = harness.engine().CreateObject("Cover");
    cover->transform().SetParent(&canvas->transform(), false);
    auto* rect = cover->AddComponent<engine::RectTransform>();
    // Anchors at 0 and 1 with no extra size stretch the cover over the whole canvas, so the tap
    // lands on it.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    cover->AddComponent<engine::UiImage>();
    Tap(kSky);
    harness.Frames(2);
    EXPECT_EQ(shots.count(), 0u);
    canvas->SetActive(false);

    shooter->canShoot = false;
    Tap(kSky);
    harness.Frames(2);
    EXPECT_EQ(shots.count(), 0u);
    shooter->canShoot = true;
    Tap(kSky);
    harness.Frame();
    EXPECT_EQ(shots.count(), 1u);
}

TEST_F(Shooter, APendingShotFiresWhenShootingComesBackWithinTheLevel) {
    auto* shooter = Ready();
    test::SignalRecorder<Vec3> shots(shooter->onGunFire);
    Tap(kSky);
    harness.Frame();
    Tap(kSky + Vec2(-20, 0));  // pending behind the cool-down
    harness.Frame();
    shooter->canShoot = false;  // a booster holds the shooting
    // The pending shot is held, not dropped, while shooting is off. This second also outlasts the
    // cool-down, so the first frame after it can fire.
    harness.Seconds(1.0);
    EXPECT_EQ(shots.count(), 1u);
    shooter->canShoot = true;
    harness.Frame();
    EXPECT_EQ(shots.count(), 2u);
}

TEST_F(Shooter, AfterTheLevelEndsNeitherPendingShotsNorNewTapsFire) {
    for (auto outcome : {game::PlaySceneEvent::onPlayerWin, game::PlaySceneEvent::onPlayerLose}) {
        auto* shooter = Ready();
        test::SignalRecorder<Vec3> shots(shooter->onGunFire);
        Tap(kSky);
        harness.Frame();
        Tap(kSky + Vec2(-20, 0));
        harness.Frame();
        game::EventManager::TriggerEvent(outcome);
        EXPECT_FALSE(shooter->canShoot);
        shooter->canShoot = true;  // a booster sequence ending after the level
        harness.Seconds(1.0);
        Tap(kSky);
        harness.Frames(2);
        // The one shot is the one fired before the event. Setting canShoot back to true must not
        // reopen the shooting, so the end of the level has to be remembered apart from that flag.
        EXPECT_EQ(shots.count(), 1u);
        game::EventManager::ClearAllEvent();
    }
}

TEST_F(Shooter, AtTimeScaleZeroTheCoolDownAndTheAimTargetStandStill) {
    auto* shooter = Ready();
    Tap(kSky);
    harness.Frame();
    engine::Time::SetTimeScale(0);
    const Vec3 target = shooter->target->transform().position();
    const float timer = shooter->timer2;
    Tap(kSky + Vec2(-50, 0));
    harness.Frames(30);
    // Equality is exact on purpose: with no game time passing, thirty frames must leave the timer
    // unchanged although a new tap came in.
    EXPECT_EQ(shooter->timer2, timer);
    EXPECT_TRUE(shooter->isFirstShot);
    EXPECT_EQ(shooter->target->transform().position(), target);
    engine::Time::SetTimeScale(1);
}

TEST_F(Shooter, TheIdleDriftStartsTwoSecondsAfterTheLastShot) {
    auto* shooter = Ready();
    Tap(kSky);
    harness.Frame();
    harness.Seconds(1.0);  // the aim target has reached the aim point
    const Vec3 aimed = shooter->target->transform().position();
    // 1.0 + 0.9 s stays just short of two seconds after the shot; the next 0.5 s brings it to 2.4
    // s, when the drift must have begun.
    harness.Seconds(0.9);
    EXPECT_LT(glm::length(shooter->target->transform().position() - aimed), 1e-3f);
    harness.Seconds(0.5);
    EXPECT_GT(glm::length(shooter->target->transform().position() - aimed), 1e-2f);
}

TEST_F(Shooter, NamedStatesCrossFadeTheMachineGunSetsItsTriggerAndOthersAreIgnored) {
    auto* shooter = Ready();
    engine::Animator& animator = *shooter->animator;
    shooter->ChangeState("MachineGunFire");
    EXPECT_TRUE(animator.IsTriggerSet("MachineGunFire"));
    harness.Frame();
    for (const char* state : {"Aim", "ShotGunFire", "B52Idle", "PlayerWin", "Idle"}) {
        shooter->ChangeState(state);
        harness.Frame();
        EXPECT_EQ(animator.currentState(), state);
    }
    // Idle ends the list above, so an unknown name must leave that state in place.
    shooter->ChangeState("Dance");
    harness.Frame();
    EXPECT_EQ(animator.currentState(), "Idle");
}

}  // namespace
}  // namespace playertest
