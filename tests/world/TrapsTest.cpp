// Traps and shootable level objects: what each one deals to the boss and small enemies, once-only
// guards, the hand cubes' events and blast, the train's timing, and the clean-up volume.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/camera/VirtualCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/spline/Spline.h"
#include "world/ActiveDestructivePars.h"
#include "world/BombTrapBehavior.h"
#include "world/CraneTrapBehavior.h"
#include "world/ExplosiveTrapBehavior.h"
#include "world/GlassProtectorController.h"
#include "world/HandCubeController.h"
#include "world/LazerTrapActiveBehavior.h"
#include "world/NormalPathDestructSimulation.h"
#include "world/SetInActivePlane.h"
#include "world/SpikeTrapBehavior.h"
#include "world/TrainActivationController.h"
#include "world/TrapFixture.h"

namespace worldtest {
namespace {

using bosstest::Event;
using testing::ElementsAre;

class Traps : public TrapFixture {
protected:
    // Make has already switched the object on when the renderer and the effects are attached, so
    // the trap cannot rely on finding them at that moment. The sequence names are what the tests
    // pass to Plays.
    game::BombTrapBehavior* BombTrap(engine::Vec3 position) {
        auto* trap = Make<game::BombTrapBehavior>("BombTrap", position);
        trap->object().AddComponent<engine::MeshFilter>();
        trap->object().AddComponent<engine::MeshRenderer>();
        trap->explosiveBomb_FB = Sequence("FX_Bomb");
        trap->visualEffect_FB = Sequence("FX_BombWarning");
        return trap;
    }
};

TEST_F(Traps, ABombTrapShotNearTheBossDeals7000OnceAndReturnsItOnEveryShot) {
    BuildReady();
    auto* trap = BombTrap({0, 3, 4});
    // The enemy is about 2.8 units from the trap, well within the blast.
    SmallEnemyStandIn* enemy = SmallEnemy({2, 1, 4});
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 7000);
    // The second shot only repeats the stored result. The checks below show that boss and enemy
    // paid once and that the effect played once.
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 7000);
    EXPECT_FLOAT_EQ(BossLost(), 7000);  // many boss parts in range, one share
    EXPECT_THAT(enemy->hits, ElementsAre(7000));
    EXPECT_EQ(Plays("FX_Bomb"), 1);
    EXPECT_FALSE(trap->GetComponent<engine::MeshRenderer>()->enabled());
    // The mesh vanishes at once but the object stays on for about two seconds: still active at
    // 1.9, off at 2.1.
    GameSeconds(1.9);
    EXPECT_TRUE(trap->object().activeSelf());
    GameSeconds(0.2);
    EXPECT_FALSE(trap->object().activeSelf());
}

TEST_F(Traps, ABombTrapShotFarFromTheBossReturnsZeroAndNeverExplodesAgain) {
    BuildReady();
    // At 40 units the boss is out of the blast, so there is no damage to report. The trap is spent
    // all the same, and the second shot neither replays the effect nor changes the zero.
    auto* trap = BombTrap({0, 3, 40});
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 0);
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 0);
    EXPECT_FLOAT_EQ(BossLost(), 0);
    EXPECT_EQ(Plays("FX_Bomb"), 1);
}

TEST_F(Traps, ABombBlastBreaksPropsPushesBodiesAndThrowsPathPiecesOnItsLayer) {
    BuildReady();
    auto* trap = BombTrap({0, 3, 40});
    engine::SceneObject* broken = harness.engine().CreateObject("Broken");
    broken->SetActive(false);
    auto* prop = Make<game::ActiveDestructivePars>("Prop", {3, 3, 40}, "Untagged", 13);
    prop->root_DestruciveObject = broken;
    auto* crate = Make<engine::Rigidbody>("Crate", {-3, 3, 40}, "Untagged", 14);
    crate->SetUseGravity(false);
    // The near piece is 7 units from the bomb and the far one 12, so the reach for path pieces
    // lies between them. The third piece is only 6 away but on layer 13, so its layer and not its
    // distance must spare it.
    auto* near = Make<game::NormalPathDestructSimulation>("NearPiece", {0, 3, 47}, "Building", 14, true);
    auto* far = Make<game::NormalPathDestructSimulation>("FarPiece", {0, 3, 52}, "Building", 14, true);
    auto* otherLayer =
        Make<game::NormalPathDestructSimulation>("OtherLayer", {0, 3, 46}, "Building", 13, true);
    harness.Frame();
    trap->ActiveExplosion();
    // The prop's swap happens inside the call, so it is checked before another frame runs. The
    // crate's speed is read only after the next physics step.
    EXPECT_TRUE(broken->activeSelf());
    harness.Frame();
    EXPECT_GT(glm::length(crate->velocity()), 0);
    EXPECT_TRUE(near->active);
    EXPECT_FALSE(far->active);
    EXPECT_FALSE(otherLayer->active);
}

