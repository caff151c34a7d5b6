// PlayerAnimatorController: the menu's transition table and the hand-gun idle pose.
#include "player/PlayerAnimatorController.h"

#include <array>

#include "platform/anim/Animator.h"
#include "platform/scene/Methods.h"
#include "platform/scene/SceneObject.h"
#include "player/PlayerController.h"

namespace game {

namespace {
// The number is the cross-fade length given to ApplyAnimState. A negative one, as for
// MachineGunFire, selects a trigger of that name instead. Names must match the animator's states
// and triggers exactly.
constexpr std::array<AnimStateRow, 18> kMenuStates{{
    {"Aim", 0.2f},
    {"SingleShoot", 0.05f},
    {"HandGunEquip", 0.15f},
    {"HandGunIdle", 0.1f},
    {"HandGunFire", 0.01f},
    {"ShotGunIdle", 0.1f},
    {"ShotGunEquip", 0.1f},
    {"ShotGunFire", 0.01f},
    {"MachineGunIdle", 0.1f},
    {"MachineGunEquip", 0.1f},
    {"MachineGunFire", -1.0f},
    {"BazookaIdle", 0.1f},
    {"BazookaEquip", 0.1f},
    {"BazookaFire", 0.1f},
    {"B52Idle", 0.1f},
    {"B52Equip", 0.1f},
    {"B52Fire", 0.02f},
    {"PlayerWin", 0.5f},
}};
}  // namespace

void PlayerAnimatorController::Methods(engine::MethodTable& m) {
    m("ChangeState", &PlayerAnimatorController::ChangeState);
    m("CheckGunAnim", &PlayerAnimatorController::CheckGunAnim);
}

// Both references must be filled before CheckGunAnim runs: it reads the saved gun, and ChangeState
// then needs the animator.
void PlayerAnimatorController::Create() {
    saveAndLoad = SaveAndLoad::instance();
    animator = object().GetComponent<engine::Animator>();
    CheckGunAnim();
}

void PlayerAnimatorController::ChangeState(std::string animName) {
    const AnimStateRow* row = FindAnimState(kMenuStates.data(), kMenuStates.size(), animName);
    if (row && animator) ApplyAnimState(*animator, *row);
}

// Index 6 leads to a pose change. For another gun, or without a save object, the animator keeps
// the state it is in.
void PlayerAnimatorController::CheckGunAnim() {
    if (saveAndLoad && saveAndLoad->gunSaveClass.currentGunEquipped == kHandGunIndex)
        ChangeState("HandGunIdle");
}

}  // namespace game
