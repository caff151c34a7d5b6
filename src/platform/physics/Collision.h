// Collision: what a body's collision-enter hook learns about the other side of a new contact.
#pragma once

#include "platform/math/Types.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct Collision {
    Ref<Collider> collider;       // the other collider
    Ref<Rigidbody> rigidbody;     // the other collider's attached body, null when static
    Ref<SceneObject> object;      // the other collider's object
    Vec3 point{0.0f};             // a contact point in world space
    Vec3 normal{0.0f};            // contact normal pointing from the other side toward this one
    Vec3 velocity{0.0f};          // the other body's velocity just before the step
    Vec3 relativeVelocity{0.0f};  // the other body's velocity minus ours, just before the step
};

}  // namespace engine
