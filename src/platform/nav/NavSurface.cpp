// NavSurface: Recast build of a single-tile mesh and Detour queries over it.
#include "platform/nav/NavSurface.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {
// Builds a walkable mesh from the triangles of active, non-trigger colliders on the chosen layers,
// then answers nearest-point and path queries on it. Enabling a surface only queues its build with
// the NavSystem. BuildNavMesh runs the whole chain: Recast turns triangles into polygons, and
// Detour packs them into the NavMeshData that the queries read. mesh_ is dropped when a build
// starts and set only at its end, so after a failed build both queries return false.
constexpr int kMaxPathPolys = 512;
// Polygons get this bit during the build and the query filter asks for it; the two must match or
// searches find nothing.
constexpr unsigned short kWalkFlag = 1;
}  // namespace

// Owns the Detour objects. The query points into the mesh, so it is freed first; both free
// functions accept null, which covers a build that stops halfway.
struct NavMeshData {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    ~NavMeshData() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavSurface::NavSurface() = default;
// Defined below NavMeshData because destroying mesh_ needs the complete type.
NavSurface::~NavSurface() = default;

void NavSurface::Fields(FieldVisitor& v) {
    v("layerMask", layerMask);
    v("agentRadius", agentRadius);
    v("agentHeight", agentHeight);
    v("maxClimb", maxClimb);
    v("maxSlope", maxSlope);
    v("cellSize", cellSize);
    v("buildOnLoad", buildOnLoad);
}

void NavSurface::Methods(MethodTable& m) {
    m("BuildNavMesh", &NavSurface::BuildNavMesh);
}

void NavSurface::OnEnable() {
    auto& system = object().engine().System<NavSystem>();
    system.surfaces.push_back(this);
    // Colliders later in the scene file are not in the world yet: build when first needed.
    if (buildOnLoad && !mesh_) system.pendingBuilds.push_back(this);
}

// Both lists hold raw pointers to this surface, so it must leave both. mesh_ is kept, and a
// surface enabled again with its mesh is not queued for another build.
void NavSurface::OnDisable() {
    if (auto* system = object().engine().FindSystem<NavSystem>()) {
        std::erase(system->surfaces, this);
        std::erase(system->pendingBuilds, this);
    }
}

bool NavSurface::hasMesh() const {
    return mesh_ != nullptr;
}

bool NavSurface::BuildNavMesh() {
    // A direct call takes the place of the queued build, which would otherwise repeat the work.
    if (auto* system = object().engine().FindSystem<NavSystem>()) {
        auto& pending = system->pendingBuilds;
        pending.erase(std::remove(pending.begin(), pending.end(), this), pending.end());
    }
    mesh_.reset();
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    // The layer is cut to 0..31 to keep the shift in range. Layer 3 with a mask of 8 passes, since
    // 8 >> 3 & 1 is 1.
    for (Collider* c : object().engine().FindAll<Collider>())
        if (c->isActiveAndEnabled() && !c->isTrigger() && (layerMask >> (c->object().layer() & 31) & 1))
            c->CollectTriangles(vertices, indices);
    const auto warn = [&](const char* why) {
        Log::Warning("NavSurface on '" + object().name() + "': " + why);
        return false;
    };
    if (indices.empty()) return warn("no collider triangles on its layers; no mesh built");

    // The floor keeps a zero or negative cell size out of the divisions below.
    const float cs = std::max(cellSize, 0.01f);
    const float ch = cs * 0.5f;
    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = std::clamp(maxSlope, 0.0f, 89.0f);
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding errs
    // toward a stricter mesh: with cs 0.2 and ch 0.1, a height of 1.75 becomes 18 cells, a climb
    // of 0.45 becomes 4 and a radius of 0.5 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(maxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8;
    cfg.mergeRegionArea = 20;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    const float* verts = &vertices[0].x;
    const int nv = static_cast<int>(vertices.size());
    const int nt = static_cast<int>(indices.size() / 3);
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    // A flat floor alone would give a box of no height; this adds room for an agent above the
    // highest triangle.
    cfg.bmax[1] += agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    // False turns off Recast's own log and timers; failures are reported through warn instead.
    rcContext ctx(false);
    // Frees the Recast stages on whichever return is taken. Detour packs its own copy of the data,
    // so none of them has to outlive the build.
    struct Owned {
        rcHeightfield* hf = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        ~Owned() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } w;
    if (!rcCreateHeightfield(&ctx, *w.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return warn("could not allocate the height field");
    // Zero means not walkable, and the marking step changes only triangles within the slope limit.
    // Steeper ones are still rasterised and act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *w.hf, cfg.walkableClimb))
        return warn("could not rasterise the colliders");
    // The filters edit walkable spans in place, so they run before the compact field is built from
    // them. Low obstacles are opened first, then ledges and spans without headroom are closed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.hf);
    // Each stage reads the result of an earlier one, and || stops at the first failure. Erosion
    // comes before the regions so that the mesh edge stays an agent radius away from walls.
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.hf, *w.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf) || !rcBuildDistanceField(&ctx, *w.chf) ||
        !rcBuildRegions(&ctx, *w.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea) ||
        !rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset) ||
        !rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *w.dmesh))
        return warn("the mesh build failed");
    if (w.pmesh->npolys == 0) return warn("no walkable area; no mesh built");
    // Recast leaves the flags for the caller to fill; a polygon with flags 0 would be skipped by
    // the query filter.
    for (int i = 0; i < w.pmesh->npolys; ++i)
        w.pmesh->flags[i] = w.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = w.pmesh->verts;
    params.vertCount = w.pmesh->nverts;
    params.polys = w.pmesh->polys;
    params.polyAreas = w.pmesh->areas;
    params.polyFlags = w.pmesh->flags;
    params.polyCount = w.pmesh->npolys;
    params.nvp = w.pmesh->nvp;
    params.detailMeshes = w.dmesh->meshes;
    params.detailVerts = w.dmesh->verts;
    params.detailVertsCount = w.dmesh->nverts;
    params.detailTris = w.dmesh->tris;
    params.detailTriCount = w.dmesh->ntris;
    // Detour takes these three in world units, not in the cell counts held by cfg.
    params.walkableHeight = agentHeight;
    params.walkableRadius = agentRadius;
    params.walkableClimb = maxClimb;
    rcVcopy(params.bmin, w.pmesh->bmin);
    rcVcopy(params.bmax, w.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return warn("could not pack the mesh");
    auto built = std::make_unique<NavMeshData>();
    built->mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns the buffer once init succeeds; after a failure it still
    // belongs to this function and is freed by hand.
    if (dtStatusFailed(built->mesh->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return warn("could not load the mesh");
    }
    built->query = dtAllocNavMeshQuery();
    // 2048 is the limit on search nodes; a path search that runs out of them gives its best
    // partial result.
    if (dtStatusFailed(built->query->init(built->mesh, 2048))) return warn("could not set up mesh queries");
    built->filter.setIncludeFlags(kWalkFlag);
    mesh_ = std::move(built);
    return true;
}

// Detour can report success with a zero reference when the box holds no polygon, so both are
// checked. out is written only on success.
bool NavSurface::NearestPoint(Vec3 point, Vec3 halfExtents, Vec3& out) const {
    if (!mesh_) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            mesh_->query->findNearestPoly(&point.x, &halfExtents.x, &mesh_->filter, &ref, nearest)) ||
        ref == 0)
        return false;
    out = Vec3(nearest[0], nearest[1], nearest[2]);
    return true;
}

