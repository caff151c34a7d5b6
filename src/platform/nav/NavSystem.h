// NavSystem: per-engine navigation state: surfaces waiting for a build and the agents to move.
#pragma once

#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Engine.h"

namespace engine {

class NavSurface;
class NavAgent;

class NavSystem final : public EngineSystem {
public:
    explicit NavSystem(Engine& engine);

    /// Builds every surface that asked for a build at load; called before any agent needs a mesh.
    void BuildPending();
    /// Nearest mesh point over all surfaces within the search box around point.
    NavSurface* NearestPoint(Vec3 point, Vec3& out);
    /// Half extents of the search box (project.json "navigation": {"searchBox": [x, y, z]}, full sizes).
    Vec3 searchHalfExtents() const { return searchHalf_; }

    std::vector<NavSurface*> surfaces;
    std::vector<NavSurface*> pendingBuilds;
    std::vector<NavAgent*> agents;

private:
    Engine& engine_;
    Vec3 searchHalf_{1.0f, 4.0f, 1.0f};
};

}  // namespace engine
