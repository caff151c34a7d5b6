// TrapBlast: the damage a trap's blast deals to one collider in range: small enemies each time, the
// boss once per blast however many of its parts are in range.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"

namespace game {

/// Deals `smallEnemyDamage` to a "Zombie" and, while `bossDamaged` is clear, `bossDamage` to the
/// "Boss"; true when this collider took the boss's share (and `bossDamaged` is now set).
bool DealBlastDamage(engine::Collider& collider, float smallEnemyDamage, float bossDamage, bool& bossDamaged);

/// The colliders touching a sphere, as handles, since a blast's damage may destroy what it lists.
std::vector<engine::Ref<engine::Collider>> BlastQuery(engine::Vec3 centre, float radius, int layerMask,
                                                      int capacity);

}  // namespace game
