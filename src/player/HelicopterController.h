// HelicopterController: flies the player around the boss and swings toward threats.
#pragma once

#include "core/Singleton.h"
#include "platform/scene/Transform.h"

namespace game {

class HelicopterController : public Singleton<HelicopterController> {
public:
    /// Swings the helicopter and its camera toward `target`.
    void TriggerEventTargetChange(engine::Transform* target);
    /// Ends a swing and turns back.
    void TriggerEventCameraReset();
};

}  // namespace game
