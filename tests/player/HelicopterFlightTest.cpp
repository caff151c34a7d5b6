// The helicopter's flight: path loop on game time, boss-facing turn on real time, start delay, threat
// swings and their camera, grab crawl, boss-freeze slow-down, path hand-over and rotors.
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "HeliFixtures.h"
#include "boss/BossDataSO.h"
#include "boss/BossSkill.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "player/HelicopterPathPointAsigner.h"
#include "player/WingRotateCustomDirection.h"

namespace heli_test {
namespace {

// The helicopter is driven through bus events and direct calls, and its position, rotation, speed
// and camera are read back frame by frame. SetUp puts a boss and a helicopter in the world, each
// test supplies the path it needs, and StartFlying passes the start delay. The harness clock
// counts real seconds at 64 frames each, while the time scale slows game time only. Many tests
// lower that scale, so that a movement on the wrong clock would miss its expected distance or
// angle. Two further checks cover the maps themselves: the path they hand over and the physics
// layers of their bodies.
class HelicopterFlight : public HelicopterWorld {
protected:
    void SetUp() override {
        MakeBoss({0, 10, 0});
        heli = SpawnHelicopter({0, 20, -40});
        camera = heli->triggerCamera.get();
        // A fatal failure in SetUp skips the test body, so the tests can use the camera without
        // checking it again.
        ASSERT_NE(camera, nullptr);
    }
    engine::Vec3 Position() const { return heli->transform().position(); }
    /// Ready, then the 1 s start delay on game time.
    void StartFlying() {
        game::EventManager::TriggerEvent(Event::onGameReady);
        harness.Seconds(1.1);
        ASSERT_TRUE(heli->hasGameStarted);
    }

