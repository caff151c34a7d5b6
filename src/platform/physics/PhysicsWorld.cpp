// PhysicsWorld: Bullet world ownership, transform synchronisation, the fixed step, queries, events.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"

namespace engine {

namespace {

constexpr float kRayLimit = 1e5f;  // stands in for an infinite ray
// Share of the ray's length, not a distance: on a 100-unit ray it spans 0.0001 units. A hit this
// close to the start sends AcceptRay to ContainsPoint.
constexpr float kInsideFraction = 1e-6f;
constexpr float kChildTolerance = 1e-5f;  // ignore rounding noise in a child's pose relative to its body

// Compared axis by axis in world units, so this is a small box around b rather than a sphere.
bool Near(Vec3 a, Vec3 b) {
    return std::abs(a.x - b.x) <= kChildTolerance && std::abs(a.y - b.y) <= kChildTolerance &&
           std::abs(a.z - b.z) <= kChildTolerance;
}
// q and -q are the same rotation, so the sign of the dot product is dropped.
bool Near(Quat a, Quat b) {
    return std::abs(glm::dot(a, b)) >= 1.0f - kChildTolerance * kChildTolerance;
}

}  // namespace

/// Only pairs that can simulate or report reach the narrow phase.
struct PairFilter final : btOverlapFilterCallback {
    const ProjectSettings* project = nullptr;
    // Takes the place of Bullet's own group and mask test for pairs, so the groups given when
    // objects are added only serve the queries.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* a = static_cast<const Proxy*>(o0->getUserPointer());
        auto* b = static_cast<const Proxy*>(o1->getUserPointer());
        if (!a || !b) return true;  // a query probe
        // Parts of one body never meet, such as a trigger riding on the body whose compound it
        // overlaps. Two static colliders both have a null owner, hence the first check.
        if (a->owner && a->owner == b->owner) return false;
        // A compound is judged by the layer of its body's object, which RebuildBody puts in the
        // proxy; its children's layers do not count here.
        if (!project->LayersCollide(a->layer, b->layer)) return false;
        if (a->dynamic || b->dynamic) return true;
        // Without a dynamic side only a trigger has something to report, and only when one side
        // has a body. A kinematic solid against a static wall is dropped here, and so are two
        // static triggers.
        return (a->trigger || b->trigger) && (a->owner || b->owner);
    }
};

// The world is built from the addresses of the members above it and is destroyed before them, so
// it has to stay below them.
struct BulletParts {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    PairFilter filter;
};

// The filter keeps a pointer to the project settings, and the step callback captures this.
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bullet_(std::make_unique<BulletParts>()) {
    bullet_->filter.project = &engine.content().project();
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    SetGravity(engine.content().project().gravity);
    engine.OnPhase(FramePhase::PhysicsStep, [this] {
        // The lower bound keeps dt above zero; Step divides by it to get the velocity of kinematic
        // bodies.
        Step(static_cast<float>(std::max(engine_.time().fixedDeltaTime, TimeState::kMinFixedStep)));
    });
}

// Components may outlive the world, so their entry_ pointers are cleared. Bullet objects leave the
// world before the entries that own them are freed. No exit events are sent from here.
PhysicsWorld::~PhysicsWorld() {
    for (auto& c : colliders_) {
        c->collider->entry_ = nullptr;
        if (c->object) bullet_->world.removeCollisionObject(c->object.get());
    }
    for (auto& b : bodies_) {
        b->body->entry_ = nullptr;
        if (b->rb) bullet_->world.removeRigidBody(b->rb.get());
    }
}

btCollisionWorld& PhysicsWorld::bulletWorld() {
    return bullet_->world;
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    if (!Finite(gravity)) {
        Log::Warning("Physics: gravity must be finite; kept the old value");
        return;
    }
    gravity_ = gravity;
    // Bullet hands the new value on to the bodies it already holds, except those RebuildBody
    // flagged with BT_DISABLE_WORLD_GRAVITY.
    bullet_->world.setGravity(ToBt(gravity));
}

// ---- membership

void PhysicsWorld::AddCollider(Collider& collider) {
    // Adding twice does nothing. A new entry starts dirty, so the next ResolveStructure finds its
    // owner and creates its Bullet object; until then it is only a record.
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    entry->ref = Ref<Collider>(&collider);
    // Colliders and bodies draw from one rising counter. The number is never reused, and it fixes
    // the sides of a pair, the child order and the order of query results.
    entry->seq = nextSeq_++;
    entry->proxy.collider = entry.get();
    collider.entry_ = entry.get();
    colliders_.push_back(std::move(entry));
    structureDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.entry_) RemoveColliderEntry(collider.entry_);
}

void PhysicsWorld::RemoveColliderEntry(ColliderEntry* entry) {
    // Detach needs the owner and the list membership intact, so it comes first.
    Detach(*entry);
    // Cleared before any handler runs, so a nested RemoveCollider for the same collider does
    // nothing.
    entry->collider->entry_ = nullptr;
    auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& e) { return e.get() == entry; });
    // Holds the entry until the function ends. DropPairs still reads its seq and collider, and its
    // handlers may change colliders_ in the meantime.
    std::unique_ptr<ColliderEntry> keep = std::move(*it);
    colliders_.erase(it);
    structureDirty_ = true;
    DropPairs(entry);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (!collider.entry_) return;
    // Only marks the entry. The rebuild waits for the next Sync, so several changes in a row cost
    // one rebuild.
    collider.entry_->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.entry_) return;
    // Pooled bullets switch their bodies on with every shot: reuse the records of removed ones.
    std::unique_ptr<BodyEntry> entry;
    if (spareBodies_.empty()) {
        entry = std::make_unique<BodyEntry>();
    } else {
        entry = std::move(spareBodies_.back());
        spareBodies_.pop_back();
    }
    entry->body = &body;
    entry->ref = Ref<Rigidbody>(&body);
    // A reused record gets a fresh number, so it ranks by when this body joined.
    entry->seq = nextSeq_++;
    entry->proxy.body = entry.get();
    entry->proxy.owner = entry.get();
    entry->proxy.dynamic = true;
    body.entry_ = entry.get();
    bodies_.push_back(std::move(entry));
    // Colliders at or below this object may belong to the new body now, so each has to look up its
    // owner again.
    MarkSubtreeDirty(body.object());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.entry_) RemoveBodyEntry(body.entry_);
}