TEST_F(Traps, TheBossWalkingNearABombTrapPlaysItsWarningOnce) {
    BuildReady();
    auto* trap = BombTrap({0, 3, 40});
    auto* check = Make<game::BombTrapEffectCheck>("WarningVolume", {0, 3, 35}, "Untagged", 0, true);
    check->mainPart = &trap->object();
    // Make switched the volume on before mainPart was set, so it has to go off and on again to
    // pick up the trap.
    check->object().SetActive(false);
    check->object().SetActive(true);  // fetches the trap when enabled
    check->OnTriggerEnter(BossBody());
    check->OnTriggerEnter(BossBody());
    EXPECT_EQ(Plays("FX_BombWarning"), 1);
    // The warning is only an effect: the boss coming near must not set the bomb off.
    EXPECT_FALSE(trap->hasExplode);
}

TEST_F(Traps, AnExplosiveTrapDeals7000AndLeavesReachUntilSwitchedOnAgain) {
    BuildReady();
    // The trap stands 60 units away and still deals its full damage. Unlike the bomb trap, it does
    // not depend on the boss being near.
    auto* trap = Make<game::ExplosiveTrapBehavior>("ExplosiveTrap", {0, 3, 60});
    auto* box = trap->GetComponent<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 7000);
    EXPECT_FLOAT_EQ(BossLost(), 7000);
    EXPECT_FALSE(box->enabled());
    // Enabling is what brings the collider back, so a spent trap can be used again by switching
    // its object off and on.
    trap->object().SetActive(false);
    trap->object().SetActive(true);
    EXPECT_TRUE(box->enabled());
}

// A plain TEST with its own process and harness, because the fixture's setup would bring in a
// boss. Together with the test before it, this shows that the collider goes off only when there is
// a boss to hurt, while the returned value is the same either way.
TEST(TrapsWithoutBoss, AnExplosiveTrapWithNoBossKeepsItsColliderAndStillReturns7000) {
    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::SceneObject* o = harness.engine().CreateObject("ExplosiveTrap");
    auto* box = o->AddComponent<engine::BoxCollider>();
    auto* trap = o->AddComponent<game::ExplosiveTrapBehavior>();
    EXPECT_FLOAT_EQ(trap->ActiveExplosion(), 7000);
    EXPECT_TRUE(box->enabled());
}

TEST_F(Traps, ShotGlassIsHiddenAndNoLongerInTheWay) {
    BuildReady();
    auto* glass = Make<game::GlassProtectorController>("Glass", {0, 3, 60});
    auto* renderer = glass->object().AddComponent<engine::MeshRenderer>();
    // Both parts matter: a hidden mesh with a live collider would still stop the shots meant for
    // what stands behind it.
    glass->Active();
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(glass->GetComponent<engine::BoxCollider>()->enabled());
}

// green and blue are how often each hand event must have been raised, and bossLost is the health
// the boss must have lost right after the activation.
struct CubeCase {
    game::HandCubeType type;
    int green, blue;
    float bossLost;
};

class HandCubes : public TrapFixture, public testing::WithParamInterface<CubeCase> {};

