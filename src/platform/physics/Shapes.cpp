// The collider shapes: content fields, Bullet shapes, triangles for navigation and point tests.
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

// Turns the content fields of the box, sphere, capsule and mesh colliders into a Bullet shape,
// world-space triangles and a point test. The setters store their value and call ShapeChanged;
// BuildShape then bakes the scale into the dimensions and returns the shape with its scaled centre
// as offset. Unusable values are replaced only in the built shape, with a warning, and the fields
// keep what was set. CollectTriangles and ContainsPoint work from the fields and the transform,
// not from the Bullet shape. Spheres and capsules are given to navigation as boxes through AddBox.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

Vec3 AbsScale(Vec3 s) {
    return glm::abs(s);
}
float MaxAxis(Vec3 s) {
    return std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

/// Adds a box (centre and half extents in the transform's space) as twelve outward-facing triangles.
void AddBox(const Transform& t, Vec3 centre, Vec3 half, std::vector<Vec3>& vertices,
            std::vector<int>& indices) {
    static const Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            // The sign flips both n and u, so v stays the same and u x v equals n on either side.
            // That keeps the winding outward: for +x the corners run (1,-1,-1), (1,1,-1), (1,1,1),
            // (1,-1,1).
            const Vec3 n = kAxes[axis] * sign;
            const Vec3 u = kAxes[(axis + 1) % 3] * sign;
            const Vec3 v = glm::cross(n, u);
            // Faces don't share vertices, so a box adds 24 vertices and 36 indices. The base keeps
            // the indices right when the lists already hold other geometry.
            const int base = static_cast<int>(vertices.size());
            for (Vec3 corner : {n - u - v, n + u - v, n + u + v, n - u + v})
                vertices.push_back(t.TransformPoint(centre + corner * half));
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
}

// Testing in local space takes care of rotation and scale, so half stays unscaled. Points on the
// surface count as inside.
bool InsideBox(const Transform& t, Vec3 centre, Vec3 half, Vec3 world) {
    const Vec3 local = t.InverseTransformPoint(world) - centre;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

BuiltShape Make(std::shared_ptr<btCollisionShape> shape, Vec3 offset) {
    BuiltShape out;
    out.shape = std::move(shape);
    out.offset = offset;
    return out;
}

}  // namespace

// ---- box

void BoxCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center_);
    v("size", size_);
}

void BoxCollider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = size;
    ShapeChanged();
}

BuiltShape BoxCollider::BuildShape(Vec3 scale, bool) const {
    Vec3 size = size_;
    if (!Finite(size) || size.x <= 0 || size.y <= 0 || size.z <= 0) {
        Warn("box size must be positive; clamped");
        // A finite size is clamped per axis, so (2, 0, 1) becomes (2, 0.0001, 1). If any component
        // is not finite, the whole size becomes 1 on each axis.
        size = glm::max(Finite(size) ? size : Vec3(1.0f), Vec3(kMinExtent));
    }
    // The absolute scale keeps mirrored objects valid: size 2 at scale -3 gives a half extent of
    // 3. The second clamp catches a scale of zero.
    const Vec3 half = glm::max(size * AbsScale(scale) * 0.5f, Vec3(kMinExtent));
    auto shape = std::make_shared<btBoxShape>(ToBt(half));
    // Thin boxes get a smaller margin: a smallest half extent of 0.05 gives 0.01, and from 0.2
    // upward it stays at 0.04. Bullet keeps the outer size of the box when its margin changes.
    shape->setMargin(std::min(kBoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
    // The offset uses the signed scale, so mirroring moves the centre to the other side.
    return Make(std::move(shape), center_ * scale);
}

void BoxCollider::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    AddBox(transform(), center_, glm::abs(size_) * 0.5f, vertices, indices);
}

bool BoxCollider::ContainsPoint(Vec3 world) const {
    return InsideBox(transform(), center_, glm::abs(size_) * 0.5f, world);
}

// ---- sphere

void SphereCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center_);
    v("radius", radius_);
}

void SphereCollider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