void PhysicsWorld::RemoveBodyEntry(BodyEntry* entry) {
    // The velocities live in the Bullet body while it exists; copy them to the component before it
    // is destroyed.
    PullBodyState(*entry->body);
    // Searches all colliders, not just solids, because triggers and the parts of a kinematic body
    // name this owner without being compound children.
    for (auto& c : colliders_)
        if (c->owner == entry) {
            // Detach takes the collider out of the owner's solids, so the owner may be cleared
            // only afterwards.
            Detach(*c);
            c->owner = nullptr;
            c->dirty = true;
        }
    DestroyBodyObject(*entry);
    entry->body->entry_ = nullptr;
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& e) { return e.get() == entry; });
    // The vector is moved out before the record is reset, or the reset would throw away its
    // storage.
    std::vector<ColliderEntry*> solids = std::move(entry->solids);
    solids.clear();
    *entry = BodyEntry{};
    entry->solids = std::move(solids);  // keeps its capacity
    // The record moves to the spare list at the same address; the erase below then removes an
    // empty slot.
    spareBodies_.push_back(std::move(*it));
    bodies_.erase(it);
    structureDirty_ = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    BodyEntry* entry = body.entry_;
    if (!entry) return;
    // Saves the simulated velocities in the component before the rebuild replaces the Bullet body.
    PullBodyState(body);
    entry->dirty = true;
    // Switching between kinematic and dynamic moves the solids between objects of their own and
    // the compound, so the colliders are resolved again along with the body.
    for (auto& c : colliders_)
        if (c->owner == entry) c->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::MarkSubtreeDirty(SceneObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>())
        if (c->entry_) c->entry_->dirty = true;
    structureDirty_ = true;
}

void PhysicsWorld::PullBodyState(Rigidbody& body) const {
    BodyEntry* entry = body.entry_;
    // Kinematic bodies and bodies not yet built have no Bullet object; the component's own values
    // then stay as they are.
    if (!entry || !entry->rb) return;
    body.velocity_ = FromBt(entry->rb->getLinearVelocity());
    body.angularVelocity_ = FromBt(entry->rb->getAngularVelocity());
}

// The reverse of PullBodyState. Without a Bullet body the values wait in the component until
// RebuildBody applies them.
void PhysicsWorld::PushBodyState(Rigidbody& body) {
    BodyEntry* entry = body.entry_;
    if (!entry || !entry->rb) return;
    entry->rb->setLinearVelocity(ToBt(body.velocity_));
    entry->rb->setAngularVelocity(ToBt(body.angularVelocity_));
}

// Starts at the collider's own object and climbs, so the nearest body wins. A Rigidbody that has
// no entry is passed over and the search goes on above it. Null means the collider is static.
BodyEntry* PhysicsWorld::FindOwner(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (auto* body = t->object().GetComponent<Rigidbody>())
            if (body->entry_) return body->entry_;
    return nullptr;
}

// ---- structure

void PhysicsWorld::Detach(ColliderEntry& entry) {
    // An entry has either an object of its own or a place in a compound. The object must leave the
    // Bullet world before it is freed.
    if (entry.object) {
        bullet_->world.removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (entry.inCompound && entry.owner) {
        auto& solids = entry.owner->solids;
        solids.erase(std::remove(solids.begin(), solids.end(), &entry), solids.end());
        // Erasing a solid shifts the ones after it, while compound child indices must match the
        // list; the rebuild brings the two back in line.
        entry.owner->dirty = true;
        structureDirty_ = true;
    }
    entry.inCompound = false;
}

bool PhysicsWorld::BuildOwnShape(ColliderEntry& entry) {
    Transform& t = entry.collider->transform();
    // The scale is built into the shape, so it is remembered here and SyncColliderPose can tell
    // when the shape is out of date.
    entry.scale = t.lossyScale();
    entry.built = entry.collider->BuildShape(entry.scale, false);
    return entry.built.shape != nullptr;
}

void PhysicsWorld::Place(ColliderEntry& entry) {
    // Without a shape the collider stays out of the Bullet world, and SyncColliderPose leaves it
    // alone until something marks it dirty again.
    if (!BuildOwnShape(entry)) return;
    Transform& t = entry.collider->transform();
    entry.pos = t.position();
    entry.rot = t.rotation();
    // Three cases arrive here: a solid under a kinematic body becomes a kinematic btRigidBody, a
    // trigger with a body a kinematic collision object, and anything without a body a static one.
    // Solids of dynamic bodies go into the compound instead.
    const bool kinematicSolid = entry.owner && !entry.trigger;
    std::unique_ptr<btCollisionObject> object;
    if (kinematicSolid) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.built.shape.get());
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        object = std::move(rb);
    } else {
        object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(entry.built.shape.get());
        int flags =
            entry.owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // Contacts are still generated, which CollectPairs needs, but they push nothing.
        if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
    }
    // Keeps Bullet from putting an object to sleep while code moves its transform.
    if (entry.owner) object->setActivationState(DISABLE_DEACTIVATION);
    // The offset lies in the collider's own frame and turns with it. At (0, 2, 0) without
    // rotation, an offset of (0, 0.5, 0) puts the shape at (0, 2.5, 0).
    const btTransform pose =
        Pose(entry.pos, entry.rot) * btTransform(btQuaternion::getIdentity(), ToBt(entry.built.offset));
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    entry.proxy = Proxy{&entry, nullptr, entry.owner, entry.trigger, false, entry.layer};
    // Bullet keeps this raw pointer into the entry, so entries must not move in memory; colliders_
    // holds them by unique_ptr for that reason.
    object->setUserPointer(&entry.proxy);
    // One bit per layer, so layer 3 gives group 8. Queries test this group against their layer
    // mask.
    const int group = static_cast<int>(LayerBit(entry.layer));
    if (kinematicSolid)
        bullet_->world.addRigidBody(static_cast<btRigidBody*>(object.get()), group, -1);
    else
        bullet_->world.addCollisionObject(object.get(), group, -1);
    entry.object = std::move(object);
}

