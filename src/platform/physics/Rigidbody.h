// Rigidbody: a simulated (dynamic) or code-driven (kinematic) body owning the colliders below it.
#pragma once

#include "platform/math/Types.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"

namespace engine {

class PhysicsWorld;
struct BodyEntry;

class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    /// A zero, negative or non-finite mass is refused with a warning.
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    /// Kinematic bodies follow their transform; dynamic ones are simulated. Switchable both ways.
    void SetKinematic(bool kinematic);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float drag() const { return drag_; }
    float angularDrag() const { return angularDrag_; }
    void SetDrag(float drag);
    void SetAngularDrag(float drag);

    /// Linear velocity (world); for a kinematic body, the speed of its last move.
    Vec3 velocity() const;
    /// Ignored with a warning when not finite.
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 w);

    /// Changes the velocity as the mode says; no effect on kinematic bodies.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Changes the angular velocity (world axes) as the mode says.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Pushes away from centre, falling off linearly to zero at radius (0: no fall-off); upwards
    /// lowers the centre by that much so bodies are also lifted.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwards = 0.0f,
                           ForceMode mode = ForceMode::Force);

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool Simulated() const;
    void Warn(const std::string& message) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotation_ = false;

    // Velocity while the body is not simulated yet; the simulation owns it afterwards.
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    Vec3 kinematicVelocity_{0.0f};
    Vec3 pendingForce_{0.0f};   // force mode, spread over the next step
    Vec3 pendingTorque_{0.0f};  // likewise for torque
    Vec3 pendingAngularImpulse_{0.0f};
    BodyEntry* entry_ = nullptr;
};

}  // namespace engine
