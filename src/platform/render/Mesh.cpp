// Mesh: the built-in shapes, generated once and shared.
#include "platform/render/Mesh.h"

#include <cmath>
#include <functional>
#include <map>
#include <mutex>

namespace engine {
namespace {

// Generates the vertices and indices of a few named shapes in code and shares one instance of
// each. Small helpers append quads, revolved surfaces and discs to a mesh without settling the
// winding, and Builders maps each name to the function that combines them. Mesh::Builtin runs that
// function on the first request, passes the result through FixWinding, attaches a coarse mesh
// where there is one and caches it. Bounds and the coarse mesh are tied to the version counter, so
// an edit has to bump it. The field codec turns a name in JSON into such a shared mesh.
constexpr float kPi = 3.14159265358979f;

// Every triangle winds so that its geometric normal agrees with the vertex normals; the renderer
// relies on one winding for back-face culling.
void FixWinding(Mesh& m) {
    // Testing i + 2 < size, not i < size - 2, keeps an empty index list from wrapping the unsigned
    // size.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices[m.indices[i]];
        const Vertex& b = m.vertices[m.indices[i + 1]];
        const Vertex& c = m.vertices[m.indices[i + 2]];
        const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        // Swapping two corners reverses the cross product. A zero-area triangle gives 0 and keeps
        // its order.
        if (glm::dot(n, a.normal + b.normal + c.normal) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// right and up are half extents: the cube passes 0.5 to get edges of length 1. Each quad gets four
// vertices of its own, so faces that meet at an edge keep separate normals.
void AddQuad(Mesh& m, Vec3 center, Vec3 right, Vec3 up, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({center - right - up, normal, {0, 0}});
    m.vertices.push_back({center + right - up, normal, {1, 0}});
    m.vertices.push_back({center + right + up, normal, {1, 1}});
    m.vertices.push_back({center - right + up, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

Mesh MakeCube() {
    Mesh m;
    const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            // For a = 0, s = -1 the normal is -x, while r and u still point along +y and +z, whose
            // cross product is +x; FixWinding later turns that face round.
            const Vec3 n = axes[a] * s;
            const Vec3 r = axes[(a + 1) % 3] * 0.5f;
            const Vec3 u = axes[(a + 2) % 3] * 0.5f;
            AddQuad(m, n * 0.5f, r, u, n);
        }
    return m;
}

// A surface of revolution about +y from a profile of (radius, height, normal) rows.
struct ProfilePoint {
    float radius, y;
    Vec2 normal;  // (radial, y)
};
// Each profile point becomes one row of vertices. The profile needs at least two points, because v
// divides by its size minus one, and nonzero normals, because they are normalised.
void AddRevolved(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (std::size_t p = 0; p < profile.size(); ++p)
        for (int s = 0; s <= segments; ++s) {
            // s runs up to segments inclusive: the last column repeats the first one's position
            // with u = 1, so the texture does not run backwards across the seam.
            const float t = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir(std::sin(t), 0, std::cos(t));
            const ProfilePoint& q = profile[p];
            m.vertices.push_back(
                {dir * q.radius + Vec3(0, q.y, 0),
                 glm::normalize(dir * q.normal.x + Vec3(0, q.normal.y, 0)),
                 {static_cast<float>(s) / segments, static_cast<float>(p) / (profile.size() - 1)}});
        }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t p = 0; p + 1 < profile.size(); ++p)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 24 segments a row is 25 long, so base 0, p = 1, s = 2 gives a = 27, b = 28, c =
            // 52, d = 53.
            const std::uint32_t a = base + p * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
}

// The rim has its own vertices with a vertical normal, so the edge between cap and wall stays
// sharp under lighting.
void AddDisc(Mesh& m, float y, float radius, float normalY, int segments) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, normalY, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float t = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{std::sin(t) * radius, y, std::cos(t) * radius},
                              {0, normalY, 0},
                              {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)}});
    }
    // The rim holds segments + 1 vertices, so the last of 24 triangles (s = 23) uses center + 24
    // and center + 25 without wrapping round.
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s)
        m.indices.insert(m.indices.end(), {center, center + 1 + s, center + 2 + s});
}

// Half a sphere's profile (rings from the equator to a pole), shifted by yOffset.
void Hemisphere(std::vector<ProfilePoint>& out, float radius, float yOffset, bool top, int rings) {
    for (int i = 0; i <= rings; ++i) {
        // The lower half counts down, from pole to equator, so both halves list their rows by
        // rising y and can be joined into one profile. With 4 rings its k runs from 4 to 0 and phi
        // from -90 degrees to 0.
        const int k = top ? i : rings - i;
        const float phi = (kPi / 2) * static_cast<float>(k) / rings * (top ? 1.0f : -1.0f);
        out.push_back(
            {std::cos(phi) * radius, std::sin(phi) * radius + yOffset, {std::cos(phi), std::sin(phi)}});
    }
}

Mesh MakeSphere(int segments, int rings) {
    Mesh m;
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, 0.5f, 0, false, rings);
    // Both halves contain the equator row; keeping the two would add a band of zero-area
    // triangles. With 12 rings, 25 rows remain.
    profile.pop_back();
    Hemisphere(profile, 0.5f, 0, true, rings);
    AddRevolved(m, profile, segments);
    return m;
}

