// Launching one booster projectile from the pools: take, place, switch on, share, give it speed.
#pragma once

#include <optional>

#include "core/ObjectPoolingManager.h"
#include "platform/math/Math.h"

namespace game {

/// The share of a kind's figure among its quantity of projectiles.
inline float DamageDivisionFor(int quantity) {
    return quantity < 2 ? 1.0f : float(quantity);
}

/// The look rotation along a flight direction turned -90 degrees about the projectile's own axis
/// (its vertical one for the strikes, its forward one for the ally aircraft's bombs).
inline engine::Quat FlightRotation(engine::Vec3 direction, engine::Vec3 turnEuler = {0.0f, -90.0f, 0.0f}) {
    return engine::LookRotation(direction) * engine::Euler(turnEuler.x, turnEuler.y, turnEuler.z);
}

struct BoosterLaunch {
    engine::Vec3 position{0.0f};
    std::optional<engine::Quat> rotation;
    std::optional<float> uniformScale;
    engine::Vec3 flight{0.0f};  // direction, any length
    float speed = 0;
    /// Share passed to the projectile; none for a projectile that keeps its whole figure.
    std::optional<float> division;
};

/// Places, switches on, shares and sends off a projectile taken from any pool; null stays null.
engine::SceneObject* LaunchProjectile(engine::SceneObject* projectile, const BoosterLaunch& launch);

/// Returns the launched projectile, or null when the pools hold no such template.
engine::SceneObject* LaunchBoosterProjectile(ObjectPoolingManager* pool, const engine::TemplateRef& templ,
                                             const BoosterLaunch& launch);

}  // namespace game
