// BossAnimatorController: turns a boss state into a cross-fade to one of that state's animation variants.
#pragma once

#include <vector>

#include "platform/anim/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {

// Lets other code name what the boss should do without knowing any animation: it passes a
// BossStateEnum to ChangeState, and the controller fades to a matching animator state. The hashes
// are computed when the component is constructed, but the variant lists stay empty until Prepare
// groups them. A new state needs a value here and a case in ChangeState, since a value without a
// case changes nothing on screen.
enum class BossStateEnum {
    Idle = 0,
    Turn = 1,
    GetHit = 2,
    Dead = 3,
    Grab = 4,
    Roar = 5,
    Throw = 6,
    WalkFordWard = 7,
    WalkBackWard = 8
};

class BossAnimatorController : public engine::Component {
public:
    // Looked up on the same object by Prepare if nothing has set it; while it is null, fades are
    // skipped.
    engine::Ref<engine::Animator> animator;
    // The string has to match the state's name in the animator, since the hash is all that
    // CrossFade receives.
    int idle_A_Crouch = engine::Animator::StringToHash("idle_A_Crouch");
    int idle_B_Stood = engine::Animator::StringToHash("idle_B_Stood");
    int idle_AToB = engine::Animator::StringToHash("idle_AToB");
    // Adding a variant takes a hash field and an entry in the list that Prepare builds.
    std::vector<int> idleStateArray;
    int getHit1 = engine::Animator::StringToHash("getHit1");
    int getHit2 = engine::Animator::StringToHash("getHit2");
    int getHit3 = engine::Animator::StringToHash("getHit3");
    std::vector<int> getHitStateArray;
    int dead = engine::Animator::StringToHash("dead");
    int grab1 = engine::Animator::StringToHash("grab1");
    int grab2 = engine::Animator::StringToHash("grab2");
    std::vector<int> grabStateArray;
    int roar1 = engine::Animator::StringToHash("roar1");
    int roar2 = engine::Animator::StringToHash("roar2");
    int roar3 = engine::Animator::StringToHash("roar3");
    int roar4 = engine::Animator::StringToHash("roar4");
    std::vector<int> roarStateArray;
    int throw1 = engine::Animator::StringToHash("throw1");
    int throw2 = engine::Animator::StringToHash("throw2");
    int throw3 = engine::Animator::StringToHash("throw3");
    int throw4 = engine::Animator::StringToHash("throw4");
    int throw5 = engine::Animator::StringToHash("throw5");
    std::vector<int> throwStateArray;
    int turn = engine::Animator::StringToHash("turn");
    int walkForward = engine::Animator::StringToHash("walkForward");
    int walkBackwardCrouch = engine::Animator::StringToHash("walkBackwardCrouch");
    int walkBackward1 = engine::Animator::StringToHash("walkBackward1");
    int walkBackward2 = engine::Animator::StringToHash("walkBackward2");
    // The last variant drawn, whichever state it was for; states with a single animation leave it
    // as it was.
    int randomIndexSkillInOneState = 0;
    // Passed on as the normalized fade duration, so despite its name a larger value blends more
    // slowly.
    float crossFade_Speed = 0.5f;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;

    /// Cross-fades to the state's animation, drawing a variant where the state has several.
    void ChangeState(BossStateEnum state);

private:
    // Cheap to repeat: Start and every ChangeState call it, and whichever comes first does the
    // work.
    void Prepare();
    int Draw(const std::vector<int>& variants);
    void Fade(int stateHash, float normalizedDuration);
};

}  // namespace game
