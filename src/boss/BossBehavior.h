// BossBehavior: the boss's scheduler (skill loop, cooldown, failsafe, freeze, end of level); also
// where its centre and mouth are.
#pragma once

#include <vector>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/effects/EffectSequence.h"
#include "platform/math/Types.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Template.h"

namespace game {

class BossSkill;
class FreezeMeshEffect;

/// Declared for the level flow's reference; nothing implements it.
class IBossBehaviorBase {
public:
    virtual ~IBossBehaviorBase() = default;
    virtual void StartBehavior() {}
    virtual engine::Transform* GetTransform() = 0;
    virtual engine::Transform* GetTransformCenter() = 0;
    virtual void SubscribeToEventManager() {}
    virtual void StartGetHitState() {}
    virtual void ActiveDieRoutine() {}
};

class BossBehavior : public Singleton<BossBehavior> {
public:
    static constexpr float kDefaultCooldown = 9;
    static constexpr float kFreezeRealSeconds = 1;
    static constexpr float kFrozenGameSeconds = 6;

    engine::Ref<engine::SceneObject> centerPos;
    engine::Ref<engine::SceneObject> bossMouth;
    float cooldownTime = kDefaultCooldown;
    bool isSkillOnCooldown = false;
    bool isSkillOnStillActivated = false;
    engine::Ref<BossSkill> bossSkills;
    std::vector<engine::TemplateRef> effectTemplates;
    engine::Ref<engine::SceneObject> bossSkinMeshRenderer;
    engine::Ref<engine::EffectSequence> Immobilize_Active_FB;
    engine::Ref<engine::EffectSequence> Immobilize_InActive_FB;
    bool isGameOver = false;
    engine::Ref<SaveAndLoad> saveAndLoad;
    float timer = 0;
    float maxTime = 5;
    int skillIndex = 0;
    int lastSkillIndex = 0;
    bool hasInstantiateEffect = false;
    engine::Ref<engine::SceneObject> currentInstance;
    engine::Ref<FreezeMeshEffect> psUpdater;

    void Fields(engine::FieldVisitor& v) override;
    void Validate(const engine::ContentCheck& check) const override;
    void OnEnable() override;

    /// onGameReady: starts the skill loop.
    void StartBossBehaviorSequences();
    /// onPlayerWin / onPlayerLose: ends the loop and a running freeze.
    void StopBossAction();
    /// BossImmobilized: starts a freeze.
    void ActiveImmobilizeEffect();
    /// Advances the rotation throw, grab, roar and starts the skill.
    void ActivateNextSkill();
    /// 9 s before two won levels, then 8, 9 or 10 s.
    void CheckCurrentLevelToReduceCoolDownTime();

    /// World position of the boss's centre (its own position when no centre is set).
    engine::Vec3 GetCenterPosition() const;
    /// The centre point (its own transform when no centre is set).
    engine::Transform* GetCenterTransform() const;
    engine::SceneObject* GetMounthPosition() const { return bossMouth.get(); }

private:
    engine::Routine SkillLoop();
    engine::Routine FreezeRoutine();
    void SetAnimatorOn(bool on);
    void SetTimeStop(bool stopped);
    engine::RoutineHandle loop_;
};

}  // namespace game
