// Physics: static query entry points over the running engine's world.
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Forwards static physics calls to the world of the current engine. The world is looked up on
// every call and never cached, so calls follow whichever engine is current, and one must be
// current before any of them is used.
PhysicsWorld& World() {
    return Engine::Current().System<PhysicsWorld>();
}
}  // namespace

bool Physics::RayCast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit) {
    return World().RayCast(origin, direction, maxDistance, layerMask, hit);
}

// The default mask is ~(1 << 2), which has every bit set but bit 2, so colliders on layer 2 are
// passed over.
bool Physics::RayCast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit) {
    return World().RayCast(origin, direction, maxDistance, kDefaultRaycastLayers, hit);
}

bool Physics::RayCast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask) {
    return World().RayCast(ray.origin, ray.direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RayCastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    return World().RayCastAll(origin, direction, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 centre, float radius, int layerMask, int capacity) {
    return World().OverlapSphere(centre, radius, layerMask, capacity);
}

Vec3 Physics::gravity() {
    return World().gravity();
}

void Physics::SetGravity(Vec3 gravity) {
    World().SetGravity(gravity);
}

}  // namespace engine
