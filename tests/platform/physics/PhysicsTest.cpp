// Bodies, colliders, queries and events as game code sees them, stepped on the harness clock.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Engine.h"
#include "support/Harness.h"

using engine::BoxCollider;
using engine::Collider;
using engine::Collision;
using engine::ForceMode;
using engine::Physics;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SceneObject;
using engine::SphereCollider;
using engine::Vec3;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// Writes down every physics callback its object receives.
class EventLog : public engine::Component {
public:
    // Each entry names the other side of the pair, and all callbacks share one list, so tests can
    // check the order of events as well.
    void OnTriggerEnter(Collider& other) override { events.push_back("enter " + other.object().name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("exit " + other.object().name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit " + c.object->name());
        // A copy is kept so that the contact's point and velocity can be checked after the
        // stepping is over.
        collisions.push_back(c);
    }
    std::vector<std::string> events;
    std::vector<Collision> collisions;
};

// Static means a collider without any Rigidbody; the other two kinds have one and differ in its
// kinematic flag.
enum class Kind { Static, Kinematic, Dynamic };

// Each test gets its own harness with the physics types registered, so no bodies or events carry
// over between tests.
class PhysicsTest : public testing::Test {
protected:
    PhysicsTest() : harness({.registerTypes = engine::RegisterPhysicsTypes}) {}

    // Makes a box whose faces lie half a unit from its centre by default. Gravity is off for its
    // body, so it stays put unless a test gives it velocity or force, or switches gravity on.
    SceneObject* Box(const std::string& name, Vec3 at, Kind kind = Kind::Static, bool trigger = false,
                     Vec3 size = Vec3(1.0f)) {
        SceneObject* o = harness.engine().CreateObject(name);
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        if (kind != Kind::Static) {
            auto* body = o->AddComponent<Rigidbody>();
            body->SetKinematic(kind == Kind::Kinematic);
            body->SetUseGravity(false);
        }
        return o;
    }
    EventLog* Log(SceneObject* o) { return o->AddComponent<EventLog>(); }

    test::Harness harness;
};

// ---- which pairs report

struct PairCase {
    // The pair is tested in one order, but the two expected flags apply to both objects, since
    // each side must name the other.
    Kind a;
    bool aTrigger;
    Kind b;
    bool bTrigger;
    bool trigger;    // a trigger enter is reported
    bool collision;  // a collision enter is reported
};

class PairReporting : public PhysicsTest, public testing::WithParamInterface<PairCase> {};

TEST_P(PairReporting, ReportsOnlyThePairsThatCanSimulateOrSense) {
    const PairCase& c = GetParam();
    EventLog* a = Log(Box("A", {0, 0, 0}, c.a, c.aTrigger));
    // Unit boxes with centres 0.8 apart overlap by 0.2 from the start, so a report needs no
    // movement.
    EventLog* b = Log(Box("B", {0.8f, 0, 0}, c.b, c.bTrigger));
    harness.Frames(3);
    auto has = [](EventLog* log, const std::string& e) {
        // Exactly one entry is wanted, so an enter repeated during the three frames does not pass
        // for the single report expected.
        return std::count(log->events.begin(), log->events.end(), e) == 1;
    };
    EXPECT_EQ(has(a, "enter B"), c.trigger);
    EXPECT_EQ(has(b, "enter A"), c.trigger);
    EXPECT_EQ(has(a, "hit B"), c.collision);
    EXPECT_EQ(has(b, "hit A"), c.collision);
}

constexpr Kind S = Kind::Static, K = Kind::Kinematic, D = Kind::Dynamic;
// A row reads as kind and trigger flag for A, the same for B, then the expected trigger and
// collision reports. For example {S, true, K, false, true, false} is a static trigger with a solid
// kinematic box: both sides log an enter and neither logs a hit. A kinematic body is enough for a
// trigger, yet two solid kinematic boxes report nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PairReporting,
    testing::Values(
        // two solids: only a dynamic side collides
        PairCase{S, false, S, false, false, false}, PairCase{S, false, K, false, false, false},
        PairCase{K, false, K, false, false, false}, PairCase{S, false, D, false, false, true},
        PairCase{K, false, D, false, false, true}, PairCase{D, false, D, false, false, true},
        // a trigger needs a body on either side
        PairCase{S, true, S, false, false, false}, PairCase{S, true, S, true, false, false},
        PairCase{S, true, K, false, true, false}, PairCase{S, true, D, false, true, false},
        PairCase{K, true, S, false, true, false}, PairCase{D, true, S, false, true, false},
        PairCase{K, true, K, false, true, false}, PairCase{K, true, D, false, true, false},
        PairCase{D, true, D, true, true, false}, PairCase{K, true, K, true, true, false},
        PairCase{S, true, D, true, true, false}));

// ---- bodies

TEST_F(PhysicsTest, ChildColliderMovesWithItsBodyAndReportsToTheBodysObject) {
    SceneObject* body = harness.engine().CreateObject("Body");
    body->transform().SetPosition({-5, 0, 0});
    SceneObject* child = harness.engine().CreateObject("Part");
    child->transform().SetParent(&body->transform(), false);
    // Written after parenting, so the part sits one unit above its body, at (-5, 1, 0).
    child->transform().SetLocalPosition({0, 1, 0});
    child->AddComponent<BoxCollider>();
    // The body is added after the child's collider already exists, and must still take that
    // collider as its own.
    auto* rb = body->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity({10, 0, 0});
    EventLog* bodyLog = Log(body);
    // The zone lies at the child's height. The child's front face starts at x = -4.5 and meets the
    // zone's face at -0.5 after 4 units, which is 0.4 s at speed 10.
    Box("Zone", {0, 1, 0}, Kind::Static, true);

    harness.Seconds(0.5);
    EXPECT_EQ(child->GetComponent<BoxCollider>()->attachedBody(), rb);
    EXPECT_NEAR(child->transform().position().x, body->transform().position().x, 1e-4);
    EXPECT_GT(body->transform().position().x, -1.0f);
    // The overlap belongs to the child's collider, but the event is expected on the object that
    // holds the Rigidbody.
    EXPECT_THAT(bodyLog->events, testing::Contains("enter Zone"));
}

TEST_F(PhysicsTest, DynamicBodyPlacedByCodeContinuesFromTheNewPlaceKeepingItsVelocity) {
    SceneObject* o = Box("Falling", {0, 10, 0}, Kind::Dynamic);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetUseGravity(true);
    harness.Seconds(0.25);
    const float vy = rb->velocity().y;
    ASSERT_LT(vy, -1.0f);

    // Writing the transform of a simulated body moves it there, and the next step must start from
    // this place instead of overwriting it with the old one.
    o->transform().SetPosition({20, 50, 0});
    harness.Frame();
    EXPECT_NEAR(o->transform().position().x, 20.0f, 1e-4);
    EXPECT_NEAR(o->transform().position().y, 50.0f, 0.2);
    EXPECT_LT(o->transform().position().y, 50.0f);
    // A speed still greater than before the move shows that placing the body did not reset its
    // velocity.
    EXPECT_LT(rb->velocity().y, vy);
}

TEST_F(PhysicsTest, BodyPlacedBeforeActivationStartsAtTheNewPlace) {
    SceneObject* o = Box("Pooled", {0, 0, 0}, Kind::Dynamic);
    o->SetActive(false);
    harness.Frame();
    // The move happens while the object is off and no frame runs before it is switched on, so the
    // body has to pick up the transform at activation.
    o->transform().SetPosition({7, 3, 0});
    o->SetActive(true);
    harness.Frame();
    EXPECT_NEAR(o->transform().position().x, 7.0f, 1e-4);
    EXPECT_NEAR(o->transform().position().y, 3.0f, 1e-4);
    RaycastHit hit;
    // The ray comes straight down on the new place, which shows that queries find the collider
    // there too. Its top is at 3.5, a distance of 6.5.
    EXPECT_TRUE(Physics::RayCast({7, 10, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(hit.object.get(), o);
}

TEST_F(PhysicsTest, KinematicSwitchHoldsTheBodyAndReleasesItAgain) {
    SceneObject* o = Box("Held", {0, 10, 0}, Kind::Dynamic);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetUseGravity(true);
    harness.Seconds(0.25);
    rb->SetKinematic(true);
    const Vec3 held = o->transform().position();
    harness.Seconds(0.5);
    // Compared exactly, because neither gravity nor the speed gained in the fall may move a
    // kinematic body at all.
    EXPECT_EQ(o->transform().position(), held);
    o->transform().SetPosition(held + Vec3(1, 0, 0));  // code drives a kinematic body
    harness.Frame();
    EXPECT_EQ(o->transform().position(), held + Vec3(1, 0, 0));

    rb->SetKinematic(false);
    // At 5 units per second for 0.25 s the body covers about 1.25 along z, past the bound of 1,
    // while gravity, still switched on, pulls it below the held height.
    rb->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    harness.Seconds(0.25);
    EXPECT_LT(o->transform().position().y, held.y - 0.1f);
    EXPECT_GT(o->transform().position().z, 1.0f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirRule) {
    harness.engine().time().fixedDeltaTime = 1.0 / 64.0;  // one fixed step per frame
    SceneObject* o = Box("Body", {0, 0, 0}, Kind::Dynamic);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->SetMass(2);
    harness.Frame();
    rb->AddForce({0, 0, 64}, ForceMode::Force);  // dv = 64 * (1/64) / 2
    harness.Frame();
    EXPECT_NEAR(rb->velocity().z, 0.5f, 1e-4);
    rb->AddForce({0, 0, 4}, ForceMode::Impulse);
    // An impulse is divided by the mass, 4 / 2 = 2, and added to 0.5. It shows without another
    // frame, unlike Force, which is checked after a step.
    EXPECT_NEAR(rb->velocity().z, 2.5f, 1e-4);
    rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    // VelocityChange ignores the mass of 2, so the full 1 is added to 2.5.
    EXPECT_NEAR(rb->velocity().z, 3.5f, 1e-4);
}

TEST_F(PhysicsTest, ExplosionPushesBodiesAwayWithFallOff) {
    SceneObject* near = Box("Near", {1, 0, 0}, Kind::Dynamic);
    SceneObject* far = Box("Far", {0, 0, -3}, Kind::Dynamic);
    SceneObject* outside = Box("Outside", {0, 6, 0}, Kind::Dynamic);
    // The centres are 1, 3 and 6 units from the blast and the radius is 5, so only the first two
    // are pushed.
    for (SceneObject* o : {near, far, outside})
        o->GetComponent<Rigidbody>()->AddExplosionForce(10, {0, 0, 0}, 5, 0, ForceMode::Impulse);
    Vec3 vNear = near->GetComponent<Rigidbody>()->velocity();
    Vec3 vFar = far->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(vNear.x, 0);
    EXPECT_NEAR(vNear.y, 0, 1e-5);
    EXPECT_LT(vFar.z, 0);
    // The push falls off linearly with the distance to the body's centre, not to its nearest face:
    // 10 * (1 - 1/5) = 8 here and 10 * (1 - 3/5) = 4 for the far one.
    EXPECT_NEAR(glm::length(vNear), 10 * (1 - 1 / 5.0f), 1e-4);
    EXPECT_NEAR(glm::length(vFar), 10 * (1 - 3 / 5.0f), 1e-4);
    EXPECT_EQ(outside->GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
    harness.Frames(2);
    EXPECT_GT(near->transform().position().x, 1.0f);
}

TEST_F(PhysicsTest, KinematicBodyHitByDynamicOneGetsCollisionEnterWithPointAndVelocity) {
    // With a height of 1 the platform's top is at y = 0.5, where the contact point is expected.
    SceneObject* platform = Box("Platform", {0, 0, 0}, Kind::Kinematic, false, {4, 1, 4});
    EventLog* log = Log(platform);
    // The ball is built without Box, so its gravity is not switched off and keeps it down on the
    // platform after the impact.
    SceneObject* ball = harness.engine().CreateObject("Ball");
    ball->transform().SetPosition({0, 2, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    ball->AddComponent<Rigidbody>()->SetVelocity({0, -5, 0});
    harness.Seconds(1);
    // The exact list matters: the ball stays in contact for the rest of the second, and that must
    // not report another hit.
    ASSERT_THAT(log->events, ElementsAre("hit Ball"));
    const Collision& c = log->collisions[0];
    EXPECT_EQ(c.collider.get(), ball->GetComponent<SphereCollider>());
    EXPECT_EQ(c.rigidbody.get(), ball->GetComponent<Rigidbody>());
    EXPECT_NEAR(c.point.y, 0.5f, 0.1f);
    // This is the ball's speed as it arrived, not the one left after the contact stopped it.
    EXPECT_LT(c.velocity.y, -4.0f);
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.1f);  // resting on the platform
}

// ---- triggers

TEST_F(PhysicsTest, TriggerEntersAndExitsAsABodyPassesThrough) {
    EventLog* zone = Log(Box("Zone", {0, 0, 0}, Kind::Static, true));
    // The mover's front face starts 2 units from the zone, so at speed 6 it enters after about
    // 0.33 s. It has passed through after 4 units, about 0.67 s, so 0.5 s falls inside and 1.5 s
    // well after.
    SceneObject* mover = Box("Mover", {-3, 0, 0}, Kind::Dynamic);
    mover->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    harness.Seconds(0.5);
    EXPECT_THAT(zone->events, ElementsAre("enter Mover"));
    harness.Seconds(1);
    EXPECT_THAT(zone->events, ElementsAre("enter Mover", "exit Mover"));
}

TEST_F(PhysicsTest, SwitchingASideOffOrDestroyingItDeliversTheExit) {
    EventLog* zone = Log(Box("Zone", {0, 0, 0}, Kind::Static, true, {4, 4, 4}));
    SceneObject* a = Box("A", {0, 0, 0}, Kind::Kinematic);
    SceneObject* b = Box("B", {1, 0, 0}, Kind::Kinematic);
    harness.Frames(2);
    EXPECT_THAT(zone->events, ElementsAre("enter A", "enter B"));
    a->SetActive(false);
    // No frame runs between SetActive and this check, so the exit must be delivered during the
    // call itself.
    EXPECT_THAT(zone->events, ElementsAre("enter A", "enter B", "exit A"));
    engine::Destroy(b);
    // Unlike switching off, destroying is given two frames before the exit is expected.
    harness.Frames(2);
    EXPECT_THAT(zone->events, ElementsAre("enter A", "enter B", "exit A", "exit B"));
    a->SetActive(true);  // switched on inside the zone: a fresh entry
    harness.Frames(2);
    EXPECT_THAT(zone->events, ElementsAre("enter A", "enter B", "exit A", "exit B", "enter A"));
}

TEST_F(PhysicsTest, TriggerSwitchedOnInsideAColliderReportsAnEntry) {
    EventLog* wall = Log(Box("Wall", {0, 0, 0}, Kind::Static, false, {4, 4, 4}));
    SceneObject* sensor = Box("Sensor", {0, 0, 0}, Kind::Kinematic, true);
    // Switched off before the first frame, so the overlap that exists from the start must not be
    // reported yet.
    sensor->SetActive(false);
    harness.Frames(2);
    EXPECT_THAT(wall->events, IsEmpty());
    // Nothing moves when the sensor comes on; the entry has to come from the overlap alone.
    sensor->SetActive(true);
    harness.Frames(2);
    EXPECT_THAT(wall->events, ElementsAre("enter Sensor"));
}

// ---- queries

class Queries : public PhysicsTest {
protected:
    // Four unit boxes stand along z, so their faces are at 4.5 and 5.5, 7.5 and 8.5, 10.5 and
    // 11.5, 13.5 and 14.5. Near and Zone keep their layer, while Hidden and Far get layers of
    // their own for the mask tests.
    Queries() {
        Box("Near", {0, 0, 5});
        Box("Zone", {0, 0, 8}, Kind::Static, true);
        Box("Hidden", {0, 0, 11})->SetLayer(Physics::kIgnoreRaycastLayer);
        Box("Far", {0, 0, 14})->SetLayer(12);
    }
};

TEST_F(Queries, RayCastFindsTheNearestHitOnTheMasksLayers) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 2}, 100, hit));  // the direction need not be unit
    EXPECT_EQ(hit.object->name(), "Near");
    // Distance is in world units, not in multiples of the direction passed: with a direction of
    // length 2 the latter would be 2.25.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3);
    // Near has a collider but no Rigidbody, so the hit carries none.
    EXPECT_EQ(hit.rigidbody.get(), nullptr);

    ASSERT_TRUE(Physics::RayCast({0, 0, 6}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Zone");  // triggers count
    ASSERT_TRUE(Physics::RayCast({0, 0, 9}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Far");  // layer 2 is left out by default
    ASSERT_TRUE(Physics::RayCast({0, 0, 9}, {0, 0, 1}, 100, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.object->name(), "Hidden");
    // Beyond z = 9 only Hidden and Far remain; the default mask leaves out the first and the
    // cleared bit 12 the second.
    EXPECT_FALSE(
        Physics::RayCast({0, 0, 9}, {0, 0, 1}, 100, ~(1 << 12) & Physics::kDefaultRaycastLayers, hit));
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 4.4f, hit));  // too short
}

TEST_F(Queries, RayCastAllSortsNearestFirst) {
    std::vector<std::string> names;
    // The ray runs back along z, so nearest first is the reverse of the order in which the boxes
    // were created, and an unsorted result in creation order would fail.
    for (const RaycastHit& h : Physics::RayCastAll({0, 0, 20}, {0, 0, -1}, 100, Physics::kAllLayers))
        names.push_back(h.object->name());
    EXPECT_THAT(names, ElementsAre("Far", "Hidden", "Zone", "Near"));
    // Without a mask Hidden drops out, which leaves three hits, and the default length must reach
    // Near, 14.5 units away.
    EXPECT_EQ(Physics::RayCastAll({0, 0, 20}, {0, 0, -1}).size(), 3u);
}

TEST_F(Queries, RayStartingInsideAColliderPassesThroughIt) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::RayCast({0, 0, 5}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.object->name(), "Zone");
    std::vector<std::string> names;
    // The start at z = 8.2 is within Zone, which spans 7.5 to 8.5, so only Near is left on the way
    // back.
    for (const RaycastHit& h : Physics::RayCastAll({0, 0, 8.2f}, {0, 0, -1}, 100))
        names.push_back(h.object->name());
    EXPECT_THAT(names, ElementsAre("Near"));
}

TEST_F(Queries, DegenerateRaysFindNothing) {
    RaycastHit hit;
    // A zero direction, a zero length and a NaN origin each count as a miss, while an infinite
    // length below is valid and finds a box.
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 0}, 100, hit));
    EXPECT_FALSE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 0, hit));
    EXPECT_FALSE(Physics::RayCast({0, 0, NAN}, {0, 0, 1}, 100, hit));
    EXPECT_THAT(Physics::RayCastAll({0, 0, 0}, {0, 0, 0}), IsEmpty());
    EXPECT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, Physics::kInfinity, hit));
}

