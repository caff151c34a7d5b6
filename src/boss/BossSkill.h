// BossSkill: carries out the boss's skills (dispatch, facing, throw, grab, the roar attacks and the
// clip-event handlers); its boss data is read by the hostage and the helicopter.
#pragma once

#include <vector>

#include "boss/BossAnimatorController.h"
#include "boss/BossDataSO.h"
#include "core/Singleton.h"
#include "core/TimeController.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "player/HelicopterController.h"
#include "player/PlayerController.h"

namespace game {

class BossBehavior;
class HostageController;

class BossSkill : public Singleton<BossSkill> {
public:
    static constexpr float kGrabPauseRealSeconds = 0.5f;
    static constexpr float kAfterHoldSeconds = 3;
    static constexpr float kWalkBackSeconds = 4;
    static constexpr float kGrabDamage = 100;
    // Roar attacks: 0 gravity ball, 1 skull missile, 2 earthquake.
    static constexpr int kRoarGravityBall = 0;
    static constexpr int kRoarSkullMissile = 1;
    static constexpr int kRoarEarthquake = 2;
    static constexpr float kGravityBallDelay = 1;
    static constexpr float kGravityBallReach = 100;
    static constexpr int kGravityBallCapacity = 25;
    static constexpr float kMissileDelay = 1.5f;
    static constexpr float kMissileAhead = 25;
    static constexpr float kEarthquakeDelay = 0.5f;
    static constexpr float kEarthquakeReach = 200;
    static constexpr int kEarthquakeCapacity = 50;
    static constexpr float kEarthquakeKickInterval = 0.01f;

    engine::Ref<engine::SceneObject> gravity_LightningBall;
    engine::TemplateRef skull_HommingMissle_Template;
    engine::AssetRef<BossDataSO> bossDataSO;
    engine::Ref<BossAnimatorController> bossAnimatorController;
    engine::Ref<BossBehavior> bossBehavior;
    std::vector<engine::TemplateRef> throwObjects;
    engine::Ref<engine::SceneObject> bossHand;
    engine::Ref<HelicopterController> helicopterController;
    engine::Ref<PlayerController> playerController;
    engine::Ref<TimeController> timeController;
    engine::Ref<engine::EffectSequence> walk_FB;
    engine::Ref<engine::EffectSequence> instantiateObject_FB;
    engine::Ref<engine::EffectSequence> grabPlayer_FB;
    std::vector<engine::Ref<engine::EffectSequence>> roar_FB;
    std::vector<engine::Ref<engine::EffectSequence>> throwObject_FB;
    engine::Ref<engine::EffectSequence> die_FB;
    engine::Ref<engine::EffectSequence> grabPlayerSuccessed_FB;
    engine::Ref<engine::SceneObject> obj;
    bool isGameOver = false;
    bool isGameReady = false;  // the boss acts from onGameReady to the outcome
    engine::Vec3 originalPosition{0.0f};
    int roarIndex = 0;
    bool isEscapeMode = false;
    engine::Ref<HostageController> hostageController;
    bool canChangeAnimWalk = false;
    bool isTimeStop = false;
    bool isRescueModeActivated = false;
    bool isGravityBallActive = false;
    bool canDamagePlayer = false;
    bool canUseGravitySkill = false;
    float distanceToHostage = 0;
    float speedMultiplier = 0;
    int lastIndex_Roar = 0;
    engine::Ref<engine::Rigidbody> throwObject_Rb;
    float distanceToPlayer = 0;
    float distanceToPlayer_SecondCheck = 0;
    bool isRunningToPlayer = false;
    engine::Vec3 direction{0.0f};
    engine::Quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float elapsedTime = 0;
    bool isRunningToOriginalPos = false;
    int layerMask = 0x4000;
    std::vector<engine::Ref<engine::Collider>> hitColliders;
    int numColliders = 0;
    float radius = 60;
    float layerHeight = 1;
    float timer = 0;
    float duration = 6;
    float rotationSpeed = 100;
    engine::Quat bossRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::SceneObject> missile;
    int roarFB_Index = 0;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Validate(const engine::ContentCheck& check) const override;
    void Create() override;
    void OnDestroy() override;
    void Update() override;

