// SetInActivePlane: the switch-off.
#include "world/SetInActivePlane.h"

#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Switches entering objects off without destroying them; only the collider's own object is checked
// for the exempt tags.
void SetInActivePlane::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject& entered = other.object();
    if (!entered.CompareTag("Boss") && !entered.CompareTag("Trap")) entered.SetActive(false);
}

}  // namespace game