TEST_F(Queries, QueriesSeeTransformsWrittenJustBefore) {
    SceneObject* near = harness.Find("Near");
    near->transform().SetPosition({0, 0, 2});
    RaycastHit hit;
    // No frame has run since the move, so the query itself must take in the new transform; the
    // near face is now at 2 - 0.5 = 1.5.
    ASSERT_TRUE(Physics::RayCast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 2}, 0.1f).size(), 1u);
}

TEST_F(Queries, OverlapSphereKeepsTheOrderCollidersJoinedAndItsCapacity) {
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->object().name());
        return out;
    };
    // The sphere reaches from z = 4.5 to 14.5 and touches all four boxes. The order is that of
    // joining, not of distance, since Zone is nearer to the centre than Near. Hidden is included,
    // so the default mask here is wider than that of RayCast.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 9.5f}, 5)), ElementsAre("Near", "Zone", "Hidden", "Far"));
    // Bits 12 and 0 select Far's layer and the one Near and Zone are on, which drops Hidden.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 9.5f}, 5, 1 << 12 | 1)),
                ElementsAre("Near", "Zone", "Far"));
    // A capacity of 2 keeps the first two that joined, not the two nearest, which would be Zone
    // and Hidden.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 9.5f}, 5, Physics::kAllLayers, 2)),
                ElementsAre("Near", "Zone"));
    // The sphere spans 8.6 to 10.4 and fits in the gap between Zone's face at 8.5 and Hidden's at
    // 10.5.
    EXPECT_THAT(names(Physics::OverlapSphere({0, 0, 9.5f}, 0.9f)), IsEmpty());
}