// The Bullet body uses the compound as its shape, so the body goes first.
void PhysicsWorld::DestroyBodyObject(BodyEntry& body) {
    if (body.rb) {
        bullet_->world.removeRigidBody(body.rb.get());
        body.rb.reset();
    }
    body.compound.reset();
}

void PhysicsWorld::RebuildBody(BodyEntry& body) {
    body.dirty = false;
    Rigidbody& rigidbody = *body.body;
    // Must come before the old body is destroyed: the new one starts with the velocities read
    // here, so a rebuild in mid-flight does not stop the body.
    PullBodyState(rigidbody);
    DestroyBodyObject(body);
    body.dynamic = !rigidbody.isKinematic_;
    Transform& t = rigidbody.transform();
    body.pos = t.position();
    body.rot = t.rotation();
    // A kinematic body has no Bullet object of its own; Place gives each of its solids a separate
    // one.
    if (!body.dynamic) {
        body.solids.clear();
        return;
    }
    // Children in the order they joined the world, whatever order the dirty marks came in.
    body.solids.clear();
    for (auto& c : colliders_)
        if (c->owner == &body && c->inCompound) body.solids.push_back(c.get());

    body.compound = std::make_unique<btCompoundShape>(false);
    // The union of the layers of the body and its children, so a query gets in when any part
    // matches. With the body on layer 0 and a child on layer 3 the group is 1 | 8 = 9; the
    // callbacks then check the layer of the child that was hit.
    std::uint32_t queryBits = LayerBit(rigidbody.object().layer());
    const Quat inverse = glm::inverse(body.rot);
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
        ColliderEntry& c = *body.solids[i];
        Transform& ct = c.collider->transform();
        c.scale = ct.lossyScale();
        c.built = c.collider->BuildShape(c.scale, true);
        // A collider on the body's own object gets an exact identity pose rather than a computed
        // one, so the comparison with zero in the inertia choice below holds.
        if (&ct == &t) {
            c.relPos = Vec3(0.0f);
            c.relRot = Quat(1.0f, 0.0f, 0.0f, 0.0f);
        } else {
            // World pose brought into the body's frame. With the body at (1, 0, 0) unrotated and
            // the child at (1, 2, 0), relPos is (0, 2, 0). Scale is left in, as the shape already
            // carries it.
            c.relPos = inverse * (ct.position() - body.pos);
            c.relRot = inverse * ct.rotation();
        }
        c.proxy = Proxy{&c, nullptr, &body, false, true, c.layer};
        queryBits |= LayerBit(c.layer);
        btCollisionShape* shape = c.built.shape.get();
        if (!shape) {
            // Keep child indices aligned with the solids list.
            static btEmptyShape empty;
            // If the second of three solids has no shape, a hit on child 2 still names the third.
            shape = &empty;
        } else {
            shape->setUserPointer(&c.proxy);
        }
        body.compound->addChildShape(
            Pose(c.relPos, c.relRot) * btTransform(btQuaternion::getIdentity(), ToBt(c.built.offset)), shape);
    }

    const float mass = rigidbody.mass_;
    btVector3 inertia(0, 0, 0);
    // A single child at the body's origin gives the inertia of its real shape; Bullet's compound
    // only estimates it from the bounding box.
    if (body.solids.size() == 1 && body.solids[0]->built.shape && body.solids[0]->relPos == Vec3(0.0f) &&
        body.solids[0]->built.offset == Vec3(0.0f))
        body.solids[0]->built.shape->calculateLocalInertia(mass, inertia);
    else if (!body.solids.empty())
        body.compound->calculateLocalInertia(mass, inertia);
    // Bullet reads a zero inertia as an axis that cannot turn. The negated tests catch NaN as well
    // as zero. The fallback is that of a solid sphere of radius 1: mass 5 gives 2 on each axis. A
    // body without colliders ends up here too.
    if (!(inertia.x() > 0) || !(inertia.y() > 0) || !(inertia.z() > 0))
        inertia = btVector3(1, 1, 1) * (mass * 0.4f);

    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(), inertia);
    // Bullet damping is the share of velocity lost per second, from 0 to 1, so a drag of 2.5 acts
    // as 1 and takes away all speed.
    info.m_linearDamping = std::clamp(rigidbody.drag_, 0.0f, 1.0f);
    info.m_angularDamping = std::clamp(rigidbody.angularDrag_, 0.0f, 1.0f);
    body.rb = std::make_unique<btRigidBody>(info);
    btRigidBody& rb = *body.rb;
    // The body never falls asleep, so a change of velocity or support takes effect without waking
    // it first.
    rb.setActivationState(DISABLE_DEACTIVATION);
    const btTransform pose = Pose(body.pos, body.rot);
    rb.setWorldTransform(pose);
    rb.setInterpolationWorldTransform(pose);
    // With a zero angular factor contacts cannot spin the body; the angular velocity set at the
    // end is zeroed to match.
    if (rigidbody.freezeRotation_) rb.setAngularFactor(0.0f);
    body.proxy = Proxy{nullptr, &body, &body, false, true, rigidbody.object().layer()};
    rb.setUserPointer(&body.proxy);
    bullet_->world.addRigidBody(&rb, static_cast<int>(queryBits), -1);
    if (!rigidbody.useGravity_) {
        // Adding the body to the world gave it world gravity, so the zero has to be set after
        // that. The flag keeps a later SetGravity from bringing it back.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    rb.setLinearVelocity(ToBt(rigidbody.velocity_));
    rb.setAngularVelocity(ToBt(rigidbody.freezeRotation_ ? Vec3(0.0f) : rigidbody.angularVelocity_));
}

