// Internal records behind the physics world: what each Bullet object stands for.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Ref.h"

namespace engine {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(Vec3 p, Quat q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline std::uint32_t LayerBit(int layer) {
    return 1u << static_cast<unsigned>(layer & 31);
}

/// What a Bullet object's user pointer names: one collider, or the compound of a dynamic body.
struct Proxy {
    ColliderEntry* collider = nullptr;
    BodyEntry* body = nullptr;
    BodyEntry* owner = nullptr;  // the attached body, also set for a compound
    bool trigger = false;
    bool dynamic = false;
    int layer = 0;
};

struct ColliderEntry {
    Collider* collider = nullptr;
    Ref<Collider> ref;
    std::uint64_t seq = 0;
    BodyEntry* owner = nullptr;
    BuiltShape built;
    std::unique_ptr<btCollisionObject> object;  // when the collider is not part of a compound
    bool inCompound = false;
    bool trigger = false;
    bool dirty = true;
    bool warned = false;
    int layer = 0;
    Proxy proxy;
    Vec3 pos{0.0f};
    Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    Vec3 relPos{0.0f};  // pose relative to the owning body, inside a compound
    Quat relRot{1.0f, 0.0f, 0.0f, 0.0f};
    Transform* parent = nullptr;
};

struct BodyEntry {
    Rigidbody* body = nullptr;
    Ref<Rigidbody> ref;
    std::uint64_t seq = 0;
    std::unique_ptr<btRigidBody> rb;  // dynamic bodies only
    std::unique_ptr<btCompoundShape> compound;
    std::vector<ColliderEntry*> solids;  // compound children in order
    Proxy proxy;
    bool dynamic = false;
    bool dirty = true;
    Vec3 pos{0.0f};
    Quat rot{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 lastPos{0.0f};  // kinematic velocity comes from the move between steps
    bool hasLastPos = false;
    Vec3 preVelocity{0.0f};
};

}  // namespace engine