TEST(PhysicsRuns, OverlapOrderIsTheSameInEveryRun) {
    auto run = [] {
        // The harness is local to the lambda, so the first world is gone before the second one is
        // built.
        test::Harness harness({.registerTypes = engine::RegisterPhysicsTypes});
        for (int i = 0; i < 12; ++i) {
            std::string name = "o";
            name += std::to_string(i);  // not "o" + ...: g++ 12 warns falsely on that (-Wrestrict)
            SceneObject* o = harness.engine().CreateObject(name);
            o->transform().SetPosition({std::sin(i * 1.7f) * 3, 0, std::cos(i * 2.3f) * 3});
            o->AddComponent<SphereCollider>();
            // Indices 0, 3, 6 and 9 get a body, so the order is checked over a mix of static and
            // moving colliders.
            if (i % 3 == 0) o->AddComponent<Rigidbody>()->SetUseGravity(false);
        }
        harness.Frames(3);
        std::vector<std::string> out;
        for (Collider* c : Physics::OverlapSphere({0, 0, 0}, 3)) out.push_back(c->object().name());
        return out;
    };
    const auto first = run();
    // Two empty lists would also be equal, so the sphere must first be shown to find enough
    // colliders.
    EXPECT_GT(first.size(), 3u);
    EXPECT_EQ(run(), first);
}

