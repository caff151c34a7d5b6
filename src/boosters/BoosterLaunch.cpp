// Launching one booster projectile from the pools.
#include "boosters/BoosterLaunch.h"

#include "core/HitInterfaces.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// Sends off a projectile in a fixed order: place, switch on, share the damage, set the speed.
// Booster bombs depend on it, since their OnEnable records the start position and resets the
// damage. Placing later would stretch the first tested segment, and dividing earlier would be
// overwritten.
engine::SceneObject* LaunchProjectile(engine::SceneObject* projectile, const BoosterLaunch& launch) {
    if (!projectile) return nullptr;
    engine::Transform& t = projectile->transform();
    t.SetPosition(launch.position);
    if (launch.rotation) t.SetRotation(*launch.rotation);
    if (launch.uniformScale) t.SetLocalScale(engine::Vec3(*launch.uniformScale));
    projectile->SetActive(true);
    if (launch.division)
        if (auto* share = projectile->GetComponent<IGetDamgeData>()) share->GetDamageData(*launch.division);
    // Normalising makes the speed independent of the length of the flight vector.
    if (auto* body = projectile->GetComponent<engine::Rigidbody>())
        body->SetVelocity(engine::Normalized(launch.flight) * launch.speed);
    return projectile;
}

// A missing pool or an unknown template ends as a null result, with nothing launched.
engine::SceneObject* LaunchBoosterProjectile(ObjectPoolingManager* pool, const engine::TemplateRef& templ,
                                             const BoosterLaunch& launch) {
    PooledObject* pooled = pool ? pool->Get(templ) : nullptr;
    return LaunchProjectile(pooled ? &pooled->object() : nullptr, launch);
}

}  // namespace game
