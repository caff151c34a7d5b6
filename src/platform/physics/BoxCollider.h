// BoxCollider: an oriented box with a centre and a size in the object's space.
#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    Vec3 size() const { return size_; }
    /// Moves the box within its object; takes effect at the next synchronisation.
    void SetCenter(Vec3 center);
    /// Resizes the box; a zero or negative extent is clamped with a warning.
    void SetSize(Vec3 size);

    void Fields(FieldVisitor& v) override;
    void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;
    bool ContainsPoint(Vec3 world) const override;
    BuiltShape BuildShape(Vec3 scale, bool moving) const override;

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace engine