TEST_P(HandCubes, EachColourDoesItsOwnThingThenTheCubeSwellsAndVanishes) {
    const CubeCase c = GetParam();
    BuildReady();
    // Built by hand rather than with Make, so that the colour, the mesh and the collider are all
    // in place before the object is first switched on.
    engine::SceneObject* o = harness.engine().CreateObject("HandCube");
    o->SetActive(false);
    o->SetTag("Trap");
    o->SetLayer(12);
    o->transform().SetPosition({0, 3, 200});  // far from the boss: the red blast reaches him anyway
    auto* box = o->AddComponent<engine::BoxCollider>();
    o->AddComponent<engine::MeshFilter>();
    auto* renderer = o->AddComponent<engine::MeshRenderer>();
    auto* cube = o->AddComponent<game::HandCubeController>();
    cube->handCubeType = c.type;
    o->SetActive(true);
    // The call goes through the interface, so it takes the same route as any caller that knows the
    // cube only as an IActiveable.
    static_cast<game::IActiveable*>(cube)->Active();
    EXPECT_EQ(bus(Event::onGreenHandActivated), c.green);
    EXPECT_EQ(bus(Event::onBlueHandActivated), c.blue);
    // Expected for all three colours: the red cube acts through its blast and raises no event of
    // its own.
    EXPECT_EQ(bus(Event::onRedHandActivated), 0);
    EXPECT_FLOAT_EQ(BossLost(), c.bossLost);
    // The collider goes at once so that the cube cannot be shot twice, while the mesh stays
    // visible for the swelling and is hidden when that ends.
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(renderer->enabled());
    GameSeconds(0.6);
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.5f);
    EXPECT_FALSE(renderer->enabled());
}

INSTANTIATE_TEST_SUITE_P(Colours, HandCubes,
                         testing::Values(CubeCase{game::HandCubeType::RedHand, 0, 0, 5000},
                                         CubeCase{game::HandCubeType::BlueHand, 0, 1, 0},
                                         CubeCase{game::HandCubeType::GreenHand, 1, 0, 0}));

TEST_F(Traps, TheRedBlastPushesOnlyBodiesOnLayersOneToThreeWithinReachUpToItsCapacity) {
    BuildReady();
    engine::SceneObject* o = harness.engine().CreateObject("RedCube");
    o->transform().SetPosition({0, 3, 200});
    auto* cube = o->AddComponent<game::HandCubeController>();
    // The capacity is set below the number of bodies in reach, so that the limit decides the
    // result.
    cube->maxColliders = 3;
    std::vector<engine::Rigidbody*> inReach, otherLayer, tooFar;
    for (int i = 0; i < 5; ++i) {
        // The bodies stand 20 units ahead at x = 0, 3, 6, 9 and 12, so the farthest is about 23
        // away. 1 + i % 3 spreads them over layers 1, 2, 3, 1 and 2.
        inReach.push_back(Make<engine::Rigidbody>("Pushed", {i * 3.0f, 3, 220}, "Untagged", 1 + i % 3));
        inReach.back()->SetUseGravity(false);
    }
    otherLayer.push_back(Make<engine::Rigidbody>("OtherLayer", {0, 3, 230}, "Untagged", 5));
    tooFar.push_back(Make<engine::Rigidbody>("TooFar", {0, 3, 260}, "Untagged", 1));
    // Without gravity only the blast can give these bodies any speed.
    for (auto* body : otherLayer) body->SetUseGravity(false);
    for (auto* body : tooFar) body->SetUseGravity(false);
    cube->ActiveCubeHand();
    harness.Frame();
    int pushed = 0;
    // Each body faster than 1 adds one. The total must be 3 of 5, and which three are pushed is
    // left open.
    for (auto* body : inReach) pushed += glm::length(body->velocity()) > 1;
    EXPECT_EQ(pushed, 3);
    EXPECT_FLOAT_EQ(otherLayer[0]->velocity().z, 0);
    EXPECT_FLOAT_EQ(tooFar[0]->velocity().z, 0);
}

class Train : public TrapFixture {
protected:
    void BuildTrain(int cars) {
        BuildReady();
        set = harness.engine().CreateObject("TrainSet");
        engine::SceneObject* path = harness.engine().CreateObject("Track");
        path->transform().SetParent(&set->transform());
        auto* spline = path->AddComponent<engine::Spline>();
        spline->points = {{0, 0, 100}, {0, 0, 200}};
        // The points were replaced directly, so the spline has to be told before the followers use
        // it.
        spline->MarkChanged();
        engine::SceneObject* shot = harness.engine().CreateObject("TrainShot");
        shot->AddComponent<engine::VirtualCamera>();
        // The shot starts switched off, so finding it active later proves that the controller
        // switched it on.
        shot->SetActive(false);
        controller = set->AddComponent<game::TrainActivationController>();
        controller->cameraTrigger = shot->GetComponent<engine::VirtualCamera>();
        // The controller's own object is also the one it switches off at the end of the run, and
        // the test reads the end from that.
        controller->parentObject = set;
        for (int i = 0; i < cars; ++i) {
            engine::SceneObject* car = harness.engine().CreateObject("Car");
            car->transform().SetParent(&set->transform());
            car->AddComponent<engine::MeshFilter>();
            car->AddComponent<engine::MeshRenderer>();
            auto* follower = car->AddComponent<engine::SplineFollower>();
            follower->spline = spline;
            follower->speed = 10;
            // The cars wait on the track until the green event sets follow.
            follower->follow = false;
            controller->train.push_back(follower);
        }
        // One frame runs after all the references are set, so the controller is up before a test
        // raises the event.
        harness.Frame();
    }
    engine::SceneObject* set = nullptr;
    game::TrainActivationController* controller = nullptr;
};

