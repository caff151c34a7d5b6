// BossAnimatorController: state to animator cross-fade, with a uniform draw among the variants.
#include "boss/BossAnimatorController.h"

#include "platform/random/Random.h"

namespace game {

// Callers use ChangeState alone: it makes sure Prepare has run, picks a state hash, through Draw
// where there are variants, and hands it to Fade. Only the fade length comes from content; the
// variant lists are built at run time.
void BossAnimatorController::Fields(engine::FieldVisitor& v) {
    v("crossFade_Speed", crossFade_Speed);
}

void BossAnimatorController::Start() {
    Prepare();
}

// Skills may ask for a state before this component's first frame; the lookups are done then.
void BossAnimatorController::Prepare() {
    if (!animator) animator = GetComponent<engine::Animator>();
    // The idle list stands for all five, so they must be filled together; once it has entries,
    // later calls stop here.
    if (!idleStateArray.empty()) return;
    idleStateArray = {idle_A_Crouch, idle_B_Stood, idle_AToB};
    getHitStateArray = {getHit1, getHit2, getHit3};
    grabStateArray = {grab1, grab2};
    roarStateArray = {roar1, roar2, roar3, roar4};
    throwStateArray = {throw1, throw2, throw3, throw4, throw5};
}

int BossAnimatorController::Draw(const std::vector<int>& variants) {
    // The upper bound is left out, so five throws give 0 to 4. An empty list would have no valid
    // index, which is why Prepare must come first.
    randomIndexSkillInOneState = engine::Random::Range(0, static_cast<int>(variants.size()));
    return variants[static_cast<std::size_t>(randomIndexSkillInOneState)];
}

void BossAnimatorController::Fade(int stateHash, float normalizedDuration) {
    if (engine::Animator* a = animator.get()) a->CrossFade(stateHash, normalizedDuration);
}

void BossAnimatorController::ChangeState(BossStateEnum state) {
    Prepare();
    switch (state) {
        case BossStateEnum::Idle:
            Fade(Draw(idleStateArray), crossFade_Speed);
            break;
        case BossStateEnum::Turn:
            Fade(turn, crossFade_Speed);
            break;
        case BossStateEnum::GetHit:
            // Hits and death use short fixed fades, so tuning crossFade_Speed does not slow them.
            Fade(Draw(getHitStateArray), 0.1f);
            break;
        case BossStateEnum::Dead:
            Fade(dead, 0.07f);
            break;
        case BossStateEnum::Grab:
            // Half the usual length: 0.25 at the default of 0.5.
            Fade(Draw(grabStateArray), crossFade_Speed * 0.5f);
            break;
        case BossStateEnum::Roar:
            Fade(Draw(roarStateArray), crossFade_Speed);
            break;
        case BossStateEnum::Throw:
            Fade(Draw(throwStateArray), crossFade_Speed);
            break;
        case BossStateEnum::WalkFordWard:
            Fade(walkForward, crossFade_Speed);
            break;
        case BossStateEnum::WalkBackWard: {
            const int pick = engine::Random::Range(0, 3);
            randomIndexSkillInOneState = pick;
            // Order matters only for the index recorded above; each of the three has the same
            // chance.
            const int choices[] = {walkBackwardCrouch, walkBackward1, walkBackward2};
            Fade(choices[pick], crossFade_Speed);
            break;
        }
    }
}

}  // namespace game
