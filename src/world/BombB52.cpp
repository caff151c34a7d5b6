// BombB52: the burst, the push and the bomb's switch-off 0.2 s later.
#include "world/BombB52.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"

namespace game {

// On hitting an object tagged Enemy, places an enlarged effect at that object, pushes the rigid
// bodies found around the bomb, and starts a routine that switches the bomb off. bombRadius
// decides which colliders are looked at, while kForce and kForceRadius only shape the push.
void BombB52::Fields(engine::FieldVisitor& v) {
    v("bombB52_Effect", bombB52_Effect);
    v("bombRadius", bombRadius);
}

void BombB52::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* enemy = collision.object.get();
    if (!enemy || !enemy->CompareTag("Enemy")) return;
    // The effect is optional: without a template the push and the switch-off still happen.
    if (bombB52_Effect) {
        engine::SceneObject* effect =
            engine::Instantiate(bombB52_Effect, enemy->transform().position(), engine::Quat(1, 0, 0, 0));
        if (effect) effect->transform().SetLocalScale(engine::Vec3(kEffectScale));
    }
    for (engine::Collider* collider : engine::Physics::OverlapSphere(transform().position(), bombRadius))
        if (engine::Rigidbody* body = collider->object().GetComponent<engine::Rigidbody>())
            body->AddExplosionForce(kForce, body->transform().position(), kForceRadius);
    StartRoutine(SwitchOffLater());
}

engine::Routine BombB52::SwitchOffLater() {
    co_await engine::WaitSeconds{0.2};
    // Switched off rather than destroyed, so the object stays in the scene.
    object().SetActive(false);
}

}  // namespace game
