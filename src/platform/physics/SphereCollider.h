// SphereCollider: a sphere with a centre and a radius; scales with the largest axis of its object.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    void SetCenter(Vec3 center);
    /// A zero or negative radius is clamped with a warning.
    void SetRadius(float radius);

    void Fields(FieldVisitor& v) override;
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    bool ContainsPoint(Vec3 world) const override;
    BuiltShape BuildShape(Vec3 scale, bool moving) const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
