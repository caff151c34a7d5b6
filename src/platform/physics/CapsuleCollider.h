// CapsuleCollider: a capsule along one local axis (0 x, 1 y, 2 z); height includes both caps.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    float radius() const { return radius_; }
    float height() const { return height_; }
    int direction() const { return direction_; }
    void SetCenter(Vec3 center);
    void SetRadius(float radius);
    void SetHeight(float height);

    void Fields(FieldVisitor& v) override;
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    bool ContainsPoint(Vec3 world) const override;
    BuiltShape BuildShape(Vec3 scale, bool moving) const override;

private:
    /// Radius and half segment length in world units for the current scale.
    void WorldDimensions(Vec3 scale, float& radius, float& halfSegment) const;

    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