Mesh MakeCylinder() {
    Mesh m;
    AddRevolved(m, {{0.5f, -1, {1, 0}}, {0.5f, 1, {1, 0}}}, 24);
    AddDisc(m, 1, 0.5f, 1, 24);
    AddDisc(m, -1, 0.5f, -1, 24);
    return m;
}

Mesh MakeCapsule(int segments, int rings) {
    Mesh m;
    std::vector<ProfilePoint> profile;
    Hemisphere(profile, 0.5f, -0.5f, false, rings);
    // Here both equator rows stay, at y = -0.5 and 0.5: the band between them is the straight
    // wall. The capsule spans y = -1 to 1.
    Hemisphere(profile, 0.5f, 0.5f, true, rings);
    AddRevolved(m, profile, segments);
    return m;
}

Mesh MakePlane() {
    Mesh m;
    // 10 x 10 units facing +y, split so per-vertex fog and lighting stay smooth.
    const int n = 10;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            m.vertices.push_back({{x - 5.0f, 0, z - 5.0f}, {0, 1, 0}, {x / float(n), z / float(n)}});
    for (std::uint32_t z = 0; z < n; ++z)
        for (std::uint32_t x = 0; x < n; ++x) {
            // A row holds n + 1 = 11 vertices, so z = 1, x = 2 gives a = 13, b = 14, c = 24, d =
            // 25.
            const std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    // Faces -z, towards a camera that looks along +z.
    AddQuad(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    return m;
}

struct Builder {
    std::function<Mesh()> make;
    std::function<Mesh()> coarse;  // the stand-in for few pixels, if the shape is round enough to need one
};

const std::map<std::string, Builder, std::less<>>& Builders() {
    // The transparent comparison lets Builtin search with a string_view directly. The coarse
    // sphere has 280 triangles against 1152 for the full one.
    static const std::map<std::string, Builder, std::less<>> builders = {
        {"cube", {MakeCube, {}}},
        {"sphere", {[] { return MakeSphere(24, 12); }, [] { return MakeSphere(14, 5); }}},
        {"cylinder", {MakeCylinder, {}}},
        {"capsule", {[] { return MakeCapsule(24, 8); }, [] { return MakeCapsule(14, 4); }}},
        {"plane", {MakePlane, {}}},
        {"quad", {MakeQuad, {}}}};
    return builders;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Builtin(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    // Held while the shape is generated too, so two threads asking for the same name get the same
    // instance.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    auto builder = Builders().find(name);
    if (builder == Builders().end()) return nullptr;
    auto mesh = std::make_shared<Mesh>(builder->second.make());
    mesh->name = std::string(name);
    FixWinding(*mesh);
    if (builder->second.coarse) {
        auto coarse = std::make_shared<Mesh>(builder->second.coarse());
        coarse->name = mesh->name + " (coarse)";
        FixWinding(*coarse);
        mesh->SetCoarse(std::move(coarse));
    }
    cache.emplace(std::string(name), mesh);
    return mesh;
}

const std::vector<std::string>& Mesh::BuiltinNames() {
    // The names come out in the map's sorted order, from "capsule" to "sphere".
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, _] : Builders()) out.push_back(name);
        return out;
    }();
    return names;
}

Vec3 Mesh::BoundsMin() const {
    Vec3 lo(0);
    // Starting from a real vertex keeps the origin out of the box of a mesh that lies away from
    // it; an empty mesh yields zero.
    if (!vertices.empty()) lo = vertices[0].position;
    for (const Vertex& v : vertices) lo = glm::min(lo, v.position);
    return lo;
}

Vec3 Mesh::BoundsMax() const {
    Vec3 hi(0);
    if (!vertices.empty()) hi = vertices[0].position;
    for (const Vertex& v : vertices) hi = glm::max(hi, v.position);
    return hi;
}

// Call this after the edits are done: the coarse mesh counts only for the version current now.
void Mesh::SetCoarse(std::shared_ptr<Mesh> coarse) {
    coarse_ = std::move(coarse);
    coarseFor_ = version;
}

Mesh* Mesh::Coarse() const {
    return coarse_ && coarseFor_ == version ? coarse_.get() : nullptr;
}

const Mesh::Bounds& Mesh::LocalBounds() const {
    // boundsVersion_ starts at 0 and version at 1, so the first call computes the box. The
    // cylinder gives centre 0 and half size (0.5, 1, 0.5).
    if (boundsVersion_ != version) {
        const Vec3 lo = BoundsMin(), hi = BoundsMax();
        bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        boundsVersion_ = version;
    }
    return bounds_;
}

void FieldCodec<MeshName>::Read(const Json& j, MeshName& v, LoadContext& c) {
    // A null field is accepted and clears both the name and the mesh.
    if (j.is_null()) {
        v = MeshName{};
        return;
    }
    if (!j.is_string()) c.Fail("expected a mesh name");
    v.name = j.get<std::string>();
    v.mesh = Mesh::Builtin(v.name);
    if (!v.mesh) {
        std::string known;
        for (const std::string& n : Mesh::BuiltinNames()) known += (known.empty() ? "" : ", ") + n;
        c.Fail("unknown mesh '" + v.name + "' (built-in meshes: " + known + ")");
    }
}

}  // namespace engine
