// MurkvaleEscapeAnimationAndSoundController: named cross-fades and the model's feedbacks.
#include "boss/MurkvaleEscapeAnimationAndSoundController.h"

#include "platform/scene/Methods.h"

namespace game {

// Cross-fades the boss model by state name and exposes its effects as named methods. ChangeState
// picks the blend length and Fade does the blending; TakeHeavyDamage joins an effect with the
// "GetHit" state.
void MurkvaleEscapeAnimationAndSoundController::Fields(engine::FieldVisitor& v) {
    v("attack1_FB", attack1_FB);
    v("attack2_FB", attack2_FB);
    v("skill_FB", skill_FB);
    v("getHeavyDamage_FB", getHeavyDamage_FB);
    v("walk_FB", walk_FB);
}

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

void MurkvaleEscapeAnimationAndSoundController::Fade(const std::string& state, float normalizedDuration) {
    // Looked up again here because a state may be requested before Start has run; with no Animator
    // on the object the fade is skipped.
    if (!anim) anim = GetComponent<engine::Animator>();
    if (engine::Animator* a = anim.get()) a->CrossFade(state, normalizedDuration);
}

// Hit and death blend in at 0.1, faster than attacks at 0.2 and the roar at 0.25. Any other name
// is ignored.
void MurkvaleEscapeAnimationAndSoundController::ChangeState(std::string stateName) {
    if (stateName == "Roar") {
        Fade(stateName, 0.25f);
    } else if (stateName == "Attack1" || stateName == "Attack2") {
        Fade(stateName, 0.2f);
    } else if (stateName == "GetHit") {
        Fade(stateName, 0.1f);
    } else if (stateName == "Die") {
        // Death first ends this component's running routines and the walk effect, so neither
        // carries on over the death animation.
        StopAllRoutines();
        if (walk_FB) walk_FB->Stop();
        Fade(stateName, 0.1f);
    }
}

void MurkvaleEscapeAnimationAndSoundController::TakeHeavyDamage() {
    Play(getHeavyDamage_FB);
    ChangeState("GetHit");
}

}  // namespace game