BuiltShape SphereCollider::BuildShape(Vec3 scale, bool) const {
    float radius = radius_;
    if (!std::isfinite(radius) || radius <= 0) {
        Warn("sphere radius must be positive; clamped");
        radius = kMinExtent;
    }
    // A Bullet sphere can't be stretched, so the largest axis decides: radius 0.5 at scale (1, 3,
    // 2) gives 1.5.
    return Make(std::make_shared<btSphereShape>(std::max(radius * MaxAxis(scale), kMinExtent)),
                center_ * scale);
}

void SphereCollider::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    // Navigation only needs the footprint; the bounding box is close enough.
    const float r = std::abs(radius_);
    AddBox(transform(), center_, Vec3(r), vertices, indices);
}

bool SphereCollider::ContainsPoint(Vec3 world) const {
    const Transform& t = transform();
    // Uses the same largest-axis rule as BuildShape, so the test matches the simulated sphere
    // under uneven scale.
    const float r = std::abs(radius_) * MaxAxis(t.lossyScale());
    return glm::length(world - t.TransformPoint(center_)) <= r;
}

// ---- capsule

void CapsuleCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", center_);
    v("radius", radius_);
    v("height", height_);
    v("direction", direction_);
}

void CapsuleCollider::SetCenter(Vec3 center) {
    center_ = center;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

// Radius follows the larger of the two cross axes, and height follows the capsule's own axis. With
// radius 0.5, height 2, direction 1 and scale (1, 2, 3), the radius is 1.5, the scaled height 4
// and the half segment 2 - 1.5 = 0.5. A height below the diameter gives a zero segment, which is a
// sphere.
void CapsuleCollider::WorldDimensions(Vec3 scale, float& radius, float& halfSegment) const {
    const int axis = std::clamp(direction_, 0, 2);
    const Vec3 s = AbsScale(scale);
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = std::max(std::abs(radius_) * across, kMinExtent);
    const float height = std::abs(height_) * s[axis];
    halfSegment = std::max(height * 0.5f - radius, 0.0f);
}

BuiltShape CapsuleCollider::BuildShape(Vec3 scale, bool) const {
    if (!std::isfinite(radius_) || !std::isfinite(height_) || radius_ <= 0 || height_ < 0)
        Warn("capsule radius must be positive and height not negative; clamped");
    if (direction_ < 0 || direction_ > 2) Warn("capsule direction must be 0, 1 or 2; clamped");
    float radius = 0, halfSegment = 0;
    WorldDimensions(std::isfinite(radius_) && std::isfinite(height_) ? scale : Vec3(1.0f), radius,
                    halfSegment);
    // std::max returns a NaN first argument unchanged, so the clamps in WorldDimensions don't stop
    // bad fields and they are replaced here.
    if (!std::isfinite(radius)) radius = kMinExtent;
    if (!std::isfinite(halfSegment)) halfSegment = 0;
    std::shared_ptr<btCollisionShape> shape;
    // Bullet measures capsule height between the cap centres, so the segment length is passed and
    // not the full height.
    switch (std::clamp(direction_, 0, 2)) {
        case 0:
            shape = std::make_shared<btCapsuleShapeX>(radius, halfSegment * 2);
            break;
        case 1:
            shape = std::make_shared<btCapsuleShape>(radius, halfSegment * 2);
            break;
        default:
            shape = std::make_shared<btCapsuleShapeZ>(radius, halfSegment * 2);
            break;
    }
    return Make(std::move(shape), center_ * scale);
}

void CapsuleCollider::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const int axis = std::clamp(direction_, 0, 2);
    Vec3 half(std::abs(radius_));
    // A capsule shorter than its diameter is a sphere, so the box never gets smaller than the
    // radius along the axis.
    half[axis] = std::max(std::abs(height_) * 0.5f, std::abs(radius_));
    AddBox(transform(), center_, half, vertices, indices);
}

bool CapsuleCollider::ContainsPoint(Vec3 world) const {
    const Transform& t = transform();
    float radius = 0, halfSegment = 0;
    WorldDimensions(t.lossyScale(), radius, halfSegment);
    Vec3 axisDir(0.0f);
    axisDir[std::clamp(direction_, 0, 2)] = 1.0f;
    const Vec3 centre = t.TransformPoint(center_);
    const Vec3 a = t.TransformDirection(axisDir);
    // Finds the nearest point on the segment between the cap centres. With half segment 0.5 and
    // radius 1.5, a point 1.8 along the axis is clamped to 0.5, and the remaining 1.3 is inside.
    const float along = std::clamp(glm::dot(world - centre, a), -halfSegment, halfSegment);
    return glm::length(world - (centre + a * along)) <= radius;
}

