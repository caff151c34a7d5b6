// CameraOpenningSceneHandler: the single-shot (Type1, Type2) and two-shot (Type3) openings.
#include "world/CameraOpenningSceneHandler.h"

#include "boss/BossBehavior.h"
#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/math/Math.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "player/HelicopterController.h"
#include "world/MainCameraBlender.h"

namespace game {

namespace {
// Runs a level's opening as a timed routine: aim at the boss, place the player's helicopter,
// switch the shot cameras off, report to the game manager, then shrink this object away. OnEnable
// picks the routine by cameraType, with one shot for Type1 and Type2 and two shots for Type3. An
// escape event sets isEscapeMode, which SetUpPlayerHelicopter reads once, shortly after the start.
// The blender's default blend is changed around each switch, so its order with the switch-offs
// matters.
void ReportOpeningDone() {
    if (GameManager* manager = GameManager::instance())
        manager->ModuleCompleted(ModuleCompleted::CameraOpenning_Done);
}
}  // namespace

void CameraOpenningSceneHandler::Fields(engine::FieldVisitor& v) {
    v("cameraVirual", cameraVirual);
    v("cameraMovingObject", cameraMovingObject);
    v("allyHelicopterHolder", allyHelicopterHolder);
    v("curve", curve);
    v("cameraType", cameraType);
    v("sceneDuration", sceneDuration);
    v("cameraChangeSpeed", cameraChangeSpeed);
    v("helicopterPosition", helicopterPosition);
    v("helicopterRotation", helicopterRotation);
    v("cam1", cam1);
    v("cam2", cam2);
    v("cam1_Duration", cam1_Duration);
    v("cam2_Duration", cam2_Duration);
}

void CameraOpenningSceneHandler::Methods(engine::MethodTable& m) {
    m("ChangeToEscapeMode", &CameraOpenningSceneHandler::ChangeToEscapeMode);
    m("SetUpPlayerHelicopter", &CameraOpenningSceneHandler::SetUpPlayerHelicopter);
    m("AnimateScaleObjectSmallAndFireEvent",
      &CameraOpenningSceneHandler::AnimateScaleObjectSmallAndFireEvent);
}

void CameraOpenningSceneHandler::Validate(const engine::ContentCheck& check) const {
    // The two kinds of opening use different fields, so only those of the chosen kind are
    // required.
    if (cameraType == CameraType::Type3) {
        if (!cam1 || !cam1->GetComponent<engine::VirtualCamera>())
            check.Fail("cam1", "the two-shot opening needs a virtual camera object as its first shot");
        if (!cam2 || !cam2->GetComponent<engine::VirtualCamera>())
            check.Fail("cam2", "the two-shot opening needs a virtual camera object as its second shot");
    } else {
        if (!cameraVirual) check.Fail("cameraVirual", "the single-shot opening needs its virtual camera");
        if (!cameraMovingObject)
            check.Fail("cameraMovingObject", "the single-shot opening needs the object it switches off");
    }
}

void CameraOpenningSceneHandler::OnEnable() {
    // Registered before the routine starts, so that an escape event raised in its first 0.1 s is
    // still heard in time.
    EventManager::RegisterEvent(EventManager::EventName::onEscapeModeActivated, this,
                                &CameraOpenningSceneHandler::ChangeToEscapeMode);
    helicopterController = HelicopterController::instance();
    bossBehavior = BossBehavior::instance();
    brainCamera = FindMainCameraBlender();
    StartRoutine(cameraType == CameraType::Type3 ? TwoShotSequence() : SingleShotSequence());
}

void CameraOpenningSceneHandler::LookAtBoss(engine::VirtualCamera* camera) const {
    BossBehavior* boss = bossBehavior.get();
    // With no camera or no boss the aim stays as the content set it.
    if (camera && boss) camera->SetLookAt(&boss->GetCenterTransform()->object());
}

void CameraOpenningSceneHandler::SetUpPlayerHelicopter() {
    // Escape mode only prevents the placing; switched on later, it does not move the helicopter
    // back.
    if (isEscapeMode) return;
    if (HelicopterController* helicopter = helicopterController.get())
        helicopter->transform().SetPositionAndRotation(helicopterPosition, engine::Euler(helicopterRotation));
}

void CameraOpenningSceneHandler::AnimateScaleObjectSmallAndFireEvent() {
    // The callback runs six seconds later, when the object may be gone, so it holds a handle and
    // tests it rather than keeping a plain pointer.
    engine::Ref<engine::SceneObject> self(&object());
    engine::Tweens::Scale(object(), 0.0f, 6.0f)->OnComplete([self] {
        if (engine::SceneObject* o = self.get()) o->SetActive(false);
    });
}

engine::Routine CameraOpenningSceneHandler::SingleShotSequence() {
    LookAtBoss(cameraVirual.get());
    // This short wait leaves time for an escape event to arrive before the helicopter is placed.
    co_await engine::WaitSeconds{0.1};
    SetUpPlayerHelicopter();
    co_await engine::WaitSeconds{double(sceneDuration)};
    // The curve must be in place before the object below is switched off, as that is the change it
    // shapes.
    if (engine::CameraBlender* blender = brainCamera.get())
        blender->SetDefaultBlendCurve(curve, cameraChangeSpeed);
    if (engine::SceneObject* moving = cameraMovingObject.get()) moving->SetActive(false);
    co_await engine::WaitSeconds{0.5};
    // Puts a plain half-second ease back, so later camera changes do not inherit the opening's
    // curve.
    if (engine::CameraBlender* blender = brainCamera.get())
        blender->SetDefaultBlend(engine::BlendStyle::EaseInOut, 0.5f);
    // With the default 10 s scene the report comes about 10.6 s after the start, the shrinking
    // begins at 12.6 s and the object is off at about 18.6 s.
    ReportOpeningDone();
    co_await engine::WaitSeconds{2};
    AnimateScaleObjectSmallAndFireEvent();
}

engine::Routine CameraOpenningSceneHandler::TwoShotSequence() {
    co_await engine::WaitSeconds{0.1};
    if (engine::SceneObject* first = cam1.get()) LookAtBoss(first->GetComponent<engine::VirtualCamera>());
    SetUpPlayerHelicopter();
    co_await engine::WaitSeconds{cam1_Duration};
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(0);  // a cut
    if (engine::SceneObject* first = cam1.get()) first->SetActive(false);
    co_await engine::WaitSeconds{cam2_Duration};
    if (engine::SceneObject* second = cam2.get()) second->SetActive(false);
    if (engine::CameraBlender* blender = brainCamera.get()) blender->SetDefaultBlendTime(3);
    // With both shots at 3 s the report comes about 6.1 s after the start; the shrinking begins 5
    // s later and lasts 6 s.
    ReportOpeningDone();
    co_await engine::WaitSeconds{5};
    AnimateScaleObjectSmallAndFireEvent();
}

}  // namespace game
