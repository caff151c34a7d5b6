// The developer navigation check: a right click sends the agent to the clicked ground point, and B
// rebuilds the mesh so that a newly placed wall is walked around.
#include <gtest/gtest.h>

#include "platform/input/InputSystem.h"
#include "platform/math/Math.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "support/GameHarness.h"
#include "ui/dev/NavigationTest.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// Builds a small world by hand: a ground block, a navigation surface, an agent at x = -6 and a
// camera looking straight down, all wired into the tool under test. Clicks are made by projecting
// a world point to the screen and tapping there, so the tool has to find its own way back to the
// ground. The results are read from the tool's target and the agent's path.
class NavigationTool : public testing::Test {
protected:
    void SetUp() override {
        // Centred at -0.5 with a height of 1, so the top lies at y = 0, where the agent stands.
        // The ground covers -10 to 10 on x and z.
        Block("Ground", {0, -0.5f, 0}, {20, 1, 20});
        surface = harness.engine().CreateObject("Surface")->AddComponent<engine::NavSurface>();
        SceneObject* walker = harness.engine().CreateObject("Walker");
        walker->transform().SetPosition({-6, 0, 0});
        agent = walker->AddComponent<engine::NavAgent>();
        SceneObject* eye = harness.engine().CreateObject("TopCamera");
        eye->transform().SetPosition({0, 25, 0});
        eye->transform().SetRotation(engine::Euler(90, 0, 0));
        camera = eye->AddComponent<engine::Camera>();
        tool = harness.engine().CreateObject("NavTool")->AddComponent<game::NavigationTest>();
        tool->surface = surface;
        tool->agent = agent;
        tool->cam = camera;
        // Runs once after the tool's references are set, so its first update finds them in place.
        harness.Frame();
    }
    void Block(const char* name, Vec3 at, Vec3 size) {
        SceneObject* o = harness.engine().CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>()->SetSize(size);
    }
    void RightClick(Vec3 world) {
        engine::InputSystem& input = harness.engine().System<engine::InputSystem>();
        // Button 1 is the right button. The projected point has to be in view of the camera.
        input.Tap(engine::Vec2(camera->WorldToScreenPoint(world)), 1);
        harness.Frame();
    }

    test::GameProcess process;
    test::Harness harness{test::GameOptions()};
    engine::NavSurface* surface = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::Camera* camera = nullptr;
    game::NavigationTest* tool = nullptr;
};

TEST_F(NavigationTool, RightClickOnTheGroundSendsTheAgentThere) {
    RightClick({5, 0, 3});
    EXPECT_NEAR(tool->targetPosition.x, 5, 0.05);
    EXPECT_NEAR(tool->targetPosition.z, 3, 0.05);
    EXPECT_FALSE(tool->start);
    EXPECT_TRUE(agent->hasPath());
    // The walk from (-6, 0) to (5, 3) is about 11.4 units.
    harness.Seconds(6);
    EXPECT_NEAR(agent->transform().position().x, 5, 0.1);
    EXPECT_NEAR(agent->transform().position().z, 3, 0.1);
}

TEST_F(NavigationTool, AClickIntoTheSkyChangesNothing) {
    engine::InputSystem& input = harness.engine().System<engine::InputSystem>();
    // 40 is far outside the ground's edge at 10, so the click has no ground beneath it.
    input.Tap(engine::Vec2(camera->WorldToScreenPoint({40, 0, 40})), 1);  // beyond the ground
    harness.Frame();
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavigationTool, BRebuildsTheMeshAroundANewWall) {
    // The wall spans -6 to 6 on z and blocks the straight way, but leaves 4 units of ground free
    // at either end.
    Block("Wall", {0, 1, 0}, {1, 2, 12});
    // The rebuild comes after the wall and before the click, since the path is planned on the mesh
    // as it stands then.
    harness.engine().System<engine::InputSystem>().KeyDown("b");
    harness.Frame();
    RightClick({6, 0, 0});
    // Going round a corner at z = 6 takes about 17 units, so 14 separates a detour from a path
    // through the wall.
    EXPECT_GT(agent->remainingDistance(), 14.0f);  // the straight line is 12
}

}  // namespace
