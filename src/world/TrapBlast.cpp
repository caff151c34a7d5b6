// TrapBlast: tag-directed blast damage through the hit interfaces.
#include "world/TrapBlast.h"

#include "core/HitInterfaces.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Applies blast damage by tag, with the caller's flag carrying the boss's state from one collider
// to the next. Start the flag false for each blast and pass the same one for every collider: three
// boss colliders then cost one hit, while two on a small enemy cost two.
bool DealBlastDamage(engine::Collider& collider, float smallEnemyDamage, float bossDamage,
                     bool& bossDamaged) {
    engine::SceneObject& struck = collider.object();
    ITakeDamage* receiver = FindHitInterface<ITakeDamage>(struck);
    if (!receiver) return false;
    if (struck.CompareTag("Zombie")) {
        receiver->TakeDamage(smallEnemyDamage);
    } else if (struck.CompareTag("Boss") && !bossDamaged) {
        receiver->TakeDamageAndReturnValue(bossDamage);
        bossDamaged = true;
        return true;
    }
    // A damaged small enemy also ends here, as true reports only the boss's share.
    return false;
}

std::vector<engine::Ref<engine::Collider>> BlastQuery(engine::Vec3 centre, float radius, int layerMask,
                                                      int capacity) {
    std::vector<engine::Ref<engine::Collider>> found;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius, layerMask, capacity))
        found.emplace_back(collider);
    return found;
}

}  // namespace game
