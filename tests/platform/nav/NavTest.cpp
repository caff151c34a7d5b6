// Navigation meshes built from colliders and agents walking them on the game clock.
#include <gtest/gtest.h>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/Harness.h"

using engine::NavAgent;
using engine::SceneObject;
using engine::Vec3;

namespace {

// Builds a small walkable scene from box colliders, places agents in it and checks where they go
// as the harness advances time. The fixture lays down the ground and the wall and then adds the
// surface component. Each test adds an agent and asks for a destination, and the result of
// SetDestination tells whether the agent accepted it. Position and remaining distance then show
// whether the path is followed, held or absent.
class Navigation : public testing::Test {
protected:
    Navigation()
        : harness({.registerTypes = [](engine::Registry& r) {
              engine::RegisterPhysicsTypes(r);
              engine::RegisterNavTypes(r);
          }}) {
        // A centre at -0.5 with height 1 puts the top at y = 0; the ground reaches from -10 to 10
        // in x and z.
        Block("Ground", {0, -0.5f, 0}, {20, 1, 20});
        // The wall covers z from -6 to 6, which leaves 4 units of ground free beyond each end.
        Block("Wall", {0, 1, 0}, {1, 2, 12});
        harness.engine().CreateObject("Surface")->AddComponent<engine::NavSurface>();
    }
    void Block(const char* name, Vec3 at, Vec3 size) {
        SceneObject* o = harness.engine().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
    NavAgent* Agent(Vec3 at) {
        SceneObject* o = harness.engine().CreateObject("Walker");
        o->transform().SetPosition(at);
        return o->AddComponent<NavAgent>();
    }
    test::Harness harness;
};

TEST_F(Navigation, AgentWalksAroundAnObstacleToItsDestination) {
    NavAgent* agent = Agent({-5, 0.3f, 0});
    agent->speed = 4;
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.3f);
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Even hugging the wall's corners the route is 7.5 + 1 + 7.5 = 16 long, so a value above 14
    // proves the detour.
    EXPECT_GT(agent->remainingDistance(), 14.0f);  // the straight line is 10; the wall is 12 long

    harness.Seconds(1);
    const Vec3 midway = agent->transform().position();
    EXPECT_NEAR(glm::length(midway - Vec3(-5, midway.y, 0)), 4.0f, 0.1f);  // speed on the game clock
    EXPECT_GT(std::abs(midway.z), 1.0f);                                   // heading for an end of the wall

    // Six seconds at speed 4 allow 24 units, enough for the detour with room to spare.
    harness.Seconds(5);
    const Vec3 end = agent->transform().position();
    EXPECT_NEAR(end.x, 5.0f, 0.05f);
    EXPECT_NEAR(end.z, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(Navigation, StoppedAgentKeepsItsPlaceAndPath) {
    // At x = -5 the wall is not in the way, so progress after resuming shows directly in z.
    NavAgent* agent = Agent({-5, 0, -8});
    ASSERT_TRUE(agent->SetDestination({-5, 0, 8}));
    agent->SetStopped(true);
    const Vec3 start = agent->transform().position();
    harness.Seconds(1);
    EXPECT_EQ(agent->transform().position(), start);
    agent->SetStopped(false);
    harness.Seconds(1);
    EXPECT_GT(agent->transform().position().z, start.z + 3);
}

TEST_F(Navigation, DestinationOffTheMeshIsSnappedWithinTheSearchBoxOrRefused) {
    NavAgent* agent = Agent({-5, 0, 0});
    const Vec3 before = agent->transform().position();
    // One target lies 30 units past the ground's edge and the other 10 units above it; neither
    // refusal may leave a path behind.
    EXPECT_FALSE(agent->SetDestination({-5, 0, 40}));
    EXPECT_FALSE(agent->SetDestination({-5, 10, 0}));
    harness.Seconds(0.5);
    EXPECT_EQ(agent->transform().position(), before);
    EXPECT_FALSE(agent->hasPath());

    EXPECT_TRUE(agent->SetDestination({-5, 3, 9.8f}));  // above the mesh edge, inside the box
    EXPECT_NEAR(agent->destination().y, 0.0f, 0.3f);
    EXPECT_LT(agent->destination().z, 9.8f);
}

TEST_F(Navigation, AgentFarFromAnyMeshIsNotOnIt) {
    NavAgent* agent = Agent({60, 0, 60});
    EXPECT_FALSE(agent->isOnNavMesh());
    // The target itself is on the ground, so the refusal comes from where the agent stands.
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
    agent->SetEnabled(false);
    agent->speed = 9;  // settable while off
    EXPECT_FLOAT_EQ(agent->speed, 9.0f);
}

}  // namespace