    game::HelicopterController* heli = nullptr;
    engine::VirtualCamera* camera = nullptr;
};

TEST_F(HelicopterFlight, StartsOneGameSecondAfterGameReady) {
    heli->pathPoints = MakePath({{0, 20, 40}, {40, 20, 0}});
    harness.Seconds(2);
    EXPECT_EQ(Position(), engine::Vec3(0, 20, -40));  // no ready, no flight

    engine::Time::SetTimeScale(0.5f);
    game::EventManager::TriggerEvent(Event::onGameReady);
    harness.Seconds(1.9);  // 0.95 s of game time
    EXPECT_FALSE(heli->hasGameStarted);
    EXPECT_EQ(Position(), engine::Vec3(0, 20, -40));
    // The total is now 2.1 real seconds, or 1.05 game seconds at half speed, just past the delay.
    harness.Seconds(0.2);
    EXPECT_TRUE(heli->hasGameStarted);
    harness.Frame();
    EXPECT_GT(Position().z, -40.0f);
}

TEST_F(HelicopterFlight, LoopsOverAllButTheLastPointOnGameTime) {
    // The fifth point lies far outside the square, so flying to it would push x beyond the limit
    // checked in the loop.
    heli->pathPoints = MakePath({{0, 20, -30}, {10, 20, -30}, {10, 20, -20}, {0, 20, -20}, {50, 20, 50}});
    heli->transform().SetPosition({0, 20, -30});
    heli->moveSpeed = 40;
    StartFlying();
    engine::Time::SetTimeScale(0.25f);
    // The flight starts on point 0, so that point is already reached and the first recorded target
    // is point 1.
    std::vector<int> targets{heli->currentPoint};
    engine::Vec3 before = Position();
    harness.Frame();
    // One frame moves moveSpeed x game delta, a quarter of the real step.
    EXPECT_NEAR(engine::Distance(before, Position()), 40.0f * 0.25f / 64.0f, 1e-3f);
    // The frame cap ends the test if the loop stalls. At 10 units per real second a side of the
    // square takes about 64 frames, so eight changes fit well within the 2560 allowed.
    for (int i = 0; i < 64 * 40 && targets.size() < 9; ++i) {
        harness.Frame();
        if (heli->currentPoint != targets.back()) targets.push_back(heli->currentPoint);
        ASSERT_LT(Position().x, 20.0f) << "point 4 is never flown to";
    }
    EXPECT_THAT(targets, testing::ElementsAre(1, 2, 3, 0, 1, 2, 3, 0, 1));
}

// A boss is present, so the unchanged rotation shows that the boss-facing turn also depends on
// having a path.
TEST_F(HelicopterFlight, EmptyPathNeitherMovesNorTurns) {
    const engine::Quat start = heli->transform().rotation();
    StartFlying();
    harness.Seconds(1);
    EXPECT_EQ(Position(), engine::Vec3(0, 20, -40));
    EXPECT_EQ(heli->transform().rotation(), start);
}

TEST_F(HelicopterFlight, TurnsTowardTheBossOnRealTimeEvenInSlowMotion) {
    heli->pathPoints = MakePath({{200, 20, -40}, {200, 20, 40}});
    heli->transform().SetRotation(engine::Euler(0, 90, 0));  // facing away along +x
    StartFlying();
    // The helicopter has already begun turning during the start delay, so the rotation is set
    // again to measure one frame from a known angle.
    heli->transform().SetRotation(engine::Euler(0, 90, 0));
    engine::Time::SetTimeScale(0.1f);
    const engine::Quat before = heli->transform().rotation();
    // The shooter rides the helicopter: the turn aims from the seat.
    const engine::Vec3 seat = game::PlayerController::instance()->transform().position();
    harness.Frame();
    const engine::Quat q = engine::LookRotation(boss->GetCenterPosition() - seat);
    // Only the x component is dropped, which leaves the quaternion shorter than unit length; the
    // later comparison therefore normalizes it.
    const engine::Quat target(q.w, 0.0f, q.y, q.z);
    // The blend is the turn rate of 10 times the real step, about 0.156. On game time at this
    // scale it would be ten times smaller.
    const engine::Quat expected = engine::Nlerp(before, target, 10.0f / 64.0f);
    EXPECT_LT(engine::Angle(heli->transform().rotation(), expected), 0.05f);
    harness.Seconds(1);
    // The seat turns with the helicopter, so the settled aim is taken from where it is now.
    const engine::Quat settled = engine::LookRotation(
        boss->GetCenterPosition() - game::PlayerController::instance()->transform().position());
    EXPECT_LT(engine::Angle(heli->transform().rotation(),
                            engine::Normalized(engine::Quat(settled.w, 0.0f, settled.y, settled.z))),
              1.0f);
}

TEST_F(HelicopterFlight, SwingWidensTheViewOnRealTimeHaltsTheFlightAndTheResetNarrowsIt) {
    heli->pathPoints = MakePath({{0, 20, 40}, {40, 20, 0}});
    StartFlying();
    engine::SceneObject* threat = engine().CreateObject("Threat");
    threat->transform().SetPosition(Position() + engine::Vec3(50, 0, 0));
    engine::SceneObject* second = engine().CreateObject("Second");
    second->transform().SetPosition(Position() + engine::Vec3(-50, 0, 0));

    engine::Time::SetTimeScale(0.2f);
    // The threats lie on opposite sides, so facing +x at the end proves that the first one kept
    // the swing.
    heli->TriggerEventTargetChange(&threat->transform());
    heli->TriggerEventTargetChange(&second->transform());  // ignored until the reset
    const engine::Vec3 halted = Position();
    Real(0.25 - 1.0 / 64);  // the first step ran inside the call
    // Sixteen steps of 1/64 s at 40 degrees per second add 10, giving 88.8. On game time the view
    // would have widened by only 2.
    EXPECT_NEAR(camera->fieldOfView, 78.8f + 40.0f * 0.25f, 0.05f);
    Real(1);
    // The remaining 1.2 degrees are soon covered and the view then stops at its upper limit.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 90.0f);
    EXPECT_EQ(Position(), halted);
    EXPECT_LT(engine::Angle(heli->transform().Forward(), engine::Vec3(1, 0, 0)), 2.0f);

    heli->TriggerEventCameraReset();
    EXPECT_FLOAT_EQ(heli->rotationSpeed, 5.0f);  // the boss-facing turn now runs at half rate
    Real(0.25);
    // The tolerance is a little more than one frame's change, 40 / 64 = 0.625 degrees.
    EXPECT_NEAR(camera->fieldOfView, 90.0f - 40.0f * 0.25f, 0.7f);
    Real(0.1);
    EXPECT_GT(engine::Distance(Position(), halted), 0.0f);  // flying again at once
    Real(0.3);
    // Narrowing by 11.2 degrees takes 0.28 s, so after 0.65 s the view has to rest exactly on its
    // starting value.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 78.8f);

    heli->TriggerEventTargetChange(&second->transform());  // a new swing restores the rate
    EXPECT_FLOAT_EQ(heli->rotationSpeed, 10.0f);
}

TEST_F(HelicopterFlight, AMissingOrVanishedSwingTargetSkipsTheTurnAndTheResetStillEndsIt) {
    // No path is set, so the boss-facing turn stays out and any rotation here must come from the
    // swing.
    StartFlying();
    const engine::Quat start = heli->transform().rotation();
    heli->TriggerEventTargetChange(nullptr);
    harness.Frames(8);
    EXPECT_EQ(heli->transform().rotation(), start);
    EXPECT_GT(camera->fieldOfView, 78.8f);
    heli->TriggerEventCameraReset();
    EXPECT_FALSE(heli->hasTargetChange);

    engine::SceneObject* threat = engine().CreateObject("Threat");
    threat->transform().SetPosition(Position() + engine::Vec3(50, 0, 0));
    heli->TriggerEventTargetChange(&threat->transform());
    harness.Frames(4);
    engine::Destroy(threat);
    // One frame passes after the destruction before the reference rotation is read, so the
    // comparison covers only frames without a target.
    harness.Frame();
    const engine::Quat turned = heli->transform().rotation();
    harness.Frames(8);
    EXPECT_EQ(heli->transform().rotation(), turned);
    heli->TriggerEventCameraReset();
    Real(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 78.8f);
}

TEST_F(HelicopterFlight, EscapeModeFliesAtOnceAtTheBossSpeedAndThroughSwings) {
    auto data = std::make_shared<game::BossDataSO>();
    data->moveSpeed = 6;
    // The escape speed comes from this asset, so it must be in place before the event is raised.
    engine().CreateObject("BossSkill")->AddComponent<game::BossSkill>()->bossDataSO =
        engine::AssetRef<game::BossDataSO>(data);
    heli->pathPoints = MakePath({{0, 20, 40}, {40, 20, 0}});
    // No game-ready event is raised, so the movement in the next frame shows that escape mode
    // skips the start delay.
    game::EventManager::TriggerEvent(Event::onEscapeModeActivated);
    EXPECT_FLOAT_EQ(heli->moveSpeed, 6.0f);
    engine::Vec3 before = Position();
    harness.Frame();
    EXPECT_NEAR(engine::Distance(before, Position()), 6.0f / 64.0f, 1e-4f);
    heli->TriggerEventTargetChange(&boss->transform());
    before = Position();
    harness.Frames(4);
    // Four frames at speed 6 cover 0.375 units, whereas an ordinary swing would hold the
    // helicopter still.
    EXPECT_GT(engine::Distance(before, Position()), 0.3f);

    game::EventManager::TriggerEvent(Event::onBossGrabPlayer);  // the grab goes for the hostage
    game::EventManager::TriggerEvent(Event::onStopBossGrabPlayer);
    EXPECT_FALSE(heli->isBossCatchingPlayer);
    EXPECT_FLOAT_EQ(heli->moveSpeed, 6.0f);
}

TEST_F(HelicopterFlight, CrawlsWhileGrabbedThenTakesAWholeSpeedFromTenToFifteen) {
    // The first point is far away so that the helicopter does not arrive while single-frame
    // distances are measured.
    heli->pathPoints = MakePath({{0, 20, 400}, {40, 20, 0}});
    StartFlying();
    game::EventManager::TriggerEvent(Event::onBossGrabPlayer);
    harness.Frame();
    const engine::Vec3 before = Position();
    harness.Frame();
    EXPECT_NEAR(engine::Distance(before, Position()), 0.7f / 64.0f, 1e-4f);
    std::set<int> speeds;
    // Both ends of the range must turn up. If the six speeds were equally likely, 60 draws would
    // miss a given one with a chance of about 0.00002.
    for (int i = 0; i < 60; ++i) {
        game::EventManager::TriggerEvent(Event::onBossGrabPlayer);
        game::EventManager::TriggerEvent(Event::onStopBossGrabPlayer);
        ASSERT_EQ(heli->moveSpeed, std::floor(heli->moveSpeed));
        speeds.insert(int(heli->moveSpeed));
    }
    EXPECT_EQ(*speeds.begin(), 10);
    EXPECT_EQ(*speeds.rbegin(), 15);
    const float kept = heli->moveSpeed;
    harness.Seconds(2);
    // The speed is drawn once when the grab stops and then stays the same.
    EXPECT_EQ(heli->moveSpeed, kept);
}

TEST_F(HelicopterFlight, ABossFreezeSlowsItForSixRealSecondsThenSetsTen) {
    heli->pathPoints = MakePath({{0, 20, 400}, {40, 20, 0}});
    StartFlying();
    engine::Time::SetTimeScale(0.25f);
    game::EventManager::TriggerEvent(Event::BossImmobilized);
    EXPECT_FLOAT_EQ(heli->moveSpeed, 0.5f);
    EXPECT_EQ(Plays("SlowTimeEffect"), 1);
    // The checks at 5.9 and 6.1 s enclose the six seconds. At a quarter speed only about 1.5 game
    // seconds pass, so a game-time wait would still be running.
    Real(5.9);
    EXPECT_FLOAT_EQ(heli->moveSpeed, 0.5f);
    Real(0.2);
    EXPECT_FLOAT_EQ(heli->moveSpeed, 10.0f);
}

TEST_F(HelicopterFlight, APathHandedOverReplacesTheOldAndRestartsWhenTheIndexIsBeyondIt) {
    heli->pathPoints = MakePath({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
    heli->currentPoint = 4;
    engine::SceneObject* level = engine().CreateObject("Level");
    // The object is inactive while its points are filled in, so that switching it on hands over a
    // complete path.
    level->SetActive(false);
    auto* asigner = level->AddComponent<game::HelicopterPathPointAsigner>();
    asigner->pathPoints = MakePath({{0, 20, 40}, {40, 20, 0}, {0, 20, 40}});
    level->SetActive(true);
    ASSERT_EQ(heli->pathPoints.size(), 3u);
    EXPECT_EQ(heli->pathPoints[1].get(), asigner->pathPoints[1].get());
    // Index 4 does not exist in a path of three points, so the flight restarts at 0.
    EXPECT_EQ(heli->currentPoint, 0);

    heli->currentPoint = 1;  // inside the new path: kept
    asigner->AsignPathPoint();
    EXPECT_EQ(heli->currentPoint, 1);
}

TEST_F(HelicopterFlight, EveryMapHandsOverASevenPointLoopAroundTheBoss) {
    for (const char* map : {"maps/city_block", "maps/downtown", "maps/harbour"}) {
        SCOPED_TRACE(map);
        engine::SceneObject* spawned = harness.Spawn(map);
        // Eight points give a loop of seven, because the last one is never flown to; here it
        // repeats the first.
        ASSERT_EQ(heli->pathPoints.size(), 8u);
        const engine::Vec3 first = heli->pathPoints[0]->transform().position();
        for (int i = 0; i < 7; ++i) {
            const engine::Vec3 p = heli->pathPoints[i]->transform().position();
            const float radius = std::hypot(p.x, p.z);
            EXPECT_GT(radius, 40.0f);
            EXPECT_LT(radius, 70.0f);
            EXPECT_GT(p.y, 15.0f);
        }
        EXPECT_EQ(heli->pathPoints[7]->transform().position(), first);
        // The old map is removed and a frame passes before the next one spawns, so each map is
        // measured alone.
        engine::Destroy(spawned);
        harness.Frame();
    }
}

TEST_F(HelicopterFlight, RotorsTurnOnGameTime) {
    engine::SceneObject* rotor = engine().CreateObject("Rotor");
    auto* wing = rotor->AddComponent<game::WingRotateCustomDirection>();
    wing->direction = {1, 0, 0};
    wing->speed = 90;
    engine::Time::SetTimeScale(0.5f);
    harness.Frame();  // start pass
    const engine::Quat start = rotor->transform().localRotation();
    harness.Frames(64);
    // 64 frames are one real second, or half a game second, and 90 degrees per second then gives
    // 45. Multiplying on the right turns about the rotor's local axis.
    const engine::Quat expected = start * engine::AngleAxis(45.0f, {1, 0, 0});  // about its own axis
    EXPECT_LT(engine::Angle(expected, rotor->transform().localRotation()), 0.2f);
}

}  // namespace
}  // namespace heli_test

namespace heli_test {
namespace {

// What the gravity ball and the earthquake gather (layer 14 near the boss) must be loose bodies;
// the ground and buildings stay out of reach on layer 13.
TEST_F(HelicopterWorld, EveryMapKeepsOnlyLooseBodiesOnTheGravityLayerNearTheBoss) {
    for (const char* map : {"maps/city_block", "maps/downtown", "maps/harbour"}) {
        SCOPED_TRACE(map);
        engine::SceneObject* spawned = harness.Spawn(map);
        harness.Frame();
        const auto loose = engine::Physics::OverlapSphere({0, 0, 0}, 100, 1 << 14, 64);
        // The minimum count keeps the loop below from passing simply because nothing was found.
        EXPECT_GE(loose.size(), 9u);
        for (engine::Collider* collider : loose) {
            EXPECT_NE(collider->attachedBody(), nullptr) << collider->object().name();
        }
        // The opposite must hold on layer 13: colliders there have no body that could be pulled
        // along.
        const auto surfaces = engine::Physics::OverlapSphere({0, 0, 0}, 100, 1 << 13, 64);
        EXPECT_GE(surfaces.size(), 5u);
        for (engine::Collider* collider : surfaces) EXPECT_EQ(collider->attachedBody(), nullptr);
        engine::Destroy(spawned);
        harness.Frame();
    }
}

}  // namespace
}  // namespace heli_test
