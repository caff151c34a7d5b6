// HostageAnimationController: the escape hostage's animation states, cross-faded by name.
#pragma once

#include <string>

#include "core/Singleton.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Ref.h"

namespace game {

class HostageAnimationController : public Singleton<HostageAnimationController> {
public:
    engine::Ref<engine::Animator> anim;
    const int Run = engine::Animator::StringToHash("Run");
    const int Dance = engine::Animator::StringToHash("Dance");
    const int Die = engine::Animator::StringToHash("Die");
    const int Beg = engine::Animator::StringToHash("Beg");
    const int Begging2 = engine::Animator::StringToHash("Begging2");

    void Methods(engine::MethodTable& m) override;
    void OnEnable() override;

    /// Cross-fades to "Run", "Beg", "Dance", "Die" or "Begging2"; any other name does nothing.
    void ChangeState(std::string stateName);
};

}  // namespace game
