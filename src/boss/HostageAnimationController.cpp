// HostageAnimationController: named cross-fades with the hostage's own transition lengths.
#include "boss/HostageAnimationController.h"

#include "platform/scene/Methods.h"

namespace game {

// Turns a state name into a precomputed hash and a blend length, then cross-fades the Animator
// found on this object in OnEnable. HostageController sends its state changes through here, and
// without an Animator a request is dropped.
void HostageAnimationController::Methods(engine::MethodTable& m) {
    m("ChangeState", &HostageAnimationController::ChangeState);
}

void HostageAnimationController::OnEnable() {
    anim = GetComponent<engine::Animator>();
}

void HostageAnimationController::ChangeState(std::string stateName) {
    int state = 0;
    float duration = 0;
    if (stateName == "Run") {
        state = Run;
        duration = 0.4f;
    } else if (stateName == "Beg") {
        state = Beg;
        duration = 0.3f;
    } else if (stateName == "Dance") {
        state = Dance;
        duration = 0.1f;
    } else if (stateName == "Die") {
        state = Die;
        duration = 0.1f;
    } else if (stateName == "Begging2") {
        state = Begging2;
        duration = 0.1f;
    } else {
        // Leaving here keeps the placeholder hash 0 from reaching CrossFade, so the current
        // animation simply carries on.
        return;
    }
    if (engine::Animator* animator = anim.get()) animator->CrossFade(state, duration);
}

}  // namespace game
