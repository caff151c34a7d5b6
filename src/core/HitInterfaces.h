// The hit interfaces: what a bullet, blast, projectile, ghost missile or grab may call on the object
// it struck, looked up on the struck collider's own scene object.
#pragma once

#include <string_view>

#include "platform/scene/SceneObject.h"

namespace game {

/// Logs a call to an operation the implementer does not act on; the call then does nothing.
void LogHitNotSupported(std::string_view implementer, std::string_view operation);

class ITakeDamage {
public:
    virtual ~ITakeDamage() = default;
    /// A hit whose amount the caller does not display.
    virtual void TakeDamage(float damage) = 0;
    /// A hit; returns the figure the caller shows as floating damage text.
    virtual float TakeDamageAndReturnValue(float damage) = 0;
};

class IExplodeable {
public:
    virtual ~IExplodeable() = default;
    /// Sets the object off; returns the damage its blast deals to the boss (shown when above 1).
    virtual float ActiveExplosion() = 0;
};

class IActiveable {
public:
    virtual ~IActiveable() = default;
    virtual void Active() = 0;
};

class IDetachable {
public:
    virtual ~IDetachable() = default;
    virtual void DetachBodyPart() = 0;
};

class IDestructable {
public:
    virtual ~IDestructable() = default;
    virtual void ActiveDestructive() = 0;
    virtual void ActiveDestructiveExplosion() = 0;
};

class IGetDamgeData {
public:
    virtual ~IGetDamgeData() = default;
    /// The projectile's damage becomes its damage divided by `division`.
    virtual void GetDamageData(float division) = 0;
};

class IDeathAnimation {
public:
    virtual ~IDeathAnimation() = default;
    virtual void DeathAction() = 0;
};

class ITakeHeavyDamage {
public:
    virtual ~ITakeHeavyDamage() = default;
    virtual void TakeHeavyDamage() = 0;
};

class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual void TakeDamage(float damageAmount) = 0;
};

/// The first component on `object` that implements `I`, or null.
template <class I>
I* FindHitInterface(const engine::SceneObject& object) {
    return object.GetComponent<I>();
}

}  // namespace game