// The first corner is the start point on the mesh, so a caller already standing there meets a
// corner of zero length.
bool NavSurface::FindPath(Vec3 start, Vec3 end, std::vector<Vec3>& corners) const {
    corners.clear();
    if (!mesh_) return false;
    const float half[3] = {0.5f, 2.0f, 0.5f};
    dtPolyRef startRef = 0, endRef = 0;
    float s[3], e[3];
    // The statuses are not needed: a failed search leaves the reference at 0, which the test below
    // catches.
    mesh_->query->findNearestPoly(&start.x, half, &mesh_->filter, &startRef, s);
    mesh_->query->findNearestPoly(&end.x, half, &mesh_->filter, &endRef, e);
    if (!startRef || !endRef) return false;
    // A route longer than this array is cut to its first polygons, and the last one then differs
    // from endRef like that of any partial path.
    dtPolyRef path[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(
            mesh_->query->findPath(startRef, endRef, s, e, &mesh_->filter, path, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // A partial path ends at the reachable polygon nearest the goal.
    if (path[count - 1] != endRef) mesh_->query->closestPointOnPoly(path[count - 1], e, e, nullptr);
    float straight[kMaxPathPolys * 3];
    int straightCount = 0;
    // Pulls the polygon chain tight, leaving corners only where the route must bend; across open
    // floor that is just the start and the end.
    mesh_->query->findStraightPath(s, e, path, count, straight, nullptr, nullptr, &straightCount,
                                   kMaxPathPolys);
    for (int i = 0; i < straightCount; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return !corners.empty();
}

}  // namespace engine
