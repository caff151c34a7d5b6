// BossBehavior: skill loop, freeze and end of level.
#include "boss/BossBehavior.h"

#include "boss/FreezeMeshEffect.h"

#include "boss/BossAnimatorController.h"
#include "boss/BossHealth.h"
#include "boss/BossSkill.h"
#include "core/EventManager.h"
#include "platform/anim/Animator.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace game {

using Event = EventManager::EventName;

// Runs the boss's timetable. After onGameReady one routine hands BossSkill a throw, grab or roar,
// sits out the cooldown and repeats. BossSkill can hold the next turn back by keeping
// isSkillOnStillActivated true, and maxTime limits that hold. A freeze is a second routine beside
// the loop: it switches the animator off and sets isTimeStop on the skill component, then undoes
// both. A win or a loss sets isGameOver and stops the routines, after which the loop can't be
// started again.
void BossBehavior::Fields(engine::FieldVisitor& v) {
    v("centerPos", centerPos);
    v("bossMouth", bossMouth);
    v("bossSkills", bossSkills);
    v("effectTemplates", effectTemplates);
    v("bossSkinMeshRenderer", bossSkinMeshRenderer);
    v("Immobilize_Active_FB", Immobilize_Active_FB);
    v("Immobilize_InActive_FB", Immobilize_InActive_FB);
    v("maxTime", maxTime, engine::AtLeast(0));
}

void BossBehavior::Validate(const engine::ContentCheck& check) const {
    // Without its hit points the boss cannot be hurt, and the level cannot be won.
    if (!object().GetComponent<BossHealth>()) check.Fail("", "a boss needs a BossHealth on the same object");
}

void BossBehavior::OnEnable() {
    saveAndLoad = Singleton<SaveAndLoad>::instance();
    // A random start varies the first skill. skillIndex begins at 0, so a draw of 0 makes
    // ActivateNextSkill step on to 1 and open with a grab, while 1 or 2 leaves it at 0 and opens
    // with a throw.
    lastSkillIndex = engine::Random::Range(0, 3);
    CheckCurrentLevelToReduceCoolDownTime();
    if (!bossSkills) bossSkills = GetComponent<BossSkill>();
    EventManager::RegisterEvent(Event::BossImmobilized, this, &BossBehavior::ActiveImmobilizeEffect);
    EventManager::RegisterEvent(Event::onGameReady, this, &BossBehavior::StartBossBehaviorSequences);
    EventManager::RegisterEvent(Event::onPlayerLose, this, &BossBehavior::StopBossAction);
    EventManager::RegisterEvent(Event::onPlayerWin, this, &BossBehavior::StopBossAction);
}

void BossBehavior::CheckCurrentLevelToReduceCoolDownTime() {
    // A play scene run on its own has no save object: it plays as the first level.
    const int wins = saveAndLoad ? saveAndLoad->gunSaveClass.level_Tracking_AfterPassedAllLevels : 0;
    cooldownTime = wins < 2 ? kDefaultCooldown : static_cast<float>(engine::Random::Range(8, 11));
}

engine::Transform* BossBehavior::GetCenterTransform() const {
    if (engine::SceneObject* center = centerPos.get()) return &center->transform();
    return &transform();
}

engine::Vec3 BossBehavior::GetCenterPosition() const {
    return GetCenterTransform()->position();
}

void BossBehavior::StartBossBehaviorSequences() {
    if (isGameOver || loop_) return;  // one loop per level
    loop_ = StartRoutine(SkillLoop());
}

void BossBehavior::StopBossAction() {
    isGameOver = true;
    StopAllRoutines();
}

void BossBehavior::ActivateNextSkill() {
    if (skillIndex == lastSkillIndex) skillIndex = (skillIndex + 1) % 3;
    static constexpr BossStateEnum kRotation[] = {BossStateEnum::Throw, BossStateEnum::Grab,
                                                  BossStateEnum::Roar};
    if (BossSkill* skill = bossSkills.get()) skill->ActivateSkill(kRotation[skillIndex]);
    // Remembering the index just used makes the next call find both equal and step on by one,
    // wrapping from 2 to 0.
    lastSkillIndex = skillIndex;
}

engine::Routine BossBehavior::SkillLoop() {
    while (!isGameOver) {
        // The cooldown runs inside this branch, so after it the loop waits further just when a
        // skill still holds its flag. With the default cooldown, a skill that lets go in time
        // gives one start about every 10 s: 1 s of lead plus 9 s.
        if (!isSkillOnCooldown && !isSkillOnStillActivated) {
            co_await engine::WaitSeconds{1};
            ActivateNextSkill();
            isSkillOnCooldown = true;
            co_await engine::WaitSeconds{cooldownTime};
            isSkillOnCooldown = false;
            co_await engine::NextFrame{};
        } else {
            // Failsafe: a skill that never lets go holds the loop for at most maxTime in all.
            timer += engine::Time::deltaTime();
            // The timer keeps its value when a skill lets go by itself. With maxTime 5, a wait of
            // 3 s and a later one of 2 s together reach the limit.
            if (timer >= maxTime) {
                isSkillOnStillActivated = false;
                timer = 0;
            }
            co_await engine::NextFrame{};
        }
    }
}

void BossBehavior::ActiveImmobilizeEffect() {
    StartRoutine(FreezeRoutine());
}

void BossBehavior::SetAnimatorOn(bool on) {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) animator->SetEnabled(on);
}

void BossBehavior::SetTimeStop(bool stopped) {
    if (BossSkill* skill = bossSkills.get()) skill->isTimeStop = stopped;
}

engine::Routine BossBehavior::FreezeRoutine() {
    if (Immobilize_Active_FB) Immobilize_Active_FB->Play();
    // Real time, so slow motion can't stretch this lead-in; the boss still moves until it has
    // passed.
    co_await engine::WaitRealSeconds{kFreezeRealSeconds};
    SetAnimatorOn(false);
    if (!hasInstantiateEffect) {
        if (!effectTemplates.empty() && effectTemplates[0]) {
            engine::SceneObject* body = bossSkinMeshRenderer ? bossSkinMeshRenderer.get() : &object();
            currentInstance = object().engine().Instantiate(effectTemplates[0], body->transform().position(),
                                                            body->transform().rotation());
            psUpdater = currentInstance->GetComponentInChildren<FreezeMeshEffect>();
            if (FreezeMeshEffect* ice = psUpdater.get()) ice->Cover(*body);
        }
        // Set even when no template was given, so later freezes don't try again; the ice is made
        // once and from then on switched on and off.
        hasInstantiateEffect = true;
    } else if (currentInstance) {
        currentInstance->SetActive(true);
    }
    SetTimeStop(true);
    co_await engine::WaitSeconds{kFrozenGameSeconds};
    SetTimeStop(false);
    SetAnimatorOn(true);
    if (Immobilize_InActive_FB) Immobilize_InActive_FB->Play();
    if (currentInstance) currentInstance->SetActive(false);
}

}  // namespace game
