// The two buses' storage and event names.
#include "core/EventManager.h"

namespace game {

namespace {
// Turns an event value into its text by using the value as an array index. Each table must
// therefore list its names in exactly the order of its enum; a new event goes into the enum, the
// table and the count together.
constexpr const char* kPlayNames[EventManager::kEventCount] = {
    "onUIOff",
    "onUIOn",
    "onEscapeModeActivated",
    "onBlueHandActivated",
    "onRedHandActivated",
    "onGreenHandActivated",
    "onRescueModeActive",
    "onGameReady",
    "onPlayerWin",
    "onPlayerLose",
    "onShieldActivated",
    "onShieldCounterAttack_Activated",
    "onB52_Normal_Activated",
    "onB52_Enhanced_Activated",
    "onGravityBallActive",
    "onGravityBallStop",
    "onBossGrabPlayer",
    "onStopBossGrabPlayer",
    "onCallingWaterRaising",
    "onBossThrowObject",
    "onBossGetHit",
    "BossImmobilized",
    "onCameraTargetChange_Start",
    "onCameraTargetChange_Finished",
    "onMoneyChange",
    "omBoosterChange",
};
// The menu bus has its own numbering: onMoneyChange is 0 here but 24 in the play table, so the
// tables cannot be shared.
constexpr const char* kMenuNames[EventManagerMenuScene::kEventCount] = {
    "onMoneyChange",
    "onGunChange",
    "onSkinChange",
    "onGameStart",
    "onBoosterAdded",
    "onButtonStartClicked",
    "onButtonTutorialClicked",
};
}  // namespace

const char* EventManager::Name(EventName name) {
    return kPlayNames[static_cast<std::size_t>(name)];
}

const char* EventManagerMenuScene::Name(EventName name) {
    return kMenuNames[static_cast<std::size_t>(name)];
}

}  // namespace game
