// GunBaseFunction: the base of every gun, with the operation through which the shooter fires it.
#pragma once

#include "core/Singleton.h"
#include "platform/math/Types.h"

namespace game {

class GunBaseFunction : public Singleton<GunBaseFunction> {
public:
    /// Fires toward `direction` (not normalised); every gun overrides it.
    virtual void Shoot(engine::Vec3 direction) { (void)direction; }
    virtual void StartShootingLazer(engine::Vec3 direction) { (void)direction; }
    virtual void StopShootingLazer() {}
};

}  // namespace game