// ---- mesh

void MeshCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("vertices", vertices_);
    v("triangles", triangles_);
    v("convex", convex_);
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

std::vector<int> MeshCollider::ValidTriangles() const {
    std::vector<int> out;
    const int count = static_cast<int>(vertices_.size());
    // The bound skips a trailing partial triangle, so the result's length is a multiple of three.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        // Indices are checked before they are used to read the vertices on the next line.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        if (!Finite(vertices_[a]) || !Finite(vertices_[b]) || !Finite(vertices_[c])) continue;
        out.insert(out.end(), {a, b, c});
    }
    return out;
}

BuiltShape MeshCollider::BuildShape(Vec3 scale, bool moving) const {
    const std::vector<int> tris = ValidTriangles();
    // The first test notices dropped triangles, the second a leftover index: 7 indices can yield
    // all 6 usable ones and still warn.
    if (tris.size() != triangles_.size() - triangles_.size() % 3 || triangles_.size() % 3 != 0)
        Warn("mesh has out-of-range indices, non-finite vertices or a partial triangle; those were skipped");
    if (tris.empty()) {
        Warn("mesh has no triangles; the collider is left out of the world");
        return {};
    }
    // Bullet's triangle mesh shape is meant for static geometry, so a moving mesh gets its hull
    // even when it isn't marked convex.
    if (convex_ || moving) {
        if (!convex_) Warn("a mesh on a simulated body must be convex; using its convex hull");
        auto hull = std::make_shared<btConvexHullShape>();
        // Only vertices used by valid triangles shape the hull. Passing false puts off the bounds
        // update, which then runs once after the loop.
        for (int i : tris) hull->addPoint(ToBt(vertices_[static_cast<std::size_t>(i)] * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.005f);
        return Make(std::move(hull), Vec3(0.0f));
    }
    auto mesh = std::make_shared<btTriangleMesh>();
    for (std::size_t i = 0; i < tris.size(); i += 3)
        mesh->addTriangle(ToBt(vertices_[static_cast<std::size_t>(tris[i])] * scale),
                          ToBt(vertices_[static_cast<std::size_t>(tris[i + 1])] * scale),
                          ToBt(vertices_[static_cast<std::size_t>(tris[i + 2])] * scale));
    // The shape keeps a bare pointer to the mesh data, so the data travels along in storage and
    // must live as long as the shape.
    auto shape = std::make_shared<btBvhTriangleMeshShape>(mesh.get(), true);
    shape->setMargin(0.0f);
    BuiltShape out = Make(std::move(shape), Vec3(0.0f));
    out.storage = mesh;
    return out;
}

void MeshCollider::CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const int base = static_cast<int>(vertices.size());
    // Vertices are copied even when no valid triangle uses them; leaving some out would shift the
    // numbering that the indices rely on.
    for (const Vec3& v : vertices_) vertices.push_back(transform().TransformPoint(v));
    for (int i : ValidTriangles()) indices.push_back(base + i);
}

bool MeshCollider::ContainsPoint(Vec3 world) const {
    // Only a closed convex mesh has an inside; open and concave meshes are one-sided surfaces.
    if (!convex_) return false;
    const Vec3 local = transform().InverseTransformPoint(world);
    const std::vector<int> tris = ValidTriangles();
    // Without triangles the loop would reject nothing, and any point would count as inside.
    if (tris.empty()) return false;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 a = vertices_[static_cast<std::size_t>(tris[i])];
        const Vec3 n = glm::cross(vertices_[static_cast<std::size_t>(tris[i + 1])] - a,
                                  vertices_[static_cast<std::size_t>(tris[i + 2])] - a);
        // The point must lie on or behind the plane of each triangle, which relies on outward
        // winding. Only the sign matters, so n isn't normalised, and a zero-area triangle has a
        // zero n and rejects nothing.
        if (glm::dot(n, local - a) > 0) return false;
    }
    return true;
}

}  // namespace engine
