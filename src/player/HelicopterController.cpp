// HelicopterController: flight, boss-facing turn and threat swings.
#include "player/HelicopterController.h"

namespace game {

void HelicopterController::TriggerEventTargetChange(engine::Transform*) {}
void HelicopterController::TriggerEventCameraReset() {}

}  // namespace game