void PhysicsWorld::ResolveStructure() {
    // Work done in one pass can set the flag again, as when Detach pulls a child out of a
    // compound. The dirty marks are cleared as they are handled, so the loop comes to rest.
    while (structureDirty_) {
        structureDirty_ = false;
        for (auto& c : colliders_) {
            if (!c->dirty) continue;
            c->dirty = false;
            // Works on the old owner, so it must run before FindOwner stores the new one.
            Detach(*c);
            SceneObject& object = c->collider->object();
            c->owner = FindOwner(*c->collider);
            c->trigger = c->collider->isTrigger();
            c->layer = object.layer();
            // Remembered, like the layer, so that SyncColliderPose notices a new parent and asks
            // for a new owner lookup.
            c->parent = c->collider->transform().parent();
            // Only solids of a dynamic body join its compound. A trigger on the same body gets an
            // object of its own that follows the transform.
            if (c->owner && !c->owner->body->isKinematic_ && !c->trigger) {
                c->inCompound = true;
                c->owner->dirty = true;
            } else {
                Place(*c);
            }
        }
        // Bodies come after all colliders, because RebuildBody gathers the children that were
        // marked inCompound above.
        for (auto& b : bodies_)
            if (b->dirty) RebuildBody(*b);
    }
}

// ---- poses

bool PhysicsWorld::SyncBodyPose(BodyEntry& body, bool force) {
    // Kinematic bodies have nothing to place here; their colliders are moved one at a time by
    // SyncColliderPose.
    if (!body.rb) return false;
    Transform& t = body.body->transform();
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    // An exact comparison works because WriteBack stores what the transform reads back. NaN equals
    // nothing, so a bad pose gets past this line and is caught below.
    if (!force && pos == body.pos && rot == body.rot) return false;
    if (!Finite(pos) || !Finite(rot)) {
        body.body->Warn("non-finite position or rotation; the body keeps its last pose");
        return false;
    }
    // Code placed the object: a teleport that keeps the velocity.
    body.pos = pos;
    body.rot = rot;
    const btTransform pose = Pose(pos, rot);
    body.rb->setWorldTransform(pose);
    body.rb->setInterpolationWorldTransform(pose);
    // Refreshes the bounds now, so that a query made before the next step finds the body in its
    // new place.
    bullet_->world.updateSingleAabb(body.rb.get());
    return true;
}

void PhysicsWorld::SyncColliderPose(ColliderEntry& c, bool force) {
    Transform& t = c.collider->transform();
    // A new parent may mean a new owner, and a new layer a new group, so both go through
    // ResolveStructure. The pose needs no update here, since the rebuild reads it afresh.
    if (t.parent() != c.parent || t.object().layer() != c.layer) {
        c.dirty = true;
        structureDirty_ = true;
        return;
    }
    if (c.inCompound) {
        BodyEntry& body = *c.owner;
        // A collider on the body's own object cannot move relative to it.
        if (!body.compound || &t == &body.body->transform()) return;
        // Relative to the body pose last stored, so SyncBodyPose has to run before this for a
        // teleported body.
        const Quat inverse = glm::inverse(body.rot);
        const Vec3 relPos = inverse * (t.position() - body.pos);
        const Quat relRot = inverse * t.rotation();
        // The child's scale is part of its shape, so the whole body is rebuilt instead of the
        // child being moved.
        if (t.lossyScale() != c.scale) {
            body.dirty = true;
            structureDirty_ = true;
            return;
        }
        // Working out the relative pose from world poses leaves rounding noise as the body turns;
        // without the tolerance the compound would be updated although nothing moved.
        if (Near(relPos, c.relPos) && Near(relRot, c.relRot)) return;
        if (!Finite(relPos) || !Finite(relRot)) return;
        c.relPos = relPos;
        c.relRot = relRot;
        // The position in solids is also the child index in the compound; RebuildBody adds them in
        // that order.
        const auto index = std::find(body.solids.begin(), body.solids.end(), &c) - body.solids.begin();
        body.compound->updateChildTransform(
            static_cast<int>(index),
            Pose(relPos, relRot) * btTransform(btQuaternion::getIdentity(), ToBt(c.built.offset)), true);
        return;
    }
    if (!c.object) return;
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();
    if (!force && pos == c.pos && rot == c.rot && t.lossyScale() == c.scale) return;
    if (!Finite(pos) || !Finite(rot)) {
        // The flag limits this to one message per entry, as the check runs at each synchronisation
        // for as long as the pose is bad.
        if (!c.warned) c.collider->Warn("non-finite position or rotation; the collider keeps its last pose");
        c.warned = true;
        return;
    }
    // The shape has to be built again for the new scale. Place reads the pose too, so nothing is
    // moved here.
    if (t.lossyScale() != c.scale) {
        c.dirty = true;
        structureDirty_ = true;
        return;
    }
    c.pos = pos;
    c.rot = rot;
    const btTransform pose = Pose(pos, rot) * btTransform(btQuaternion::getIdentity(), ToBt(c.built.offset));
    c.object->setWorldTransform(pose);
    bullet_->world.updateSingleAabb(c.object.get());
}

