// HelicopterController: flies the player around the boss and swings toward threats.
#pragma once

#include <vector>

#include "core/Singleton.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Transform.h"

namespace game {

class BossBehavior;
class PlayerController;

class HelicopterController : public Singleton<HelicopterController> {
public:
    engine::Ref<engine::EffectSequence> slowTimeEffect_FB;
    bool isEscapeMode = false;
    engine::Ref<PlayerController> player;
    engine::Ref<BossBehavior> bossBehavior;
    float moveSpeed = 3;
    float maxClamp = 5;
    float rotationSpeed = 10;
    bool isBossCatchingPlayer = false;
    engine::Vec3 rotationOffet{0.0f};
    std::vector<engine::Ref<engine::SceneObject>> pathPoints;
    int currentPoint = 0;
    bool hasGameStarted = false;
    engine::Ref<engine::VirtualCamera> triggerCamera;
    bool isChanging = false;
    bool isReturning = false;
    float min_FOV = 78.8f;
    float max_FOV = 90;
    float FOV_ChangeSpeed = 40;  // degrees per real second
    bool hasTargetChange = false;
    engine::Quat targetRotation_Helicopter{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 direction{0.0f};
    float timer = 0;
    bool startCounterTimer = false;
    engine::Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool isChangingCamera = false;
    float originalRotateSpeed = 10;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Create() override;
    void Update() override;

    /// Swings the helicopter and its camera toward `target`.
    void TriggerEventTargetChange(engine::Transform* target);
    /// Ends a swing and turns back.
    void TriggerEventCameraReset();
    /// Takes over a level's path; an index beyond the new path's end starts it over.
    void SetPathPoints(const std::vector<engine::Ref<engine::SceneObject>>& points);

    // Play-bus handlers.
    void ChangeToEscapeMode();
    void GetReFerenceAndStartMoving();
    void StopTimeEffect();
    void RePositionHelicopter();
    void ReGainSpeed();

private:
    void Fly(float dt);
    void TurnTowardBoss();
    engine::Routine ChangeTargetRoutine(engine::Ref<engine::SceneObject> target);
    engine::Routine ResetCameraRoutine();
    engine::Routine SlowTimeRoutine();

    engine::RoutineHandle swingRoutine_;
};

}  // namespace game
