// TrainActivationController: 1 s of game time, a 3 s camera shot, then the cars explode 0.1 s of
// real time apart; the whole set goes 1.5 s after the last.
#include "world/TrainActivationController.h"

#include "boss/BossHealth.h"
#include "core/EventManager.h"
#include "core/TimeController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"

namespace game {

// Runs the train from one play-bus event to its removal. The event sets the cars moving and starts
// a routine that requests the camera shot, blows the cars up in list order and finally switches
// the parent object off.
void TrainActivationController::Fields(engine::FieldVisitor& v) {
    v("cameraTrigger", cameraTrigger);
    v("parentObject", parentObject);
    v("train", train);
    v("activated_FB", activated_FB);
    v("explosion_FB", explosion_FB);
}

void TrainActivationController::Methods(engine::MethodTable& m) {
    m("ActiveTrainMotion", &TrainActivationController::ActiveTrainMotion);
}

void TrainActivationController::OnEnable() {
    EventManager::RegisterEvent(PlaySceneEvent::onGreenHandActivated, this,
                                &TrainActivationController::ActiveTrainMotion);
}

void TrainActivationController::ActiveTrainMotion() {
    for (const engine::Ref<engine::SplineFollower>& car : train)
        if (engine::SplineFollower* follower = car.get()) follower->follow = true;
    // The cars already follow their paths during the routine's opening wait.
    StartRoutine(Run());
}

engine::Routine TrainActivationController::Run() {
    // Game time, so slow motion stretches this wait; the later ones run on real time.
    co_await engine::WaitSeconds{1};
    if (TimeController* time = TimeController::instance())
        if (engine::VirtualCamera* camera = cameraTrigger.get())
            time->SetActiveObject(&camera->object(), kShotSeconds, kShotBlend);
    if (engine::EffectSequence* fb = activated_FB.get()) fb->Play();
    // Counted from the shot request and half a second longer than kShotSeconds.
    co_await engine::WaitRealSeconds{3.5};
    if (engine::EffectSequence* fb = explosion_FB.get()) fb->Play();
    for (std::size_t i = 0; i < train.size(); ++i) {
        // Looked up again for each car, since the boss may be gone after a wait. An empty car
        // entry still deals its damage.
        if (BossHealth* boss = BossHealth::instance()) boss->TakeDamageAndReturnValue(kCarDamage);
        if (engine::SplineFollower* follower = train[i].get()) {
            // The car is stopped and hidden, but its object stays until the whole set goes.
            follower->speed = 0;
            if (auto* renderer = follower->object().GetComponentInChildren<engine::MeshRenderer>())
                renderer->SetEnabled(false);
        }
        co_await engine::WaitRealSeconds{0.1};
    }
    // Adds to the wait after the last car: with 4 cars the set goes 4 × 0.1 + 1.5 = 1.9 s after
    // the first blast.
    co_await engine::WaitRealSeconds{1.5};
    if (engine::SceneObject* set = parentObject.get()) set->SetActive(false);
}

}  // namespace game