TEST_F(Train, TheGreenCubeRunsTheTrainAndEachCarHurtsTheBossOnRealTime) {
    BuildTrain(3);
    game::EventManager::TriggerEvent(Event::onGreenHandActivated);
    for (const auto& car : controller->train) EXPECT_TRUE(car->follow);
    GameSeconds(1.0);
    engine::SceneObject* shot = harness.Find("TrainShot");
    ASSERT_TRUE(shot->activeSelf());
    // All times below are measured from this point, one game second after the event, in real
    // seconds.
    const double shotStart = engine::Time::realtimeAsDouble();
    time->SlowTime(20, 30);  // slow motion does not stretch the run
    std::vector<double> hitTimes;
    float lost = BossLost();
    // Zero means not seen yet, so only the first frame with the set switched off is recorded.
    double setOffAt = 0;
    while (engine::Time::realtimeAsDouble() - shotStart < 6) {
        harness.Frame();
        // A hit is noticed as a change in the boss's total loss. Two cars hitting in the same
        // frame would be recorded as one, and the count of three would fail.
        if (BossLost() != lost) {
            hitTimes.push_back(engine::Time::realtimeAsDouble() - shotStart);
            lost = BossLost();
        }
        if (!setOffAt && !set->activeSelf()) setOffAt = engine::Time::realtimeAsDouble() - shotStart;
    }
    ASSERT_EQ(hitTimes.size(), 3u);
    // The hits are 0.1 seconds apart, and a tolerance of 0.04 keeps the three windows from
    // overlapping.
    EXPECT_NEAR(hitTimes[0], 3.5, 0.04);
    EXPECT_NEAR(hitTimes[1], 3.6, 0.04);
    EXPECT_NEAR(hitTimes[2], 3.7, 0.04);
    // Three cars at 1000 each, so the total grows with the length of the train.
    EXPECT_FLOAT_EQ(BossLost(), 3000);
    EXPECT_NEAR(setOffAt, 5.3, 0.04);
    EXPECT_FALSE(shot->activeSelf());  // the 3 s shot is over
    for (const auto& car : controller->train) {
        EXPECT_FLOAT_EQ(car->speed, 0);
        EXPECT_FALSE(car->object().GetComponent<engine::MeshRenderer>()->enabled());
    }
}

TEST_F(Traps, TheCraneBlastsOnceButEveryBossContactShowsItFallen) {
    BuildReady();
    auto* crane = Make<game::CraneTrapBehavior>("Crane", {0, 3, 15}, "Untagged", 0, true);
    auto* renderer = crane->object().AddComponent<engine::MeshRenderer>();
    crane->meshRenderer = renderer;
    engine::SceneObject* fallen = harness.engine().CreateObject("Fallen");
    fallen->SetActive(false);
    crane->root = fallen;
    // This enemy is about 5.4 units from the crane and the other about 25.6, so one is inside the
    // blast and the other outside.
    SmallEnemyStandIn* enemy = SmallEnemy({5, 1, 15});
    SmallEnemyStandIn* farEnemy = SmallEnemy({5, 1, 40});
    crane->OnTriggerEnter(BossBody());
    EXPECT_FLOAT_EQ(BossLost(), 7000);
    // One blast carries two amounts: 7000 for the boss and 1000 for a small enemy.
    EXPECT_THAT(enemy->hits, ElementsAre(1000));
    EXPECT_TRUE(farEnemy->hits.empty());
    // The fallen look is undone by hand, so the checks after the second contact can only pass if
    // that contact sets it again.
    renderer->SetEnabled(true);
    fallen->SetActive(false);
    crane->OnTriggerEnter(BossBody());
    EXPECT_FLOAT_EQ(BossLost(), 7000);
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(fallen->activeSelf());
}