// ---- whole scenes

TEST(PhysicsRuns, SameSceneSteppedTwiceFromScratchGivesIdenticalTransforms) {
    auto run = [] {
        test::Harness harness({.registerTypes = engine::RegisterPhysicsTypes});
        harness.LoadScene("physics_stack");
        harness.Seconds(3);
        std::vector<float> out;
        for (const char* name : {"Box1", "Box2", "Box3", "Ball", "Pill", "Dumbbell", "LeftWeight"}) {
            const auto& t = harness.Find(name)->transform();
            const Vec3 p = t.position();
            const engine::Quat q = t.rotation();
            // Seven floats are stored per object, in the order of the names above; the indices
            // used after the runs depend on both.
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    };
    const auto first = run();
    // The floats are compared without a tolerance, so even a tiny difference between the two runs
    // fails.
    EXPECT_EQ(run(), first);
    // Dumbbell is the sixth name, so its values start at 5 * 7 = 35 and index 36 is its height.
    // Index 1 is the height of Box1.
    EXPECT_LT(first[5 * 7 + 1], 3.0f);  // the dumbbell fell
    EXPECT_GT(first[1], 0.4f);          // the bottom box rests on the ground
}

TEST_F(PhysicsTest, BadInputIsWarnedAboutAndNeverSpreads) {
    // Each object brings one kind of bad input: a zero and a negative size here, then a NaN
    // position, a mesh collider given no mesh, and a velocity and force that are not finite.
    Box("Flat", {0, 0, 0}, Kind::Static, false, {1, 0, -1});
    SceneObject* lost = Box("Lost", {0, 0, 0}, Kind::Dynamic);
    SceneObject* empty = harness.engine().CreateObject("Empty");
    empty->AddComponent<engine::MeshCollider>();
    SceneObject* fine = Box("Fine", {3, 0, 0}, Kind::Dynamic);
    lost->transform().SetPosition({NAN, 0, 0});
    fine->GetComponent<Rigidbody>()->SetVelocity({INFINITY, 0, 0});
    fine->GetComponent<Rigidbody>()->AddForce({NAN, 0, 0});
    harness.Frames(5);
    // Read after the frames, so that warnings raised while stepping are included along with those
    // raised by the setters.
    const auto warnings = harness.LogLines(engine::LogLevel::Warning);
    auto warned = [&](const std::string& what) {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(warned("'Flat'"));
    EXPECT_TRUE(warned("'Lost'"));
    EXPECT_TRUE(warned("'Empty'"));
    EXPECT_TRUE(warned("'Fine'"));
    const Vec3 p = fine->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    // Neither the infinite velocity nor the NaN force may be stored, so the body keeps the zero
    // velocity it started with.
    EXPECT_EQ(fine->GetComponent<Rigidbody>()->velocity(), Vec3(0.0f));
}

}  // namespace
