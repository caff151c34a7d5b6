// PhysicsWorld: the engine's Bullet world; keeps bodies in step with transforms, runs the fixed
// step, answers queries and hands out trigger and collision events after each step.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"

class btCollisionWorld;
class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
class Rigidbody;
struct ColliderEntry;
struct BodyEntry;
struct BulletParts;

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    /// Brings the world up to date with every transform written so far (queries and steps call it).
    void Sync();
    /// One fixed step of dt seconds: sync, simulate, write back, deliver events.
    void Step(float dt);

    bool RayCast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit);
    std::vector<RaycastHit> RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask);
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, int layerMask, int capacity);

    Vec3 gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    /// The underlying Bullet world (benchmarks compare against it).
    btCollisionWorld& bulletWorld();
    /// Number of colliders in the world.
    std::size_t colliderCount() const { return colliders_.size(); }

    // Membership, called by the components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body);
    /// Applies a new velocity, angular velocity or impulse to a simulated body at once.
    void PushBodyState(Rigidbody& body);
    void PullBodyState(Rigidbody& body) const;

private:
    struct PairInfo {
        ColliderEntry* a = nullptr;
        ColliderEntry* b = nullptr;
        bool trigger = false;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};  // from b toward a
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;
    struct Pair {
        PairKey key;
        std::size_t order = 0;  // first contact wins among duplicates
        PairInfo info;
    };
    enum class EventKind { TriggerEnter, TriggerExit, CollisionEnter };
    struct PendingEvent {
        EventKind kind;
        PairKey key;
        Ref<Collider> a, b;
        Collision forA, forB;
    };

    void ResolveStructure();
    void SyncPoses();
    void Detach(ColliderEntry& entry);
    void Place(ColliderEntry& entry);
    void RebuildBody(BodyEntry& body);
    void DestroyBodyObject(BodyEntry& body);
    void RemoveColliderEntry(ColliderEntry* entry);
    void RemoveBodyEntry(BodyEntry* entry);
    void MarkSubtreeDirty(SceneObject& root);
    void SyncColliderPose(ColliderEntry& entry, bool force);
    bool SyncBodyPose(BodyEntry& body, bool force);
    void WriteBack(float dt);
    void CollectPairs(std::vector<Pair>& out);
    void DeliverEvents();
    static bool HasPair(const std::vector<Pair>& pairs, const PairKey& key);
    static void Deliver(const PendingEvent& e);
    void DropPairs(ColliderEntry* entry);
    BodyEntry* FindOwner(const Collider& collider) const;
    ColliderEntry* ColliderFromHit(const void* object, int childIndex) const;
    bool BuildOwnShape(ColliderEntry& entry);

    Engine& engine_;
    std::unique_ptr<BulletParts> bullet_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;  // in the order they joined
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<BodyEntry>> spareBodies_;  // cleared records of removed bodies
    // Sorted by key; this step's pairs and events reuse their buffers so a step allocates nothing.
    std::vector<Pair> pairs_;
    std::vector<Pair> current_;
    std::vector<PendingEvent> events_;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t seenWrites_ = ~std::uint64_t{0};
    bool structureDirty_ = false;
    bool stepping_ = false;
};

}  // namespace engine
