// Physics: the world queries (rays, overlaps) and settings that game code calls by name.
#pragma once

#include <limits>
#include <vector>

#include "platform/math/Ray.h"
#include "platform/math/Types.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

struct RaycastHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;  // the collider's attached body, null when static
    Ref<SceneObject> object;   // the collider's object
};

class Physics {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    /// Nearest hit along the ray within maxDistance on the mask's layers; triggers count, colliders
    /// containing the origin do not; a zero direction or length finds nothing.
    static bool RayCast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, RaycastHit& hit);
    /// Same on the default ray-cast layers (every layer but 2).
    static bool RayCast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
    /// Same from a ray.
    static bool RayCast(const Ray& ray, float maxDistance, RaycastHit& hit,
                        int layerMask = kDefaultRaycastLayers);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RayCastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
    /// Colliders touching the sphere, at most capacity of them, in the order they joined the world.
    static std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, int layerMask = kAllLayers,
                                                int capacity = std::numeric_limits<int>::max());

    /// World gravity (from project.json, else (0, -9.81, 0)).
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);
};

}  // namespace engine
