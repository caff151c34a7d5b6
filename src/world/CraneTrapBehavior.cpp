// CraneTrapBehavior: the first boss contact blasts; every contact shows the fallen crane.
#include "world/CraneTrapBehavior.h"

#include <limits>

#include "core/WorldRecord.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "world/TrapBlast.h"

namespace game {

// A boss contact does two separate things: behind the hasExplode latch it records the set-off and
// runs Blast, and outside the latch it swaps the standing mesh for the root object. Blast gathers
// the colliders around the crane and deals damage to them one by one.
void CraneTrapBehavior::Fields(engine::FieldVisitor& v) {
    v("craneRotate_FB", craneRotate_FB);
    v("explosion_FB", explosion_FB);
    v("meshRenderer", meshRenderer);
    v("root", root);
}

void CraneTrapBehavior::OnTriggerEnter(engine::Collider& other) {
    if (!other.object().CompareTag("Boss")) return;
    if (!hasExplode) {
        WorldRecord::NoteSetOff(*this, SetOffBy::Boss);
        Blast();
        hasExplode = true;
    }
    if (engine::MeshRenderer* renderer = meshRenderer.get()) renderer->SetEnabled(false);
    if (engine::SceneObject* fallen = root.get()) fallen->SetActive(true);
}

void CraneTrapBehavior::Blast() {
    if (engine::EffectSequence* fb = explosion_FB.get()) fb->Play();
    // Cleared before the loop because all the DealBlastDamage calls of one blast share this flag.
    hasBossTakeDamage = false;
    colliders = BlastQuery(transform().position(), kReach, engine::Physics::kAllLayers,
                           std::numeric_limits<int>::max());
    // Each reference is resolved right before use, so an entry that no longer resolves is skipped.
    for (const engine::Ref<engine::Collider>& ref : colliders)
        if (engine::Collider* collider = ref.get())
            DealBlastDamage(*collider, kSmallEnemyDamage, kBossDamage, hasBossTakeDamage);
}

}  // namespace game
