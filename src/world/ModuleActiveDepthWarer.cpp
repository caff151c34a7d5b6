// ModuleActiveDepthWarer: raises onRescueModeActive on real time, so a pause or slow motion does not
// hold the water back.
#include "world/ModuleActiveDepthWarer.h"

#include "core/EventManager.h"

namespace game {

void ModuleActiveDepthWarer::OnEnable() {
    StartRoutine(AnnounceRescueMode());
}

engine::Routine ModuleActiveDepthWarer::AnnounceRescueMode() {
    co_await engine::WaitRealSeconds{kAnnounceDelay};
    EventManager::TriggerEvent(EventManager::EventName::onRescueModeActive);
}

}  // namespace game
