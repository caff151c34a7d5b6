// CameraOpenningSceneHandler: one of the three normal opening sequences. It runs when its camera
// object is switched on, places the player's helicopter (outside escape levels), reports the opening
// done to the game manager and then shrinks its object away.
#pragma once

#include "platform/anim/AnimationCurve.h"
#include "platform/camera/CameraBlender.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace game {

class BossBehavior;
class HelicopterController;

enum class CameraType { Type1 = 0, Type2 = 1, Type3 = 2 };

class CameraOpenningSceneHandler : public engine::Component {
public:
    engine::Ref<engine::VirtualCamera> cameraVirual;
    engine::Ref<engine::SceneObject> cameraMovingObject;
    engine::Ref<engine::SceneObject> allyHelicopterHolder;
    engine::AnimationCurve curve;
    CameraType cameraType = CameraType::Type1;
    int sceneDuration = 10;
    float cameraChangeSpeed = 0.2f;
    engine::Vec3 helicopterPosition{0.0f};
    engine::Vec3 helicopterRotation{0.0f};
    engine::Ref<HelicopterController> helicopterController;
    engine::Ref<engine::CameraBlender> brainCamera;
    engine::Ref<BossBehavior> bossBehavior;
    bool isEscapeMode = false;
    engine::Ref<engine::SceneObject> cam1;
    engine::Ref<engine::SceneObject> cam2;
    float cam1_Duration = 3;
    float cam2_Duration = 3;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

    void ChangeToEscapeMode() { isEscapeMode = true; }
    /// Puts the helicopter at its start pose, unless the level is an escape level.
    void SetUpPlayerHelicopter();
    /// Shrinks this object to nothing over 6 s and then switches it off.
    void AnimateScaleObjectSmallAndFireEvent();

private:
    engine::Routine SingleShotSequence();
    engine::Routine TwoShotSequence();
    void LookAtBoss(engine::VirtualCamera* camera) const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::CameraType, "Type1", "Type2", "Type3");