TEST_F(Traps, SpikesHurtTheBossOnceAndBleedEachSmallEnemyFiveTimes) {
    BuildReady();
    auto* spikes = Make<game::SpikeTrapBehavior>("Spikes", {0, 0, 80}, "Untagged", 0, true);
    // The running effect would last 30 seconds by itself, so finding it stopped shows that the
    // boss's contact ended it.
    spikes->spikeTrap_FB = Sequence("FX_Spikes", 30);
    spikes->spikeTrap_InActive_FB = Sequence("FX_SpikesSpent");
    spikes->spikeTrap_FB->Play();
    spikes->OnTriggerEnter(BossBody());
    spikes->OnTriggerEnter(BossBody());
    EXPECT_FLOAT_EQ(BossLost(), 3500);
    EXPECT_FALSE(spikes->spikeTrap_FB->IsPlaying());
    EXPECT_EQ(Plays("FX_SpikesSpent"), 1);

    // The enemies stand far from the spikes and contact is made by calling the handler, so no real
    // overlap adds extra entries.
    SmallEnemyStandIn* first = SmallEnemy({200, 0, 0});
    SmallEnemyStandIn* second = SmallEnemy({210, 0, 0});
    auto& firstBox = *first->GetComponent<engine::BoxCollider>();
    const double start = engine::Time::timeAsDouble();
    spikes->OnTriggerEnter(firstBox);
    // The second enemy enters between two hits of the first, which shows that each has a series of
    // its own and neither restarts the other's.
    GameSeconds(0.25);
    spikes->OnTriggerEnter(*second->GetComponent<engine::BoxCollider>());
    GameSeconds(3);
    // Five hits of 100 each make 500.
    EXPECT_FLOAT_EQ(first->total(), 500);
    EXPECT_FLOAT_EQ(second->total(), 500);
    ASSERT_EQ(first->times.size(), 5u);
    // The first hit lands on contact and the rest follow every half second: 0, 0.5, 1, 1.5 and 2
    // seconds. The three-second wait above therefore covers the whole series.
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(first->times[i] - start, 0.5 * i, 0.04) << i;
    spikes->OnTriggerEnter(firstBox);  // every entry starts five more
    GameSeconds(3);
    EXPECT_FLOAT_EQ(first->total(), 1000);
}

struct PlaneCase {
    const char* tag;
    bool switchedOff;
};

class CleanUpVolume : public TrapFixture, public testing::WithParamInterface<PlaneCase> {};

// No boss is built here, because the volume decides by the tag of whatever enters. The handler is
// called directly, so neither object needs a position.
TEST_P(CleanUpVolume, SwitchesOffWhatEntersExceptTheBossAndTraps) {
    engine::SceneObject* plane = harness.engine().CreateObject("Plane");
    auto* volume = plane->AddComponent<game::SetInActivePlane>();
    engine::SceneObject* other = harness.engine().CreateObject("Other");
    other->SetTag(GetParam().tag);
    volume->OnTriggerEnter(*other->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(!other->activeSelf(), GetParam().switchedOff);
}

// An untagged object is switched off too, so the rule is a list of exceptions and not a list of
// targets.
INSTANTIATE_TEST_SUITE_P(Tags, CleanUpVolume,
                         testing::Values(PlaneCase{"Boss", false}, PlaneCase{"Trap", false},
                                         PlaneCase{"EnemyThrowObject", true}, PlaneCase{"Untagged", true}));

TEST_F(Traps, TheBossKnocksALaserTrapPartLooseToTumble) {
    BuildReady();
    engine::SceneObject* o = harness.engine().CreateObject("LaserPart");
    o->transform().SetPosition({0, 10, 100});
    o->AddComponent<engine::BoxCollider>();
    auto* body = o->AddComponent<engine::Rigidbody>();
    // The part starts held in place with gravity off, so the fall at the end can only come from
    // what the boss's contact changed.
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* part = o->AddComponent<game::LazerTrapActiveBehavior>();
    // Contact from something other than the boss comes first and must leave the part fixed. After
    // the boss's contact this could no longer be told.
    part->OnTriggerEnter(*SmallEnemy({0, 0, 300})->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(body->isKinematic());
    part->OnTriggerEnter(BossBody());
    EXPECT_FALSE(body->isKinematic());
    GameSeconds(0.5);
    // Half a second later the part is below its starting height of 10, so it is really moving and
    // not merely released.
    EXPECT_LT(o->transform().position().y, 10);
}

}  // namespace
}  // namespace worldtest
