// Rigidbody: content fields, velocity access and the force modes.
#include "platform/physics/Rigidbody.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/physics/PhysicsEntries.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace engine {

// Keeps a body's settings and motion in component fields and passes changes to the Bullet body
// while one exists. Simulated() picks the side: without a Bullet body, velocities are read from
// and written to the fields, and with one, Bullet holds the current values. OnEnable repairs the
// loaded numbers and then registers with PhysicsWorld, and OnDisable takes the body out again.
// Continuous forces and torques are only summed here, while impulses and velocity changes act at
// once where they can.
void Rigidbody::Fields(FieldVisitor& v) {
    v("mass", mass_, Above(0));
    v("drag", drag_, AtLeast(0));
    v("angularDrag", angularDrag_, AtLeast(0));
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("freezeRotation", freezeRotation_);
}

// Loaded content bypasses the setters, so their limits are applied here before the world receives
// the body. A zero mass would otherwise end up as a divisor in AddForce.
void Rigidbody::OnEnable() {
    if (!std::isfinite(mass_) || mass_ <= 0) {
        Warn("mass must be positive; using 1");
        mass_ = 1.0f;
    }
    if (!std::isfinite(drag_) || drag_ < 0) drag_ = 0;
    if (!std::isfinite(angularDrag_) || angularDrag_ < 0) angularDrag_ = 0;
    object().engine().System<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    // The lookup may give null, and then there is no world to leave.
    if (auto* world = object().engine().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

void Rigidbody::Warn(const std::string& message) const {
    Log::Warning("Rigidbody on '" + object().name() + "': " + message);
}

// A registered body can still lack a Bullet body, so both pointers are tested before anything
// dereferences entry_->rb.
bool Rigidbody::Simulated() const {
    return entry_ && entry_->rb;
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        Warn("mass must be positive and finite; kept the old mass");
        return;
    }
    mass_ = mass;
    if (entry_) object().engine().System<PhysicsWorld>().BodyChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    if (!Simulated()) return;
    btRigidBody& rb = *entry_->rb;
    if (use) {
        // Clearing the flag only lets later world gravity changes reach this body, so the current
        // gravity has to be set by hand as well.
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(ToBt(object().engine().System<PhysicsWorld>().gravity()));
    } else {
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // The flag alone would leave the gravity already stored in the body acting on it.
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    PhysicsWorld* world = object().engine().FindSystem<PhysicsWorld>();
    // Runs while the old mode still holds and before the velocities are zeroed, so state read back
    // cannot overwrite the reset.
    if (world) world->PullBodyState(*this);
    if (kinematic) {
        // A body taken over by code starts again from rest when it is released.
        velocity_ = angularVelocity_ = Vec3(0.0f);
        pendingForce_ = pendingTorque_ = pendingAngularImpulse_ = Vec3(0.0f);
    }
    isKinematic_ = kinematic;
    if (world && entry_) world->BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!Simulated()) return;
    // A zero factor stops torques from adding spin but leaves existing spin alone, hence the
    // separate reset below.
    entry_->rb->setAngularFactor(freeze ? 0.0f : 1.0f);
    if (freeze) entry_->rb->setAngularVelocity(btVector3(0, 0, 0));
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) return Warn("drag must be a finite number >= 0");
    drag_ = drag;
    // Bullet takes both dampings in one call and limits them to 1, so a drag of 3 damps like 1
    // while drag() still returns 3.
    if (Simulated()) entry_->rb->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) return Warn("angular drag must be a finite number >= 0");
    angularDrag_ = drag;
    if (Simulated()) entry_->rb->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

Vec3 Rigidbody::velocity() const {
    if (Simulated()) return FromBt(entry_->rb->getLinearVelocity());
    return isKinematic_ ? kinematicVelocity_ : velocity_;
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!Finite(v)) return Warn("velocity must be finite; ignored");
    velocity_ = v;
    if (Simulated()) entry_->rb->setLinearVelocity(ToBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
    if (Simulated()) return FromBt(entry_->rb->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!Finite(w)) return Warn("angular velocity must be finite; ignored");
    angularVelocity_ = w;
    if (Simulated() && !freezeRotation_) entry_->rb->setAngularVelocity(ToBt(w));
}

// With mass 2 and a force of (10, 0, 0), Impulse adds 5 to the x velocity at once and
// VelocityChange adds 10. Force changes no velocity here and only adds to pendingForce_.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!Finite(force)) return Warn("force must be finite; ignored");
    if (isKinematic_) return;
    if (mode == ForceMode::Force) {
        pendingForce_ += force;
        return;
    }
    const Vec3 dv = mode == ForceMode::Impulse ? force / mass_ : force;
    if (Simulated())
        entry_->rb->setLinearVelocity(entry_->rb->getLinearVelocity() + ToBt(dv));
    else
        velocity_ += dv;
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!Finite(torque)) return Warn("torque must be finite; ignored");
    if (isKinematic_ || freezeRotation_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque_ += torque;
            break;
        case ForceMode::Impulse:
            // Turning an angular impulse into spin needs the world inverse inertia, which only the
            // Bullet body has. Until there is one, the impulse waits in its own field.
            if (Simulated())
                entry_->rb->setAngularVelocity(entry_->rb->getAngularVelocity() +
                                               entry_->rb->getInvInertiaTensorWorld() * ToBt(torque));
            else
                pendingAngularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            if (Simulated())
                entry_->rb->setAngularVelocity(entry_->rb->getAngularVelocity() + ToBt(torque));
            else
                angularVelocity_ += torque;
            break;
    }
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwards, ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwards) || !Finite(centre))
        return Warn("explosion values must be finite; ignored");
    const Vec3 position = transform().position();
    const float distance = glm::length(position - centre);
    if (radius > 0 && distance > radius) return;
    // With radius 10, a body 4 away gets 1 - 0.4 = 0.6 of the force. A radius of zero or less
    // gives full strength at any distance.
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Only the direction uses the lowered centre; the fall-off keeps the real distance. For a
    // blast at the origin with upwards 1, a body at (2, 0, 0) is pushed along (2, 1, 0).
    Vec3 direction = Normalized(position - (centre - Vec3(0.0f, upwards, 0.0f)));
    // A body exactly at the lowered centre has no direction of its own, so it goes straight up.
    if (direction == Vec3(0.0f)) direction = Vec3(0.0f, 1.0f, 0.0f);
    AddForce(direction * (force * falloff), mode);
}

}  // namespace engine
