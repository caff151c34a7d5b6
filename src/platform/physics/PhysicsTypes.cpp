// Registration of the physics component types.
#include "platform/physics/PhysicsTypes.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Registry.h"

namespace engine {

// Adds five component classes, four colliders and the rigid body, to the registry it is handed,
// each under a string equal to its class name. Renaming a class leaves its string, and so its
// registered name, unchanged.
void RegisterPhysicsTypes(Registry& registry) {
    registry.AddComponentType<BoxCollider>("BoxCollider");
    registry.AddComponentType<SphereCollider>("SphereCollider");
    registry.AddComponentType<CapsuleCollider>("CapsuleCollider");
    registry.AddComponentType<MeshCollider>("MeshCollider");
    registry.AddComponentType<Rigidbody>("Rigidbody");
}

}  // namespace engine
