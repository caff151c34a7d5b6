// NavSystem: pending builds, the search box setting and the per-frame agent walk.
#include "platform/nav/NavSystem.h"

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavTypes.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Turns the project's search box setting and the frame loop into navigation work. Once per
// Navigation phase the queued surfaces are built, and only then is each enabled agent advanced by
// the frame's delta time, so agents move over finished meshes. Point queries drain the same queue
// first, so they do not depend on the phase having run.
NavSystem::NavSystem(Engine& engine) : engine_(engine) {
    const Json& raw = engine.content().project().raw;
    if (raw.contains("navigation") && raw["navigation"].contains("searchBox")) {
        const Json& box = raw["navigation"]["searchBox"];
        // The setting holds full sizes, so [2, 8, 2] gives half extents (1, 4, 1). Anything but
        // three numbers keeps the default.
        if (box.is_array() && box.size() == 3 && box[0].is_number() && box[1].is_number() &&
            box[2].is_number())
            searchHalf_ = Vec3(box[0].get<float>(), box[1].get<float>(), box[2].get<float>()) * 0.5f;
    }
    engine.OnPhase(FramePhase::Navigation, [this] {
        BuildPending();
        const float dt = static_cast<float>(engine_.time().deltaTime);
        // Agents may switch each other off while moving: walk a snapshot of live handles.
        std::vector<Ref<NavAgent>> snapshot(agents.begin(), agents.end());
        for (const Ref<NavAgent>& agent : snapshot)
            if (NavAgent* a = agent.get(); a && a->isActiveAndEnabled()) a->Advance(dt);
    });
}

void NavSystem::BuildPending() {
    while (!pendingBuilds.empty()) {
        std::vector<NavSurface*> pending;
        // Swapping empties the shared queue before building, so a surface queued during a build
        // lands in the next pass instead of disturbing this loop.
        pending.swap(pendingBuilds);
        for (NavSurface* surface : pending)
            if (surface->IsAlive()) surface->BuildNavMesh();
    }
}

NavSurface* NavSystem::NearestPoint(Vec3 point, Vec3& out) {
    BuildPending();
    NavSurface* best = nullptr;
    float bestDistance = 0;
    for (NavSurface* surface : surfaces) {
        Vec3 candidate;
        if (!surface->IsAlive() || !surface->NearestPoint(point, searchHalf_, candidate)) continue;
        const float d = glm::length(candidate - point);
        // Until best is set, bestDistance means nothing. On a tie the earlier surface wins, and
        // out stays untouched when no surface answers.
        if (!best || d < bestDistance) {
            best = surface;
            bestDistance = d;
            out = candidate;
        }
    }
    return best;
}

void RegisterNavTypes(Registry& registry) {
    registry.AddComponentType<NavSurface>("NavSurface");
    registry.AddComponentType<NavAgent>("NavAgent");
}

}  // namespace engine
