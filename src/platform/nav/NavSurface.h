// NavSurface: builds a navigation mesh from the solid colliders on chosen layers.
#pragma once

#include <memory>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

namespace engine {

struct NavMeshData;

class NavSurface : public Component {
public:
    NavSurface();
    ~NavSurface() override;

    int layerMask = -1;        // layers whose colliders are walked on or block
    float agentRadius = 0.5f;  // walkable area is shrunk by this much from walls
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;  // degrees
    float cellSize = 0.2f;
    bool buildOnLoad = true;

    /// Rebuilds the mesh from the colliders in the world now; false when no walkable area was found.
    bool BuildNavMesh();
    bool hasMesh() const;
    /// Nearest mesh point within the half extents; false when none.
    bool NearestPoint(Vec3 point, Vec3 halfExtents, Vec3& out) const;
    /// Corner points of the path over the mesh from start to end (both already on the mesh).
    bool FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const;

    void Fields(FieldVisitor& v) override;
    void Methods(MethodTable& m) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<NavMeshData> mesh_;
};

}  // namespace engine
