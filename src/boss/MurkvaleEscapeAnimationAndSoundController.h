// MurkvaleEscapeAnimationAndSoundController: the escape-level boss model's animation and sounds,
// driven by its clip events; its animator holds still while the boss is frozen and plays the death
// once the boss has died.
#pragma once

#include <string>

#include "core/HitInterfaces.h"
#include "platform/anim/Animator.h"
#include "platform/effects/EffectSequence.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

class MurkvaleEscapeAnimationAndSoundController : public engine::Component,
                                                  public IDeathAnimation,
                                                  public ITakeHeavyDamage {
public:
    engine::Ref<engine::EffectSequence> attack1_FB, attack2_FB, skill_FB, getHeavyDamage_FB, walk_FB;
    engine::Ref<engine::Animator> anim;

    void Fields(engine::FieldVisitor& v) override;
    void Methods(engine::MethodTable& m) override;
    void Start() override;
    void Update() override;

    /// Cross-fades by state name; names other than the five known ones do nothing.
    void ChangeState(std::string stateName);
    void WalkEffect() { Play(walk_FB); }
    void Attack1() { Play(attack1_FB); }
    void Attack2() { Play(attack2_FB); }
    void RoarEffect() { Play(skill_FB); }
    void GetHeavyDamage() { Play(getHeavyDamage_FB); }
    void DeathAction() override { ChangeState("Die"); }
    void TakeHeavyDamage() override;

private:
    static void Play(const engine::Ref<engine::EffectSequence>& sequence) {
        if (sequence) sequence->Play();
    }
    void Fade(const std::string& state, float normalizedDuration);
    void StopFeedbacks();

    bool hasDied_ = false;
};

}  // namespace game
