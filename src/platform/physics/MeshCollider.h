// MeshCollider: triangles from level geometry; static as given, or a convex hull that can move.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    /// Replaces the mesh (three indices per triangle); takes effect at the next synchronisation.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    void SetConvex(bool convex);

    void Fields(FieldVisitor& v) override;
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    bool ContainsPoint(Vec3 world) const override;
    BuiltShape BuildShape(Vec3 scale, bool moving) const override;

private:
    /// Indices of complete, in-range triangles.
    std::vector<int> ValidTriangles() const;

    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    bool convex_ = false;
};

}  // namespace engine