void PhysicsWorld::SyncPoses() {
    // Handles read null from the moment of Destroy, before OnDisable comes at the end of the frame.
    for (std::size_t i = colliders_.size(); i-- > 0;)
        if (i < colliders_.size() && !colliders_[i]->ref) RemoveColliderEntry(colliders_[i].get());
    // Both loops run from the back and check the index again: a removal erases from the list, and
    // the exit handlers it sets off may remove further entries.
    for (std::size_t i = bodies_.size(); i-- > 0;)
        if (i < bodies_.size() && !bodies_[i]->ref) RemoveBodyEntry(bodies_[i].get());
    ResolveStructure();
    // Bodies come before colliders, since the pose of a compound child is measured against its
    // body's stored pose.
    for (auto& b : bodies_) SyncBodyPose(*b, false);
    for (auto& c : colliders_) SyncColliderPose(*c, false);
    // The pose pass may find a changed scale, parent or layer. Those are rebuilt and the colliders
    // checked once more.
    if (structureDirty_) {
        ResolveStructure();
        for (auto& c : colliders_) SyncColliderPose(*c, false);
    }
}

void PhysicsWorld::Sync() {
    const std::uint64_t writes = engine_.transformWrites();
    // With no structural change and no transform written since the last time there is nothing to
    // do, so ten ray casts in a row synchronise at most once.
    if (!structureDirty_ && writes == seenWrites_) return;
    SyncPoses();
    // Read again, because exit handlers called during the removals may have written transforms;
    // the pose pass that followed them has already taken those in.
    seenWrites_ = engine_.transformWrites();
}

// ---- the step

void PhysicsWorld::Step(float dt) {
    // Refuses a nested call from inside stepSimulation. Handlers run later, when the flag is down
    // again.
    if (stepping_) return;
    // The largest counter value stands for "never seen", so Sync cannot take its early return.
    seenWrites_ = ~std::uint64_t{0};  // destroyed handles are checked at every step
    Sync();
    for (auto& b : bodies_) {
        Rigidbody& rigidbody = *b->body;
        if (!b->rb) {
            const Vec3 pos = rigidbody.transform().position();
            // A move of 0.1 in a step of 0.02 s gives a speed of 5. The first step has no earlier
            // position and gives zero, so placing the object does not look like motion.
            rigidbody.kinematicVelocity_ = b->hasLastPos ? (pos - b->lastPos) / dt : Vec3(0.0f);
            b->lastPos = pos;
            b->hasLastPos = true;
            b->preVelocity = rigidbody.kinematicVelocity_;
            continue;
        }
        btRigidBody& rb = *b->rb;
        const float mass = rigidbody.mass_;
        // Force times time over mass: 10 for 0.02 s on a mass of 2 adds 0.1 to the velocity.
        Vec3 v = FromBt(rb.getLinearVelocity()) + rigidbody.pendingForce_ * (dt / mass);
        // Torque is multiplied by dt and becomes an angular impulse; pending impulses are added
        // whole.
        Vec3 torque = rigidbody.pendingTorque_ * dt + rigidbody.pendingAngularImpulse_;
        // Each force counts for one step only, so a lasting push has to be added again before the
        // next.
        rigidbody.pendingForce_ = rigidbody.pendingTorque_ = rigidbody.pendingAngularImpulse_ = Vec3(0.0f);
        rb.setLinearVelocity(ToBt(v));
        if (torque != Vec3(0.0f) && !rigidbody.freezeRotation_) {
            // The world-space inverse inertia depends on the orientation, which a teleport may
            // just have changed, so it is refreshed before use.
            rb.updateInertiaTensor();
            rb.setAngularVelocity(rb.getAngularVelocity() + rb.getInvInertiaTensorWorld() * ToBt(torque));
        }
        // The velocity before contacts are solved. Collision events report this one, because after
        // the step the impact has already changed it.
        b->preVelocity = v;
        // Forgets the kinematic history, so a body that turns kinematic later starts at zero
        // speed.
        b->hasLastPos = false;
    }
    stepping_ = true;
    // Zero substeps makes Bullet advance by exactly dt, with no time carried over and no
    // interpolation.
    bullet_->world.stepSimulation(dt, 0, dt);
    stepping_ = false;
    // Transforms are written before events go out, so handlers see the new poses; the pairs are
    // collected before any handler can change the world.
    WriteBack(dt);
    CollectPairs(current_);
    DeliverEvents();
}

void PhysicsWorld::WriteBack(float) {
    for (auto& b : bodies_) {
        if (!b->rb) continue;
        btRigidBody& rb = *b->rb;
        const btTransform& pose = rb.getWorldTransform();
        Vec3 pos = FromBt(pose.getOrigin());
        Quat rot = FromBt(pose.getRotation());
        // The transform has not been written yet, so it still holds the last good pose. The Bullet
        // body goes back there at rest, and the next step starts from finite values.
        if (!Finite(pos) || !Finite(rot) || !Finite(FromBt(rb.getLinearVelocity()))) {
            b->body->Warn("simulation produced a non-finite state; the body was stopped at its last pose");
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            const btTransform back = Pose(b->pos, b->rot);
            rb.setWorldTransform(back);
            rb.setInterpolationWorldTransform(back);
            continue;
        }
        Transform& t = b->body->transform();
        t.SetPositionAndRotation(pos, rot);
        // Compare against what the transform reads back, so rounding never looks like a code move.
        b->pos = t.position();
        b->rot = t.rotation();
    }
    // Triggers and kinematic children ride along with the bodies just written.
    for (auto& c : colliders_) SyncColliderPose(*c, false);
    // Settles scale, parent or layer changes the pass above came across, before contacts are read.
    ResolveStructure();
    // The writes made here are the world's own; counting them as seen spares the next query a
    // needless synchronisation.
    seenWrites_ = engine_.transformWrites();
}

