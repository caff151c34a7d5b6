// BossSkill: carries out the boss's skills (dispatch, facing, throw, grab and the clip-event
// handlers); its boss data is read by the hostage and the helicopter.
#pragma once

#include <vector>

#include "boss/BossAnimatorController.h"
#include "boss/BossDataSO.h"
#include "core/Singleton.h"
#include "core/TimeController.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/physics/Rigidbody.h"
#include "platform/routine/Routine.h"
#include "platform/scene/DataAsset.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Template.h"
#include "player/HelicopterController.h"
#include "player/PlayerController.h"

namespace game {

class BossBehavior;

class BossSkill : public Singleton<BossSkill> {
public:
    static constexpr float kGrabPauseRealSeconds = 0.5f;
    static constexpr float kAfterHoldSeconds = 3;
    static constexpr float kWalkBackSeconds = 4;
    static constexpr float kGrabDamage = 100;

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
    engine::Vec3 originalPosition{0.0f};
    int roarIndex = 0;
    bool isEscapeMode = false;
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

    // Play-bus handlers.
    void StopBossActionWhenPlayerWin();
    void StopBossActionWhenBossWin();
    /// onStopBossGrabPlayer: the grab lets go (its end, or a head hit that breaks it).
    void GetHitAction();

private:
    /// The roar and its attacks; for now the boss only roars.
    void StartRoarSkill();
    void StartGrabApproach();
    void StepApproach(float dt);
    void StepWalkBack(float dt);
    void FacePlayer(float dt);
    engine::Routine GrabRoutine();
    engine::Routine WalkBackRoutine();

    engine::Vec3 PlayerPosition() const;
    void MoveHorizontallyToward(engine::Vec3 target, float step);
    void ChangeState(BossStateEnum state);
    void SetSkillStillActive(bool active);
    TimeController* Time();
    static void Play(const engine::Ref<engine::EffectSequence>& sequence) {
        if (sequence) sequence->Play();
    }
};

}  // namespace game
