// Transform: local pose, hierarchy and the world pose derived from them.
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/math/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Computes world poses on demand by walking the parent chain; no world value is stored, so moving
// a parent moves its descendants without touching them. World setters convert into the parent's
// space and end in the local setters, which bump version_ and tell the engine. A descendant's
// version_ therefore stays the same when only an ancestor moves. SetParent links both sides, the
// child's parent_ and the parent's children_, and refuses cycles, on which the recursion here
// relies to end.
void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    ++version_;
    object_.engine().NoteTransformWrite();
}
void Transform::SetLocalRotation(Quat q) {
    // Normalizing here keeps rounding errors from building up over repeated Rotate calls, and the
    // other rotation setters pass through this line too.
    localRotation_ = glm::normalize(q);
    ++version_;
    object_.engine().NoteTransformWrite();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    ++version_;
    object_.engine().NoteTransformWrite();
}
Vec3 Transform::localEulerAngles() const {
    return EulerAngles(localRotation_);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    SetLocalRotation(Euler(degrees));
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
// Multiplies scales per axis up the chain and leaves rotations out, so under a rotated, unevenly
// scaled parent it only approximates the true extent.
Vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
// Counts as two writes, so version_ rises by two.
void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}
Vec3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(Euler(degrees));
}

Vec3 Transform::Forward() const {
    return rotation() * Vec3(0, 0, 1);
}
Vec3 Transform::Right() const {
    return rotation() * Vec3(1, 0, 0);
}
Vec3 Transform::Up() const {
    return rotation() * Vec3(0, 1, 0);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    Vec3 forward = target - position();
    // A target almost at the own position gives no usable direction; the rotation then stays as it
    // was.
    if (Magnitude(forward) > kEpsilonNormal) SetRotation(LookRotation(forward, up));
}

void Transform::Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right applies the turn in the transform's own axes; on the left it would
    // turn about the parent's.
    SetLocalRotation(localRotation_ * Euler(eulerDegrees));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes the ancestors first, from the root down, then this transform's translation, rotation and
// scale. With local x position 1, x scale 2 and no rotation or parent, world x 5 becomes (5 - 1) /
// 2 = 2. An axis with scale 0 yields 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vec3 unrotated = glm::inverse(localRotation_) * (p - localPosition_);
    auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

Vec3 Transform::TransformDirection(Vec3 local) const {
    return rotation() * local;
}
Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1.0f), localScale_);
    return parent_ ? parent_->LocalToWorldMatrix() * local : local;
}

// Leaves version_ and the engine alone; SetParent reports the whole change once the new link
// stands.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // The active state and world pose depend on the old parent, so they must be read before the
    // detach.
    const bool wasActive = object_.activeInHierarchy();
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        auto safeDiv = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
        // World scale 2 under a parent of scale 4 gives local scale 0.5.
        localScale_ = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                       safeDiv(worldScale.z, parentScale.z)};
    }
    ++version_;
    object_.engine().NoteTransformWrite();
    object_.engine().OnReparented(object_, wasActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

// Looks at direct children only and returns the first match in sibling order.
Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : children_)
        if (child->object().name() == childName) return child;
    return nullptr;
}

}  // namespace engine
