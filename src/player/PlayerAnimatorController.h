// PlayerAnimatorController: the menu scene's player model and its gun poses.
#pragma once

#include <string>

#include "core/SaveAndLoad.h"
#include "core/Singleton.h"
#include "platform/scene/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class PlayerAnimatorController : public Singleton<PlayerAnimatorController> {
public:
    static constexpr int kHandGunIndex = 6;

    engine::Ref<engine::Animator> animator;
    engine::Ref<SaveAndLoad> saveAndLoad;

    void Methods(engine::MethodTable& m) override;
    /// Takes the save object and the animator on its own object, then poses for the equipped gun.
    void Create() override;

    /// Cross-fades to a named state of the menu table; unknown names do nothing.
    void ChangeState(std::string animName);
    void CheckGunAnim();
};

}  // namespace game
