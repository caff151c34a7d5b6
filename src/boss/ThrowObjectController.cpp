// ThrowObjectController: the thrown object's single end.
#include "boss/ThrowObjectController.h"

#include "platform/physics/Collision.h"
#include "player/HelicopterController.h"

namespace game {

void ThrowObjectController::OnEnable() {
    ended_ = false;
    StartRoutine(Expire(lifeTime));
}

engine::Routine ThrowObjectController::Expire(float seconds) {
    co_await engine::WaitSeconds{seconds};
    End();
}

void ThrowObjectController::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body && body->isKinematic()) return;  // still in the boss's hand
    // Grazing the thrower's own body on the way out is not a hit.
    if (const engine::SceneObject* other = collision.object.get(); other && other->CompareTag("Boss")) return;
    End();
}

void ThrowObjectController::End() {
    if (ended_) return;
    ended_ = true;
    if (HelicopterController* helicopter = Singleton<HelicopterController>::instance())
        helicopter->TriggerEventCameraReset();
    object().SetActive(false);
}

}  // namespace game
