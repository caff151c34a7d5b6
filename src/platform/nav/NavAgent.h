// NavAgent: walks its object along navigation-mesh paths at its speed on the game clock.
#pragma once

#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace engine {

class NavSurface;

class NavAgent : public Component {
public:
    float speed = 3.5f;  // units per game second; may be set while the agent is off
    float stoppingDistance = 0.0f;
    bool updateRotation = true;  // turn the object toward its motion

    /// Sends the agent toward the nearest mesh point to destination within the search box; false
    /// (and the agent stays) when no mesh lies in the box.
    bool SetDestination(Vec3 destination);
    bool isOnNavMesh() const { return onMesh_; }
    bool isStopped() const { return stopped_; }
    void SetStopped(bool stopped) { stopped_ = stopped; }
    bool hasPath() const { return !corners_.empty(); }
    /// Path length left to the destination; 0 without a path.
    float remainingDistance() const;
    Vec3 destination() const { return destination_; }
    /// Drops the current path.
    void ResetPath() { corners_.clear(); }

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Places the agent on the mesh if it is not yet; moves it along its path (the navigation phase).
    void Advance(float dt);
    /// Tries to put the agent on the nearest mesh point.
    bool Place();

private:
    std::vector<Vec3> corners_;  // what is left of the path
    Vec3 destination_{0.0f};
    Ref<NavSurface> surface_;
    bool onMesh_ = false;
    bool stopped_ = false;
};

}  // namespace engine
