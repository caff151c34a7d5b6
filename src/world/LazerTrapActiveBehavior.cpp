// LazerTrapActiveBehavior: gravity on, no longer kinematic, a random tumble.
#include "world/LazerTrapActiveBehavior.h"

#include "core/WorldRecord.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneObject.h"

namespace game {

void LazerTrapActiveBehavior::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Boss")) return;
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    // Without a rigid body nothing happens, and the contact is not recorded either.
    if (!body) return;
    WorldRecord::NoteSetOff(*this, SetOffBy::Boss);
    body->SetUseGravity(true);
    // Must come before the torque, because a kinematic body ignores forces and torques.
    body->SetKinematic(false);
    // Each axis is drawn separately from whole numbers with the upper bound left out, so a draw
    // might be (-25, 0, 24).
    body->AddTorque(engine::Vec3(engine::Random::Range(-kTorqueRange, kTorqueRange),
                                 engine::Random::Range(-kTorqueRange, kTorqueRange),
                                 engine::Random::Range(-kTorqueRange, kTorqueRange)));
}

}  // namespace game
