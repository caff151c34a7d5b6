// Registration of the physics component types under their content names.
#pragma once

namespace engine {

class Registry;

/// Registers BoxCollider, SphereCollider, CapsuleCollider, MeshCollider and Rigidbody.
void RegisterPhysicsTypes(Registry& registry);

}  // namespace engine
