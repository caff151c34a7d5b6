// BulletTimeController: the bullet-time camera sequence that scene data may run: the game nearly
// stops, a camera watches the player, then one follows a bullet while time creeps back to normal.
#pragma once

#include "core/Singleton.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace engine {
class CameraBlender;
class VirtualCamera;
}  // namespace engine

namespace game {

class PlayerController;

class BulletTimeController : public Singleton<BulletTimeController> {
public:
    static constexpr float kFixedStepPerScale = 0.02f;
    static constexpr float kNormalFixedStep = 0.02f;
    static constexpr float kFollowBulletBlendTime = 0.05f;
    static constexpr float kRestingFieldOfView = 20;

    engine::Ref<engine::VirtualCamera> playerFocusCamera;
    engine::Ref<engine::VirtualCamera> bulletTimeCamera;
    engine::Ref<engine::CameraBlender> brainCamera;
    float initialTimeScale = 1;  // the speed the sequence hands back; normal speed unless content says
    engine::Ref<PlayerController> player;
    bool canActiveBulletTime = false;
    bool hitSuccess = false;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void OnDisable() override;

    /// The bullet-time camera follows and looks at target.
    void Pre_Registration(engine::SceneObject* target);
    /// Focus camera on, following targetToFollow and looking at the player; bullet-time camera off.
    void ActivePlayerFocusCamera(engine::SceneObject* targetToFollow);
    /// A quick cut to the bullet-time camera following and looking at target.
    void ActiveFollowBulletCamera(engine::SceneObject* target);
    void ActiveBulletTimeCamera(engine::SceneObject*) {}
    void CheckHitSucessToStopBulletTime() {}
    /// Runs the whole sequence on real seconds; a running sequence is replaced.
    void SetActiveFall(engine::SceneObject* target);
    /// Ends the sequence after 1 real second and restores normal play; a running sequence is replaced.
    void ResetRoutine();
    bool IsRunning() const;

private:
    engine::Routine SetActiveFallRoutine(engine::Ref<engine::SceneObject> target);
    engine::Routine ResetSequence();
    void SetScale(float scale);
    void SetBlendTime(float seconds);
    void ClearTargets(engine::VirtualCamera* camera);
    void SetCameraActive(engine::VirtualCamera* camera, bool active);
    void LetPlayerShoot();
    void Run(engine::Routine routine);

    engine::RoutineHandle sequence_;
};

}  // namespace game