// A proxy names a collider directly, or a compound, where the child index picks from solids. An
// index outside the list gives null.
ColliderEntry* PhysicsWorld::ColliderFromHit(const void* userPointer, int childIndex) const {
    auto* proxy = static_cast<const Proxy*>(userPointer);
    if (!proxy) return nullptr;
    if (proxy->collider) return proxy->collider;
    if (proxy->body && childIndex >= 0 && static_cast<std::size_t>(childIndex) < proxy->body->solids.size())
        return proxy->body->solids[static_cast<std::size_t>(childIndex)];
    return nullptr;
}

// Leaves one entry per touching pair, sorted by key, which HasPair relies on for its binary
// search.
void PhysicsWorld::CollectPairs(std::vector<Pair>& out) {
    out.clear();
    btDispatcher& dispatcher = bullet_->dispatcher;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int contacts = m->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even when the shapes do not touch.
        if (contacts == 0) continue;
        const void* u0 = m->getBody0()->getUserPointer();
        const void* u1 = m->getBody1()->getUserPointer();
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // A positive distance is a gap that Bullet tracks within its margin, not a touch.
            if (pt.getDistance() > 0.0f) continue;
            ColliderEntry* a = ColliderFromHit(u0, pt.m_index0);
            ColliderEntry* b = ColliderFromHit(u1, pt.m_index1);
            if (!a || !b || a == b) continue;
            if (a->seq > b->seq) continue;  // handled below with the sides swapped
            PairKey key{std::min(a->seq, b->seq), std::max(a->seq, b->seq)};
            PairInfo info;
            info.a = a;
            info.b = b;
            info.trigger = a->trigger || b->trigger;
            info.point = FromBt(pt.getPositionWorldOnB());
            // Points from side b towards side a.
            info.normal = FromBt(pt.m_normalWorldOnB);
            const bool aDynamic = a->owner && a->owner->dynamic;
            const bool bDynamic = b->owner && b->owner->dynamic;
            // The same rule as in PairFilter, now for the single colliders: a trigger pair needs a
            // body on either side, a solid pair a dynamic one.
            if (info.trigger ? !(a->owner || b->owner) : !(aDynamic || bDynamic)) continue;
            // The running index records the order in which contacts were found, which decides ties
            // in the sort below.
            out.push_back({key, out.size(), info});
        }
        // Second pass with the sides swapped so the lower sequence number is always side a.
        for (int j = 0; j < contacts; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            if (pt.getDistance() > 0.0f) continue;
            ColliderEntry* a = ColliderFromHit(u1, pt.m_index1);
            ColliderEntry* b = ColliderFromHit(u0, pt.m_index0);
            if (!a || !b || a == b || a->seq > b->seq) continue;
            PairKey key{a->seq, b->seq};
            PairInfo info;
            info.a = a;
            info.b = b;
            info.trigger = a->trigger || b->trigger;
            // Bullet's bodies are swapped relative to a and b in this pass, so the point comes
            // from the other surface and the normal is turned to point from b to a again.
            info.point = FromBt(pt.getPositionWorldOnA());
            info.normal = -FromBt(pt.m_normalWorldOnB);
            const bool aDynamic = a->owner && a->owner->dynamic;
            const bool bDynamic = b->owner && b->owner->dynamic;
            if (info.trigger ? !(a->owner || b->owner) : !(aDynamic || bDynamic)) continue;
            out.push_back({key, out.size(), info});
        }
    }
    // std::sort does not keep equal keys in order, so the index is compared too. The contact found
    // first then leads its group, and unique keeps that one.
    std::sort(out.begin(), out.end(), [](const Pair& x, const Pair& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    out.erase(
        std::unique(out.begin(), out.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
        out.end());
}

namespace {

/// Calls fn on every live component of the collider's object and of its body's object.
template <class Fn>
void SendToSides(Collider& collider, Rigidbody* body, Fn fn) {
    auto send = [&](SceneObject& object) {
        if (!object.IsAlive() || !object.activeInHierarchy()) return;
        const auto& components = object.components();
        const std::size_t count = components.size();
        // The count is taken before the first call, so components added by a handler are not
        // called this time. The size is checked again in case a handler removes some.
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->IsAlive()) fn(*c);
        }
    };
    send(collider.object());
    // When body and collider share an object it has already been served, and each component hears
    // of an event once.
    if (body && &body->object() != &collider.object()) send(body->object());
}

}  // namespace

void PhysicsWorld::Deliver(const PendingEvent& e) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A handler for an earlier event may have destroyed either collider; the handles then read
    // null and the event is dropped.
    if (!a || !b) return;
    switch (e.kind) {
        case EventKind::TriggerEnter:
            SendToSides(*a, a->attachedBody(), [&](Component& c) { c.OnTriggerEnter(*b); });
            SendToSides(*b, b->attachedBody(), [&](Component& c) { c.OnTriggerEnter(*a); });
            break;
        case EventKind::TriggerExit:
            SendToSides(*a, a->attachedBody(), [&](Component& c) { c.OnTriggerExit(*b); });
            SendToSides(*b, b->attachedBody(), [&](Component& c) { c.OnTriggerExit(*a); });
            break;
        case EventKind::CollisionEnter:
            SendToSides(*a, a->attachedBody(), [&](Component& c) { c.OnCollisionEnter(e.forA); });
            SendToSides(*b, b->attachedBody(), [&](Component& c) { c.OnCollisionEnter(e.forB); });
            break;
    }
}

