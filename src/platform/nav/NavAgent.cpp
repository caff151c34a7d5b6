// NavAgent: placement on the mesh, destinations and path following.
#include "platform/nav/NavAgent.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Walks an object along path corners found on a navigation surface. Enabling registers the agent
// with the NavSystem and tries to place it; SetDestination and Advance try again, so an agent
// enabled before a mesh exists can start later. SetDestination fills corners_, and Advance
// consumes them from the front.
void NavAgent::Fields(FieldVisitor& v) {
    v("speed", speed);
    v("stoppingDistance", stoppingDistance);
    v("updateRotation", updateRotation);
}

void NavAgent::OnEnable() {
    object().engine().System<NavSystem>().agents.push_back(this);
    onMesh_ = false;
    Place();
}

void NavAgent::OnDisable() {
    if (auto* system = object().engine().FindSystem<NavSystem>()) std::erase(system->agents, this);
    onMesh_ = false;
    corners_.clear();
}

bool NavAgent::Place() {
    if (onMesh_ && surface_) return true;
    auto& system = object().engine().System<NavSystem>();
    // Surfaces queue their builds when enabled, so those must run before the search or their
    // meshes would be missed.
    system.BuildPending();
    Vec3 point;
    NavSurface* surface = system.NearestPoint(transform().position(), point);
    if (!surface) return false;
    surface_ = Ref<NavSurface>(surface);
    onMesh_ = true;
    transform().SetPosition(point);
    return true;
}

bool NavAgent::SetDestination(Vec3 destination) {
    if (!isActiveAndEnabled()) {
        Log::Warning("NavAgent on '" + object().name() + "': SetDestination on an agent that is off");
        return false;
    }
    if (!Place()) return false;
    auto& system = object().engine().System<NavSystem>();
    Vec3 snapped;
    NavSurface* surface = system.NearestPoint(destination, snapped);
    if (!surface) return false;
    std::vector<Vec3> corners;
    // The path goes into a local first, so a failed search leaves the old destination and path in
    // force.
    if (!surface_->FindPath(transform().position(), snapped, corners)) return false;
    destination_ = snapped;
    corners_ = std::move(corners);
    return true;
}

float NavAgent::remainingDistance() const {
    if (corners_.empty()) return 0.0f;
    float total = glm::length(corners_.front() - transform().position());
    for (std::size_t i = 1; i < corners_.size(); ++i) total += glm::length(corners_[i] - corners_[i - 1]);
    return total;
}

void NavAgent::Advance(float dt) {
    // Place comes first, so even a stopped agent gets snapped to the mesh. The !(x > 0) form also
    // rejects NaN.
    if (!Place() || stopped_ || corners_.empty() || !(speed > 0) || !(dt > 0)) return;
    if (!surface_) {
        onMesh_ = false;
        corners_.clear();
        return;
    }
    Vec3 position = transform().position();
    float budget = speed * dt;
    Vec3 heading(0.0f);
    // One step may pass several corners: at speed 3.5 and dt 0.1 the budget is 0.35, so a corner
    // 0.2 away is reached and 0.15 carries on toward the next.
    while (budget > 0 && !corners_.empty()) {
        const Vec3 to = corners_.front() - position;
        const float length = glm::length(to);
        // A corner at the current position has no direction to divide out, so the earlier heading
        // stays.
        if (length > 1e-6f) heading = to / length;
        if (length <= budget) {
            position = corners_.front();
            budget -= length;
            corners_.erase(corners_.begin());
        } else {
            position += heading * budget;
            budget = 0;
        }
    }
    if (!corners_.empty() && remainingDistance() <= stoppingDistance) corners_.clear();
    transform().SetPosition(position);
    // Height is dropped so that slopes do not pitch the object; without level motion the rotation
    // stays as it is.
    const Vec3 flat(heading.x, 0.0f, heading.z);
    if (updateRotation && Magnitude(flat) > kEpsilonNormal) transform().SetRotation(LookRotation(flat));
}

}  // namespace engine