    /// Starts a skill of the rotation; other states do nothing.
    void ActivateSkill(BossStateEnum state);
    BossDataSO* GetBossDataSO() const { return bossDataSO.get(); }

    // Clip events.
    void InstantiateThrowObject();
    void ObjectThrowToPlayer();
    void SlowTime();
    void BreakSlowTime();
    void SlowTimeGetGrabPlayer();
    void DamagePlayer();
    void WalkEffect();
    void RoarEffectStart();

    // Play-bus handlers.
    /// onGameReady: the boss may turn and walk from now on.
    void StartBossAction();
    void StopBossActionWhenPlayerWin();
    void StopBossActionWhenBossWin();
    /// onStopBossGrabPlayer: the grab lets go (its end, or a head hit that breaks it).
    void GetHitAction();
    /// onEscapeModeActivated: from now on the boss hunts the hostage.
    void ChangeBossBehaviorToEscapeMode();
    /// onRescueModeActive: from now on the roar calls the water instead of attacking.
    void ActiveRescueAbility();
    /// onGravityBallStop: the orbit ends early and flings what it holds.
    void StopGravityBallRoutine();

    /// Drops whatever the last gravity ball gathered where it is, with gravity and no push.
    void BackGravityToOrigin();
    void ToggleGravitySkill() { canUseGravitySkill = !canUseGravitySkill; }

    /// Where orbit slot `index` of `count` objects lies: C + (F x R + (0, H, 0)) turned by the
    /// slot's angle, with F already turned by index x 360 / count.
    engine::Vec3 GravityBallTarget(int index, int count) const;
    /// The launch impulse drawn for gathered collider `index` of the last gravity ball.
    engine::Vec3 GravityBallImpulse(int index) const;
    /// What the orbit is moving now (empty once it has flung them).
    const std::vector<engine::Ref<engine::SceneObject>>& GravityBallOrbit() const { return orbit_; }

private:
    /// The roar: picks the next attack (never the last one again) and starts it.
    void StartRoarSkill();
    engine::Routine GravityBallRoutine();
    engine::Routine SkullMissileRoutine();
    engine::Routine EarthquakeRoutine();
    void StepGravityBall(float dt);
    void ReleaseGravityBall(bool fling);
    void StartGrabApproach();
    void StepApproach(float dt);
    void StepWalkBack(float dt);
    void FacePlayer(float dt);
    engine::Routine GrabRoutine();
    engine::Routine WalkBackRoutine();
    /// Raises the grab, arms its damage and holds for actionTime.
    engine::Routine GrabHoldRoutine();

    // Escape levels: the chase, the throw that backs off first and the grab aimed at the hostage.
    void StepEscape(float dt);
    void StepEscapeRetreat(float dt);
    void StepEscapeApproach(float dt);
    engine::Routine EscapeThrowRoutine();
    void StartEscapeGrabApproach();
    engine::Routine EscapeGrabRoutine();
    engine::SceneObject* Hostage() const;
    void FaceToward(engine::Vec3 target, float factor);

    engine::Vec3 PlayerPosition() const;
    engine::Vec3 CentrePosition() const;
    void MoveHorizontallyToward(engine::Vec3 target, float step);
    void ChangeState(BossStateEnum state);
    void SetSkillStillActive(bool active);
    TimeController* Time();
    static void Play(const engine::Ref<engine::EffectSequence>& sequence) {
        if (sequence) sequence->Play();
    }

    // The gravity ball's orbit: its fixed centre and forward, what it moves and the pushes drawn
    // for the gathered colliders (by gather order).
    engine::Vec3 gravityCentre_{0.0f};
    engine::Vec3 gravityForward_{0.0f, 0.0f, 1.0f};
    std::vector<engine::Ref<engine::SceneObject>> orbit_;
    std::vector<engine::Vec3> launchImpulses_;
    // Which walk isRunningToPlayer means in an escape level: backing off before a throw or closing in.
    bool escapeRetreat_ = false;
};

}  // namespace game