namespace {

// The contact as one side sees it: velocity belongs to the other side, and relativeVelocity is
// that minus its own. A ball falling at (0, -5, 0) onto a static floor gets velocity zero and
// relativeVelocity (0, 5, 0).
Collision MakeCollision(const ColliderEntry& other, Vec3 point, Vec3 normal, Vec3 ownVelocity) {
    Collision c;
    c.collider = other.ref;
    c.rigidbody = other.owner ? other.owner->ref : Ref<Rigidbody>();
    c.object = Ref<SceneObject>(&other.collider->object());
    c.point = point;
    c.normal = normal;
    c.velocity = other.owner ? other.owner->preVelocity : Vec3(0.0f);
    c.relativeVelocity = c.velocity - ownVelocity;
    return c;
}

}  // namespace

// Binary search, so the list must be sorted by key. DropPairs only erases, which keeps the order.
bool PhysicsWorld::HasPair(const std::vector<Pair>& pairs, const PairKey& key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const Pair& p, const PairKey& k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
}

void PhysicsWorld::DeliverEvents() {
    // Taken out of the member while handlers run, so a nested delivery cannot clear it under us.
    std::vector<PendingEvent> events;
    events.swap(events_);
    events.clear();
    // A trigger pair of the last step that is missing now has ended. Exits are queued ahead of
    // enters; solid pairs end without an event.
    for (const Pair& p : pairs_)
        if (p.info.trigger && !HasPair(current_, p.key))
            events.push_back({EventKind::TriggerExit, p.key, p.info.a->ref, p.info.b->ref, {}, {}});
    for (const Pair& p : current_) {
        const PairInfo& info = p.info;
        // A pair that was already touching sends nothing, so an enter comes once per contact and
        // not at each step.
        if (HasPair(pairs_, p.key)) continue;
        if (info.trigger) {
            events.push_back({EventKind::TriggerEnter, p.key, info.a->ref, info.b->ref, {}, {}});
        } else {
            const Vec3 va = info.a->owner ? info.a->owner->preVelocity : Vec3(0.0f);
            const Vec3 vb = info.b->owner ? info.b->owner->preVelocity : Vec3(0.0f);
            // Velocities are copied now, before handlers run, so what one handler does cannot
            // alter the data of a later event.
            events.push_back({EventKind::CollisionEnter, p.key, info.a->ref, info.b->ref,
                              MakeCollision(*info.b, info.point, info.normal, va),
                              MakeCollision(*info.a, info.point, -info.normal, vb)});
        }
    }
    // Done before the first handler, so that DropPairs, when a handler removes a collider, works
    // on the current pairs.
    pairs_.swap(current_);
    for (const PendingEvent& e : events) {
        // A handler may have switched a side off already; its exit went out then.
        if (e.kind != EventKind::TriggerExit && !HasPair(pairs_, e.key)) continue;
        Deliver(e);
    }
    // Hands the vector back so its capacity serves the next step.
    events_.swap(events);
}

void PhysicsWorld::DropPairs(ColliderEntry* entry) {
    // Exits are gathered first and sent after the loop, because a handler may change pairs_ and
    // invalidate the iterator.
    std::vector<PendingEvent> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->info.a == entry || it->info.b == entry) {
            if (it->info.trigger)
                exits.push_back({EventKind::TriggerExit,
                                 it->key,
                                 Ref<Collider>(it->info.a->collider),
                                 Ref<Collider>(it->info.b->collider),
                                 {},
                                 {}});
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    // The switched-off side may already read as destroyed; tell the other side with raw access.
    for (const PendingEvent& e : exits) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // The key holds the lower seq first, which is side a. If entry 7 touched entry 4 the key
        // is (4, 7), so b is the one leaving and a stays.
        const bool aIsGone = e.key.first == entry->seq;
        Collider& gone = *entry->collider;
        Collider* stay = aIsGone ? b : a;
        if (!stay) continue;
        SendToSides(*stay, stay->attachedBody(), [&](Component& c) { c.OnTriggerExit(gone); });
        // A collider that was switched off but not destroyed is told as well.
        if (gone.IsAlive())
            SendToSides(gone, gone.attachedBody(), [&](Component& c) { c.OnTriggerExit(*stay); });
        (void)a;
    }
}

// ---- queries

// Group and mask set explicitly (Bullet's query default is group 1); the layer mask decides alone.
struct MaskedRay : btCollisionWorld::RayResultCallback {
    int mask;
    Vec3 origin;
    MaskedRay(int m, Vec3 o) : mask(m), origin(o) {
        // Triangles seen from behind are skipped, so a ray that starts inside a mesh does not hit
        // its inner faces.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = m;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // The group holds layer bits. For a compound it is the union of its parts, so passing here
        // is not yet a hit; AcceptRay checks the child.
        return (proxy->m_collisionFilterGroup & mask) != 0;
    }
};

