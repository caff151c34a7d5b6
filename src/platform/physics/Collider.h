// Collider: the base of every collision shape component; joins the physics world while enabled.
#pragma once

#include <memory>
#include <vector>

#include "platform/math/Types.h"
#include "platform/scene/Component.h"

class btCollisionShape;

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderEntry;

/// A shape built for Bullet plus whatever storage it points into (mesh data).
struct BuiltShape {
    std::shared_ptr<btCollisionShape> shape;
    std::shared_ptr<void> storage;
    Vec3 offset{0.0f};  // shape centre in the collider's object space, already scaled
};

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    /// Switches between trigger and solid; takes effect at the next synchronisation.
    void SetTrigger(bool trigger);
    /// The body this collider belongs to: on its own object or its nearest ancestor; null when static.
    Rigidbody* attachedBody() const;

    /// World-space triangles of the shape (used to build navigation meshes); appends to the lists.
    virtual void CollectTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const = 0;
    /// True when the world point lies inside the shape.
    virtual bool ContainsPoint(Vec3 world) const = 0;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Builds the Bullet shape for a world scale; moving shapes inside a simulated body must be convex.
    virtual BuiltShape BuildShape(Vec3 scale, bool moving) const = 0;

protected:
    /// Rebuilds the shape at the next synchronisation (after a size change).
    void ShapeChanged();
    /// Logs a warning naming the object.
    void Warn(const std::string& message) const;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
