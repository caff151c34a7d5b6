// HandCubeController: the cube's action by colour, then it swells and vanishes.
#include "world/HandCubeController.h"

#include "boss/BossHealth.h"
#include "core/EventManager.h"
#include "core/WorldRecord.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "world/TrapBlast.h"

namespace game {

// Visits only the effects and settings; the collider, renderer and helicopter handles are looked
// up in OnEnable.
void HandCubeController::Fields(engine::FieldVisitor& v) {
    v("activated_FB", activated_FB);
    v("onValidate_FB", onValidate_FB);
    v("handCubeType", handCubeType);
    v("maxColliders", maxColliders);
    v("layerMask", layerMask);
}

void HandCubeController::OnEnable() {
    helicopterController = Singleton<HelicopterController>::instance();
    if (engine::EffectSequence* fb = onValidate_FB.get()) fb->Play();
    boxCollider = GetComponent<engine::BoxCollider>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

void HandCubeController::ActiveCubeHand() {
    WorldRecord::NoteSetOff(*this);
    // Only red does its work here, before the effect and the swelling start; the other two colours
    // leave theirs to whoever listens for the event.
    switch (handCubeType) {
        case HandCubeType::GreenHand:
            EventManager::TriggerEvent(PlaySceneEvent::onGreenHandActivated);
            break;
        case HandCubeType::BlueHand:
            EventManager::TriggerEvent(PlaySceneEvent::onBlueHandActivated);
            break;
        case HandCubeType::RedHand:
            RedBlast();
            break;
    }
    if (engine::EffectSequence* fb = activated_FB.get()) fb->Play();
    // Goes off at once, not after the 0.5 s swelling, so the cube has no enabled box while it
    // grows.
    if (engine::BoxCollider* box = boxCollider.get()) box->SetEnabled(false);
    // The callback captures a copy of the handle instead of this, and checks it again when the
    // tween ends, so a renderer destroyed meanwhile is skipped.
    engine::Ref<engine::MeshRenderer> renderer = meshRenderer;
    engine::Tweens::Scale(object(), kGrowTo, kGrowSeconds)->OnComplete([renderer] {
        if (engine::MeshRenderer* r = renderer.get()) r->SetEnabled(false);
    });
}

void HandCubeController::RedBlast() {
    // At most maxColliders entries come back, 20 by default, so a crowded scene may leave some
    // bodies unpushed.
    hitColliders = BlastQuery(transform().position(), kRedReach, layerMask, maxColliders);
    // One shared direction, the cube's forward, so bodies are not thrown outward from it. As an
    // impulse of 20, it adds a speed of 10 to a body of mass 2; a body with two listed colliders
    // is pushed twice.
    const engine::Vec3 push = transform().Forward() * kRedPush;
    for (const engine::Ref<engine::Collider>& ref : hitColliders) {
        if (engine::Collider* collider = ref.get())
            if (engine::Rigidbody* body = collider->attachedBody())
                body->AddForce(push, engine::ForceMode::Impulse);
    }
    // The red cube reaches the boss wherever it stands.
    if (BossHealth* boss = BossHealth::instance()) boss->TakeDamageAndReturnValue(kRedDamage);
}

engine::Routine HandCubeController::ChangeTarget() {
    if (HelicopterController* helicopter = helicopterController.get())
        helicopter->TriggerEventTargetChange(&transform());
    // Real time, so slow motion or a pause does not stretch the shot. The helicopter handle is
    // read again afterwards because it may have gone during the wait.
    co_await engine::WaitRealSeconds{1.5};
    if (HelicopterController* helicopter = helicopterController.get()) helicopter->TriggerEventCameraReset();
}

}  // namespace game
