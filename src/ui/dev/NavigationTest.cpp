// NavigationTest: keys and clicks read every frame.
#include "ui/dev/NavigationTest.h"

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"

namespace game {

// Turns developer input into navigation calls, polled once per frame in Update. A key press asks
// the surface for a rebuild, while a click stores a hit point and raises start, which the end of
// the same Update consumes to direct the agent.
void NavigationTest::Fields(engine::FieldVisitor& v) {
    v("surface", surface);
    v("agent", agent);
    v("cam", cam);
    v("targetPosition", targetPosition);
    v("start", start);
}

void NavigationTest::Update() {
    if (engine::Input::GetKeyDown("b")) {
        if (engine::NavSurface* mesh = surface.get()) mesh->BuildNavMesh();
    }
    // A ray that hits nothing leaves targetPosition and start unchanged, so the agent keeps its
    // earlier destination.
    if (engine::Input::GetMouseButtonDown(1)) {
        if (engine::Camera* camera = cam.get()) {
            engine::RaycastHit hit;
            if (engine::Physics::RayCast(camera->ScreenPointToRay(engine::Input::mousePosition()),
                                         engine::Physics::kInfinity, hit)) {
                targetPosition = hit.point;
                start = true;
            }
        }
    }
    // Cleared even when no agent is set, so one request is tried once and not repeated every
    // frame.
    if (start) {
        if (engine::NavAgent* walker = agent.get()) walker->SetDestination(targetPosition);
        start = false;
    }
}

}  // namespace game