struct ClosestRay final : MaskedRay {
    using MaskedRay::MaskedRay;
    ColliderEntry* best = nullptr;
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

struct AllRays final : MaskedRay {
    using MaskedRay::MaskedRay;
    struct Hit {
        ColliderEntry* entry;
        float fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

namespace {

/// The collider a ray result names, when it passes the mask and the start-inside rule.
ColliderEntry* AcceptRay(btCollisionWorld::LocalRayResult& r, int mask, Vec3 origin) {
    auto* proxy = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
    if (!proxy) return nullptr;
    ColliderEntry* e = proxy->collider;
    if (!e) {
        // For a compound Bullet reports the child index in the triangle field.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (!proxy->body || child < 0 || static_cast<std::size_t>(child) >= proxy->body->solids.size())
            return nullptr;
        e = proxy->body->solids[static_cast<std::size_t>(child)];
        // Only children need this test; a collider with its own object was already decided by its
        // group in needsCollision.
        if (!(LayerBit(e->layer) & static_cast<std::uint32_t>(mask))) return nullptr;
    }
    // Bullet reports a hit at the very start when the origin lies inside a convex shape.
    // ContainsPoint tells that from a ray that starts just outside the surface.
    if (r.m_hitFraction <= kInsideFraction && e->collider->ContainsPoint(origin)) return nullptr;
    return e;
}

btVector3 WorldNormal(const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    // Bullet gives some normals in the object's frame; those are rotated by its basis.
    return normalInWorldSpace ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
}

}  // namespace

btScalar ClosestRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    ColliderEntry* e = AcceptRay(r, mask, origin);
    // A rejected hit leaves the fraction alone, so colliders further along can still be found.
    if (!e) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = e;
    normal = WorldNormal(r, normalInWorldSpace);
    // Returning the fraction shortens the ray, and Bullet then skips anything beyond this hit.
    return r.m_hitFraction;
}

btScalar AllRays::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    ColliderEntry* e = AcceptRay(r, mask, origin);
    if (e) hits.push_back({e, r.m_hitFraction, WorldNormal(r, normalInWorldSpace)});
    // The fraction is never lowered, so the ray keeps its full length and later hits still come
    // in.
    return m_closestHitFraction;
}

namespace {

// Changes its arguments: direction becomes a unit vector, so a hit fraction times maxDistance is a
// distance in world units.
bool RayInput(Vec3 origin, Vec3& direction, float& maxDistance) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f) return false;
    const float length = glm::length(direction);
    if (!(length > kEpsilonNormal)) return false;
    direction /= length;
    // An infinite length would turn the end point into NaN wherever the direction has a zero
    // component.
    maxDistance = std::min(maxDistance, kRayLimit);
    return true;
}

void FillHit(RaycastHit& hit, ColliderEntry& e, Vec3 origin, Vec3 direction, float distance,
             const btVector3& n) {
    hit.distance = distance;
    hit.point = origin + direction * distance;
    hit.normal = Normalized(FromBt(n));
    hit.collider = e.ref;
    hit.rigidbody = e.owner ? e.owner->ref : Ref<Rigidbody>();
    hit.object = Ref<SceneObject>(&e.collider->object());
}

}  // namespace

bool PhysicsWorld::RayCast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
    if (!RayInput(origin, direction, maxDistance)) return false;
    // Takes in transforms changed since the last step. This can send trigger exits for colliders
    // destroyed meanwhile.
    Sync();
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction * maxDistance);
    ClosestRay callback(layerMask, origin);
    bullet_->world.rayTest(from, to, callback);
    if (!callback.best) return false;
    // A fraction of 0.25 on a 40-unit ray gives a distance of 10. On a miss hit is left untouched.
    FillHit(hit, *callback.best, origin, direction, callback.m_closestHitFraction * maxDistance,
            callback.normal);
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RayCastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 int layerMask) {
    std::vector<RaycastHit> out;
    if (!RayInput(origin, direction, maxDistance)) return out;
    Sync();
    AllRays callback(layerMask, origin);
    bullet_->world.rayTest(ToBt(origin), ToBt(origin + direction * maxDistance), callback);
    auto& hits = callback.hits;
    // Bullet reports all hits unordered; nearest first, ties in the order colliders joined.
    std::sort(hits.begin(), hits.end(), [](const AllRays::Hit& a, const AllRays::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->seq < b.entry->seq;
    });
    out.reserve(hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i) {
        // A compound child can come back once per path through the tree; keep its nearest.
        bool seen = false;
        // The list is sorted, so the first entry of a collider is its nearest and later ones are
        // dropped.
        for (std::size_t j = 0; j < i && !seen; ++j) seen = hits[j].entry == hits[i].entry;
        if (seen) continue;
        RaycastHit hit;
        FillHit(hit, *hits[i].entry, origin, direction, hits[i].fraction * maxDistance, hits[i].normal);
        out.push_back(std::move(hit));
    }
    return out;
}

namespace {

struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe;
    int mask;
    std::vector<ColliderEntry*> found;
    OverlapCallback(const btCollisionObject* p, int m) : probe(p), mask(m) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = m;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return (proxy->m_collisionFilterGroup & mask) != 0;
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0.0f) return 0;
        // Bullet may pass the probe as either object, so the side is worked out for each contact.
        const bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* other = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        const int index = probeFirst ? index1 : index0;
        auto* proxy = static_cast<const Proxy*>(other->getUserPointer());
        if (!proxy) return 0;
        ColliderEntry* e = proxy->collider;
        if (!e && proxy->body && index >= 0 && static_cast<std::size_t>(index) < proxy->body->solids.size()) {
            e = proxy->body->solids[static_cast<std::size_t>(index)];
            if (!(LayerBit(e->layer) & static_cast<std::uint32_t>(mask))) e = nullptr;
        }
        // One collider can be added several times, once per contact point; OverlapSphere removes
        // the repeats.
        if (e) found.push_back(e);
        return 0;
    }
};

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, int layerMask, int capacity) {
    std::vector<Collider*> out;
    if (!Finite(centre) || !std::isfinite(radius) || radius < 0.0f || capacity <= 0) return out;
    Sync();
    // A radius of zero is accepted and becomes a tiny sphere, so it works as a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    // The probe has no user pointer, which is how PairFilter recognises it and lets it meet
    // everything.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCallback callback(&probe, layerMask);
    bullet_->world.contactTest(&probe, callback);
    auto& found = callback.found;
    // Each seq belongs to one collider, so sorting also brings repeats together, as unique
    // requires.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->seq < b->seq; });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (ColliderEntry* e : found) {
        // Cut off only after sorting: with seq 9, 3 and 5 found and a capacity of 2, the result is
        // 3 and 5.
        if (static_cast<int>(out.size()) >= capacity) break;
        out.push_back(e->collider);
    }
    return out;
}

}  // namespace engine
