// MurkvaleEscapeAnimationAndSoundController: named cross-fades and the model's feedbacks.
#include "boss/MurkvaleEscapeAnimationAndSoundController.h"

#include "boss/BossHealth.h"
#include "boss/BossSkill.h"
#include "platform/scene/Methods.h"

namespace game {

// `anim` is not a content field; it is looked up on the own object when first needed.
void MurkvaleEscapeAnimationAndSoundController::Fields(engine::FieldVisitor& v) {
    v("attack1_FB", attack1_FB);
    v("attack2_FB", attack2_FB);
    v("skill_FB", skill_FB);
    v("getHeavyDamage_FB", getHeavyDamage_FB);
    v("walk_FB", walk_FB);
}

// Clip events reach these methods through the strings, so renaming one means changing the clips as
// well.
void MurkvaleEscapeAnimationAndSoundController::Methods(engine::MethodTable& m) {
    using C = MurkvaleEscapeAnimationAndSoundController;
    m("ChangeState", &C::ChangeState);
    m("WalkEffect", &C::WalkEffect);
    m("Attack1", &C::Attack1);
    m("Attack2", &C::Attack2);
    m("RoarEffect", &C::RoarEffect);
    m("GetHeavyDamage", &C::GetHeavyDamage);
    m("DeathAction", &C::DeathAction);
    m("TakeHeavyDamage", &C::TakeHeavyDamage);
}

void MurkvaleEscapeAnimationAndSoundController::Start() {
    if (!anim) anim = GetComponent<engine::Animator>();
}

// The model's animator is its own, so the boss's freeze and death do not reach it by themselves.
void MurkvaleEscapeAnimationAndSoundController::Update() {
    if (!anim) anim = GetComponent<engine::Animator>();
    engine::Animator* a = anim.get();
    const BossHealth* health = Singleton<BossHealth>::instance();
    // `hasDied_` makes this a one-time step, although the health flag may stay set for many
    // frames.
    if (!hasDied_ && health && health->hasPlayDeathFB) {
        hasDied_ = true;
        // A boss that dies while frozen has its animator off; it must be on again before the fade
        // to "Die" can show.
        if (a) a->SetEnabled(true);
        DeathAction();
        StopFeedbacks();
        return;
    }
    if (hasDied_ || !a) return;
    const BossSkill* skill = Singleton<BossSkill>::instance();
    const bool frozen = skill && skill->isTimeStop;
    // Equal means the animator already matches: frozen and disabled, or running and enabled. Only
    // a change gets past, so feedbacks are stopped once per freeze.
    if (frozen == !a->enabled()) return;
    a->SetEnabled(!frozen);
    if (frozen) StopFeedbacks();
}

// `getHeavyDamage_FB` is not in the list, so a heavy hit's feedback plays on through freeze and
// death.
void MurkvaleEscapeAnimationAndSoundController::StopFeedbacks() {
    for (const auto* sequence : {&attack1_FB, &attack2_FB, &skill_FB, &walk_FB})
        if (engine::EffectSequence* s = sequence->get()) s->Stop();
}

void MurkvaleEscapeAnimationAndSoundController::Fade(const std::string& state, float normalizedDuration) {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (engine::Animator* a = anim.get()) a->CrossFade(state, normalizedDuration);
}

void MurkvaleEscapeAnimationAndSoundController::ChangeState(std::string stateName) {
    // Names are compared exactly, including case.
    if (stateName == "Roar") {
        Fade(stateName, 0.25f);
    } else if (stateName == "Attack1" || stateName == "Attack2") {
        Fade(stateName, 0.2f);
    } else if (stateName == "GetHit") {
        Fade(stateName, 0.1f);
    } else if (stateName == "Die") {
        StopAllRoutines();
        // Needed here too, because DeathAction can be called directly, without the StopFeedbacks
        // that follows it in Update.
        if (walk_FB) walk_FB->Stop();
        Fade(stateName, 0.1f);
    }
}

// Adds the "GetHit" fade to the feedback; GetHeavyDamage plays the feedback alone.
void MurkvaleEscapeAnimationAndSoundController::TakeHeavyDamage() {
    Play(getHeavyDamage_FB);
    ChangeState("GetHit");
}

}  // namespace game
