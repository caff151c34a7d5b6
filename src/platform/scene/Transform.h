// Transform: an object's local pose, its place in the hierarchy and the world pose derived from both.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Types.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return object_; }

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 position() const;
    Quat rotation() const;
    /// World scale ignoring skew from rotated parents.
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    /// Turns the transform so that +z points at the target.
    void LookAt(Vec3 target, Vec3 up = {0, 1, 0});
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Rotates about the transform's own axes by Euler degrees.
    void Rotate(Vec3 eulerDegrees);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    Mat4 LocalToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    /// Re-parents; with keepWorld the world pose stays, otherwise the local pose does.
    void SetParent(Transform* parent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    int siblingIndex() const;
    Transform* Find(std::string_view childName) const;

    /// Bumped by every write to this transform's pose or parent; lets systems notice code moves.
    std::uint32_t version() const { return version_; }

private:
    friend class Engine;
    friend class ObjectBuilder;
    void DetachFromParent();

    SceneObject& object_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint32_t version_ = 0;
};

}  // namespace engine
